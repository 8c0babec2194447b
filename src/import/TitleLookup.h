#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class Database;

// The duplicate candidates of a merge run: the own titles whose ISBN equals a source title's ISBN
// or whose stored search title equals its main title in search form (equal as the database's
// text comparison: trimmed of blanks, without regard to case). Built once per run from the own
// titles, and told of the titles the run adds, so that no title search scans the catalogue with
// text functions for every source title.
class TitleLookup {
public:
  // Reads every own title's ISBN and search title; throws DbException.
  explicit TitleLookup(Database& db);

  // The BookIDs of the candidates in ascending order; an empty ISBN or title looks for nothing.
  std::vector<int32_t> Candidates(const QString& isbn, const QString& title) const;
  // A title added here, with its ISBN and search title as they were written.
  void Add(int32_t bookId, const QString& isbn, const QString& searchTitle);

private:
  static QString IsbnKey(const QString& isbn);
  static QString TitleKey(const QString& title);

  QHash<QString, std::vector<int32_t>> m_isbns;
  QHash<QString, std::vector<int32_t>> m_titles;
};
