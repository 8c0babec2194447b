/*
 * Tests for SourceDatabase: opening another library's file read-only, checking a password given in
 * a connect string, failing with the engine's own text on files it cannot use, and reading a Jet
 * file through a converted copy. Each test builds its file in a temporary folder with MakeSource
 * or a Jet fixture, opens it through SourceDatabase and reads it back with FirstText, while Thrown
 * catches the DbException so its code or text can be checked.
 */
#include "data/connection/SourceDatabase.h"

#include "data/connection/DatabasePassword.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Columns handed to Require; the insert in FillSourceLibrary names all four, so a sound source
// passes the check.
const QStringList kLayoutColumns = {u"LayoutID"_s, u"FormID"_s, u"Name"_s, u"SubtypeID"_s};

// Another library's database: the program's structure with one layout, and a password when given.
void FillSourceLibrary(Database& db, const QString& password = {}) {
  CreateSchema(db);
  db.ExecuteNative(u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) "
                   u"VALUES (7, 2, 'Ausweis', 0)"_s);
  // With the default empty password the file stays unlocked.
  if (!password.isEmpty()) DatabasePassword::Set(db, password);
}

QString FirstText(Database& db, const QString& sql) {
  Statement statement(db, sql, Statement::Dialect::Native);
  // An empty QString when the query yields no row.
  return statement.Step() ? statement.ColumnText(0) : QString();
}

// The engine's code and text of what Open or Require threw; none when nothing was thrown.
template <class Body> std::optional<DbException> Thrown(Body&& body) {
  try {
    body();
  } catch (const DbException& error) {
    // The exception is returned by value so the caller can read it after the try has ended.
    return error;
  }
  return std::nullopt;
}

class SourceDatabaseTest : public ::testing::Test {
protected:
  QString MakeSource(const QString& name, const QString& password = {}) {
    const QString path = m_dir.filePath(name);
    Database db;
    db.Open(path);
    FillSourceLibrary(db, password);
    return path;
  }

  FakePlatform m_platform;
  TempDir m_dir;
};

TEST_F(SourceDatabaseTest, OpensReadOnlyAndLeavesTheFileByteForByte) {
  const QString path = MakeSource(u"other.db"_s);
  // The hash is taken before opening, so any write by Open, Require or Close shows as a changed
  // hash at the end.
  const QByteArray before = FileSha256(path);
  SourceDatabase source;
  source.Open(path, {});
  source.Require(u"LayoutsTab"_s, kLayoutColumns);
  EXPECT_EQ(FirstText(source.Db(), u"SELECT Name FROM LayoutsTab"_s), u"Ausweis"_s);
  // Nothing in the file's schema is trusted, and the engine runs defensively.
  EXPECT_EQ(FirstText(source.Db(), u"PRAGMA trusted_schema"_s), u"0"_s);
  int defensive = 0;
  sqlite3_db_config(source.Db().Handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
  EXPECT_EQ(defensive, 1);
  const std::optional<DbException> write =
      Thrown([&] { source.Db().ExecuteNative(u"UPDATE LayoutsTab SET Name = 'anders'"_s); });
  ASSERT_TRUE(write);
  // Masking with 0xFF keeps the primary result code, so an extended read-only code still compares
  // equal to SQLITE_READONLY.
  EXPECT_EQ(write->Code() & 0xFF, SQLITE_READONLY);
  source.Close();
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(FileSha256(path), before);
  // A rollback journal beside the file would mean the source had been written.
  EXPECT_FALSE(QFileInfo::exists(path + u"-journal"_s));
}

TEST_F(SourceDatabaseTest, APasswordIsCheckedAgainstTheConnectString) {
  const QString path = MakeSource(u"locked.db"_s, u"geheim"_s);
  SourceDatabase source;
  // An empty connect string on a locked file must fail with the password code and leave the source
  // closed.
  const std::optional<DbException> none = Thrown([&] { source.Open(path, {}); });
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Code(), DatabasePassword::kInvalidPasswordCode);
  EXPECT_FALSE(source.IsOpen());
  source.Open(path, u";PWD=geheim"_s);
  EXPECT_TRUE(source.IsOpen());
}

TEST_F(SourceDatabaseTest, FilesThatAreNoUsableSourceFailWithTheEnginesText) {
  // Both an empty file and a plain text file must fail as "not a database".
  ASSERT_TRUE(m_dir.writeFile(u"empty.db"_s, {}));
  ASSERT_TRUE(m_dir.writeFile(u"text.db"_s, "Dies ist keine Datenbank, nur ein Text."));
  struct Case {
    QString file;
    QString table;
    QStringList columns;
    QString message;
  };
  // A sound source, so its two cases open and then fail only at Require.
  const QString library = MakeSource(u"library.db"_s);
  const Case cases[] = {
      {u"missing.db"_s, {}, {}, u"unable to open database file"_s},
      {u"empty.db"_s, {}, {}, u"file is not a database"_s},
      {u"text.db"_s, {}, {}, u"file is not a database"_s},
      {u"library.db"_s, u"LayoutTab"_s, {u"Name"_s}, u"no such table: LayoutTab"_s},
      {u"library.db"_s, u"LayoutsTab"_s, {u"Name"_s, u"Kind"_s}, u"no such column: Kind"_s},
  };
  for (const Case& c : cases) {
    // Names the failing case, since all of them run in one test.
    SCOPED_TRACE(c.file.toStdString() + " " + c.table.toStdString());
    SourceDatabase source;
    const std::optional<DbException> error = Thrown([&] {
      source.Open(m_dir.filePath(c.file), {});
      source.Require(c.table, c.columns);
    });
    ASSERT_TRUE(error);
    // A prefix match, and on failure the full description is printed.
    EXPECT_TRUE(error->Description().startsWith(c.message)) << error->Description().toStdString();
  }
}

TEST_F(SourceDatabaseTest, AJetFileIsReadFromAConvertedCopyThatGoesWithTheSource) {
  const QString jet = MdbFixture("testV1997.mdb");
  const QByteArray before = FileSha256(jet);
  QString copyPath;
  // The conversion receives the Jet path and the target Database; its path is recorded to check
  // where the copy lies and that it goes away.
  SourceDatabase source(JetDatabaseConversion([&](const QString& jetPath, Database& target) {
    EXPECT_EQ(jetPath, jet);
    copyPath = target.Path();
    FillSourceLibrary(target);
  }));
  source.Open(jet, {});
  EXPECT_EQ(FirstText(source.Db(), u"SELECT Name FROM LayoutsTab"_s), u"Ausweis"_s);
  // The copy lies in a folder of its own, not beside the Jet file.
  EXPECT_NE(QFileInfo(copyPath).absolutePath(), QFileInfo(jet).absolutePath());
  EXPECT_TRUE(QFileInfo::exists(copyPath));
  source.Close();
  // Close removes the copy's folder, not only the copy.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(copyPath).absolutePath()));
  // The Jet file itself is never written.
  EXPECT_EQ(FileSha256(jet), before);
}

} // namespace
