#pragma once

#include "data/engine/BoundFields.h"
#include "data/engine/DbValue.h"
#include "data/engine/JoinedRowColumns.h"
#include "data/engine/KeysetWindow.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Database;
class DbException;
class TableRowWriter;

// Our counterpart of the DAO dynaset under the record classes.
//
// A selection whose columns are those of one table ("SELECT * FROM T ...", "SELECT T.* FROM T,
// U WHERE ...") opens as a keyset: the rowids of its rows in order. A row's values are read when
// the set is positioned on it, a window of rows at a time in one statement, so a large set costs
// one integer per row until it is walked. A whole table ("SELECT * FROM T") comes in key order,
// as Jet gives a table's rows in primary-key order; its keys are read when first needed (the open
// needs only its count, first and last row), and the current row keeps its place among them by
// its key. Such a set is updatable, keyed by that table's rowid, also when its statement joins
// other tables for its conditions. Any other statement (joins that yield columns of several
// tables, expressions, aggregates) opens as a read-only snapshot.
//
// Field exchange: a record class binds its members to columns in its constructor, in column
// order (Bind). Positioning copies the row into the members; Update writes the members that were
// assigned since AddNew or Edit (compared with their values at that point) and those marked with
// SetFieldDirty. A NULL column reads as the member's null placeholder (kNullLong and the like, a
// null QString, a null OleDate or Currency); a member holding its placeholder is written as NULL.
//
// After Open the first row is current (the table layer then moves to the last one). The set
// follows its own writes: a deleted row leaves it, a row added through it joins it at the end.
// A row another connection deleted is found gone by a move onto it, a write to it, or the read of
// a whole table's keys while it is current. The move or write fails with the deleted-record
// error, and the row's place stays current with the members NULL and no position (as after a
// delete through the set). The row keeps its place among the keys, so that every other row keeps
// its position; MoveFirst, MoveLast, MoveNext and MovePrev pass over it from then on, and a move
// to its position or bookmark fails again.
// No transaction or read lock is held between calls, so dialogs may wait between AddNew and
// Update while other connections write.
//
// Engine errors and misuse (no current row, writing a read-only set) throw DbException.
class RecordSet {
public:
  using Bookmark = int64_t;
  enum class EditMode { None, Edit, AddNew };

  static constexpr int32_t kNullLong = BoundFields::kNullLong;
  static constexpr int16_t kNullShort = BoundFields::kNullShort;
  static constexpr float kNullSingle = BoundFields::kNullSingle;
  static constexpr double kNullDouble = BoundFields::kNullDouble;
  // Rows read in one statement while the set is walked: the first after a jump, at most.
  static constexpr int kFirstWindowSize = KeysetWindow::kFirstWindowSize;
  static constexpr int kWindowSize = KeysetWindow::kWindowSize;

  explicit RecordSet(Database* db);
  virtual ~RecordSet();
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  // Opens the set on sql (Jet dialect); an open set is closed first. keys, when given, is a
  // statement (Jet dialect) yielding the rowids of exactly the rows sql selects, in sql's order,
  // sooner than sql can (from an index the engine cannot see through); a keyset reads its keys
  // from it, Requery runs it again, and GetSQL still gives sql. A key the table does not hold
  // reads as a row deleted since.
  void Open(const QString& sql, const QString& keys = {});
  // Opens the set on sql (Jet dialect) as a read-only snapshot whatever its columns: every row
  // is read at once, for a list that reads each row once.
  void OpenReadOnly(const QString& sql);
  void Close();
  bool IsOpen() const { return m_open; }
  // The statement the set was (last asked to be) opened on, for reading and re-opening.
  const QString& GetSQL() const { return m_sql; }
  // Runs the statement again; the first row becomes current. A set whose open failed (which
  // closed it) tries that statement again.
  void Requery();
  Database* GetDatabase() const { return m_db; }

  bool CanUpdate() const;
  int32_t GetRecordCount() const;
  bool IsBOF() const;
  bool IsEOF() const;
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrev();
  // 0-based.
  void SetAbsolutePosition(int32_t position);
  // Makes the rows from position first on current one after the other, count of them, and calls
  // visit on each, reading only the named columns of the rows: the members of the others are
  // NULL meanwhile, and writing is refused. For a list that shows a few columns of many rows.
  // Afterwards the last row stays current, read whole. A snapshot, read whole at its open, is
  // walked as it is.
  void WalkColumns(int32_t first, int32_t count, const QStringList& columns,
                   const std::function<void()>& visit);
  // -1 without a current row.
  int32_t GetAbsolutePosition() const;

  // The first (next) row of the set, in its order, for which criterion (a Jet SQL condition on
  // the set's columns) holds becomes current; false, with the current row unchanged, when none.
  // The criterion's "?" take the parameters, in order.
  bool FindFirst(const QString& criterion, const std::vector<DbValue>& parameters = {});
  bool FindNext(const QString& criterion);

  Bookmark GetBookmark() const;
  void SetBookmark(Bookmark bookmark);
  // The row written by the last Update (added or edited).
  Bookmark GetLastModifiedBookmark() const;

  // Starts a new row. Its AutoNumber is reserved at once (a short transaction of its own, or in
  // the one already open) and can be read with GetFieldValue; a number left unused is skipped.
  void AddNew();
  void Edit();
  // Writes the pending row. A failed write cancels the pending add or edit before it throws, so
  // the next write does not carry its values.
  void Update();
  // Drops the pending add or edit (nothing when none is pending).
  void CancelUpdate();
  void Delete();
  EditMode GetEditMode() const { return m_editMode; }

  int GetFieldCount() const { return static_cast<int>(m_columns.size()); }
  QString GetFieldName(int index) const;
  // The stored value of the current row (the reserved AutoNumber and set values while adding);
  // bound columns come with their member's type, others with the engine's storage type.
  DbValue GetFieldValue(const QString& column) const;
  DbValue GetFieldValue(int index) const;
  // Assigns a column between AddNew or Edit and Update (bound or not).
  void SetFieldValue(const QString& column, const DbValue& value);

  // Makes the current row of joined, a set opened on a statement that joins this set's table to
  // others ("SELECT T.*, U.* FROM T LEFT JOIN U ON ..."), the values of this set's members: each
  // takes the column of its name that comes from table (NULL where the join found no row). The
  // set keeps its own selection but has no current row (as before the first), so nothing is
  // written through it until a move or find makes one of its rows current. One statement thus
  // gives the rows of several table objects at once.
  void TakeJoinedRow(const RecordSet& joined, const QString& table);

  bool IsFieldNull(const void* member) const;
  bool IsFieldNull(const QString& column) const;
  // Makes a bound member NULL (its placeholder) or, with null false, a zero value.
  void SetFieldNull(void* member, bool null = true);
  void SetFieldDirty(void* member, bool dirty = true);

protected:
  void Bind(const QString& column, int32_t* member);
  void Bind(const QString& column, int16_t* member);
  void Bind(const QString& column, bool* member);
  void Bind(const QString& column, float* member);
  void Bind(const QString& column, double* member);
  void Bind(const QString& column, Currency* member);
  void Bind(const QString& column, OleDate* member);
  void Bind(const QString& column, QString* member);

private:
  void RequireOpen() const;
  void RequireCurrent() const;
  void RequireUpdatable() const;
  int ColumnIndex(const QString& column) const;

  void OpenSet(const QString& sql, const QString& keys, bool readOnly);
  void OpenKeyset(const QString& sql, const QString& keysetSql);
  void OpenSnapshot(const QString& sql);
  // The table's columns and AutoNumber column, from the connection's cache when it has them.
  void ReadTableShape();
  void IndexColumns();
  // Reads a whole table's deferred keys; the current row keeps its place by its key.
  void ReadKeys();
  // The same before a move to position, unless no keys are needed to reach it.
  void ReadKeysFor(int32_t position);
  // Makes the row at position current: reads it when needed and copies it into the members.
  void MoveTo(int32_t position);
  // After error, when it says that the current row was deleted elsewhere: the row is marked gone.
  void MarkIfGone(const DbException& error);
  // The current row is known to be gone: its place stays current, without values.
  void GoneElsewhere();
  // The first position from position on, by step, that is no row known to be gone.
  int32_t PassGone(int32_t position, int32_t step) const;
  void LoadMembers();
  // The current row's values into the members after a write or a cancel; null without one.
  void LoadCurrent();
  // The values of the current row, in result-column order.
  const DbValue* CurrentValues() const;
  int32_t Find(const QString& criterion, int32_t from, const std::vector<DbValue>& parameters = {});
  TableRowWriter Writer() const;
  void WritePending();

  Database* m_db;
  bool m_open = false;
  QString m_sql;
  QString m_keysSql;           // the caller's statement of the keys, "" when sql gives them
  bool m_readOnlyOpen = false; // OpenReadOnly
  BoundFields m_fields;

  // The keys of an updatable set (null for a snapshot), or the rows of a snapshot.
  std::unique_ptr<KeysetWindow> m_keyset;
  QString m_table;
  QString m_autoKey; // the table's AutoNumber column, "" when it has none
  bool m_autoIncrement = false;
  int32_t m_snapshotRows = 0;
  std::vector<DbValue> m_snapshot; // row after row
  QStringList m_columns;
  QHash<QString, int> m_columnIndex; // lower-case name -> result column
  QStringList m_columnTables;        // a snapshot's: the table of each result column
  // Each Open gets a number of its own: TakeJoinedRow keeps the columns it found for the
  // fields while it reads the rows of the same open set and table.
  uint64_t m_openNumber = 0;
  JoinedRowColumns m_joinedColumns;

  int32_t m_pos = 0;
  // The current row has left the set; m_pos is its place (that of the row after it).
  bool m_currentDeleted = false;
  // The current row was deleted by another connection; m_pos is its place among the keys.
  bool m_currentGone = false;
  bool m_hasLastModified = false;
  Bookmark m_lastModified = 0;

  EditMode m_editMode = EditMode::None;
  int64_t m_newKey = 0;
  bool m_hasNewKey = false;
  QHash<QString, DbValue> m_assigned; // SetFieldValue of unbound columns
};
