#pragma once

#include <QString>
#include <QStringList>

class Database;

// The full-text index of the texts the searches look for extracts in: BooksTab's search title,
// subtitle and series, search author and editor, and publisher name. An FTS5 table of
// trigrams whose content is BooksTab itself, keyed by BookID, kept current by triggers in the
// transaction of every insert, update and delete of a title. It is not one of the 27 tables:
// the schema's listing and comparison leave it alone, and the open rebuilds it whenever its
// definition, its triggers or its row count do not match.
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
  // Recreates and refills the index when it is missing, differs from CreateSql or its merge
  // setting, or holds another number of titles than BooksTab (written by a program without the
  // triggers). Runs in a transaction of its own that commits only a schema that reads again
  // (SchemaTransaction); true when it rebuilt.
  static bool Ensure(Database& db);
  // Drops the index and its triggers (nothing when they are missing).
  static void Drop(Database& db);

private:
  static bool IsCurrent(Database& db);
};
