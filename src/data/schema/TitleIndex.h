#pragma once

#include <QString>
#include <QStringList>

class Database;

// The full-text index of the texts the searches look for extracts in: BooksTab's search title,
// subtitle and series, search author and editor, and publisher name. An FTS5 table of
// trigrams whose content is BooksTab itself, keyed by BookID, kept current by triggers in the
// transaction of every insert, update and delete of a title. It is not one of the 27 tables:
// the schema's listing and comparison leave it alone. It holds nothing the titles do not, so
// whatever is wrong with it (its definition, its triggers, its settings, its tables, its pages)
// is mended by building it anew: when the library's verdict finds it damaged (at every open and
// restore), after the open's work when its checks find it so, and when a search or a write of a
// title meets it damaged (TitleIndexRepair).
class TitleIndex {
public:
  static constexpr const char16_t* kTable = u"BooksTitleIndex";

  // The indexed columns of BooksTab.
  static const QStringList& Columns();
  // The statement of the ids, in id order, of the titles where each of texts occurs in one of
  // columns (indexed ones), as the index folds their case; texts of three characters or more.
  static QString KeysSql(const QStringList& columns, const QStringList& texts);
  // The index table and its triggers.
  static QStringList CreateSql();
  // Creates the index and fills it from BooksTab.
  static void Create(Database& db);
  // Whether the index serves every search and write of titles: its statements, its tables, its
  // merge setting and its number of titles as stored; one read through it (the newest title
  // found by its first three characters, which runs the index's constructor: it refuses settings
  // of another version and lost tables); the index's own integrity check over every page (which
  // does not notice lost page references, which the read does); and every page of terms listed
  // in its term table (a page missing there is skipped by every search without an error, and by
  // the integrity check). The errors the index's damage raises are the answer; others (a lock
  // held too long, a full disk, an unreadable file) pass to the caller.
  static bool IsSound(Database& db);
  // Recreates and refills the index unless it is sound. Runs in a transaction of its own that
  // commits only a schema that reads again (SchemaTransaction); true when it rebuilt.
  static bool Ensure(Database& db);
  // Drops the index and its triggers (nothing when they are missing). An index the engine cannot
  // even open to drop it (settings of another version, a lost table) is taken out through its own
  // schema row, which holds no pages, and then its tables are dropped as plain tables. Views and
  // indexes the file stores under the index's names go too: the index needs the names.
  static void Drop(Database& db);

private:
  static bool IsCurrent(Database& db);
  static bool ReadsThrough(Database& db);
};
