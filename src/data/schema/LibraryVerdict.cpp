#include "data/schema/LibraryVerdict.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/DbValue.h"
#include "data/engine/ReadSnapshot.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/BrokenReferences.h"
#include "data/schema/CopyCounters.h"
#include "data/schema/OneRowValues.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SchemaRows.h"
#include "data/schema/SequenceCheck.h"
#include "data/schema/StructureVersions.h"
#include "data/schema/TitleIndex.h"
#include "data/schema/UserCodeCounter.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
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
  QStringList indexes;       // named indexes that do not match their tables
  bool titleIndex = false;   // the title index fails its own check
  bool sequences = false;    // a last key handed out is no 32-bit key
  bool version = false;      // an older structure version over the current structure's tables
  bool userCodes = false;    // the user-code counter not allowed by the user codes
  bool copyCounters = false; // a counter of the copies' automatic values no copy can take
  bool oneRowValues = false; // a value of the one-row tables of another kind than its column's
  bool Derived() const {
    return !indexes.isEmpty() || titleIndex || sequences || version || userCodes || copyCounters ||
           oneRowValues;
  }
};

// What the verdict reads of the file's header before the engine opens it.
struct Header {
  bool known = true; // its format versions are ones the engine writes
  int reserved = 0;  // bytes at the end of each page that hold no b-tree data
};

// The header's write and read versions (1 for a rollback journal, 2 for a write-ahead log): the
// engine opens a file with a higher write version read-only and one with a higher read version
// not at all, and an engine error would give staff advice that does not fit (a write-protected
// file). A file too short for a header is the engine's to refuse.
Header ReadHeader(const QString& path) {
  Header header;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return header;
  const QByteArray bytes = file.read(100);
  if (bytes.size() < 100 || !bytes.startsWith(QByteArrayLiteral("SQLite format 3\0")))
    return header;
  const auto known = [](char version) { return version == 1 || version == 2; };
  header.known = known(bytes[18]) && known(bytes[19]);
  header.reserved = uint8_t(bytes[20]);
  return header;
}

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

// The pages that map the pages of a file that vacuums itself, which belong to no tree: the second
// page and every page after as many pages as one map lists, the page of the engine's locks
// skipped.
int64_t PointerMapPages(int64_t pages, int64_t usableSize, int64_t lockPage) {
  const int64_t perMap = usableSize / 5 + 1;
  int64_t maps = 0;
  for (int64_t map = 2; map <= pages; map += perMap)
    if ((map == lockPage ? map + 1 : map) <= pages) ++maps;
  return maps;
}

// The pages of every tree and of the free list make up the file: a page in two of them, or in
// none, is not seen by every version's full check.
bool PagesAccountedFor(Database& db, const Header& header) {
  const int64_t pages = Number(db, u"PRAGMA page_count"_s);
  const int64_t pageSize = Number(db, u"PRAGMA page_size"_s);
  int64_t counted = Number(db, u"SELECT coalesce(sum(pageno), 0) FROM dbstat('main', 1)"_s) +
                    Number(db, u"PRAGMA freelist_count"_s);
  if (pageSize <= 0) return false;
  // The page at 1 GiB holds the engine's locks, never data.
  const int64_t lockPage = (int64_t(1) << 30) / pageSize + 1;
  if (pages >= lockPage) ++counted;
  if (Number(db, u"PRAGMA auto_vacuum"_s) != 0)
    counted += PointerMapPages(pages, pageSize - header.reserved, lockPage);
  return counted == pages;
}

// ConfigTab and InfoTab hold one row each (where they exist): a page of another table in their
// place holds its rows, which every check of the file's structure passes (and InfoTab's first
// value is read as the structure version).
bool OneRowTablesHoldOneRow(Database& db) {
  const SchemaConformer stored(db);
  for (const QString& table : {u"ConfigTab"_s, u"InfoTab"_s})
    if (!stored.Columns(table).isEmpty() &&
        Number(db, u"SELECT count(*) FROM "_s + QuoteIdentifier(table)) != 1)
      return false;
  return true;
}

// Every row that refers to another by a relation of the schema finds it: the rows of a page of
// another table in a table's place, or a table's rows lost to another, break them. With a table,
// the rows of that table alone.
bool RelationsHold(Database& db, const QString& table = QString()) {
  Statement check(db,
                  u"SELECT 1 FROM pragma_foreign_key_check"_s +
                      (table.isEmpty() ? QString() : u'(' + SqlLiterals::Quote(table) + u')') +
                      u" LIMIT 1"_s,
                  Statement::Dialect::Native);
  return !check.Step();
}

// The structure version: Sound for one this program knows.
State StructureVersion(Database& db, int32_t& version) {
  if (!SchemaConformer(db).HasColumn(u"InfoTab"_s, u"Version"_s)) return State::Foreign;
  if (!OneRowTablesHoldOneRow(db)) return State::Damaged;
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

Findings Judge(Database& db, bool whole, const Header& header) {
  Findings found;
  try {
    // The full check walks every page as the quick check does; a page listed twice, which 3.40's
    // full check can miss, is counted twice by the page accounting.
    if ((whole ? !IndexesOfFullCheck(db, found.indexes) : !QuickCheckPasses(db)) ||
        !PagesAccountedFor(db, header) || !SchemaRows::AllTexts(db))
      return Damage();
    int32_t version = 0;
    found.state = StructureVersion(db, version);
    if (found.state == State::Damaged || found.state == State::Foreign) return found;
    if (!KeysFit(db) || !SequenceTableAsTheEngineMakesIt(db)) return Damage();
    found.sequences = !SequencesFit(db);
    // The version is believed only over the tables of that version: the upgrade of an older one
    // rewrites codes, settings and layouts. The current structure's tables under an older
    // version are the current library, whose version is mended; a stored statement that lacks a
    // column reads the records' values in other columns.
    if (version <= kStructureVersion) {
      const StructureVersions::Fit fit = StructureVersions::Of(db, version);
      if (fit == StructureVersions::Fit::Other) return Damage();
      found.version = fit == StructureVersions::Fit::Current;
    }
    // The whole reading compares them with every other index.
    if (!whole) found.indexes = UniqueIndexesThatDiffer(db);
    // At every version this program knows, so that the open mends what the close would find
    // once the upgrade carried it over: a value of the one-row tables of another kind than its
    // column's, a counter the codes do not allow (which would decide the renumbering of every
    // user code or a new user's code), a counter of the copies' automatic values that no copy
    // can take its number from (which would refuse every automatic copy).
    if (version <= kStructureVersion) {
      found.oneRowValues = !OneRowValues::OfTheirKinds(db);
      found.userCodes = !UserCodeCounter::Fits(db);
      found.copyCounters = !CopyCounters::Mends(db).empty();
    }
    // Older files are the upgrade's to conform, and get their title index from it.
    if (version == kStructureVersion || found.version) {
      // The relations are read with every row: at the open of a large library the check beside
      // the work does it. A library whose references were never judged has them emptied at its
      // open (BrokenReferences).
      if (whole && BrokenReferences::KeptWhole(db) && !RelationsHold(db)) return Damage();
      found.titleIndex =
          !TitleIndex::IsSound(db, whole ? TitleIndex::Depth::Whole : TitleIndex::Depth::Current);
    }
  } catch (const DbException& error) {
    if (LibraryVerdict::FromTheFile(error)) return Damage();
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
    // Each count reads the index it judges: count(*) the engine takes from its smallest index,
    // whatever the query names.
    if (Number(db, u"SELECT (SELECT count(rowid) FROM "_s + byIndex +
                       u") > (SELECT count(rowid) FROM "_s + plain +
                       u") OR EXISTS (SELECT 1 FROM (SELECT rowid AS r FROM "_s + byIndex +
                       u") WHERE r NOT IN (SELECT rowid FROM "_s + plain + u"))"_s) != 0)
      return false;
  }
  return true;
}

// Sets column of the one row of table to value; false where the file has triggers on the table,
// whose work would be no mend.
bool WriteOneRow(Database& db, const QString& table, const QString& column, const DbValue& value) {
  Statement triggers(db,
                     u"SELECT 1 FROM sqlite_master WHERE type='trigger' AND tbl_name=?1 "
                     u"COLLATE NOCASE"_s,
                     Statement::Dialect::Native);
  triggers.Bind(1, DbValue(table));
  if (triggers.Step()) return false;
  db.ExecuteNative(u"UPDATE "_s + QuoteIdentifier(table) + u" SET "_s + QuoteIdentifier(column) +
                       u"=?1"_s,
                   {value});
  return true;
}

// Builds what is derived anew and judges the file again in the same transaction; commits only a
// sound file. What staff must learn of the mend is added to told once it is committed.
State MendDerived(Database& db, const Findings& found, bool whole, const Header& header,
                  QStringList* told) {
  QStringList lines;
  try {
    Transaction mend(db);
    if (!TablesWhole(db, found.indexes)) return State::Damaged;
    if (found.version && !WriteOneRow(db, u"InfoTab"_s, u"Version"_s, DbValue(kStructureVersion)))
      return State::Damaged;
    for (const QString& index : found.indexes)
      db.ExecuteNative(u"REINDEX "_s + SqlLiterals::QuoteName(index));
    if (found.titleIndex) TitleIndex::Ensure(db);
    if (found.sequences) SequenceCheck::Mend(db);
    if (found.oneRowValues)
      for (const OneRowValues::Mend& value : OneRowValues::Mends(db)) {
        if (!WriteOneRow(db, value.table, value.column, value.value)) return State::Damaged;
        lines << value.line;
      }
    if (found.userCodes) {
      const QString before = UserCodeCounter::StoredText(db);
      if (!WriteOneRow(db, u"ConfigTab"_s, u"Misc_NextUserCode"_s,
                       DbValue::FromInt64(Number(db, UserCodeCounter::DerivedSql()))))
        return State::Damaged;
      lines << UserCodeCounter::MendedLine(before, UserCodeCounter::StoredText(db));
    }
    // Read from the indexes as rebuilt: one that held other values may have hidden a counter's
    // stored numbers.
    for (const CopyCounters::Mend& counter : CopyCounters::Mends(db)) {
      if (!WriteOneRow(db, u"ConfigTab"_s, counter.column, DbValue::FromInt64(counter.value)))
        return State::Damaged;
      lines << counter.line;
    }
    if (Judge(db, whole, header).state != State::Sound) return State::Damaged;
    mend.Commit();
  } catch (const DbException& error) {
    // A rebuild refused (a unique index over values that now repeat) leaves the file damaged.
    if (LibraryVerdict::FromTheFile(error) || (error.Code() & 0xFF) == SQLITE_CONSTRAINT ||
        error.Code() == DbException::kSchemaNotMendable)
      return State::Damaged;
    throw;
  }
  if (told) *told << lines;
  return State::Sound;
}

} // namespace

// Errors of the engine that come from the file itself, though their codes do not say damage: a
// statement of its schema that the engine cannot carry out (a rule naming an unknown function or
// collation, an index of the program's made partial so that no reading of the index can be
// planned), a value too large or of another kind than its place. Errors that say nothing of the
// file (a lock, a full disk, an unreadable file, too little memory) are not among them.
bool LibraryVerdict::FromTheFile(const DbException& error) {
  if (error.IsDamage()) return true;
  switch (error.Code() & 0xFF) {
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

LibraryVerdict::State LibraryVerdict::Of(const QString& path, Mend mend, Reading reading,
                                         QStringList* told) {
  const QFileInfo file(path);
  if (!file.isFile() || file.size() == 0) return State::Damaged;
  const Header header = ReadHeader(path);
  if (!header.known) return State::Damaged;
  const bool whole = reading == Reading::Whole;
  Database db;
  try {
    db.Open(path, false);
  } catch (const DbException& error) {
    if (LibraryVerdict::FromTheFile(error)) return State::Damaged;
    throw;
  }
  Findings found;
  {
    // One state of the file for every look at it.
    const ReadSnapshot snapshot(db);
    found = Judge(db, whole, header);
  }
  if (found.state != State::Derived || mend == Mend::No) return found.state;
  return MendDerived(db, found, whole, header, told);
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
    bool current = false;
    bool relationsKeptWhole = false;
    {
      const ReadSnapshot snapshot(db);
      int32_t version = 0;
      current = StructureVersion(db, version) == State::Sound && version == kStructureVersion;
      relationsKeptWhole = BrokenReferences::KeptWhole(db);
    }
    for (const QString& table : tables) {
      // One table, its indexes and its relations in a read of their own: other holders commit
      // between them.
      const ReadSnapshot snapshot(db);
      if (!IndexesOfFullCheck(db, found.indexes, table)) return State::Damaged;
      if (current && relationsKeptWhole && !RelationsHold(db, table)) return State::Damaged;
    }
    const ReadSnapshot snapshot(db);
    if (current) found.titleIndex = !TitleIndex::IsSound(db, TitleIndex::Depth::Whole);
  } catch (const DbException& error) {
    if (LibraryVerdict::FromTheFile(error)) return State::Damaged;
    throw;
  }
  return found.Derived() ? State::Derived : State::Sound;
}
