#include "data/schema/LibraryVerdict.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/DbValue.h"
#include "data/engine/ReadSnapshot.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/CreateStatement.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SequenceCheck.h"
#include "data/schema/TitleIndex.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

using State = LibraryVerdict::State;

constexpr int64_t kLargestKey = 2147483647;
constexpr int64_t kSmallestKey = -2147483648LL;
// The full check names at most this many findings; what lies beyond them is met when the file
// is judged again after the mend.
constexpr int kMostFindings = 10000;

// What one reading of the file found.
struct Findings {
  State state = State::Sound;
  QStringList indexes;     // named indexes that do not match their tables
  bool titleIndex = false; // the title index fails its own check
  bool sequences = false;  // a last key handed out is no 32-bit key
  bool Derived() const { return !indexes.isEmpty() || titleIndex || sequences; }
};

Findings Damage() {
  Findings found;
  found.state = State::Damaged;
  return found;
}

int64_t Number(Database& db, const QString& sql) {
  Statement statement(db, sql, Statement::Dialect::Native);
  return statement.Step() ? statement.ColumnInt64(0) : -1;
}

bool QuickCheckPasses(Database& db) {
  Statement check(db, u"PRAGMA quick_check"_s, Statement::Dialect::Native);
  return check.Step() && check.ColumnText(0) == u"ok"_s;
}

// The indexes the full check names, when it names nothing else; false when it names anything
// else (a page, a tree, the free list, a value of a table). With a table, the check of that table
// and its indexes alone (its first hundred findings).
bool IndexesOfFullCheck(Database& db, QStringList& indexes, const QString& table = QString()) {
  static const QRegularExpression indexFinding(
      uR"(^(?:rowid|row) -?\d+ missing from index (.+)$|^non-unique entry in (?:UNIQUE )?index (.+)$|^wrong # of entries in index (.+)$)"_s);
  Statement check(
      db,
      u"PRAGMA integrity_check("_s +
          (table.isEmpty() ? QString::number(kMostFindings) : SqlLiterals::QuoteName(table)) + u')',
      Statement::Dialect::Native);
  while (check.Step()) {
    const QString finding = check.ColumnText(0);
    if (finding == u"ok"_s) return true;
    const QRegularExpressionMatch match = indexFinding.match(finding);
    if (!match.hasMatch()) return false;
    const QString index = match.captured(1) + match.captured(2) + match.captured(3);
    if (!indexes.contains(index)) indexes << index;
  }
  return true;
}

// The pages of every tree and of the free list make up the file: a page in two of them, or in
// none, is not seen by every version's full check.
bool PagesAccountedFor(Database& db) {
  const int64_t pages = Number(db, u"PRAGMA page_count"_s);
  const int64_t pageSize = Number(db, u"PRAGMA page_size"_s);
  int64_t counted = Number(db, u"SELECT coalesce(sum(pageno), 0) FROM dbstat('main', 1)"_s) +
                    Number(db, u"PRAGMA freelist_count"_s);
  // The page at 1 GiB holds the engine's locks, never data.
  if (pageSize > 0 && pages > (int64_t(1) << 30) / pageSize) ++counted;
  // A file that vacuums itself keeps maps of its pages, which belong to no tree.
  if (Number(db, u"PRAGMA auto_vacuum"_s) != 0) return true;
  return counted == pages;
}

// The structure version: Sound for one this program knows.
State StructureVersion(Database& db, int32_t& version) {
  if (!SchemaConformer(db).HasColumn(u"InfoTab"_s, u"Version"_s)) return State::Foreign;
  Statement read(db, u"SELECT Version, typeof(Version) FROM InfoTab"_s, Statement::Dialect::Native);
  if (!read.Step() || read.IsNull(0)) return State::Foreign;
  // A text, a fraction, 0 or less, or beyond 32 bits would run the upgrade of a file again.
  if (read.ColumnText(1) != u"integer"_s) return State::Damaged;
  const int64_t stored = read.ColumnInt64(0);
  if (stored < 1 || stored > kLargestKey) return State::Damaged;
  version = int32_t(stored);
  return stored > kStructureVersion ? State::Newer : State::Sound;
}

bool KeysFit(Database& db) {
  const SchemaConformer stored(db);
  for (const TableDef& table : SchemaTables()) {
    if (stored.Columns(table.name).isEmpty()) continue;
    Statement keys(db, u"SELECT min(rowid), max(rowid) FROM "_s + QuoteIdentifier(table.name),
                   Statement::Dialect::Native);
    if (keys.Step() && !keys.IsNull(0) &&
        (keys.ColumnInt64(0) < kSmallestKey || keys.ColumnInt64(1) > kLargestKey))
      return false;
  }
  return true;
}

bool SequenceTableAsTheEngineMakesIt(Database& db) {
  Statement table(db,
                  u"SELECT sql FROM sqlite_master WHERE name='sqlite_sequence' COLLATE NOCASE"_s,
                  Statement::Dialect::Native);
  return !table.Step() ||
         (table.ColumnText(0) == u"CREATE TABLE sqlite_sequence(name,seq)"_s && !table.Step());
}

bool SequencesFit(Database& db) {
  Statement table(db, u"SELECT 1 FROM sqlite_master WHERE name='sqlite_sequence'"_s,
                  Statement::Dialect::Native);
  if (!table.Step()) return true;
  Statement beyond(db,
                   u"SELECT count(*) FROM sqlite_sequence WHERE typeof(seq) <> 'integer' OR "
                   u"seq < 0 OR seq > ?1"_s,
                   Statement::Dialect::Native);
  beyond.BindInt64(1, kLargestKey);
  return beyond.Step() && beyond.ColumnInt64(0) == 0;
}

// Every stored table of the schema has exactly the schema's columns. The engine reads a record's
// values by their places in the stored statement: one that lacks a column, or names another,
// gives the values to other columns.
bool TablesHoldTheirColumns(Database& db) {
  const SchemaConformer stored(db);
  for (const TableDef& table : SchemaTables()) {
    const QStringList columns = stored.Columns(table.name);
    if (columns.isEmpty()) continue;
    const QStringList own = table.ColumnNames();
    if (columns.size() != own.size()) return false;
    for (qsizetype i = 0; i < own.size(); ++i)
      if (!SameName(columns[i], own[i])) return false;
  }
  return true;
}

// The schema's unique indexes (the codes the desk looks up: media codes, inventory numbers, user
// codes) that do not hold exactly their table's rows: as many entries as rows, and every row found
// through the index under its own value and key. The quick check compares no index with its
// table, and the damage of these matters at once: a code missing from its index lets a second
// row with that code in, an entry leading to another row answers every look-up of the code with
// that row. Only an index stored with the schema's own statement is compared: another one is
// dropped and built anew from its table by the open's conforming of the schema.
QStringList UniqueIndexesThatDiffer(Database& db) {
  QStringList differing;
  for (const TableDef& table : SchemaTables()) {
    for (const IndexDef& index : table.indexes) {
      if (!index.unique) continue;
      Statement stored(db, u"SELECT sql FROM sqlite_master WHERE type='index' AND name=?1"_s,
                       Statement::Dialect::Native);
      stored.Bind(1, DbValue(index.name));
      if (!stored.Step() || stored.ColumnText(0) != IndexObjects(table, index).front().sql)
        continue;
      const QString name = QuoteIdentifier(table.name);
      const QString column = QuoteIdentifier(index.column);
      // The count is forced onto the index by its form: a bare count(*) is counted on whichever
      // index of the table is smallest.
      if (Number(db, u"SELECT (SELECT count(*) + 0 FROM "_s + name + u" INDEXED BY "_s +
                         QuoteIdentifier(index.name) + u") = (SELECT count(*) FROM "_s + name +
                         u" NOT INDEXED) AND NOT EXISTS (SELECT 1 FROM "_s + name +
                         u" AS r NOT INDEXED WHERE NOT EXISTS (SELECT 1 FROM "_s + name +
                         u" AS e INDEXED BY "_s + QuoteIdentifier(index.name) + u" WHERE e."_s +
                         column + u" IS r."_s + column + u" AND e.rowid = r.rowid))"_s) != 1)
        differing << index.name;
    }
  }
  return differing;
}

Findings Judge(Database& db, bool whole) {
  Findings found;
  try {
    // The full check walks every page as the quick check does; a page listed twice, which 3.40's
    // full check can miss, is counted twice by the page accounting.
    if ((whole ? !IndexesOfFullCheck(db, found.indexes) : !QuickCheckPasses(db)) ||
        !PagesAccountedFor(db))
      return Damage();
    int32_t version = 0;
    found.state = StructureVersion(db, version);
    if (found.state == State::Damaged || found.state == State::Foreign) return found;
    if (!KeysFit(db) || !SequenceTableAsTheEngineMakesIt(db)) return Damage();
    found.sequences = !SequencesFit(db);
    // The whole reading compares them with every other index.
    if (!whole) found.indexes = UniqueIndexesThatDiffer(db);
    // Older files are the upgrade's to conform, and get their title index from it.
    if (version == kStructureVersion) {
      if (!TablesHoldTheirColumns(db)) return Damage();
      found.titleIndex =
          !TitleIndex::IsSound(db, whole ? TitleIndex::Depth::Whole : TitleIndex::Depth::Current);
    }
  } catch (const DbException& error) {
    if (error.IsDamage()) return Damage();
    throw;
  }
  if (found.Derived() && found.state == State::Sound) found.state = State::Derived;
  return found;
}

// Whether each named index holds only rows its table holds, and no more entries than it: an index
// with more means the table lost rows, which a rebuild of the index would make final.
bool TablesWhole(Database& db, const QStringList& indexes) {
  for (const QString& index : indexes) {
    Statement owner(db, u"SELECT tbl_name FROM sqlite_master WHERE type='index' AND name=?1"_s,
                    Statement::Dialect::Native);
    owner.Bind(1, DbValue(index));
    if (!owner.Step()) return false;
    const QString table = SqlLiterals::QuoteName(owner.ColumnText(0));
    const QString byIndex = table + u" INDEXED BY "_s + SqlLiterals::QuoteName(index);
    const QString plain = table + u" NOT INDEXED"_s;
    if (Number(db, u"SELECT (SELECT count(*) FROM "_s + byIndex + u") > (SELECT count(*) FROM "_s +
                       plain + u") OR EXISTS (SELECT 1 FROM (SELECT rowid AS r FROM "_s + byIndex +
                       u") WHERE r NOT IN (SELECT rowid FROM "_s + plain + u"))"_s) != 0)
      return false;
  }
  return true;
}

// Builds what is derived anew and judges the file again in the same transaction; commits only a
// sound file.
State MendDerived(Database& db, const Findings& found, bool whole) {
  try {
    Transaction mend(db);
    if (!TablesWhole(db, found.indexes)) return State::Damaged;
    for (const QString& index : found.indexes)
      db.ExecuteNative(u"REINDEX "_s + SqlLiterals::QuoteName(index));
    if (found.titleIndex) TitleIndex::Ensure(db);
    if (found.sequences) SequenceCheck::Mend(db);
    if (Judge(db, whole).state != State::Sound) return State::Damaged;
    mend.Commit();
  } catch (const DbException& error) {
    // A rebuild refused (a unique index over values that now repeat) leaves the file damaged.
    if (error.IsDamage() || (error.Code() & 0xFF) == SQLITE_CONSTRAINT ||
        error.Code() == DbException::kSchemaNotMendable)
      return State::Damaged;
    throw;
  }
  return State::Sound;
}

} // namespace

LibraryVerdict::State LibraryVerdict::Of(const QString& path, Mend mend, Reading reading) {
  const QFileInfo file(path);
  if (!file.isFile() || file.size() == 0) return State::Damaged;
  const bool whole = reading == Reading::Whole;
  Database db;
  try {
    db.Open(path, false);
  } catch (const DbException& error) {
    if (error.IsDamage()) return State::Damaged;
    throw;
  }
  Findings found;
  {
    // One state of the file for every look at it.
    const ReadSnapshot snapshot(db);
    found = Judge(db, whole);
  }
  if (found.state != State::Derived || mend == Mend::No) return found.state;
  return MendDerived(db, found, whole);
}

LibraryVerdict::State LibraryVerdict::BesideWork(Database& db) {
  QStringList tables;
  {
    // Virtual tables have no pages of their own (and no root page); the title index's tables
    // are plain ones.
    Statement list(db, u"SELECT name FROM sqlite_master WHERE type='table' AND rootpage > 0"_s,
                   Statement::Dialect::Native);
    while (list.Step())
      tables << list.ColumnText(0);
  }
  Findings found;
  try {
    for (const QString& table : tables) {
      // One table and its indexes in a read of their own: other holders commit between them.
      const ReadSnapshot snapshot(db);
      if (!IndexesOfFullCheck(db, found.indexes, table)) return State::Damaged;
    }
    const ReadSnapshot snapshot(db);
    int32_t version = 0;
    if (StructureVersion(db, version) == State::Sound && version == kStructureVersion)
      found.titleIndex = !TitleIndex::IsSound(db, TitleIndex::Depth::Whole);
  } catch (const DbException& error) {
    if (error.IsDamage()) return State::Damaged;
    throw;
  }
  return found.Derived() ? State::Derived : State::Sound;
}
