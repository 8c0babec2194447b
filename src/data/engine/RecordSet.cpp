#include "data/engine/RecordSet.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/JetSql.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/StatementCache.h"
#include "data/engine/TableRowWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>

using SqlLiterals::QuoteName;

namespace {

[[noreturn]] void NoCurrentRecord() {
  throw DbException(QStringLiteral("No current record."), DbException::kNoCurrentRecord);
}

// Whether sql reads a whole table in no stated order or in the order of its key column key (""
// when it has none): "SELECT * FROM T" or "SELECT * FROM T ORDER BY K".
bool IsWholeTableInKeyOrder(const QString& sql, const QString& table, const QString& key) {
  QString text = sql.simplified();
  if (text.endsWith(u';')) text.chop(1);
  const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
  const auto is = [&words](qsizetype i, const QString& word) {
    return words[i].compare(word, Qt::CaseInsensitive) == 0;
  };
  const auto names = [&](qsizetype i, const QString& name) {
    return !name.isEmpty() && (is(i, name) || is(i, QuoteName(name)));
  };
  if (words.size() != 4 && words.size() != 7 && words.size() != 8) return false;
  if (!is(0, QStringLiteral("SELECT")) || words[1] != u"*" || !is(2, QStringLiteral("FROM")) ||
      !names(3, table))
    return false;
  return words.size() == 4 ||
         (is(4, QStringLiteral("ORDER")) && is(5, QStringLiteral("BY")) && names(6, key) &&
          (words.size() == 7 || is(7, QStringLiteral("ASC"))));
}

// Whether table (unqualified, found as the engine finds it) is a table with a rowid. A view is
// not: SQLite gives its rowid as NULL instead of refusing it.
bool RecordSetHasRowid(const Database& db, const QString& table) {
  return sqlite3_table_column_metadata(db.Handle(), nullptr, table.toUtf8().constData(), "rowid",
                                       nullptr, nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

RecordSet::RecordSet(Database* db) : m_db(db) {}

RecordSet::~RecordSet() = default;

// --- Field exchange -----------------------------------------------------------------------------

void RecordSet::Bind(const QString& column, int32_t* member) {
  m_fields.Add(column, DbType::Long, member);
}
void RecordSet::Bind(const QString& column, int16_t* member) {
  m_fields.Add(column, DbType::Short, member);
}
void RecordSet::Bind(const QString& column, bool* member) {
  m_fields.Add(column, DbType::Bool, member);
}
void RecordSet::Bind(const QString& column, float* member) {
  m_fields.Add(column, DbType::Single, member);
}
void RecordSet::Bind(const QString& column, double* member) {
  m_fields.Add(column, DbType::Double, member);
}
void RecordSet::Bind(const QString& column, Currency* member) {
  m_fields.Add(column, DbType::Currency, member);
}
void RecordSet::Bind(const QString& column, OleDate* member) {
  m_fields.Add(column, DbType::Date, member);
}
void RecordSet::Bind(const QString& column, QString* member) {
  m_fields.Add(column, DbType::Text, member);
}

bool RecordSet::IsFieldNull(const void* member) const {
  return BoundFields::Read(m_fields.Of(member)).IsNull();
}

bool RecordSet::IsFieldNull(const QString& column) const { return GetFieldValue(column).IsNull(); }

void RecordSet::SetFieldNull(void* member, bool null) {
  BoundFields::Field& field = m_fields.Of(member);
  if (null) {
    BoundFields::Write(field, DbValue());
  } else if (BoundFields::Read(field).IsNull()) {
    BoundFields::Write(field,
                       field.type == DbType::Text ? DbValue(QStringLiteral("")) : DbValue(0));
  }
  field.dirty = true;
}

void RecordSet::SetFieldDirty(void* member, bool dirty) { m_fields.Of(member).dirty = dirty; }

// --- Opening ------------------------------------------------------------------------------------

void RecordSet::Open(const QString& sql, const QString& keys) { OpenSet(sql, keys, false); }

void RecordSet::OpenReadOnly(const QString& sql) { OpenSet(sql, QString(), true); }

void RecordSet::OpenSet(const QString& sql, const QString& keys, bool readOnly) {
  Close();
  // Kept also when the open fails: Requery tries the same statement again.
  m_sql = sql;
  m_keysSql = keys;
  m_readOnlyOpen = readOnly;
  static std::atomic<uint64_t> opened{0};
  m_openNumber = ++opened;
  const QString translated = JetSql::Translate(sql);
  const JetSql::SelectShape shape = JetSql::AnalyzeSelect(translated);
  if (!readOnly && !shape.table.isEmpty() && RecordSetHasRowid(*m_db, shape.table)) {
    try {
      m_keyset = std::make_unique<KeysetWindow>(*m_db, shape.table);
      m_table = shape.table;
    } catch (const DbException&) {
      // A table the rowid cannot be read from: read it as a snapshot.
    }
  }
  try {
    if (m_keyset)
      OpenKeyset(translated, keys.isEmpty() ? shape.keysetSql : JetSql::Translate(keys));
    else
      OpenSnapshot(translated);
    m_fields.Resolve(m_columnIndex);
  } catch (...) {
    Close();
    throw;
  }
  m_open = true;
  m_pos = 0;
  if (GetRecordCount() > 0)
    LoadMembers();
  else
    m_fields.LoadNull();
}

void RecordSet::OpenKeyset(const QString& sql, const QString& keysetSql) {
  ReadTableShape();
  // A whole table comes in key order, also when no order is stated, as Jet gives a table's rows
  // in primary-key order (and a walk then reads neighbouring rows together). Its keys are read
  // when they are first needed: a table object opens its whole table and is mostly given another
  // selection before it is walked, and the open needs only the count, the first and the last row.
  if (IsWholeTableInKeyOrder(sql, m_table, m_autoKey))
    m_keyset->DeferWholeTable(static_cast<int>(m_columns.size()));
  else
    m_keyset->ReadKeys(keysetSql, static_cast<int>(m_columns.size()));
}

void RecordSet::OpenSnapshot(const QString& sql) {
  Statement statement(*m_db, sql, Statement::Dialect::Native);
  const int count = statement.ColumnCount();
  for (int i = 0; i < count; ++i) {
    m_columns.push_back(statement.ColumnName(i));
    m_columnTables.push_back(statement.ColumnTable(i));
  }
  IndexColumns();
  while (statement.Step()) {
    for (int i = 0; i < count; ++i)
      m_snapshot.push_back(statement.Column(i));
    ++m_snapshotRows;
  }
}

void RecordSet::ReadTableShape() {
  StatementCache& cache = *m_db->Cache();
  if (const StatementCache::TableShape* kept = cache.FindShape(m_table)) {
    m_columns = kept->columns;
    m_columnIndex = kept->columnIndex;
    m_autoKey = kept->autoKey;
    m_autoIncrement = kept->autoIncrement;
    return;
  }
  const uint64_t generation = cache.Generation();
  m_columns = m_keyset->ColumnNames();
  Statement info(*m_db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"),
                 Statement::Dialect::Native);
  info.Bind(1, DbValue(m_table));
  int keyColumns = 0;
  QString key;
  QString keyType;
  while (info.Step()) {
    if (info.ColumnInt64(2) > 0) {
      ++keyColumns;
      key = info.ColumnText(0);
      keyType = info.ColumnText(1);
    }
  }
  if (keyColumns == 1 && keyType.compare(u"INTEGER", Qt::CaseInsensitive) == 0) m_autoKey = key;
  Statement sql(
      *m_db,
      QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"),
      Statement::Dialect::Native);
  sql.Bind(1, DbValue(m_table));
  m_autoIncrement = !m_autoKey.isEmpty() && sql.Step() &&
                    sql.ColumnText(0).contains(u"AUTOINCREMENT", Qt::CaseInsensitive);
  IndexColumns();
  cache.KeepShape(m_table,
                  StatementCache::TableShape{m_columns, m_columnIndex, m_autoKey, m_autoIncrement},
                  generation);
}

void RecordSet::IndexColumns() {
  for (int i = 0; i < m_columns.size(); ++i)
    m_columnIndex.insert(m_columns[i].toLower(), i);
}

void RecordSet::Close() {
  m_open = false;
  m_keyset.reset();
  m_table.clear();
  m_autoKey.clear();
  m_autoIncrement = false;
  m_snapshotRows = 0;
  m_snapshot.clear();
  m_columns.clear();
  m_columnIndex.clear();
  m_columnTables.clear();
  m_pos = 0;
  m_currentDeleted = false;
  m_currentGone = false;
  m_hasLastModified = false;
  m_editMode = EditMode::None;
  m_hasNewKey = false;
  m_assigned.clear();
}

void RecordSet::Requery() {
  if (m_sql.isEmpty()) RequireOpen();
  const QString sql = m_sql;
  const QString keys = m_keysSql;
  OpenSet(sql, keys, m_readOnlyOpen);
}

// --- Positioning --------------------------------------------------------------------------------

void RecordSet::RequireOpen() const {
  if (!m_open)
    throw DbException(QStringLiteral("The record set is not open."), DbException::kProgramFault);
}

void RecordSet::RequireCurrent() const {
  RequireOpen();
  if (m_currentGone) throw DbException::RecordDeleted();
  if (m_currentDeleted || m_pos < 0 || m_pos >= GetRecordCount()) NoCurrentRecord();
}

void RecordSet::RequireUpdatable() const {
  RequireOpen();
  if (!m_keyset)
    throw DbException(QStringLiteral("Operation is not supported for this type of object."),
                      DbException::kProgramFault);
  // A row read in part would be written with its other columns unseen.
  if (m_keyset->ColumnsLimited())
    throw DbException(QStringLiteral("The record set reads only some columns of its rows."),
                      DbException::kProgramFault);
}

bool RecordSet::CanUpdate() const { return m_open && m_keyset; }

int32_t RecordSet::GetRecordCount() const { return m_keyset ? m_keyset->Count() : m_snapshotRows; }

// A deleted row stays current until the next move, as in a dynaset: neither end is reached yet.
bool RecordSet::IsBOF() const {
  return !m_open || (!m_currentDeleted && (GetRecordCount() == 0 || m_pos < 0));
}

bool RecordSet::IsEOF() const {
  return !m_open || (!m_currentDeleted && (GetRecordCount() == 0 || m_pos >= GetRecordCount()));
}

void RecordSet::MoveTo(int32_t position) {
  // Rows read ahead serve a walk to the neighbouring row; any other move reads the row afresh,
  // so changes made meanwhile by others show.
  if (m_keyset && position != m_pos + 1 && position != m_pos - 1 &&
      !(m_currentDeleted && position == m_pos))
    m_keyset->Forget();
  m_editMode = EditMode::None;
  m_assigned.clear();
  m_currentDeleted = false;
  m_currentGone = false;
  m_pos = position;
  if (m_pos < 0 || m_pos >= GetRecordCount()) {
    m_fields.LoadNull();
    return;
  }
  // A position or bookmark of a row found gone before.
  if (m_keyset && m_keyset->IsGone(m_pos)) {
    GoneElsewhere();
    throw DbException::RecordDeleted();
  }
  try {
    // Also a set without members reads the row: a move finds a row deleted elsewhere.
    m_fields.Load(CurrentValues());
  } catch (const DbException& error) {
    MarkIfGone(error);
    throw;
  }
}

void RecordSet::MarkIfGone(const DbException& error) {
  if (error.Code() != DbException::kRecordDeleted || !m_keyset || m_currentDeleted ||
      m_currentGone || m_pos < 0 || m_pos >= GetRecordCount())
    return;
  // A whole table's first or last row: reading the keys finds it gone and marks it.
  if (m_keyset->KeysDeferred()) {
    ReadKeys();
    return;
  }
  m_keyset->MarkGone(m_pos);
  GoneElsewhere();
}

void RecordSet::GoneElsewhere() {
  m_currentGone = true;
  // A pending write keeps its values: it fails at Update, or adds its row.
  if (m_editMode == EditMode::None) m_fields.LoadNull();
}

int32_t RecordSet::PassGone(int32_t position, int32_t step) const {
  while (m_keyset && position >= 0 && position < GetRecordCount() && m_keyset->IsGone(position))
    position += step;
  return position;
}

void RecordSet::MoveFirst() {
  RequireOpen();
  if (GetRecordCount() == 0) NoCurrentRecord();
  const int32_t first = PassGone(0, 1);
  // Every row left was deleted elsewhere.
  if (first >= GetRecordCount()) throw DbException::RecordDeleted();
  MoveTo(first);
}

void RecordSet::MoveLast() {
  RequireOpen();
  if (GetRecordCount() == 0) NoCurrentRecord();
  const int32_t last = PassGone(GetRecordCount() - 1, -1);
  if (last < 0) throw DbException::RecordDeleted();
  MoveTo(last);
}

void RecordSet::MoveNext() {
  RequireOpen();
  if (IsEOF()) NoCurrentRecord();
  ReadKeysFor(m_pos + 1);
  // After a delete the next row has moved up into the deleted one's place.
  MoveTo(PassGone(m_currentDeleted ? m_pos : m_pos + 1, 1));
}

void RecordSet::MovePrev() {
  RequireOpen();
  if (IsBOF()) NoCurrentRecord();
  ReadKeysFor(m_pos - 1);
  MoveTo(PassGone(m_pos - 1, -1));
}

void RecordSet::SetAbsolutePosition(int32_t position) {
  RequireOpen();
  ReadKeysFor(position);
  if (position < 0 || position >= GetRecordCount())
    throw DbException(QStringLiteral("Invalid argument."), DbException::kInvalidArgument);
  MoveTo(position);
}

void RecordSet::WalkColumns(int32_t first, int32_t count, const QStringList& columns,
                            const std::function<void()>& visit) {
  RequireOpen();
  if (m_keyset) {
    std::vector<int> places;
    for (const QString& column : columns) {
      const int place = ColumnIndex(column);
      if (place < 0)
        throw DbException(QStringLiteral("Item not found in this collection: ") + column,
                          DbException::kMissingPart);
      places.push_back(place);
    }
    m_keyset->LimitColumns(std::move(places));
  }
  try {
    for (int32_t position = first; position < first + count; ++position) {
      SetAbsolutePosition(position);
      visit();
    }
  } catch (...) {
    if (m_keyset) m_keyset->LimitColumns({});
    throw;
  }
  if (!m_keyset) return;
  m_keyset->LimitColumns({});
  LoadCurrent();
}

int32_t RecordSet::GetAbsolutePosition() const {
  if (!m_open || m_currentDeleted || m_currentGone || m_pos < 0 || m_pos >= GetRecordCount())
    return -1;
  return m_pos;
}

void RecordSet::ReadKeys() {
  if (!m_keyset || !m_keyset->KeysDeferred()) return;
  m_pos = m_keyset->ReadDeferredKeys(m_pos);
  if (m_pos >= 0 && m_pos < GetRecordCount() && m_keyset->IsGone(m_pos)) GoneElsewhere();
}

void RecordSet::ReadKeysFor(int32_t position) {
  // The first and the last row of a whole table and its ends need no keys.
  if (position > 0 && position < GetRecordCount() - 1) ReadKeys();
}

void RecordSet::LoadMembers() {
  if (m_fields.Empty()) return;
  m_fields.Load(CurrentValues());
}

void RecordSet::TakeJoinedRow(const RecordSet& joined, const QString& table) {
  joined.RequireCurrent();
  if (joined.m_keyset)
    throw DbException(QStringLiteral("The rows of a join are read from a snapshot."),
                      DbException::kProgramFault);
  // The selection stays, without a current row: nothing is written to one of its rows with the
  // joined row's values, and a move or a find makes one of its rows current again.
  CancelUpdate();
  m_pos = -1;
  m_currentDeleted = false;
  m_currentGone = false;
  const std::vector<int>& columns = m_joinedColumns.Of(
      m_fields, joined.m_openNumber, joined.m_columns, joined.m_columnTables, table);
  const DbValue* row = joined.CurrentValues();
  for (size_t i = 0; i < m_fields.Size(); ++i)
    BoundFields::Write(m_fields[i], row[columns[i]]);
}

const DbValue* RecordSet::CurrentValues() const {
  if (m_keyset) return m_keyset->Row(m_pos);
  return &m_snapshot[static_cast<size_t>(m_pos) * static_cast<size_t>(m_columns.size())];
}

// --- Finding and bookmarks ----------------------------------------------------------------------

int32_t RecordSet::Find(const QString& criterion, int32_t from,
                        const std::vector<DbValue>& parameters) {
  const int32_t count = GetRecordCount();
  if (from >= count) return -1;
  if (m_keyset) {
    Statement matches(*m_db, QStringLiteral("SELECT rowid FROM ") + QuoteName(m_table) +
                                 QStringLiteral(" WHERE (") + criterion + u')');
    matches.BindAll(parameters);
    std::unordered_set<int64_t> keys;
    while (matches.Step())
      keys.insert(matches.ColumnInt64(0));
    if (keys.empty()) return -1;
    const std::vector<int64_t>& setKeys = m_keyset->Keys();
    for (int32_t i = std::max(0, from); i < count; ++i)
      if (keys.count(setKeys[static_cast<size_t>(i)])) return i;
    return -1;
  }
  // A snapshot's rows are tested one by one with their values as the first parameters; the
  // criterion's own follow them.
  QString select;
  for (int i = 0; i < m_columns.size(); ++i)
    select += (i ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(i + 1) +
              QStringLiteral(" AS ") + QuoteName(m_columns[i]);
  Statement test(*m_db, QStringLiteral("SELECT 1 FROM (SELECT ") + select +
                            QStringLiteral(") WHERE (") + criterion + u')');
  const size_t columns = static_cast<size_t>(m_columns.size());
  for (size_t p = 0; p < parameters.size(); ++p)
    test.Bind(static_cast<int>(columns + p) + 1, parameters[p]);
  for (int32_t i = std::max(0, from); i < count; ++i) {
    const DbValue* row = &m_snapshot[static_cast<size_t>(i) * columns];
    for (size_t c = 0; c < columns; ++c)
      test.Bind(static_cast<int>(c) + 1, row[c]);
    const bool found = test.Step();
    test.Reset();
    if (found) return i;
  }
  return -1;
}

bool RecordSet::FindFirst(const QString& criterion, const std::vector<DbValue>& parameters) {
  RequireOpen();
  ReadKeys();
  const int32_t found = Find(criterion, 0, parameters);
  if (found < 0) return false;
  MoveTo(found);
  return true;
}

bool RecordSet::FindNext(const QString& criterion) {
  RequireOpen();
  ReadKeys();
  const int32_t found = Find(criterion, m_currentDeleted ? m_pos : m_pos + 1);
  if (found < 0) return false;
  MoveTo(found);
  return true;
}

RecordSet::Bookmark RecordSet::GetBookmark() const {
  RequireCurrent();
  return m_keyset ? m_keyset->KeyAt(m_pos) : m_pos;
}

void RecordSet::SetBookmark(Bookmark bookmark) {
  RequireOpen();
  ReadKeys();
  const int32_t count = GetRecordCount();
  int32_t position = -1;
  if (!m_keyset) {
    if (bookmark >= 0 && bookmark < count) position = static_cast<int32_t>(bookmark);
  } else if (m_pos >= 0 && m_pos < count &&
             m_keyset->Keys()[static_cast<size_t>(m_pos)] == bookmark) {
    position = m_pos;
  } else {
    // Bookmarks are mostly of rows just added, which stand at the end.
    for (int32_t i = count - 1; i >= 0; --i) {
      if (m_keyset->Keys()[static_cast<size_t>(i)] == bookmark) {
        position = i;
        break;
      }
    }
  }
  if (position < 0)
    throw DbException(QStringLiteral("Not a valid bookmark."), DbException::kInvalidBookmark);
  MoveTo(position);
}

RecordSet::Bookmark RecordSet::GetLastModifiedBookmark() const {
  RequireOpen();
  if (!m_hasLastModified) NoCurrentRecord();
  return m_lastModified;
}

// --- Field values -------------------------------------------------------------------------------

int RecordSet::ColumnIndex(const QString& column) const {
  return m_columnIndex.value(column.toLower(), -1);
}

QString RecordSet::GetFieldName(int index) const {
  if (index < 0 || index >= m_columns.size())
    throw DbException(QStringLiteral("Item not found in this collection."),
                      DbException::kProgramFault);
  return m_columns[index];
}

DbValue RecordSet::GetFieldValue(const QString& column) const {
  RequireOpen();
  const int index = ColumnIndex(column);
  if (index < 0)
    throw DbException(QStringLiteral("Item not found in this collection: ") + column,
                      DbException::kMissingPart);
  return GetFieldValue(index);
}

DbValue RecordSet::GetFieldValue(int index) const {
  RequireOpen();
  const QString column = GetFieldName(index);
  const BoundFields::Field* field = m_fields.FindByColumn(column);
  if (m_editMode == EditMode::AddNew) {
    if (m_hasNewKey && column.compare(m_autoKey, Qt::CaseInsensitive) == 0)
      return DbValue::FromInt64(m_newKey);
    if (field) return BoundFields::Read(*field);
    return m_assigned.value(column.toLower());
  }
  RequireCurrent();
  const DbValue& value = CurrentValues()[index];
  return field ? value.As(field->type) : value;
}

void RecordSet::SetFieldValue(const QString& column, const DbValue& value) {
  RequireOpen();
  if (m_editMode == EditMode::None)
    throw DbException(QStringLiteral("Update or CancelUpdate without AddNew or Edit."),
                      DbException::kProgramFault);
  if (ColumnIndex(column) < 0)
    throw DbException(QStringLiteral("Item not found in this collection: ") + column,
                      DbException::kMissingPart);
  if (BoundFields::Field* field = m_fields.FindByColumn(column)) {
    BoundFields::Write(*field, value);
    field->dirty = true;
    return;
  }
  m_assigned.insert(column.toLower(), value);
}

// --- Writing ------------------------------------------------------------------------------------

TableRowWriter RecordSet::Writer() const { return TableRowWriter(*m_db, m_table, m_autoIncrement); }

void RecordSet::AddNew() {
  RequireUpdatable();
  CancelUpdate();
  m_hasNewKey = false;
  if (!m_autoKey.isEmpty()) {
    m_newKey = Writer().ReserveAutoNumber();
    m_hasNewKey = true;
  }
  for (BoundFields::Field& f : m_fields)
    BoundFields::Write(f, m_hasNewKey && f.column.compare(m_autoKey, Qt::CaseInsensitive) == 0
                              ? DbValue::FromInt64(m_newKey)
                              : DbValue());
  m_fields.KeepOriginals();
  m_editMode = EditMode::AddNew;
}

void RecordSet::Edit() {
  RequireUpdatable();
  RequireCurrent();
  try {
    Writer().RequireRow(m_keyset->KeyAt(m_pos));
  } catch (const DbException& error) {
    MarkIfGone(error);
    throw;
  }
  CancelUpdate();
  m_fields.KeepOriginals();
  m_editMode = EditMode::Edit;
}

void RecordSet::WritePending() {
  QStringList columns;
  std::vector<DbValue> values;
  const bool adding = m_editMode == EditMode::AddNew;
  // The added row joins the keys as they were before it.
  if (adding) ReadKeys();
  if (adding && m_hasNewKey) {
    columns << QuoteName(m_autoKey);
    values.push_back(DbValue::FromInt64(m_newKey));
  }
  for (const BoundFields::Field& f : m_fields) {
    if (adding && m_hasNewKey && f.column.compare(m_autoKey, Qt::CaseInsensitive) == 0) continue;
    const DbValue value = BoundFields::Read(f);
    // Yes/No columns are never NULL: a new row always stores them.
    if (f.dirty || value != f.original || (adding && f.type == DbType::Bool)) {
      columns << QuoteName(f.column);
      values.push_back(value);
    }
  }
  for (auto it = m_assigned.cbegin(); it != m_assigned.cend(); ++it) {
    columns << QuoteName(m_columns[ColumnIndex(it.key())]);
    values.push_back(it.value());
  }

  if (adding) {
    m_lastModified = Writer().Insert(columns, values);
    m_keyset->Append(m_lastModified);
  } else {
    // Reading a whole table's keys may have found the row edited deleted elsewhere.
    RequireCurrent();
    const int64_t key = m_keyset->KeyAt(m_pos);
    Writer().Update(key, columns, values);
    m_lastModified = key;
    // The row is read again from the database when it is next needed.
    m_keyset->Forget();
  }
  m_hasLastModified = true;
}

void RecordSet::Update() {
  RequireOpen();
  if (m_editMode == EditMode::None)
    throw DbException(QStringLiteral("Update or CancelUpdate without AddNew or Edit."),
                      DbException::kProgramFault);
  try {
    WritePending();
  } catch (const DbException& error) {
    CancelUpdate();
    MarkIfGone(error);
    throw;
  } catch (...) {
    CancelUpdate();
    throw;
  }
  m_editMode = EditMode::None;
  m_assigned.clear();
  m_hasNewKey = false;
  m_fields.ClearDirty();
  LoadCurrent();
}

void RecordSet::CancelUpdate() {
  if (m_editMode == EditMode::None) return;
  m_editMode = EditMode::None;
  m_assigned.clear();
  m_hasNewKey = false;
  m_fields.ClearDirty();
  LoadCurrent();
}

void RecordSet::LoadCurrent() {
  if (!m_open || m_pos < 0 || m_pos >= GetRecordCount() || m_currentDeleted || m_currentGone) {
    m_fields.LoadNull();
    return;
  }
  try {
    LoadMembers();
  } catch (const DbException& error) {
    // A write that stood (or a pending one dropped) is not undone by a current row another
    // workstation deleted meanwhile: that row leaves the set.
    if (error.Code() != DbException::kRecordDeleted) throw;
    MarkIfGone(error);
  }
}

void RecordSet::Delete() {
  RequireUpdatable();
  RequireCurrent();
  ReadKeys();
  CancelUpdate();
  // Reading the keys or the row again may have found it deleted elsewhere.
  RequireCurrent();
  try {
    Writer().Delete(m_keyset->KeyAt(m_pos));
  } catch (const DbException& error) {
    MarkIfGone(error);
    throw;
  }
  m_keyset->Erase(m_pos);
  m_currentDeleted = true;
  m_fields.LoadNull();
}
