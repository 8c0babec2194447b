#pragma once

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/TitleIndex.h"
#include "support/DamagedSchemas.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Damage inside indexes that SQLite's integrity check of the file does not see (the title index)
// or the quick check does not (an index whose pages no longer match its table), as a failing disk
// or a tampered backup leaves it. Each is made on a library of the current structure.

// The titles the title-index damages are tried on: a search for kTitleText finds all of them.
inline constexpr int kIndexedTitles = 20;
inline const QString kTitleText = QStringLiteral("zauberberg");

inline void AddIndexedTitles(Database& db) {
  for (int i = 1; i <= kIndexedTitles; ++i)
    db.Execute(QStringLiteral("INSERT INTO BooksTab (Title, SearchTitle) VALUES (?, ?)"),
               {DbValue(QStringLiteral("Der Zauberberg, Band ") + QString::number(i)),
                DbValue(QStringLiteral("zauberberg band ") + QString::number(i))});
}

struct TitleIndexDamage {
  const char* name;
  QStringList statements;
};

inline std::vector<TitleIndexDamage> TitleIndexDamages() {
  using namespace Qt::StringLiterals;
  return {
      {"settings row of version 99",
       {u"UPDATE BooksTitleIndex_config SET v=99 WHERE k='version'"_s}},
      {"settings row of version 999",
       {u"UPDATE BooksTitleIndex_config SET v=999 WHERE k='version'"_s}},
      {"settings emptied", {u"DELETE FROM BooksTitleIndex_config"_s}},
      {"settings dropped", {u"DROP TABLE BooksTitleIndex_config"_s}},
      {"pages emptied", {u"DELETE FROM BooksTitleIndex_data"_s}},
      {"pages dropped", {u"DROP TABLE BooksTitleIndex_data"_s}},
      {"term index emptied", {u"DELETE FROM BooksTitleIndex_idx"_s}},
      {"term index dropped", {u"DROP TABLE BooksTitleIndex_idx"_s}},
      {"sizes emptied", {u"DELETE FROM BooksTitleIndex_docsize"_s}},
      {"sizes dropped", {u"DROP TABLE BooksTitleIndex_docsize"_s}},
      // Row 10 of the pages is the index's structure record: zeroed, the index is empty to a
      // search and refuses every write.
      {"structure record zeroed",
       {u"UPDATE BooksTitleIndex_data SET block=zeroblob(length(block)) WHERE id=10"_s}},
      // The leaf pages (rows beyond the structure record) with their halves swapped.
      {"leaf pages scrambled",
       {u"UPDATE BooksTitleIndex_data SET block=substr(block, length(block)/2+1) || "
        u"substr(block, 1, length(block)/2) WHERE id>10"_s}},
  };
}

// The statements of the damage of that name; none for a name not in the list.
inline QStringList TitleIndexDamageNamed(const char* name) {
  for (const TitleIndexDamage& damage : TitleIndexDamages())
    if (QString::fromUtf8(damage.name) == QString::fromUtf8(name)) return damage.statements;
  return {};
}

// Damage of the pages of terms that a read through the newest title does not meet, made on
// titles written in one transaction (one segment of several pages): a page scrambled (found by
// the index's own integrity check), and pages no longer listed in the term table, which every
// search for their terms skips without an error and which the integrity check passes.
inline std::vector<TitleIndexDamage> TermPageDamages() {
  using namespace Qt::StringLiterals;
  return {
      // The last page of the largest segment (a page's row id holds its segment from bit 37 on),
      // which holds the highest terms ("zau" among them).
      {"page of terms scrambled",
       {u"UPDATE BooksTitleIndex_data SET block=substr(block, length(block)/2+1) || "
        u"substr(block, 1, length(block)/2) WHERE id=(SELECT max(id) FROM "
        u"BooksTitleIndex_data WHERE (id >> 37)=(SELECT id >> 37 FROM "
        u"BooksTitleIndex_data WHERE id>10 GROUP BY id >> 37 ORDER BY count(*) DESC "
        u"LIMIT 1))"_s}},
      // Every segment keeps the row of its first page.
      {"pages of terms unlisted", {u"DELETE FROM BooksTitleIndex_idx WHERE pgno > 2"_s}},
  };
}

// How many titles the index finds for kTitleText, through the statement the searches use.
inline int64_t TitlesFound(Database& db) {
  Statement found(db,
                  QStringLiteral("SELECT count(*) FROM (") +
                      TitleIndex::KeysSql(TitleIndex::Columns(), {kTitleText}) + u')',
                  Statement::Dialect::Native);
  return found.Step() ? found.ColumnInt64(0) : -1;
}

// Rebuilds the unique index name of table under its own stored statement, but over another
// column: its pages no longer match its table, the quick check passes, the full check does not,
// and a second row with a value of column already stored is let in.
inline void BuildIndexOverOtherColumn(Database& db, const QString& name, const QString& table,
                                      const QString& column, const QString& other) {
  const QString quotedColumn = u'"' + column + u'"';
  const QString quotedOther = u'"' + other + u'"';
  db.ExecuteNative(QStringLiteral("DROP INDEX ") + name);
  db.ExecuteNative(QStringLiteral("CREATE UNIQUE INDEX \"") + name + QStringLiteral("\" ON \"") +
                   table + QStringLiteral("\"(") + quotedOther + u')');
  DamageSchema(db, {QStringLiteral("UPDATE sqlite_master SET sql=replace(sql, '") + quotedOther +
                    QStringLiteral("', '") + quotedColumn + QStringLiteral("') WHERE name='") +
                    name + u'\''});
}

// Gives the index name over table.column one entry more, (key, rowid), as a page of an older state
// of the index leaves it: the index's tree is built again with the entry (a table without row ids
// stores its rows as an index stores its entries) and put under the index's row; the table is
// unchanged. Only the full check sees it, naming the index's count.
inline void AddIndexEntry(Database& db, const QString& name, const QString& table,
                          const QString& column, const QString& key, int64_t rowid) {
  using namespace Qt::StringLiterals;
  db.ExecuteNative(u"CREATE TABLE IndexTwin (k TEXT COLLATE JET, r INTEGER, PRIMARY KEY (k, r)) "
                   u"WITHOUT ROWID"_s);
  db.ExecuteNative(u"INSERT INTO IndexTwin SELECT \""_s + column + u"\", rowid FROM \""_s + table +
                   u'"');
  db.Execute(u"INSERT INTO IndexTwin VALUES (?, ?)"_s, {DbValue(key), DbValue::FromInt64(rowid)});
  DamageSchema(db, {u"UPDATE sqlite_master SET rootpage=(SELECT sum(rootpage) FROM sqlite_master "
                    u"WHERE name IN ('IndexTwin', '"_s +
                    name + u"')) - rootpage WHERE name IN ('IndexTwin', '"_s + name + u"')"_s});
  db.ExecuteNative(u"DROP TABLE IndexTwin"_s);
}

// A unique index of the schema rebuilt as a failing disk leaves it, under its own stored statement:
// the quick check passes, the full check does not. Rows are named by their key column's values.
struct UniqueIndexDamage {
  QString index;
  QString table;
  QString column;
  QString key;
};

namespace index_damages {

inline QString StoredSql(Database& db, const QString& name) {
  Statement stored(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE name=?1"),
                   Statement::Dialect::Native);
  stored.Bind(1, DbValue(name));
  return stored.Step() ? stored.ColumnText(0) : QString();
}

// Builds the index by built, a statement of another content, then gives it its own statement
// back.
inline void RebuildUnderOwnStatement(Database& db, const QString& name, const QString& built) {
  const QString own = StoredSql(db, name);
  db.ExecuteNative(QStringLiteral("DROP INDEX \"") + name + u'"');
  db.ExecuteNative(built);
  DamageSchema(db, {QStringLiteral("UPDATE sqlite_master SET sql='") +
                    QString(own).replace(u'\'', QStringLiteral("''")) +
                    QStringLiteral("' WHERE name='") + name + u'\''});
}

} // namespace index_damages

// The index without the entry of the row whose key is missing: a second row with that row's value
// is let in.
inline void LeaveRowOutOfIndex(Database& db, const UniqueIndexDamage& damage, int64_t missing) {
  index_damages::RebuildUnderOwnStatement(db, damage.index,
                                          index_damages::StoredSql(db, damage.index) +
                                              QStringLiteral(" WHERE \"") + damage.key +
                                              QStringLiteral("\" <> ") + QString::number(missing));
}

// The index with the entries of the rows whose keys are first and second exchanged: a look-up of
// one row's value finds the other row.
inline void ExchangeIndexEntries(Database& db, const UniqueIndexDamage& damage, int64_t first,
                                 int64_t second) {
  const auto literal = [&](int64_t key) {
    Statement value(db,
                    QStringLiteral("SELECT quote(\"") + damage.column +
                        QStringLiteral("\") FROM \"") + damage.table +
                        QStringLiteral("\" WHERE \"") + damage.key + QStringLiteral("\"=") +
                        QString::number(key),
                    Statement::Dialect::Native);
    return value.Step() ? value.ColumnText(0) : QStringLiteral("NULL");
  };
  const QString column = u'"' + damage.column + u'"';
  const QString key = u'"' + damage.key + u'"';
  // In the column's collation, so that the entries lie in the order the stored statement reads.
  const QString exchanged = QStringLiteral("((CASE ") + key + QStringLiteral(" WHEN ") +
                            QString::number(first) + QStringLiteral(" THEN ") + literal(second) +
                            QStringLiteral(" WHEN ") + QString::number(second) +
                            QStringLiteral(" THEN ") + literal(first) + QStringLiteral(" ELSE ") +
                            column + QStringLiteral(" END) COLLATE JET)");
  index_damages::RebuildUnderOwnStatement(
      db, damage.index,
      index_damages::StoredSql(db, damage.index).replace(u'(' + column + u')', exchanged));
}

// The result of SQLite's full integrity check: "ok" or its first finding.
inline QString IntegrityOf(Database& db) {
  Statement check(db, QStringLiteral("PRAGMA integrity_check"), Statement::Dialect::Native);
  return check.Step() ? check.ColumnText(0) : QString();
}
