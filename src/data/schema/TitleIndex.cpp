#include "data/schema/TitleIndex.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/SchemaRows.h"
#include "data/schema/SchemaTransaction.h"

#include <sqlite3.h>

#include <array>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kInsertTrigger = u"BooksTab_TitleIndexInsert"_s;
const QString kUpdateTrigger = u"BooksTab_TitleIndexUpdate"_s;
const QString kDeleteTrigger = u"BooksTab_TitleIndexDelete"_s;
const std::array<QString, 3> kTriggers = {kInsertTrigger, kUpdateTrigger, kDeleteTrigger};
// The tables FTS5 keeps an index in, named after it (an index with external content has no
// _content; an earlier definition may have had one).
constexpr std::array<const char16_t*, 5> kIndexTables = {u"_data", u"_idx", u"_content",
                                                         u"_docsize", u"_config"};

QString IndexName() { return QString::fromUtf16(TitleIndex::kTable); }

QString ColumnList() { return TitleIndex::Columns().join(u", "_s); }

// The indexed columns of row ("old" or "new"), in index order.
QString RowValues(const QString& row) {
  QStringList values;
  for (const QString& column : TitleIndex::Columns())
    values << row + u'.' + column;
  return values.join(u", "_s);
}

// The statement that removes old's terms from the index (external content keeps no copy of them).
QString RemoveOldSql() {
  return u"INSERT INTO "_s + IndexName() + u'(' + IndexName() + u", rowid, "_s + ColumnList() +
         u") VALUES('delete', old.BookID, "_s + RowValues(u"old"_s) + u");"_s;
}

QString AddNewSql() {
  return u"INSERT INTO "_s + IndexName() + u"(rowid, "_s + ColumnList() +
         u") VALUES(new.BookID, "_s + RowValues(u"new"_s) + u");"_s;
}

// Segments of one level are merged once 16 have gathered. Every statement that writes a title
// inside a transaction makes FTS5 write its pending terms as a segment of their own (at the
// statement's savepoint); FTS5's default of 4 merges after nearly every such title, which made
// an import's titles cost fifteen times as much.
constexpr int kAutomerge = 16;

QString StoredSql(Database& db, const QString& type, const QString& name) {
  Statement statement(db, u"SELECT sql FROM sqlite_master WHERE type=?1 AND name=?2"_s,
                      Statement::Dialect::Native);
  statement.Bind(1, type);
  statement.Bind(2, name);
  return statement.Step() ? statement.ColumnText(0) : QString();
}

int64_t CountRows(Database& db, const QString& table) {
  Statement statement(db, u"SELECT count(*) FROM "_s + table, Statement::Dialect::Native);
  return statement.Step() ? statement.ColumnInt64(0) : -1;
}

// The index's stored automerge setting, -1 when it keeps FTS5's default.
int64_t StoredAutomerge(Database& db) {
  Statement statement(db, u"SELECT v FROM "_s + IndexName() + u"_config WHERE k='automerge'"_s,
                      Statement::Dialect::Native);
  return statement.Step() ? statement.ColumnInt64(0) : -1;
}

// A phrase of the index's query language: text taken literally (its quotes doubled) in columns.
QString Phrase(const QStringList& columns, QString text) {
  return u'{' + columns.join(u' ') + u"} : \""_s + text.replace(u'"', u"\"\""_s) + u'"';
}

// Errors that tell of the file or the connection (a lock held too long, a full disk, an
// unreadable file, too little memory), not of the index: a check cannot judge it then.
bool SaysNothingOfTheIndex(const DbException& error) {
  switch (error.Code() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

// The statements of the tables FTS5 keeps the index in, by name, in name order.
QStringList IndexTableStatements(Database& db) {
  Statement stored(db,
                   u"SELECT name || ' ' || sql FROM sqlite_master WHERE type='table' AND name IN "
                   u"(?1, ?2, ?3, ?4) ORDER BY name"_s,
                   Statement::Dialect::Native);
  int parameter = 0;
  for (const char16_t* table : {u"_data", u"_idx", u"_docsize", u"_config"})
    stored.Bind(++parameter, DbValue(IndexName() + QString::fromUtf16(table)));
  QStringList statements;
  while (stored.Step())
    statements << stored.ColumnText(0);
  return statements;
}

// Those statements as this engine's FTS5 makes them, read once from an index made in memory.
const QStringList& OwnIndexTableStatements() {
  static const QStringList statements = [] {
    Database scratch;
    scratch.Open(u":memory:"_s, true);
    scratch.ExecuteNative(TitleIndex::CreateSql().first());
    return IndexTableStatements(scratch);
  }();
  return statements;
}

// The tables FTS5 keeps the index in, each stored as FTS5 makes it: without its term table a
// library without titles reads through the index, and its first title fails; a table whose key
// lost a letter in its statement keeps its rows under other keys than FTS5 reads them by.
bool HasIndexTables(Database& db) { return IndexTableStatements(db) == OwnIndexTableStatements(); }

// Whether the term table lists every page of terms. FTS5 writes a row there (its segment, its
// first term, its page number shifted by one bit) for each leaf page that holds a term; a search
// for a term finds its page through that table alone. A leaf page's row id holds its segment from
// bit 37 on and its page number in the low 31 bits (bits 31 to 36, the pages of doclist indexes,
// are 0); bytes 3 and 4 of the page give where its list of terms begins, which a page without
// terms lacks. The comparison of the offset with the page's length is one of hexadecimal texts
// of equal length.
bool ListsEveryPageOfTerms(Database& db) {
  Statement unlisted(db,
                     u"SELECT 1 FROM "_s + IndexName() +
                         u"_data AS page WHERE page.id >> 37 > 0 AND (page.id >> 31) & 63 = 0 "
                         u"AND hex(substr(page.block, 3, 2)) < printf('%04X', length(page.block)) "
                         u"AND NOT EXISTS (SELECT 1 FROM "_s +
                         IndexName() +
                         u"_idx AS term WHERE term.segid = page.id >> 37 AND term.pgno >> 1 = "
                         u"page.id & 2147483647) LIMIT 1"_s,
                     Statement::Dialect::Native);
  return !unlisted.Step();
}

// Drops the views and indexes stored under name, which the index's tables need (tables, views
// and indexes share their names).
void DropViewsAndIndexesNamed(Database& db, const QString& name) {
  std::vector<std::pair<QString, QString>> found;
  {
    Statement stored(db,
                     u"SELECT type, name FROM sqlite_master WHERE type IN ('view', 'index') AND "
                     u"name=?1 COLLATE NOCASE AND sql IS NOT NULL"_s,
                     Statement::Dialect::Native);
    stored.Bind(1, DbValue(name));
    while (stored.Step())
      found.emplace_back(stored.ColumnText(0), stored.ColumnText(1));
  }
  for (const auto& [type, stored] : found)
    db.ExecuteNative(u"DROP "_s + type.toUpper() + u' ' + SqlLiterals::QuoteName(stored));
}

// Removes the index's schema row, that of a virtual table, which holds no pages of its own. The
// connection then reads the schema again: the index's tables are plain tables from there on.
void RemoveIndexRow(Database& db) {
  SchemaRows::Edit(db, [&db] {
    db.ExecuteNative(u"DELETE FROM sqlite_master WHERE type='table' AND rootpage=0 AND "
                     u"name=?1 COLLATE NOCASE"_s,
                     {DbValue(IndexName())});
  });
}

} // namespace

const QStringList& TitleIndex::Columns() {
  static const QStringList columns = {u"SearchTitle"_s,  u"SearchSubtitle"_s,  u"SearchSeries"_s,
                                      u"SearchAuthor"_s, u"SearchPublisher"_s, u"Press"_s};
  return columns;
}

QString TitleIndex::KeysSql(const QStringList& columns, const QStringList& texts) {
  // Each text a phrase in double quotes, taken literally by the index (its quotes doubled),
  // under a filter of the columns.
  QStringList phrases;
  for (const QString& text : texts)
    phrases << Phrase(columns, text);
  return u"SELECT rowid FROM "_s + IndexName() + u" WHERE "_s + IndexName() + u" MATCH "_s +
         SqlLiterals::Quote(phrases.join(u" AND "_s)) + u" ORDER BY rowid"_s;
}

QStringList TitleIndex::CreateSql() {
  return {
      u"CREATE VIRTUAL TABLE "_s + IndexName() + u" USING fts5("_s + ColumnList() +
          u", content='BooksTab', content_rowid='BookID', tokenize='trigram')"_s,
      u"CREATE TRIGGER "_s + kInsertTrigger + u" AFTER INSERT ON BooksTab BEGIN "_s + AddNewSql() +
          u" END"_s,
      u"CREATE TRIGGER "_s + kUpdateTrigger + u" AFTER UPDATE OF BookID, "_s + ColumnList() +
          u" ON BooksTab BEGIN "_s + RemoveOldSql() + u' ' + AddNewSql() + u" END"_s,
      u"CREATE TRIGGER "_s + kDeleteTrigger + u" AFTER DELETE ON BooksTab BEGIN "_s +
          RemoveOldSql() + u" END"_s,
  };
}

void TitleIndex::Create(Database& db) {
  for (const QString& sql : CreateSql())
    db.ExecuteNative(sql);
  db.ExecuteNative(u"INSERT INTO "_s + IndexName() + u'(' + IndexName() + u") VALUES('rebuild')"_s);
  db.ExecuteNative(u"INSERT INTO "_s + IndexName() + u'(' + IndexName() +
                   u", rank) VALUES('automerge', "_s + QString::number(kAutomerge) + u')');
  // Inside a larger transaction the index keeps its terms in memory until a savepoint begins;
  // a fresh read of the schema before that (SchemaTransaction) would lose them.
  Transaction written(db);
  written.Commit();
}

void TitleIndex::Drop(Database& db) {
  for (const QString& trigger : kTriggers)
    db.ExecuteNative(u"DROP TRIGGER IF EXISTS "_s + trigger);
  DropViewsAndIndexesNamed(db, IndexName());
  for (const char16_t* table : kIndexTables)
    DropViewsAndIndexesNamed(db, IndexName() + QString::fromUtf16(table));
  try {
    // Its own savepoint: a drop that fails half way leaves the index as it was.
    Transaction savepoint(db);
    db.ExecuteNative(u"DROP TABLE IF EXISTS "_s + IndexName());
    savepoint.Commit();
  } catch (const DbException& error) {
    if (SaysNothingOfTheIndex(error)) throw;
    RemoveIndexRow(db);
  }
  // Left behind by the removal above, or by an index whose row was lost: the new index needs
  // their names.
  for (const char16_t* table : kIndexTables)
    db.ExecuteNative(u"DROP TABLE IF EXISTS "_s + IndexName() + QString::fromUtf16(table));
}

bool TitleIndex::IsCurrent(Database& db) {
  const QStringList expected = CreateSql();
  const QStringList stored = {
      StoredSql(db, u"table"_s, IndexName()), StoredSql(db, u"trigger"_s, kInsertTrigger),
      StoredSql(db, u"trigger"_s, kUpdateTrigger), StoredSql(db, u"trigger"_s, kDeleteTrigger)};
  if (stored != expected || !HasIndexTables(db) || StoredAutomerge(db) != kAutomerge) return false;
  // Every title has one row of sizes in the index; a count that differs means writes the
  // triggers did not see.
  return CountRows(db, IndexName() + u"_docsize"_s) == CountRows(db, u"BooksTab"_s);
}

bool TitleIndex::ReadsThrough(Database& db, Depth depth) {
  Statement newest(db,
                   u"SELECT BookID, substr(SearchTitle, 1, 3) FROM BooksTab "
                   u"WHERE length(SearchTitle) >= 3 ORDER BY BookID DESC LIMIT 1"_s,
                   Statement::Dialect::Native);
  // Without such a title the read still opens the index and its structure.
  const bool hasTitle = newest.Step();
  Statement found(db,
                  u"SELECT count(*) FROM "_s + IndexName() + u" WHERE "_s + IndexName() +
                      u" MATCH ?1 AND rowid = ?2"_s,
                  Statement::Dialect::Native);
  found.Bind(1, DbValue(Phrase({u"SearchTitle"_s}, hasTitle ? newest.ColumnText(1) : u"abc"_s)));
  found.BindInt64(2, hasTitle ? newest.ColumnInt64(0) : 0);
  if (!found.Step() || found.ColumnInt64(0) != (hasTitle ? 1 : 0)) return false;
  if (depth == Depth::Current) return true;
  db.ExecuteNative(u"INSERT INTO "_s + IndexName() + u'(' + IndexName() +
                   u", rank) VALUES('integrity-check', 1)"_s);
  return ListsEveryPageOfTerms(db);
}

bool TitleIndex::IsSound(Database& db, Depth depth) {
  try {
    return IsCurrent(db) && ReadsThrough(db, depth);
  } catch (const DbException& error) {
    if (SaysNothingOfTheIndex(error)) throw;
    return false;
  }
}

bool TitleIndex::Ensure(Database& db, Depth depth) {
  SchemaTransaction transaction(db);
  if (IsSound(db, depth)) return false;
  // A trigger row named in other letter case would survive the drop and refuse the new trigger.
  SchemaRows::Align(db);
  Drop(db);
  Create(db);
  transaction.Commit();
  return true;
}
