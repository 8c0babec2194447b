#pragma once

#include <QHash> // std::hash<QString>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

class Database;

// The users the import matches its records against, read once per run and kept up to date with
// the users the run writes. A record matches a user when each of its non-empty terms (surname,
// first name, identifier) equals the user's field, both trimmed and compared as the database
// compares texts (case ignored); a record without any term matches nobody. Quotes are plain
// characters here, so "O'Muster" finds "O'Muster".
class UserImportMatches {
public:
  // Reads every user; raises DbException.
  explicit UserImportMatches(Database& db);

  // The lowest UserID matching the terms, -1 for none.
  int32_t Find(const QString& surname, const QString& name, const QString& identifier) const;
  // Records the fields of a user the run added or changed.
  void Put(int32_t userId, const QString& surname, const QString& name, const QString& identifier);

private:
  struct Entry {
    int32_t userId;
    QString surname; // folded
    QString name;
    QString identifier;
  };
  using Index = std::unordered_map<QString, std::vector<size_t>>;

  static void Unlink(Index& index, const QString& key, size_t entry);

  std::vector<Entry> m_entries;
  std::unordered_map<int32_t, size_t> m_byUser;
  Index m_bySurname;
  Index m_byName;
  Index m_byIdentifier;
};
