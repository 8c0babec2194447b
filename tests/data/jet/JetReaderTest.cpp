/*
 * Checks that JetReader tells Jet files from other files by their first bytes, and that it copies
 * a file's tables, column types and values into an empty SQLite database while leaving the source
 * file unchanged. The Copied helper owns a temporary folder and a database inside it, and fills
 * the database from one fixture when it is built. Its Strings and One methods run native SQL over
 * the copy and return the first column as text. Dates are compared as day numbers counted from
 * 30.12.1899, and one test checks that a failed copy leaves the target as it was.
 */
#include "data/jet/JetReader.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A fresh database with the tables of one fixture copied in.
class Copied {
public:
  // Members are built in the order they are declared, so the folder exists before the body opens
  // the database in it; an exception from CopyInto leaves the constructor and fails the test that
  // built the object.
  explicit Copied(const char* fixture) {
    db.Open(dir.filePath(u"kopie.db"_s));
    JetReader::CopyInto(MdbFixture(fixture), db);
  }
  // Steps through every row and keeps column 0. A null becomes the text "NULL", so in a comparison
  // it can be told apart from an empty string.
  QStringList Strings(const QString& sql) {
    Statement statement(db, sql, Statement::Dialect::Native);
    QStringList values;
    while (statement.Step())
      values << (statement.IsNull(0) ? u"NULL"_s : statement.ColumnText(0));
    return values;
  }
  // Returns a null QString when the query yields no rows.
  QString One(const QString& sql) {
    const QStringList values = Strings(sql);
    return values.isEmpty() ? QString() : values.first();
  }

  // Declared before db, so the folder is destroyed after the database that lives in it.
  TempDir dir;
  Database db;
};

// A date as the days since 30.12.1899 that Jet stores.
double OleDays(int year, int month, int day) {
  // Example: 30.12.1899 to 1.1.1900 is 2 days, so OleDays(1900, 1, 1) gives 2.0.
  return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

} // namespace

TEST(JetReaderTest, RecognisesJetFilesByTheirHeader) {
  TempDir dir;
  EXPECT_TRUE(JetReader::IsJetFile(MdbFixture("testV1997.mdb")));
  EXPECT_TRUE(JetReader::IsJetFile(MdbFixture("fixedTextTestV2000.mdb")));
  // A SQLite header followed by zeros: long enough to be read, but with the wrong signature.
  ASSERT_TRUE(
      dir.writeFile(u"sqlite.db"_s, QByteArray("SQLite format 3\0", 16) + QByteArray(100, 0)));
  EXPECT_FALSE(JetReader::IsJetFile(dir.filePath(u"sqlite.db"_s)));
  // A header that ends early is refused.
  ASSERT_TRUE(dir.writeFile(u"kurz.mdb"_s, "\0\1\0\0Standard Jet"));
  EXPECT_FALSE(JetReader::IsJetFile(dir.filePath(u"kurz.mdb"_s)));
  // A missing file gives false and does not throw.
  EXPECT_FALSE(JetReader::IsJetFile(dir.filePath(u"fehlt.mdb"_s)));
}

TEST(JetReaderTest, CopiesTablesColumnsAndValuesOfAnAccess97File) {
  const QByteArray before = FileSha256(MdbFixture("testV1997.mdb"));
  Copied copy("testV1997.mdb");
  // Compares the file's SHA-256 hash from before the copy with its hash after it.
  EXPECT_EQ(FileSha256(MdbFixture("testV1997.mdb")), before); // the Jet file is never written

  EXPECT_EQ(copy.Strings(u"SELECT name FROM sqlite_master WHERE type = 'table' "
                         u"AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"_s),
            QStringList({u"Table1"_s, u"Table2"_s, u"Table3"_s, u"Table4"_s}));
  EXPECT_EQ(copy.Strings(u"SELECT name || ' ' || type FROM pragma_table_info('Table1')"_s),
            QStringList({u"A TEXT"_s, u"B TEXT"_s, u"C INTEGER"_s, u"D INTEGER"_s, u"E INTEGER"_s,
                         u"F REAL"_s, u"G REAL"_s, u"H INTEGER"_s, u"I INTEGER"_s}));
  EXPECT_EQ(copy.One(u"SELECT count(*) FROM Table1"_s), u"2"_s);
  EXPECT_EQ(copy.One(u"SELECT count(*) FROM Table2"_s), u"0"_s);

  // Row 2 of mdb-export: "abcdefg","hijklmnop",2,222,333333333,444.555,"09/21/74 00:00:00",3.5000,1
  Statement row(copy.db,
                u"SELECT A, B, C, D, E, F, G, H, I, typeof(H) FROM Table1 WHERE A = 'abcdefg'"_s,
                Statement::Dialect::Native);
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.ColumnText(1), u"hijklmnop"_s);
  EXPECT_EQ(row.ColumnInt64(2), 2);
  EXPECT_EQ(row.ColumnInt64(3), 222);
  EXPECT_EQ(row.ColumnInt64(4), 333333333);
  EXPECT_DOUBLE_EQ(row.ColumnDouble(5), 444.555);
  EXPECT_DOUBLE_EQ(row.ColumnDouble(6), OleDays(1974, 9, 21)); // four-digit year, no guessing
  EXPECT_EQ(row.ColumnInt64(7), 35000);                        // 3.5000 in ten-thousandths
  // typeof confirms that H is stored as an integer, not as a real number.
  EXPECT_EQ(row.ColumnText(9), u"integer"_s);
  EXPECT_EQ(row.ColumnInt64(8), 1);

  Statement first(copy.db, u"SELECT G, H, I FROM Table1 WHERE A = 'a'"_s,
                  Statement::Dialect::Native);
  ASSERT_TRUE(first.Step());
  EXPECT_DOUBLE_EQ(first.ColumnDouble(0), OleDays(1981, 12, 12));
  EXPECT_EQ(first.ColumnInt64(1), 0);
  EXPECT_EQ(first.ColumnInt64(2), 0);

  // Text(50) keeps its length check.
  EXPECT_THROW(copy.db.Execute(u"INSERT INTO Table1 (A, I) VALUES (?, 0)"_s, {QString(51, u'x')}),
               DbException);
}

TEST(JetReaderTest, Access97TextIsWindows1252WhateverTheEnvironmentSays) {
  // mdbtools would follow these; the program's files are German Windows files.
  ::setenv("MDB_JET3_CHARSET", "CP437", 1);
  ::setenv("MDB_ICONV", "ISO-8859-1", 1);
  Copied copy("testIndexCodesV1997.mdb");
  ::unsetenv("MDB_JET3_CHARSET");
  ::unsetenv("MDB_ICONV");

  EXPECT_EQ(copy.One(u"SELECT count(*) FROM Table1"_s), u"275"_s);
  // A Replication ID in the usual form of a GUID.
  EXPECT_EQ(copy.One(u"SELECT data FROM Table13 WHERE name = 'row0'"_s),
            u"{8E39276A-BCA8-4AC4-891E-49911D8438DD}"_s);
  const struct {
    const char* name;
    QString data;
  } rows[] = {{"row196", u"AAÄAA"_s}, {"row214", u"AAÖAA"_s}, {"row220", u"AAÜAA"_s},
              {"row223", u"AAßAA"_s}, {"row228", u"AAäAA"_s}, {"row252", u"AAüAA"_s},
              {"row13", u"AA\rAA"_s}};
  for (const auto& r : rows)
    EXPECT_EQ(
        copy.One(u"SELECT data FROM Table1 WHERE name = '"_s + QString::fromUtf8(r.name) + u"'"_s),
        r.data)
        << r.name;
}

TEST(JetReaderTest, Access2000FilesWithCompressedUnicodeAndTimes) {
  Copied unicode("testUnicodeCompV2003.mdb");
  const QStringList texts = unicode.Strings(u"SELECT \"Unicode\" FROM \"Table\" ORDER BY ID"_s);
  ASSERT_EQ(texts.size(), 8);
  EXPECT_EQ(texts[1], u"ääkkösiä"_s);
  EXPECT_EQ(texts[2], u"Мир"_s);
  EXPECT_EQ(texts[6], u"ümlaut"_s);

  Copied users("fixedTextTestV2000.mdb");
  EXPECT_EQ(users.One(u"SELECT c_user_name FROM users WHERE i_user_id = 1"_s), u"Core User"_s);
  // Text(32): Jet 4 gives the size in bytes of UTF-16.
  EXPECT_TRUE(users.One(u"SELECT sql FROM sqlite_master WHERE name = 'users'"_s)
                  .contains(u"length(\"c_user_login\") <= 32"_s));
  Statement stamp(users.db, u"SELECT d_stamp_ FROM users WHERE i_user_id = 1"_s,
                  Statement::Dialect::Native);
  ASSERT_TRUE(stamp.Step());
  // 23:41:28 is 85288 seconds, which is about 0.98713 of a day added to the date's day number; the
  // tolerance of 1e-6 day is about 0.09 seconds.
  EXPECT_NEAR(stamp.ColumnDouble(0), OleDays(2009, 11, 5) + (23 * 3600 + 41 * 60 + 28) / 86400.0,
              1e-6);
}

TEST(JetReaderTest, FileThatIsNoJetFileIsRefusedAndTargetStaysEmpty) {
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"falsch.mdb"_s, QByteArray(4096, 'x')));
  Database db;
  db.Open(dir.filePath(u"ziel.db"_s));
  // A file of 4096 'x' bytes and a file that does not exist are both refused with a DbException.
  EXPECT_THROW(JetReader::CopyInto(dir.filePath(u"falsch.mdb"_s), db), DbException);
  EXPECT_THROW(JetReader::CopyInto(dir.filePath(u"fehlt.mdb"_s), db), DbException);

  // A table that already exists: nothing of the file is kept.
  db.Execute(u"CREATE TABLE Table3 (x INTEGER)"_s);
  // The fixture also holds a Table3, so the copy throws, and none of Table1, Table2 or Table4 may
  // remain.
  EXPECT_THROW(JetReader::CopyInto(MdbFixture("testV1997.mdb"), db), DbException);
  Statement tables(db, u"SELECT count(*) FROM sqlite_master WHERE type = 'table'"_s,
                   Statement::Dialect::Native);
  ASSERT_TRUE(tables.Step());
  // Only the table created by hand is left.
  EXPECT_EQ(tables.ColumnInt64(0), 1);
}
