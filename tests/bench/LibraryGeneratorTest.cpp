// The benchmarks' kept libraries are named after the schema they hold and the generator that filled
// them, so that a changed table, index, trigger or setting, or newly generated data, is measured at
// the next run instead of an old library kept from an earlier one.

#include "LibraryGenerator.h"
#include "support/TempDir.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The mark of a new library's schema after change.
QString MarkAfter(const std::function<void(Database&)>& change,
                  int generatorVersion = LibraryGenerator::kVersion) {
  // Each call starts from a new in-memory database, so the only difference from the program's
  // schema is what change does to it.
  Database db;
  db.Open(u":memory:"_s);
  CreateSchema(db);
  // The change runs after the schema is built, so it can alter or drop what CreateSchema made.
  change(db);
  return LibraryGenerator::SchemaMark(db, generatorVersion);
}

TEST(LibraryGeneratorTest, EveryChangedStatementOrSettingOfTheSchemaOrTheGeneratorChangesTheMark) {
  // An unchanged schema at the current generator version must give the same mark, so
  // CurrentSchemaMark and SchemaMark compute it the same way.
  const QString today = LibraryGenerator::CurrentSchemaMark();
  EXPECT_EQ(MarkAfter([](Database&) {}), today);
  const struct {
    const char* change;
    QStringList statements;
  } cases[] = {
      {"a title index trigger writing twice",
       {u"DROP TRIGGER BooksTab_TitleIndexInsert"_s,
        u"CREATE TRIGGER BooksTab_TitleIndexInsert AFTER INSERT ON BooksTab BEGIN INSERT INTO "
        u"BooksTitleIndex(rowid, SearchTitle) VALUES (new.BookID, new.SearchTitle); INSERT INTO "
        u"BooksTitleIndex(rowid, SearchTitle) VALUES (new.BookID, new.SearchTitle); END"_s}},
      {"an index more", {u"CREATE INDEX ReturnsTab_Lent ON ReturnsTab (Lent)"_s}},
      {"an index less", {u"DROP INDEX ReturnsTab_UserID"_s}},
      {"a column more", {u"ALTER TABLE BooksTab ADD COLUMN Shelf TEXT"_s}},
      {"the title index merging at another level",
       {u"INSERT INTO BooksTitleIndex(BooksTitleIndex, rank) VALUES('automerge', 8)"_s}},
      {"another default of a setting", {u"UPDATE ConfigTab SET Lend_StdDays=Lend_StdDays+1"_s}},
      {"another structure version", {u"UPDATE InfoTab SET Version=Version+1"_s}},
      {"another root of the keywords", {u"UPDATE KeywordsTab SET Name='Themen'"_s}},
  };
  // The cases cover more than table definitions: triggers, indexes, columns, the title index's own
  // setting and rows of ConfigTab, InfoTab and KeywordsTab. Each one must change the mark.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    EXPECT_NE(MarkAfter([&](Database& db) {
                for (const QString& sql : c.statements)
                  db.ExecuteNative(sql);
              }),
              today);
  }
  // A higher generator version alone, on an unchanged schema, gives another mark.
  EXPECT_NE(MarkAfter([](Database&) {}, LibraryGenerator::kVersion + 1), today)
      << "the generator's next version";
}

TEST(LibraryGeneratorTest, TheFilesOfOtherSchemasAreRemovedAndTodaysKept) {
  TempDir dir;
  const QString mark = LibraryGenerator::CurrentSchemaMark();
  const QString library = LibraryGenerator::LibraryPath(dir.path(), mark);
  const QString desk = LibraryGenerator::LibraryPath(dir.path(), mark, u"desk"_s);
  // A plain library is named library-<mark>.db, and a named one adds -<name> before the extension.
  EXPECT_EQ(QDir(dir.path()).relativeFilePath(library), u"library-"_s + mark + u".db"_s);
  EXPECT_EQ(QDir(dir.path()).relativeFilePath(desk), u"library-"_s + mark + u"-desk.db"_s);
  const QString older = LibraryGenerator::LibraryPath(dir.path(), u"0123456789ab"_s);
  const QString olderDesk = LibraryGenerator::LibraryPath(dir.path(), u"0123456789ab"_s, u"desk"_s);
  // Kept before the libraries carried their schema's mark.
  const QString unmarked = dir.filePath(u"library-v15-a.db"_s);
  const QString other = dir.filePath(u"merge-work.db"_s);
  // Each file gets the content "x", written by its path relative to the directory.
  for (const QString& path : {library, desk, older, olderDesk, unmarked, other})
    ASSERT_TRUE(dir.writeFile(QDir(dir.path()).relativeFilePath(path), "x"));

  LibraryGenerator::RemoveOtherSchemas(dir.path(), mark);

  // The list comes back sorted by name. The -desk file sorts before the plain one because '-'
  // comes before '.'. Files under another mark and the unmarked library are gone, while
  // merge-work.db, which does not follow the library naming, stays.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({u"library-"_s + mark + u"-desk.db"_s, u"library-"_s + mark + u".db"_s,
                         u"merge-work.db"_s}));
}

} // namespace
