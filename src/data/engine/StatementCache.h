#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <list>

struct sqlite3;
struct sqlite3_stmt;

// The prepared statements of one connection kept for their next use, keyed by their text, and
// the column information of its tables: a record set opened again, a title looked up for each
// loan, prepare the same texts and read the same columns over and over.
// A statement is taken out while it runs (so two users of one text each hold their own) and
// given back reset, with its parameters cleared.
//
// A statement prepared before the structure changed would run correctly (SQLite prepares it
// again) but still report the old columns until then; so everything kept is dropped when the
// schema cookie of the file differs from the one the kept statements were checked against (a
// change by any connection, a restored or upgraded file), after a rollback, when a database is
// attached or detached, and when the connection closes. The least recently used statement goes
// first when the cache is full.
class StatementCache {
public:
  static constexpr int kCapacity = 200;

  // A table's columns as a keyed record set reads them ("SELECT rowid, * FROM T"), without the
  // rowid, and its AutoNumber column.
  struct TableShape {
    QStringList columns;
    QHash<QString, int> columnIndex; // lower-case name -> column
    QString autoKey;                 // "" when the table has none
    bool autoIncrement = false;
  };

  explicit StatementCache(sqlite3* db);
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // A kept statement of key, or null; the generation to give it back with.
  sqlite3_stmt* Take(const QString& key);
  uint64_t Generation() const { return m_generation; }
  // Keeps statement for the next Take of key, or finalizes it when it was prepared before the
  // last drop.
  void Give(const QString& key, sqlite3_stmt* statement, uint64_t generation);
  // The kept shape of table (any case), or null.
  const TableShape* FindShape(const QString& table);
  // Keeps shape, read after the generation was taken (Generation), unless everything was dropped
  // since.
  void KeepShape(const QString& table, const TableShape& shape, uint64_t generation);
  // Drops (finalizes) everything kept.
  void Clear();
  int Size() const { return static_cast<int>(m_entries.size()); }

private:
  struct Entry {
    QString key;
    sqlite3_stmt* statement;
  };
  using Entries = std::list<Entry>;

  // Drops everything when the schema cookie moved since the last check (or cannot be read).
  void CheckSchema();
  void Remove(Entries::iterator entry);
  unsigned int DataVersion() const;
  static void NoteRollback(void* cache);

  sqlite3* m_db;
  Entries m_entries; // most recently given back first
  QMultiHash<QString, Entries::iterator> m_byKey;
  QHash<QString, TableShape> m_shapes; // by lower-case table name
  sqlite3_stmt* m_cookieRead = nullptr;
  int64_t m_cookie = -1;          // -1: not read since the last drop
  unsigned int m_dataVersion = 0; // the file's version when the cookie was read
  bool m_checkedOutside = false;  // the cookie was read outside a transaction
  bool m_rolledBack = false;
  uint64_t m_generation = 0;
};
