#pragma once

#include "data/connection/BundledDatabases.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "support/DamagedSchemas.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

// A bundled library (the start or the demo database) damaged as a failing disk, a broken copy or a
// tampered backup leaves it, drawn from a seed: the same seed makes the same file on every run.
// The damage works on the bytes (bits flipped, a run overwritten, the file cut short), on whole
// pages (replaced, swapped, zeroed, taken from the other library, a table's page replaced so that
// its indexes hold more rows than it), or on the schema rows (altered, renamed, retyped, dropped,
// added) and the values the open reads first (keys, sequences, the structure version); then the
// current library under an older structure version, the pages of two whole tables exchanged, and
// a library that vacuums itself (sound, or with a damage of its pages).
struct SeededDamage {
  uint32_t seed = 0;
  BundledKind base = BundledKind::Start;
  QByteArray sound;
  QByteArray damaged;
  // The family of the damage (one of SeededDamageKinds()) and what exactly was done.
  QString kind;
  QString description;
  // The step of the day's work the library rightly refuses after this damage (in German), if
  // any: the day's work ends there.
  QString refusedStep;
};

namespace seeded_damage {

using namespace Qt::StringLiterals;

inline constexpr int kPageSize = 4096;

class Draw {
public:
  explicit Draw(uint32_t seed) : m_engine(seed * 2654435761u + 12345u) {}
  // A number in [0, n), the same on every standard library.
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(m_engine() % static_cast<uint32_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T> const T& Pick(const std::vector<T>& items) {
    return items[Below(int(items.size()))];
  }
  QString Pick(const QStringList& items) { return items[Below(int(items.size()))]; }

private:
  std::mt19937 m_engine;
};

inline int PageCount(const QByteArray& file) { return int(file.size() / kPageSize); }

inline QByteArray Page(const QByteArray& file, int page) {
  return file.mid(qsizetype(page - 1) * kPageSize, kPageSize);
}

inline void PutPage(QByteArray& file, int page, const QByteArray& bytes) {
  file.replace(qsizetype(page - 1) * kPageSize, kPageSize, bytes);
}

inline QString Quoted(const QString& text) {
  return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

// The file with change made on a connection that may write the schema table.
inline QByteArray Changed(const QByteArray& file, const std::function<void(Database&)>& change) {
  TempDir scratch;
  const QString name = u"damage.db"_s;
  if (!scratch.writeFile(name, file)) return {};
  {
    Database db;
    db.Open(scratch.filePath(name), false);
    change(db);
  }
  return scratch.readFile(name);
}

// The file with statements run on it with the engine's guards of the schema lifted.
inline void DamageSchemaOf(QByteArray& file, const QStringList& statements) {
  file = Changed(file, [&statements](Database& db) { DamageSchema(db, statements); });
}

struct SchemaRow {
  QString type;
  QString name;
  QString table;
  int rootPage = 0;
  QString sql;
};

inline std::vector<SchemaRow> SchemaRows(const QByteArray& file) {
  std::vector<SchemaRow> rows;
  Changed(file, [&rows](Database& db) {
    Statement read(db,
                   u"SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master "
                   u"WHERE sql IS NOT NULL ORDER BY rowid"_s,
                   Statement::Dialect::Native);
    while (read.Step())
      rows.push_back({read.ColumnText(0), read.ColumnText(1), read.ColumnText(2),
                      int(read.ColumnInt64(3)), read.ColumnText(4)});
  });
  return rows;
}

inline std::vector<SchemaRow> RowsOfType(const std::vector<SchemaRow>& rows, const QString& type,
                                         bool withStatementInQuotes = false) {
  std::vector<SchemaRow> found;
  for (const SchemaRow& row : rows)
    if (row.type == type && row.name != u"sqlite_sequence"_s &&
        (!withStatementInQuotes || row.sql.contains(u"(\""_s)))
      found.push_back(row);
  return found;
}

// The column definitions of a table's statement (its constraints left out) and where the list
// of definitions begins and ends in the statement.
struct ColumnList {
  qsizetype open = -1;
  qsizetype close = -1;
  QStringList parts;
};

inline ColumnList ColumnsOf(const QString& sql) {
  ColumnList list;
  list.open = sql.indexOf(u'(');
  if (list.open < 0) return list;
  int depth = 0;
  bool quoted = false;
  QString part;
  for (qsizetype i = list.open + 1; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u'(') ++depth;
    if (!quoted && c == u')' && depth-- == 0) {
      list.close = i;
      list.parts << part.trimmed();
      break;
    }
    if (!quoted && depth == 0 && c == u',') {
      list.parts << part.trimmed();
      part.clear();
      continue;
    }
    part += c;
  }
  return list;
}

inline QString WithColumns(const QString& sql, const ColumnList& list, const QStringList& parts) {
  return sql.left(list.open + 1) + parts.join(u", "_s) + sql.mid(list.close);
}

// The indexes of the column definitions (not the table's constraints) in parts.
inline std::vector<int> ColumnDefinitions(const QStringList& parts) {
  std::vector<int> columns;
  for (int i = 0; i < parts.size(); ++i)
    if (parts[i].startsWith(u'"')) columns.push_back(i);
  return columns;
}

inline QString ColumnName(const QString& definition) { return definition.section(u'"', 1, 1); }

inline QString SetSql(const QString& name, const QString& sql) {
  return u"UPDATE sqlite_master SET sql="_s + Quoted(sql) + u" WHERE name="_s + Quoted(name);
}

// --- The damages --------------------------------------------------------------------------------

inline QString BitFlips(Draw& draw, QByteArray& file) {
  QStringList flips;
  const int count = draw.Between(1, 8);
  for (int i = 0; i < count; ++i) {
    const int offset = draw.Below(int(file.size()));
    const int bit = draw.Below(8);
    file[offset] = char(file[offset] ^ (1 << bit));
    flips << u"%1.%2"_s.arg(offset).arg(bit);
  }
  return u"bits flipped at "_s + flips.join(u", "_s);
}

inline QString ByteRun(Draw& draw, QByteArray& file) {
  const int length = draw.Between(1, 64);
  const int offset = draw.Below(int(file.size()) - length);
  const bool zeros = draw.Chance(30);
  for (int i = 0; i < length; ++i)
    file[offset + i] = zeros ? '\0' : char(draw.Below(256));
  return u"%1 bytes at %2 overwritten with %3"_s.arg(length).arg(offset).arg(zeros ? u"zeros"_s
                                                                                   : u"noise"_s);
}

inline QString Truncated(Draw& draw, QByteArray& file) {
  int length = draw.Between(1, int(file.size()) - 1);
  if (draw.Chance(50)) length = std::max(1, length / kPageSize) * kPageSize;
  file.truncate(length);
  return u"cut to %1 bytes"_s.arg(length);
}

inline QString PageReplaced(Draw& draw, QByteArray& file) {
  const int pages = PageCount(file);
  const int target = draw.Between(1, pages);
  int source = draw.Between(1, pages - 1);
  if (source >= target) ++source;
  PutPage(file, target, Page(file, source));
  return u"page %1 replaced by page %2"_s.arg(target).arg(source);
}

inline QString PagesSwapped(Draw& draw, QByteArray& file) {
  const int pages = PageCount(file);
  const int first = draw.Between(1, pages);
  int second = draw.Between(1, pages - 1);
  if (second >= first) ++second;
  const QByteArray kept = Page(file, first);
  PutPage(file, first, Page(file, second));
  PutPage(file, second, kept);
  return u"pages %1 and %2 swapped"_s.arg(first).arg(second);
}

inline QString PageZeroed(Draw& draw, QByteArray& file) {
  const int page = draw.Between(1, PageCount(file));
  PutPage(file, page, QByteArray(kPageSize, '\0'));
  return u"page %1 zeroed"_s.arg(page);
}

inline QString PageSpliced(Draw& draw, QByteArray& file, const QByteArray& other) {
  const int target = draw.Between(1, PageCount(file));
  const int source = draw.Between(1, PageCount(other));
  PutPage(file, target, Page(other, source));
  return u"page %1 replaced by page %2 of the other library"_s.arg(target).arg(source);
}

// A leaf page of a table that has indexes, replaced by a leaf page of another table or emptied:
// the table loses rows its indexes still hold, which the quick check does not see.
inline QString TablePageReplaced(Draw& draw, QByteArray& file) {
  struct Leaf {
    QString table;
    int page = 0;
  };
  std::vector<Leaf> indexed;
  std::vector<Leaf> leaves;
  Changed(file, [&](Database& db) {
    Statement read(db,
                   u"SELECT s.name, s.pageno, EXISTS (SELECT 1 FROM sqlite_master i WHERE "
                   u"i.type='index' AND i.tbl_name=s.name) FROM dbstat s JOIN sqlite_master "
                   u"m ON m.name=s.name AND m.type='table' WHERE s.pagetype='leaf' AND "
                   u"s.ncell>0 AND s.pageno>1 ORDER BY s.pageno"_s,
                   Statement::Dialect::Native);
    while (read.Step()) {
      const Leaf leaf{read.ColumnText(0), int(read.ColumnInt64(1))};
      leaves.push_back(leaf);
      if (read.ColumnInt64(2) != 0) indexed.push_back(leaf);
    }
  });
  if (indexed.empty()) return u"no table with indexes to damage"_s;
  const Leaf target = draw.Pick(indexed);
  std::vector<Leaf> others;
  for (const Leaf& leaf : leaves)
    if (leaf.table != target.table) others.push_back(leaf);
  if (others.empty() || draw.Chance(50)) {
    // A leaf of a table without cells: type 13, no free block, no cells, content from the end.
    QByteArray empty(kPageSize, '\0');
    empty[0] = char(13);
    empty[5] = char(kPageSize >> 8);
    empty[6] = char(kPageSize & 0xFF);
    PutPage(file, target.page, empty);
    return u"page %1 of %2 emptied"_s.arg(target.page).arg(target.table);
  }
  const Leaf source = draw.Pick(others);
  PutPage(file, target.page, Page(file, source.page));
  return u"page %1 of %2 replaced by page %3 of %4"_s.arg(target.page)
      .arg(target.table)
      .arg(source.page)
      .arg(source.table);
}

inline uint32_t BigEndian(const QByteArray& file, qsizetype offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = (value << 8) | uint8_t(file[offset + i]);
  return value;
}

inline void PutBigEndian(QByteArray& file, qsizetype offset, uint32_t value) {
  for (int i = 3; i >= 0; --i, value >>= 8)
    file[offset + i] = char(value & 0xFF);
}

// A page in use (a table's, an index's or the schema's) also listed as free: the first write that
// needs a page takes it. On a file without free pages a new last page holds the list.
inline QString PageFreedInUse(Draw& draw, QByteArray& file) {
  std::vector<std::pair<QString, int>> used;
  Changed(file, [&used](Database& db) {
    Statement read(db, u"SELECT name, pageno FROM dbstat WHERE pageno > 1 ORDER BY pageno"_s,
                   Statement::Dialect::Native);
    while (read.Step())
      used.emplace_back(read.ColumnText(0), int(read.ColumnInt64(1)));
  });
  const auto& [name, page] = draw.Pick(used);
  uint32_t trunk = BigEndian(file, 32);
  if (trunk == 0) {
    trunk = uint32_t(PageCount(file) + 1);
    file.append(QByteArray(kPageSize, '\0'));
    PutBigEndian(file, 28, trunk);
    PutBigEndian(file, 32, trunk);
    PutBigEndian(file, 36, 1);
  }
  const qsizetype start = qsizetype(trunk - 1) * kPageSize;
  const uint32_t leaves = BigEndian(file, start + 4);
  PutBigEndian(file, start + 8 + qsizetype(leaves) * 4, uint32_t(page));
  PutBigEndian(file, start + 4, leaves + 1);
  PutBigEndian(file, 36, BigEndian(file, 36) + 1);
  return u"page %1 of %2 listed as free"_s.arg(page).arg(name);
}

inline QString SchemaAltered(Draw& draw, QByteArray& file) {
  const SchemaRow table = draw.Pick(RowsOfType(SchemaRows(file), u"table"_s, true));
  const ColumnList list = ColumnsOf(table.sql);
  QStringList parts = list.parts;
  const std::vector<int> columns = ColumnDefinitions(parts);
  int column = draw.Pick(columns);
  const int change = draw.Below(5);
  // A length rule is changed on a column that has one.
  if (change == 2 || change == 3) {
    std::vector<int> ruled;
    for (const int candidate : columns)
      if (parts[candidate].contains(u"CHECK(length("_s)) ruled.push_back(candidate);
    if (ruled.empty()) return SchemaAltered(draw, file);
    column = draw.Pick(ruled);
  }
  const QString name = ColumnName(parts[column]);
  QString what;
  switch (change) {
    case 0:
      parts.removeAt(column);
      what = u"column %1 removed from the statement"_s.arg(name);
      break;
    case 1: {
      int other = draw.Pick(columns);
      if (other == column)
        other = columns[(std::find(columns.begin(), columns.end(), column) - columns.begin() + 1) %
                        columns.size()];
      if (other == column) return SchemaAltered(draw, file);
      const QString otherName = ColumnName(parts[other]);
      parts[column].replace(u'"' + name + u'"', u"\"\x01\""_s);
      parts[other].replace(u'"' + otherName + u'"', u'"' + name + u'"');
      parts[column].replace(u"\"\x01\""_s, u'"' + otherName + u'"');
      what = u"columns %1 and %2 swapped in the statement"_s.arg(name, otherName);
      break;
    }
    case 2: {
      static const QRegularExpression rule(u" CHECK\\(length\\(\"[^\"]*\"\\) <= \\d+\\)"_s);
      parts[column].remove(rule);
      what = u"length rule of %1 removed"_s.arg(name);
      break;
    }
    case 3: {
      static const QRegularExpression limit(u"<= \\d+"_s);
      parts[column].replace(limit, u"<= 1"_s);
      what = u"length rule of %1 narrowed to 1"_s.arg(name);
      break;
    }
    default:
      parts.insert(columns.back() + 1, u"\"Zusatz\" TEXT"_s);
      what = u"column Zusatz added to the statement"_s;
  }
  DamageSchemaOf(file, {SetSql(table.name, WithColumns(table.sql, list, parts))});
  return table.name + u": "_s + what;
}

inline QString SchemaRenamed(Draw& draw, QByteArray& file) {
  const std::vector<SchemaRow> rows = SchemaRows(file);
  const SchemaRow row = rows[draw.Below(int(rows.size()))];
  QString changed = draw.Chance(50) ? row.name.toLower() : row.name + u"_alt"_s;
  if (changed == row.name) changed = row.name.toUpper();
  QStringList statements;
  QString what;
  switch (draw.Below(4)) {
    case 0:
      statements << u"UPDATE sqlite_master SET name="_s + Quoted(changed) + u" WHERE name="_s +
                        Quoted(row.name);
      what = u"row named "_s + changed;
      break;
    case 1:
      statements << SetSql(row.name, QString(row.sql).replace(row.name, changed));
      what = u"statement names it "_s + changed;
      break;
    case 2:
      statements << u"UPDATE sqlite_master SET tbl_name="_s + Quoted(changed) + u" WHERE name="_s +
                        Quoted(row.name);
      what = u"table of the row named "_s + changed;
      break;
    default: {
      // A column renamed in a table's statement.
      const std::vector<SchemaRow> tables = RowsOfType(rows, u"table"_s, true);
      const SchemaRow table = tables[draw.Below(int(tables.size()))];
      const ColumnList list = ColumnsOf(table.sql);
      const QString column = ColumnName(list.parts[draw.Pick(ColumnDefinitions(list.parts))]);
      const QString renamed = draw.Chance(50) ? column.chopped(1) : column.toUpper();
      DamageSchemaOf(file, {SetSql(table.name, QString(table.sql).replace(u'"' + column + u'"',
                                                                          u'"' + renamed + u'"'))});
      return table.name + u": column "_s + column + u" renamed "_s + renamed;
    }
  }
  DamageSchemaOf(file, statements);
  return row.type + u' ' + row.name + u": "_s + what;
}

inline QString SchemaRetyped(Draw& draw, QByteArray& file) {
  const std::vector<SchemaRow> rows = SchemaRows(file);
  if (draw.Chance(60)) {
    const SchemaRow table = draw.Pick(RowsOfType(rows, u"table"_s, true));
    const ColumnList list = ColumnsOf(table.sql);
    QStringList parts = list.parts;
    const int column = draw.Pick(ColumnDefinitions(parts));
    static const QStringList types{u"INTEGER"_s, u"TEXT"_s, u"REAL"_s, u"BLOB"_s, u"NUMERIC"_s};
    const QString name = ColumnName(parts[column]);
    const qsizetype end = parts[column].indexOf(u'"', 1) + 1;
    const qsizetype typeEnd = parts[column].indexOf(u' ', end + 1);
    QString type = draw.Pick(types);
    if (parts[column].mid(end + 1, typeEnd < 0 ? -1 : typeEnd - end - 1) == type)
      type = type == u"TEXT"_s ? u"INTEGER"_s : u"TEXT"_s;
    parts[column] = parts[column].left(end) + u' ' + type +
                    (typeEnd < 0 ? QString() : parts[column].mid(typeEnd));
    DamageSchemaOf(file, {SetSql(table.name, WithColumns(table.sql, list, parts))});
    return table.name + u": column "_s + name + u" of type "_s + type;
  }
  const SchemaRow row = rows[draw.Below(int(rows.size()))];
  static const QStringList kinds{u"table"_s, u"index"_s, u"trigger"_s, u"view"_s, u"Index"_s};
  QString type = draw.Pick(kinds);
  if (type == row.type) type = u"Table"_s;
  DamageSchemaOf(file, {u"UPDATE sqlite_master SET type="_s + Quoted(type) + u" WHERE name="_s +
                        Quoted(row.name)});
  return row.type + u' ' + row.name + u": row of type "_s + type;
}

inline QString SchemaDropped(Draw& draw, QByteArray& file) {
  const std::vector<SchemaRow> rows = SchemaRows(file);
  if (draw.Chance(50)) {
    const SchemaRow row = rows[draw.Below(int(rows.size()))];
    DamageSchemaOf(file, {u"DELETE FROM sqlite_master WHERE name="_s + Quoted(row.name)});
    return row.type + u' ' + row.name + u": row deleted, its pages left"_s;
  }
  std::vector<SchemaRow> derived = RowsOfType(rows, u"index"_s);
  for (const SchemaRow& trigger : RowsOfType(rows, u"trigger"_s))
    derived.push_back(trigger);
  const SchemaRow row = draw.Pick(derived);
  DamageSchemaOf(file, {u"DROP "_s + row.type.toUpper() + u" \""_s + row.name + u'"'});
  return row.type + u' ' + row.name + u": dropped"_s;
}

inline QString SchemaAdded(Draw& draw, QByteArray& file) {
  const std::vector<SchemaRow> rows = SchemaRows(file);
  const std::vector<SchemaRow> tables = RowsOfType(rows, u"table"_s, true);
  const SchemaRow& tableRow = draw.Pick(tables);
  const QString table = tableRow.name;
  const QString column = ColumnName(ColumnsOf(tableRow.sql).parts.first());
  const std::vector<SchemaRow> indexes = RowsOfType(rows, u"index"_s);
  const SchemaRow index = draw.Pick(indexes);
  struct Added {
    QString what;
    QStringList statements;
  };
  const std::vector<Added> added{
      {u"table under the name of a rebuilt table"_s,
       {u"CREATE TABLE \""_s + table + u"_conformed\" (x)"_s,
        u"INSERT INTO \""_s + table + u"_conformed\" VALUES (1)"_s}},
      {u"table under the name of the sequence probe"_s,
       {u"CREATE TABLE TavikSequenceProbe (ID INTEGER PRIMARY KEY AUTOINCREMENT)"_s}},
      {u"view under the name of the title index's content"_s,
       {u"CREATE VIEW BooksTitleIndex_content AS SELECT 1 AS x"_s}},
      {u"foreign table"_s, {u"CREATE TABLE Fremd (a INTEGER, b TEXT)"_s}},
      {u"foreign view over "_s + table,
       {u"CREATE VIEW FremdeSicht AS SELECT * FROM \""_s + table + u'"'}},
      {u"foreign index on "_s + table,
       {u"CREATE INDEX Fremd_Index ON \""_s + table + u"\"(\""_s + column + u"\")"_s}},
      {u"foreign trigger emptying "_s + table + u" at each new title"_s,
       {u"CREATE TRIGGER Fremd_Trigger AFTER INSERT ON BooksTab BEGIN DELETE FROM \""_s + table +
        u"\"; END"_s}},
      {u"second row over the pages of "_s + index.name,
       {u"INSERT INTO sqlite_master VALUES ('index', 'Fremd_Zwilling', "_s + Quoted(index.table) +
        u", "_s + QString::number(index.rootPage) + u", "_s +
        Quoted(QString(index.sql).replace(index.name, u"Fremd_Zwilling"_s)) + u')'}},
  };
  const Added& chosen = draw.Pick(added);
  DamageSchemaOf(file, chosen.statements);
  return chosen.what;
}

inline QString KeysAndVersion(Draw& draw, SeededDamage& damage) {
  struct Change {
    QString what;
    QStringList statements;
    // The title at the last key the program's keys hold leaves no key for a new one.
    QString refused = {};
  };
  const std::vector<Change> changes{
      {u"structure version 0"_s, {u"UPDATE InfoTab SET Version=0"_s}},
      {u"structure version -1"_s, {u"UPDATE InfoTab SET Version=-1"_s}},
      {u"structure version a text"_s, {u"UPDATE InfoTab SET Version='zwölf'"_s}},
      {u"structure version 2^40"_s, {u"UPDATE InfoTab SET Version=1099511627776"_s}},
      {u"sequence of the titles at the largest key"_s,
       {u"INSERT OR REPLACE INTO sqlite_sequence (rowid, name, seq) VALUES ((SELECT rowid FROM "
        u"sqlite_sequence WHERE name='BooksTab'), 'BooksTab', 2147483647)"_s}},
      {u"sequence of the users below the largest key"_s,
       {u"INSERT OR REPLACE INTO sqlite_sequence (rowid, name, seq) VALUES ((SELECT rowid FROM "
        u"sqlite_sequence WHERE name='UsersTab'), 'UsersTab', 2147483646)"_s}},
      {u"a title at the largest key"_s,
       {u"INSERT INTO BooksTab (BookID, Title, SearchTitle) VALUES (2147483647, 'Ende', 'ende')"_s},
       u"new title"_s},
      {u"a copy beyond the program's keys"_s,
       {u"INSERT INTO BooksTab (Title, SearchTitle) VALUES ('Weit', 'weit')"_s,
        u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (4294967296, '-900001', "
        u"(SELECT max(BookID) FROM BooksTab), 900001)"_s}},
      {u"sequence table's statement with an extra column"_s,
       {u"UPDATE sqlite_master SET sql='CREATE TABLE sqlite_sequence(name,seq,extra)' WHERE "
        u"name='sqlite_sequence'"_s}},
      {u"sequence table's statement with its columns swapped"_s,
       {u"UPDATE sqlite_master SET sql='CREATE TABLE sqlite_sequence(seq,name)' WHERE "
        u"name='sqlite_sequence'"_s}},
  };
  const Change& chosen = draw.Pick(changes);
  DamageSchemaOf(damage.damaged, chosen.statements);
  damage.refusedStep = chosen.refused;
  return chosen.what;
}

} // namespace seeded_damage

// --- The structure version over the current tables, pages of whole tables exchanged, and files
// that vacuum themselves ------------------------------------------------------------------------

namespace seeded_damage {

// The number of kinds the seeds cycle through (Kinds() below).
inline size_t KindCount();

// Staff's own library: media and user codes of their own, layouts of another subtype, the
// settings' own search list and default medium, inventory numbers off: what an upgrade of an older
// version would rewrite.
inline void MakeOwnLibrary(Database& db) {
  db.ExecuteNative(u"UPDATE InvsTab SET MCode='B' || InvID"_s);
  db.ExecuteNative(u"UPDATE UsersTab SET UserCode=UserCode + 5000"_s);
  db.ExecuteNative(u"UPDATE LayoutsTab SET SubtypeID=3"_s);
  db.ExecuteNative(u"UPDATE ConfigTab SET List_SearchRes='3s200,', Misc_StdMediumID=2, "
                   u"Inv_InvNumber=0, Misc_NextUserCode=(SELECT coalesce(max(UserCode), 0) + 1 "
                   u"FROM UsersTab)"_s);
}

// The current library under each older version in turn (one flipped bit of the version), and now
// and then at version 14 with the loans' statement lacking a column, whose values the engine then
// reads in other columns.
inline QString OlderStructureVersion(SeededDamage& damage, Draw& draw) {
  damage.sound = Changed(damage.sound, MakeOwnLibrary);
  const uint32_t version = 1 + (damage.seed / uint32_t(KindCount())) % 14;
  damage.damaged = damage.sound;
  QStringList statements{u"UPDATE InfoTab SET Version="_s + QString::number(version)};
  QString what = u"structure version %1"_s.arg(version);
  if (version == 14 && draw.Chance(50)) {
    for (const SchemaRow& row : SchemaRows(damage.sound)) {
      if (row.name != u"LendsTab"_s) continue;
      const ColumnList list = ColumnsOf(row.sql);
      QStringList parts = list.parts;
      parts.removeAt(3); // "Lent", which no index holds
      statements << SetSql(row.name, WithColumns(row.sql, list, parts));
      what += u", the loans' statement without Lent"_s;
    }
  }
  DamageSchemaOf(damage.damaged, statements);
  return what;
}

// The pages of two tables of one page each exchanged, the first of them holding rows: each tree is
// well formed and every page accounted for.
inline QString TablePagesExchanged(Draw& draw, QByteArray& file) {
  struct Table {
    QString name;
    int page = 0;
    bool rows = false;
  };
  std::vector<Table> tables;
  Changed(file, [&tables](Database& db) {
    Statement read(db,
                   u"SELECT m.name, m.rootpage, d.ncell > 0 FROM sqlite_master m JOIN dbstat d "
                   u"ON d.name=m.name WHERE m.type='table' GROUP BY m.name HAVING count(*)=1 "
                   u"ORDER BY m.name"_s,
                   Statement::Dialect::Native);
    while (read.Step())
      tables.push_back({read.ColumnText(0), int(read.ColumnInt64(1)), read.ColumnInt64(2) != 0});
  });
  std::vector<Table> withRows;
  for (const Table& table : tables)
    if (table.rows) withRows.push_back(table);
  if (withRows.empty() || tables.size() < 2) return u"no tables of one page to exchange"_s;
  const Table first = draw.Pick(withRows);
  Table second = draw.Pick(tables);
  while (second.name == first.name)
    second = draw.Pick(tables);
  const QByteArray kept = Page(file, first.page);
  PutPage(file, first.page, Page(file, second.page));
  PutPage(file, second.page, kept);
  return u"pages of %1 and %2 exchanged"_s.arg(first.name, second.name);
}

// The library made a file that vacuums itself, fully or when told to (which keeps its free pages),
// sound or with a damage of its pages.
inline QString VacuumingItself(Draw& draw, SeededDamage& damage) {
  const bool incremental = draw.Chance(50);
  damage.sound = Changed(damage.sound, [incremental](Database& db) {
    db.ExecuteNative(incremental ? u"PRAGMA auto_vacuum=INCREMENTAL"_s
                                 : u"PRAGMA auto_vacuum=FULL"_s);
    db.ExecuteNative(u"VACUUM"_s);
    if (!incremental) return;
    db.ExecuteNative(u"CREATE TABLE Scratch (x)"_s);
    db.ExecuteNative(u"INSERT INTO Scratch SELECT randomblob(3000) FROM (WITH RECURSIVE n(i) AS "
                     u"(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) SELECT i FROM n)"_s);
    db.ExecuteNative(u"DROP TABLE Scratch"_s);
  });
  damage.damaged = damage.sound;
  const QString mode = incremental ? u"vacuuming when told"_s : u"vacuuming itself"_s;
  switch (draw.Below(6)) {
    case 0:
      return mode + u", sound"_s;
    case 1:
      return mode + u": "_s + PageFreedInUse(draw, damage.damaged);
    case 2:
      return mode + u": "_s + PagesSwapped(draw, damage.damaged);
    case 3:
      return mode + u": "_s + TablePageReplaced(draw, damage.damaged);
    case 4:
      return mode + u": "_s + PageZeroed(draw, damage.damaged);
    default:
      return mode + u": "_s + BitFlips(draw, damage.damaged);
  }
}

// The user-code counter of staff's own library set to what its codes do not allow: a bit flipped
// beyond every code (into the codes the start lowers) or its sign flipped, at or below the largest
// code, a value of another kind, or none.
inline QString UserCodeCounterUnallowed(SeededDamage& damage, Draw& draw) {
  damage.sound = Changed(damage.sound, MakeOwnLibrary);
  const QStringList counters{
      u"Misc_NextUserCode | (1 << %1)"_s.arg(draw.Between(17, 30)),
      u"Misc_NextUserCode - 2147483648"_s,
      u"(SELECT max(UserCode) FROM UsersTab) - %1"_s.arg(draw.Below(3)),
      u"'x'"_s,
      u"NULL"_s,
  };
  const QString counter = draw.Pick(counters);
  damage.damaged = Changed(damage.sound, [&counter](Database& db) {
    db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextUserCode="_s + counter);
  });
  return u"user-code counter set to "_s + counter;
}

} // namespace seeded_damage

namespace seeded_damage {

struct Kind {
  QString name;
  // Damages the damage's file; other is the other bundled library. Says what it did.
  std::function<QString(Draw&, SeededDamage& damage, const QByteArray& other)> make;
};

inline const std::vector<Kind>& Kinds() {
  using B = QByteArray;
  static const std::vector<Kind> kinds{
      {u"bits flipped"_s,
       [](Draw& d, SeededDamage& s, const B&) { return BitFlips(d, s.damaged); }},
      {u"byte run overwritten"_s,
       [](Draw& d, SeededDamage& s, const B&) { return ByteRun(d, s.damaged); }},
      {u"file cut short"_s,
       [](Draw& d, SeededDamage& s, const B&) { return Truncated(d, s.damaged); }},
      {u"page replaced"_s,
       [](Draw& d, SeededDamage& s, const B&) { return PageReplaced(d, s.damaged); }},
      {u"pages swapped"_s,
       [](Draw& d, SeededDamage& s, const B&) { return PagesSwapped(d, s.damaged); }},
      {u"page zeroed"_s,
       [](Draw& d, SeededDamage& s, const B&) { return PageZeroed(d, s.damaged); }},
      {u"page spliced"_s,
       [](Draw& d, SeededDamage& s, const B& o) { return PageSpliced(d, s.damaged, o); }},
      {u"table page replaced"_s,
       [](Draw& d, SeededDamage& s, const B&) { return TablePageReplaced(d, s.damaged); }},
      {u"page freed in use"_s,
       [](Draw& d, SeededDamage& s, const B&) { return PageFreedInUse(d, s.damaged); }},
      {u"schema row altered"_s,
       [](Draw& d, SeededDamage& s, const B&) { return SchemaAltered(d, s.damaged); }},
      {u"schema row renamed"_s,
       [](Draw& d, SeededDamage& s, const B&) { return SchemaRenamed(d, s.damaged); }},
      {u"schema row retyped"_s,
       [](Draw& d, SeededDamage& s, const B&) { return SchemaRetyped(d, s.damaged); }},
      {u"schema row dropped"_s,
       [](Draw& d, SeededDamage& s, const B&) { return SchemaDropped(d, s.damaged); }},
      {u"schema row added"_s,
       [](Draw& d, SeededDamage& s, const B&) { return SchemaAdded(d, s.damaged); }},
      {u"keys and version"_s,
       [](Draw& d, SeededDamage& s, const B&) { return KeysAndVersion(d, s); }},
      // The structure version over the current tables, pages of whole tables exchanged, and
      // files that vacuum themselves.
      {u"older structure version"_s,
       [](Draw& d, SeededDamage& s, const B&) { return OlderStructureVersion(s, d); }},
      {u"table pages exchanged"_s,
       [](Draw& d, SeededDamage& s, const B&) { return TablePagesExchanged(d, s.damaged); }},
      {u"vacuuming itself"_s,
       [](Draw& d, SeededDamage& s, const B&) { return VacuumingItself(d, s); }},
      {u"user-code counter unallowed"_s,
       [](Draw& d, SeededDamage& s, const B&) { return UserCodeCounterUnallowed(s, d); }},
  };
  return kinds;
}

inline size_t KindCount() { return Kinds().size(); }

} // namespace seeded_damage

// The kinds in the order the seeds cycle through them.
inline const QStringList& SeededDamageKinds() {
  static const QStringList names = [] {
    QStringList list;
    for (const seeded_damage::Kind& kind : seeded_damage::Kinds())
      list << kind.name;
    return list;
  }();
  return names;
}

// The damage of seed: its kind is the seed's turn in SeededDamageKinds(), its base library
// alternates with each round of kinds.
inline SeededDamage DamageFromSeed(uint32_t seed) {
  using namespace seeded_damage;
  const uint32_t kinds = uint32_t(Kinds().size());
  const Kind& kind = Kinds()[seed % kinds];
  SeededDamage damage;
  damage.seed = seed;
  damage.base = (seed / kinds) % 2 == 0 ? BundledKind::Start : BundledKind::Demo;
  const BundledKind other =
      damage.base == BundledKind::Start ? BundledKind::Demo : BundledKind::Start;
  damage.sound = BundledDatabase(damage.base);
  damage.kind = kind.name;
  damage.damaged = damage.sound;
  Draw draw(seed);
  const QString what = kind.make(draw, damage, BundledDatabase(other));
  damage.description = u"seed %1, %2 library, %3: %4"_s.arg(seed).arg(
      damage.base == BundledKind::Start ? u"start"_s : u"demo"_s, damage.kind, what);
  return damage;
}
