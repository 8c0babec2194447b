#pragma once

#include "data/engine/DbValue.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class Database;
class Statement;

// The keys of an updatable record set (the rowids of its rows, in set order) and the rows read
// ahead around its current one.
//
// The rows are read a window at a time in one statement, so a large set costs one integer per row
// until it is walked. A whole table's keys are read when first needed: until then its count, its
// first and its last key (read at the open) stand for them.
class KeysetWindow {
public:
  // Rows read in one statement while the set is walked: the first after a jump, at most.
  static constexpr int kFirstWindowSize = 4;
  static constexpr int kWindowSize = 512;

  // Prepares the reads of table's rows by their rowid; throws DbException when the rowid cannot
  // be read.
  KeysetWindow(Database& db, const QString& table);
  ~KeysetWindow();
  KeysetWindow(const KeysetWindow&) = delete;
  KeysetWindow& operator=(const KeysetWindow&) = delete;

  const QString& Table() const { return m_table; }
  // The table's columns, without the rowid: the cells of a row in this order.
  QStringList ColumnNames() const;

  // The keys from keysetSql (native dialect), each row columnCount values wide.
  void ReadKeys(const QString& keysetSql, int columnCount);
  // The whole table in key order, its keys read when first needed.
  void DeferWholeTable(int columnCount);

  int32_t Count() const;
  bool KeysDeferred() const { return m_keysDeferred; }
  // Reads a whole table's deferred keys. current, a position as the open counted the rows (its
  // first or last row, -1 before the first, Count() after the last), comes back as the same
  // place among the keys read: a row found again by its key, which stays among them when another
  // connection deleted it meanwhile (marked gone, see MarkGone), so that a set's position stays
  // on its row.
  int32_t ReadDeferredKeys(int32_t current) const;
  // The keys, read first when they were deferred.
  const std::vector<int64_t>& Keys() const;
  int64_t KeyAt(int32_t position) const;
  // The values of the row at position (read with its neighbours unless the window holds it), in
  // column order; throws when the row is no longer in the table.
  const DbValue* Row(int32_t position) const;

  // The rows are read with only the cells at these places among ColumnNames() (and the rowid); the
  // others are NULL. Empty: whole rows. Rows read before are read afresh.
  void LimitColumns(std::vector<int> places);
  bool ColumnsLimited() const { return !m_readPlaces.empty(); }

  // The next row is read afresh from the database, so changes made meanwhile show.
  void Forget() { m_windowRows = 0; }
  // A row added to the table joins the keys as they were before it, at the end.
  void Append(int64_t key);
  // The row at position left the table.
  void Erase(int32_t position);
  // The row at position was found deleted by another connection: it keeps its place, so that
  // every other row keeps its position, and is known to be gone. Keys must have been read.
  void MarkGone(int32_t position);
  bool IsGone(int32_t position) const;

private:
  // The reads of rows by their keys: keys close together as one key range, others as a list of
  // keys (prepared when first needed).
  struct Fetches {
    std::unique_ptr<Statement> range;
    std::unique_ptr<Statement> list;
  };

  void FetchWindow(int32_t position) const;
  // Those of the whole rows or of the limited columns.
  Fetches& CurrentFetches() const { return ColumnsLimited() ? m_limited : m_whole; }
  std::unique_ptr<Statement> MakeFetch(const QString& columns, bool list) const;

  Database& m_db;
  QString m_table;
  int m_columnCount = 0;
  mutable std::vector<int64_t> m_keys;
  mutable bool m_keysDeferred = false;
  // The keys of rows found deleted by another connection.
  mutable std::unordered_set<int64_t> m_gone;
  int32_t m_deferredCount = 0;
  int64_t m_deferredFirstKey = 0;
  int64_t m_deferredLastKey = 0;

  // m_windowRows rows from position m_windowStart on, in set order, row after row; the cells keep
  // their storage from window to window. A row that is no longer in the table is not present.
  mutable int32_t m_windowStart = 0;
  mutable int32_t m_windowRows = 0;
  mutable std::vector<DbValue> m_windowValues;
  mutable std::vector<char> m_windowPresent;
  mutable Fetches m_whole;
  // With limited columns: their places, in the order the fetches read them.
  std::vector<int> m_readPlaces;
  QString m_readColumns;
  mutable Fetches m_limited;
};
