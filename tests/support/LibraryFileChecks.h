#pragma once

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/DamagedSchemas.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

// The tests' own judgement of a library file, read from the disk through a connection of its
// own, independent of the program's checks: every finding of SQLite's full integrity check and
// of its quick check (which alone sees a page listed twice), the pages of tables and indexes plus
// the free pages (and the maps of pages of a file that vacuums itself) against the page count, one
// settings and one information row, the schema's relations, the title index's own check, the
// stored statements of the schema's tables against those of a new library, and the structure
// version of this program.
namespace library_verdict {

using namespace Qt::StringLiterals;

inline QString FirstRow(Database& db, const QString& sql) {
  Statement read(db, sql, Statement::Dialect::Native);
  return read.Step() ? read.ColumnText(0) : u"(keine Zeile)"_s;
}

// The schema rows as StoredSchema lists them (kind, name, table, statement), their statements read
// as the engine reads them: words outside quotes (keywords, types) in any letter case, quoted
// names as they stand.
inline QStringList ReadAsTheEngine(const QStringList& rows) {
  QStringList read;
  for (const QString& row : rows) {
    QString text = row.section(u' ', 0, 2) + u' ';
    QChar quote;
    for (const QChar c : row.section(u' ', 3)) {
      if (quote.isNull() && (c == u'"' || c == u'\'')) {
        quote = c;
      } else if (c == quote) {
        quote = QChar();
      }
      text += quote.isNull() ? c.toLower() : c;
    }
    read << text;
  }
  return read;
}

// The pages that hold the maps of the pages of a file that vacuums itself (none in one that does
// not): page 2 and each page after as many pages as one map lists, the engine's lock page skipped.
inline int64_t PageMaps(Database& db, const QString& path) {
  if (FirstRow(db, u"PRAGMA auto_vacuum"_s) == u"0"_s) return 0;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray header = file.read(100);
  const int64_t reserved = header.size() > 20 ? uint8_t(header[20]) : 0;
  const int64_t pageSize = FirstRow(db, u"PRAGMA page_size"_s).toLongLong();
  const int64_t pages = FirstRow(db, u"PRAGMA page_count"_s).toLongLong();
  const int64_t lockPage = (int64_t(1) << 30) / pageSize + 1;
  int64_t maps = 0;
  for (int64_t map = 2; map <= pages; map += (pageSize - reserved) / 5 + 1)
    maps += (map == lockPage ? map + 1 : map) <= pages ? 1 : 0;
  return maps;
}

// The stored statements of a library the program makes new.
inline const QStringList& NewLibrarySchema() {
  static const QStringList schema = [] {
    TempDir scratch;
    Database db;
    db.Open(scratch.filePath(u"neu.db"_s));
    CreateSchema(db);
    return ReadAsTheEngine(StoredSchema(db));
  }();
  return schema;
}

// The tables of a library the program makes new.
inline const QStringList& SchemaTables() {
  static const QStringList tables = [] {
    QStringList names;
    for (const QString& row : NewLibrarySchema())
      if (row.startsWith(u"table "_s)) names << row.section(u' ', 1, 1);
    return names;
  }();
  return tables;
}

} // namespace library_verdict

// "ok" or the first finding of SQLite's full integrity check of the file.
inline QString FullCheckOf(const QString& path) {
  using namespace Qt::StringLiterals;
  if (!QFileInfo(path).isFile()) return u"no file"_s;
  try {
    Database db;
    db.Open(path, false);
    return library_verdict::FirstRow(db, u"PRAGMA integrity_check"_s);
  } catch (const DbException& error) {
    return QString::fromUtf8(error.what());
  }
}

// Empty when the file is a sound library of this program, else what is wrong with it.
inline QString UnsoundReason(const QString& path) {
  using namespace Qt::StringLiterals;
  using library_verdict::FirstRow;
  if (!QFileInfo(path).isFile()) return u"no file"_s;
  try {
    Database db;
    db.Open(path, false);
    for (const QString& check : {u"integrity_check"_s, u"quick_check"_s}) {
      const QString result = FirstRow(db, u"PRAGMA "_s + check);
      if (result != u"ok"_s) return check + u": "_s + result;
    }
    const QString pages = FirstRow(db, u"PRAGMA page_count"_s);
    const int64_t used = FirstRow(db, u"SELECT (SELECT count(DISTINCT pageno) FROM dbstat) + "
                                      u"(SELECT freelist_count FROM pragma_freelist_count)"_s)
                             .toLongLong() +
                         library_verdict::PageMaps(db, path);
    if (pages.toLongLong() != used) return u"%1 pages, but %2 used or free"_s.arg(pages).arg(used);
    // The settings and the information row, one each; every relation of the schema leads to a
    // row.
    for (const QString& table : {u"ConfigTab"_s, u"InfoTab"_s})
      if (const QString rows = FirstRow(db, u"SELECT count(*) FROM "_s + table); rows != u"1"_s)
        return u"%1 rows in %2"_s.arg(rows, table);
    if (const QString broken = FirstRow(db, u"SELECT \"table\" || ' ' || rowid || ' -> ' || "
                                            u"parent FROM pragma_foreign_key_check"_s);
        broken != u"(keine Zeile)"_s)
      return u"relation broken: "_s + broken;
    // Tables and views of their own that staff or other programs added, and what belongs to
    // them, are theirs: the schema's tables keep only the schema's indexes and triggers.
    QStringList stored;
    for (const QString& row : library_verdict::ReadAsTheEngine(StoredSchema(db)))
      if (library_verdict::SchemaTables().contains(row.section(u' ', 2, 2))) stored << row;
    if (stored != library_verdict::NewLibrarySchema()) {
      QStringList differing;
      for (const QString& row : stored)
        if (!library_verdict::NewLibrarySchema().contains(row)) differing << u"stored: "_s + row;
      for (const QString& row : library_verdict::NewLibrarySchema())
        if (!stored.contains(row)) differing << u"missing: "_s + row;
      return u"schema differs: "_s + differing.join(u"; "_s).left(600);
    }
    const QString version =
        FirstRow(db, u"SELECT typeof(Version) || ' ' || Version FROM InfoTab"_s);
    if (version != u"integer "_s + QString::number(kStructureVersion))
      return u"structure version "_s + version;
    // The user-code counter lies above every user code, and beyond the five-digit codes (where
    // the start lowers every code) only while a code it handed out lies there.
    if (FirstRow(db, u"SELECT count(*) FROM ConfigTab AS c WHERE typeof(c.Misc_NextUserCode) = "
                     u"'integer' AND c.Misc_NextUserCode > (SELECT coalesce(max(UserCode), 0) "
                     u"FROM UsersTab) AND (c.Misc_NextUserCode <= 100000 OR EXISTS (SELECT 1 "
                     u"FROM UsersTab WHERE UserCode >= 100000 AND UserCode < "
                     u"c.Misc_NextUserCode))"_s) != u"1"_s)
      return u"user-code counter "_s +
             FirstRow(db, u"SELECT quote(Misc_NextUserCode) FROM ConfigTab"_s);
    db.ExecuteNative(u"BEGIN"_s);
    try {
      db.ExecuteNative(u"INSERT INTO BooksTitleIndex(BooksTitleIndex, rank) "
                       u"VALUES('integrity-check', 1)"_s);
    } catch (const DbException& error) {
      db.ExecuteNative(u"ROLLBACK"_s);
      return u"title index: "_s + QString::fromUtf8(error.what());
    }
    db.ExecuteNative(u"ROLLBACK"_s);
  } catch (const DbException& error) {
    return QString::fromUtf8(error.what());
  }
  return {};
}

// The rows of every table of the file (the title index's own tables left out, whose rows its
// merges change); a table that cannot be read counts -1.
inline std::map<QString, int64_t> RowCounts(const QString& path) {
  using namespace Qt::StringLiterals;
  std::map<QString, int64_t> counts;
  try {
    Database db;
    db.Open(path, false);
    QStringList tables;
    {
      Statement names(db,
                      u"SELECT name FROM sqlite_master WHERE type='table' AND "
                      u"substr(name, 1, 7) <> 'sqlite_' AND "
                      u"substr(name, 1, 15) <> 'BooksTitleIndex'"_s,
                      Statement::Dialect::Native);
      while (names.Step())
        tables << names.ColumnText(0);
    }
    for (const QString& table : tables) {
      try {
        counts[table] =
            library_verdict::FirstRow(db, u"SELECT count(*) FROM \""_s + table + u'"').toLongLong();
      } catch (const DbException&) {
        counts[table] = -1;
      }
    }
  } catch (const DbException&) {
  }
  return counts;
}

// The rows of the tables of the file at path as texts (each column named, in the order of the
// names), the same row as often as it is stored; the settings and information rows left out,
// which every start writes. Nothing for a file that cannot be read.
inline QStringList RowTexts(const QString& path) {
  using namespace Qt::StringLiterals;
  QStringList rows;
  try {
    Database db;
    db.Open(path, false);
    for (const auto& [table, count] : RowCounts(path)) {
      if (table == u"InfoTab"_s || table == u"ConfigTab"_s || count < 0) continue;
      Statement all(db, u"SELECT * FROM \""_s + table + u'"', Statement::Dialect::Native);
      while (all.Step()) {
        QStringList cells;
        for (int c = 0; c < all.ColumnCount(); ++c)
          cells << all.ColumnName(c) + u'=' + (all.IsNull(c) ? u"NULL"_s : all.ColumnText(c));
        cells.sort();
        rows << table + u": "_s + cells.join(u'|');
      }
    }
  } catch (const DbException&) {
  }
  return rows;
}

// The rows of before that after no longer holds, at most limit of them.
inline QStringList RowsLost(const QString& before, const QString& after, int limit = 3) {
  QHash<QString, int> kept;
  for (const QString& row : RowTexts(after))
    ++kept[row];
  QStringList lost;
  for (const QString& row : RowTexts(before)) {
    if (kept.value(row) > 0) {
      --kept[row];
      continue;
    }
    lost << row.left(200);
    if (lost.size() == limit) break;
  }
  return lost;
}
