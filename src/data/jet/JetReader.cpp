#include "data/jet/JetReader.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/jet/HandOverTables.h"
#include "data/schema/Schema.h"

#include <QFile>
#include <QStringList>
#include <QUuid>
#include <QtEndian>

#include <mdbtools.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Row offsets on a data page carry two flag bits above the offset.
constexpr int kRowOffsetMask = 0x1fff;

[[noreturn]] void Fail(const QString& jetPath, const QString& detail) {
  throw DbException(u"Die Access-Datenbank '"_s + jetPath + u"' kann nicht gelesen werden ("_s +
                    detail + u")."_s);
}

struct HandleCloser {
  void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using JetHandle = std::unique_ptr<MdbHandle, HandleCloser>;

struct TableFreer {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using JetTable = std::unique_ptr<MdbTableDef, TableFreer>;

// Text is converted from the file's own encoding into UTF-8 whatever the environment asks of
// mdbtools (MDB_ICONV, MDB_JET3_CHARSET): Jet 3 files keep text in the Windows code page of
// German (and Western) Windows, Jet 4 files in UTF-16.
bool ReadTextAsUtf8(MdbHandle* mdb) {
  mdb_iconv_close(mdb);
  const char* stored = IS_JET3(mdb) ? "CP1252" : "UTF-16LE";
  mdb->iconv_in = iconv_open("UTF-8", stored);
  mdb->iconv_out = iconv_open(stored, "UTF-8");
  return mdb->iconv_in != iconv_t(-1) && mdb->iconv_out != iconv_t(-1);
}

enum class Kind {
  Bool,
  Byte,
  Integer,
  Long,
  Money,
  Single,
  Double,
  Date,
  Text,
  Memo,
  Guid,
  Decimal,
  Binary
};

struct JetColumn {
  MdbColumn* jet;
  unsigned index; // in the table's column array, as the cracked fields name it
  Kind kind;
};

// The kind of a Jet column; false for a column that is not copied (OLE objects).
bool KindOf(const MdbColumn* column, Kind* kind) {
  switch (column->col_type) {
    case MDB_BOOL:
      *kind = Kind::Bool;
      return true;
    case MDB_BYTE:
      *kind = Kind::Byte;
      return true;
    case MDB_INT:
      *kind = Kind::Integer;
      return true;
    case MDB_LONGINT:
      *kind = Kind::Long;
      return true;
    case MDB_MONEY:
      *kind = Kind::Money;
      return true;
    case MDB_FLOAT:
      *kind = Kind::Single;
      return true;
    case MDB_DOUBLE:
      *kind = Kind::Double;
      return true;
    case MDB_DATETIME:
      *kind = Kind::Date;
      return true;
    case MDB_TEXT:
      *kind = Kind::Text;
      return true;
    case MDB_MEMO:
      *kind = Kind::Memo;
      return true;
    case MDB_REPID:
      *kind = Kind::Guid;
      return true;
    case MDB_NUMERIC:
      *kind = Kind::Decimal;
      return true;
    case MDB_BINARY:
      *kind = Kind::Binary;
      return true;
    default:
      return false;
  }
}

QString ColumnName(const MdbColumn* column) { return QString::fromUtf8(column->name); }

QString ColumnSqlOf(const JetColumn& column, bool jet4) {
  ColumnDef def;
  def.name = ColumnName(column.jet);
  switch (column.kind) {
    case Kind::Bool:
      def.type = ColumnType::YesNo;
      break;
    case Kind::Byte:
    case Kind::Integer:
      def.type = ColumnType::Integer;
      break;
    case Kind::Long:
      def.type = column.jet->is_long_auto ? ColumnType::AutoNumber : ColumnType::Long;
      break;
    case Kind::Money:
      def.type = ColumnType::Currency;
      break;
    case Kind::Single:
      def.type = ColumnType::Single;
      break;
    case Kind::Double:
    case Kind::Decimal:
      def.type = ColumnType::Double;
      break;
    case Kind::Date:
      def.type = ColumnType::DateTime;
      break;
    case Kind::Text:
      def.type = ColumnType::Text;
      // Jet 4 gives the size in bytes of UTF-16.
      def.size = jet4 ? column.jet->col_size / 2 : column.jet->col_size;
      break;
    case Kind::Memo:
      def.type = ColumnType::Memo;
      break;
    case Kind::Guid:
      def.type = ColumnType::Text;
      def.size = 38;
      break;
    case Kind::Binary:
      return QuoteIdentifier(def.name) + u" BLOB"_s;
  }
  return ColumnSql(def);
}

// One prepared INSERT on the target connection, bound straight from the page bytes.
class RowInsert {
public:
  RowInsert(Database& db, const QString& sql) : m_db(db.Handle()) {
    const QByteArray utf8 = sql.toUtf8();
    Check(sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr));
  }
  ~RowInsert() { sqlite3_finalize(m_stmt); }
  RowInsert(const RowInsert&) = delete;
  RowInsert& operator=(const RowInsert&) = delete;

  void Null(int index) { Check(sqlite3_bind_null(m_stmt, index)); }
  void Int(int index, int64_t value) { Check(sqlite3_bind_int64(m_stmt, index, value)); }
  void Real(int index, double value) { Check(sqlite3_bind_double(m_stmt, index, value)); }
  void Text(int index, const char* utf8, int size) {
    Check(sqlite3_bind_text(m_stmt, index, utf8, size, SQLITE_TRANSIENT));
  }
  void Blob(int index, const void* bytes, int size) {
    Check(sqlite3_bind_blob(m_stmt, index, bytes, size, SQLITE_TRANSIENT));
  }
  void Run() {
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE) Check(rc);
    Check(sqlite3_reset(m_stmt));
  }

private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw DbException(QString::fromUtf8(sqlite3_errmsg(m_db)), rc);
  }

  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

// The longest memo taken over; a longer stored length is a damaged field.
constexpr size_t kMaxMemoBytes = 64u << 20;

// The bytes a value of the kind occupies in the row, 0 for the kinds of variable size.
int FixedSize(Kind kind) {
  switch (kind) {
    case Kind::Byte:
      return 1;
    case Kind::Integer:
      return 2;
    case Kind::Long:
    case Kind::Single:
      return 4;
    case Kind::Money:
    case Kind::Double:
    case Kind::Date:
      return 8;
    case Kind::Guid:
      return 16;
    case Kind::Decimal:
      return 17;
    default:
      return 0;
  }
}

// The place and size the reader library gives for a value must lie within the page it read: a
// damaged row hands back anything.
bool FieldFits(const MdbHandle* mdb, const JetColumn& column, const MdbField& field) {
  const int64_t page = mdb->fmt->pg_size;
  const int64_t size = std::max(FixedSize(column.kind), field.siz);
  return field.start >= 0 && field.siz >= 0 && field.start + size <= page &&
         (column.kind != Kind::Memo || field.siz == 0 || field.siz >= MDB_MEMO_OVERHEAD);
}

// Hands the value of a field to sink (Null, Int, Real, Text as UTF-8, Blob), from the stored bytes.
template <typename Sink>
void ReadValue(MdbHandle* mdb, const JetColumn& column, const MdbField& field, Sink& sink,
               std::vector<char>& buffer) {
  // A Yes/No value lives in the row's null mask: a set bit (not null) is Yes.
  if (column.kind == Kind::Bool) {
    sink.Int(field.is_null ? 0 : 1);
    return;
  }
  if (!field.is_null && !FieldFits(mdb, column, field))
    throw DbException(u"Beschädigte Zeile in Spalte "_s + ColumnName(column.jet));
  if (field.is_null) {
    sink.Null();
    return;
  }
  unsigned char* page = mdb->pg_buf;
  const int at = field.start;
  switch (column.kind) {
    case Kind::Bool:
      break;
    case Kind::Byte:
      sink.Int(page[at]);
      break;
    case Kind::Integer:
      sink.Int(qFromLittleEndian<qint16>(page + at));
      break;
    case Kind::Long:
      sink.Int(qFromLittleEndian<qint32>(page + at));
      break;
    case Kind::Money:
      sink.Int(qFromLittleEndian<qint64>(page + at));
      break;
    case Kind::Single:
      sink.Real(double(mdb_get_single(page, at)));
      break;
    case Kind::Double:
    case Kind::Date:
      sink.Real(mdb_get_double(page, at));
      break;
    case Kind::Text: {
      buffer.resize(size_t(field.siz) * 4 + 16);
      const int size = mdb_unicode2ascii(mdb, reinterpret_cast<const char*>(page + at),
                                         size_t(field.siz), buffer.data(), buffer.size());
      sink.Text(buffer.data(), size);
      break;
    }
    case Kind::Memo: {
      // mdbtools writes the text into a buffer of its bind size; make room for this memo whole.
      const size_t stored = field.siz >= MDB_MEMO_OVERHEAD
                                ? size_t(qFromLittleEndian<quint32>(page + at) & 0x3fffffffu)
                                : 0;
      if (stored > kMaxMemoBytes)
        throw DbException(u"Beschädigtes Memofeld in Spalte "_s + ColumnName(column.jet));
      mdb_set_bind_size(mdb, std::max<size_t>(MDB_BIND_SIZE, stored * 4 + 16));
      char* text = mdb_col_to_string(mdb, page, at, MDB_MEMO, field.siz);
      sink.Text(text, int(std::strlen(text)));
      g_free(text);
      break;
    }
    case Kind::Guid: {
      // Stored in Windows' GUID layout: three little-endian groups, then eight bytes.
      const unsigned char* b = page + at;
      const QUuid guid(qFromLittleEndian<quint32>(b), qFromLittleEndian<quint16>(b + 4),
                       qFromLittleEndian<quint16>(b + 6), b[8], b[9], b[10], b[11], b[12], b[13],
                       b[14], b[15]);
      const QByteArray text = guid.toByteArray(QUuid::WithBraces).toUpper();
      sink.Text(text.constData(), int(text.size()));
      break;
    }
    case Kind::Decimal: {
      char* text = mdb_numeric_to_string(mdb, at, column.jet->col_scale, column.jet->col_prec);
      bool ok = false;
      const double value = QByteArray(text).toDouble(&ok);
      g_free(text);
      if (!ok) throw DbException(u"Ungültiger Dezimalwert in Spalte "_s + ColumnName(column.jet));
      sink.Real(value);
      break;
    }
    case Kind::Binary:
      sink.Blob(page + at, field.siz);
      break;
  }
}

// One parameter of the row insert as the sink of ReadValue.
struct BoundParameter {
  RowInsert& insert;
  int index;
  void Null() { insert.Null(index); }
  void Int(int64_t value) { insert.Int(index, value); }
  void Real(double value) { insert.Real(index, value); }
  void Text(const char* utf8, int size) { insert.Text(index, utf8, size); }
  void Blob(const void* bytes, int size) { insert.Blob(index, bytes, size); }
};

// A table of the file with the columns that are read (all but OLE objects).
struct OpenedTable {
  JetTable table;
  std::vector<JetColumn> columns;
};

OpenedTable OpenTable(const QString& jetPath, MdbCatalogEntry* entry) {
  OpenedTable opened{JetTable(mdb_read_table(entry)), {}};
  if (!opened.table || !mdb_read_columns(opened.table.get()))
    Fail(jetPath, QString::fromUtf8(entry->object_name));
  for (unsigned i = 0; i < opened.table->num_cols; ++i) {
    auto* jet = static_cast<MdbColumn*>(g_ptr_array_index(opened.table->columns, i));
    JetColumn column{jet, i, Kind::Bool};
    if (KindOf(jet, &column.kind)) opened.columns.push_back(column);
  }
  return opened;
}

// Calls onRow(fields) for each row, fields[i] being the cracked field of column i of the table's
// column array; the page the fields point into is mdb->pg_buf.
template <typename OnRow>
void ForEachRow(const QString& jetPath, MdbHandle* mdb, MdbTableDef* table, OnRow&& onRow) {
  std::vector<MdbField> fields(table->num_cols);
  std::vector<const MdbField*> byColumn(table->num_cols);
  mdb_rewind_table(table);
  while (mdb_fetch_row(table)) {
    // The row just read stays on the current page; crack it again for its null flags and the
    // places of its values, which the bound text forms do not give.
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0 ||
        mdb_crack_row(table, start & kRowOffsetMask, size, fields.data()) < 0)
      Fail(jetPath, QString::fromUtf8(table->name));
    std::fill(byColumn.begin(), byColumn.end(), nullptr);
    for (const MdbField& field : fields) {
      if (field.colnum < 0 || unsigned(field.colnum) >= table->num_cols)
        Fail(jetPath, QString::fromUtf8(table->name));
      byColumn[size_t(field.colnum)] = &field;
    }
    // A damaged row may leave a column without its field.
    if (std::find(byColumn.begin(), byColumn.end(), nullptr) != byColumn.end())
      Fail(jetPath, QString::fromUtf8(table->name) + u": beschädigte Zeile"_s);
    onRow(byColumn);
  }
}

// Copies the values of columns in every row of the opened table into target's table, whose
// columns are those, in order.
void CopyRows(const QString& jetPath, MdbHandle* mdb, const OpenedTable& opened,
              const std::vector<JetColumn>& columns, Database& target, const QString& tableName) {
  if (columns.empty()) return;
  QStringList marks;
  for (size_t i = 0; i < columns.size(); ++i)
    marks << u"?"_s;
  RowInsert insert(target, u"INSERT INTO "_s + QuoteIdentifier(tableName) + u" VALUES ("_s +
                               marks.join(u", "_s) + u')');
  std::vector<char> buffer;
  ForEachRow(jetPath, mdb, opened.table.get(), [&](const std::vector<const MdbField*>& fields) {
    for (size_t i = 0; i < columns.size(); ++i) {
      BoundParameter parameter{insert, int(i) + 1};
      ReadValue(mdb, columns[i], *fields[columns[i].index], parameter, buffer);
    }
    insert.Run();
  });
}

void CreateTable(Database& target, const QString& tableName, const QStringList& definitions) {
  Statement create(target,
                   u"CREATE TABLE "_s + QuoteIdentifier(tableName) + u" ("_s +
                       definitions.join(u", "_s) + u')',
                   Statement::Dialect::Native);
  create.Step();
}

void CopyTable(const QString& jetPath, MdbHandle* mdb, MdbCatalogEntry* entry, Database& target) {
  const QString tableName = QString::fromUtf8(entry->object_name);
  const OpenedTable opened = OpenTable(jetPath, entry);
  QStringList definitions;
  for (const JetColumn& column : opened.columns)
    definitions << ColumnSqlOf(column, !IS_JET3(mdb));
  CreateTable(target, tableName, definitions);
  CopyRows(jetPath, mdb, opened, opened.columns, target, tableName);
}

// Opens the file read-only with text converted to UTF-8.
JetHandle OpenJetFile(const QString& jetPath) {
  if (!JetReader::IsJetFile(jetPath)) Fail(jetPath, u"keine Access-Datenbank"_s);
  JetHandle mdb(mdb_open(QFile::encodeName(jetPath).constData(), MDB_NOFLAGS));
  if (!mdb) Fail(jetPath, u"Datei nicht lesbar"_s);
  if (!ReadTextAsUtf8(mdb.get())) Fail(jetPath, u"keine Textumwandlung"_s);
  return mdb;
}

// The catalog's user tables: neither system (MSys...) nor hidden.
std::vector<MdbCatalogEntry*> UserTableEntries(const QString& jetPath, MdbHandle* mdb) {
  // MSysObjects flags of a hidden object.
  constexpr unsigned long kHiddenObject = 0x8;
  GPtrArray* catalog = mdb_read_catalog(mdb, MDB_TABLE);
  if (!catalog) Fail(jetPath, u"kein Katalog"_s);
  std::vector<MdbCatalogEntry*> entries;
  for (unsigned i = 0; i < catalog->len; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
    if (mdb_is_user_table(entry) && !(entry->flags & kHiddenObject) &&
        !QString::fromUtf8(entry->object_name).startsWith(u"MSys"_s, Qt::CaseInsensitive))
      entries.push_back(entry);
  }
  return entries;
}

int16_t DaoTypeOf(Kind kind) {
  switch (kind) {
    case Kind::Bool:
      return 1;
    case Kind::Byte:
      return 2;
    case Kind::Integer:
      return 3;
    case Kind::Long:
      return 4;
    case Kind::Money:
      return 5;
    case Kind::Single:
      return 6;
    case Kind::Double:
    case Kind::Decimal:
      return 7;
    case Kind::Date:
      return 8;
    case Kind::Text:
      return 10;
    case Kind::Binary:
      return 11;
    case Kind::Memo:
      return 12;
    case Kind::Guid:
      return 15;
  }
  return 10;
}

} // namespace

bool JetReader::IsJetFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return file.read(19).mid(4) == QByteArrayLiteral("Standard Jet DB");
}

void JetReader::CopyInto(const QString& jetPath, Database& target) {
  JetHandle mdb = OpenJetFile(jetPath);
  GPtrArray* catalog = mdb_read_catalog(mdb.get(), MDB_TABLE);
  if (!catalog) Fail(jetPath, u"kein Katalog"_s);

  Transaction transaction(target);
  for (unsigned i = 0; i < catalog->len; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
    if (mdb_is_user_table(entry)) CopyTable(jetPath, mdb.get(), entry, target);
  }
  transaction.Commit();
}

void JetReader::ListTablesInto(const QString& jetPath, Database& target) {
  JetHandle mdb = OpenJetFile(jetPath);
  QStringList names;
  for (MdbCatalogEntry* entry : UserTableEntries(jetPath, mdb.get()))
    names << QString::fromUtf8(entry->object_name);
  names.sort(Qt::CaseInsensitive);
  Transaction transaction(target);
  CreateTable(target, HandOverTables::kTablesTable, {u"Name TEXT"_s});
  for (const QString& name : names)
    target.ExecuteNative(u"INSERT INTO "_s + HandOverTables::kTablesTable + u" VALUES (?)"_s,
                         {DbValue(name)});
  transaction.Commit();
}

void JetReader::CopyTableInto(const QString& jetPath, const QString& tableName, Database& target) {
  JetHandle mdb = OpenJetFile(jetPath);
  for (MdbCatalogEntry* entry : UserTableEntries(jetPath, mdb.get())) {
    if (QString::fromUtf8(entry->object_name) != tableName) continue;
    OpenedTable opened = OpenTable(jetPath, entry);
    // Binary columns hold bytes, which the import has no use for.
    std::erase_if(opened.columns, [](const JetColumn& c) { return c.kind == Kind::Binary; });
    if (opened.columns.empty()) Fail(jetPath, tableName + u": keine lesbaren Spalten"_s);
    const bool jet4 = !IS_JET3(mdb.get());
    std::vector<HandOverTables::Column> columns;
    for (const JetColumn& column : opened.columns) {
      // A Yes/No value lives in the null mask; DAO gives it one byte.
      const int32_t size = column.kind == Kind::Bool           ? 1
                           : column.kind == Kind::Text && jet4 ? column.jet->col_size / 2
                                                               : column.jet->col_size;
      columns.push_back({ColumnName(column.jet), DaoTypeOf(column.kind), size});
    }
    Transaction transaction(target);
    HandOverTables::Create(target, columns);
    CopyRows(jetPath, mdb.get(), opened, opened.columns, target, HandOverTables::kRowsTable);
    transaction.Commit();
    return;
  }
  Fail(jetPath, u"keine Tabelle '"_s + tableName + u"'"_s);
}
