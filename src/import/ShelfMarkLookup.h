#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class Database;

// The shelf marks of the own copies during a merge run, with the titles that use each one (equal
// as the database compares texts: without regard to case). Built once per run, so that no copy's
// check scans the copies table; the marks of a title being written count at once and stay when
// its transaction is committed, or go with its rollback.
class ShelfMarkLookup {
public:
  // Reads the marks of every own copy; throws DbException.
  explicit ShelfMarkLookup(Database& db);

  // True when a copy carries mark; with otherThan >= 0 only a copy of another title counts.
  bool IsTaken(const QString& mark, int32_t otherThan) const;
  // A copy of bookId with mark, written in the open transaction.
  void Add(const QString& mark, int32_t bookId);
  // The marks added since the last Commit or Discard stay, or go.
  void Commit();
  void Discard();

private:
  static bool UsedBy(const std::vector<int32_t>& titles, int32_t otherThan);

  QHash<QString, std::vector<int32_t>> m_titles;
  std::vector<std::pair<QString, int32_t>> m_pending;
};
