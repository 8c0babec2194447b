#include "data/engine/Database.h"

#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/engine/WriteStop.h"
#include "support/TempDir.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A double-quoted word is a name to the program's connections: one that names no column is an
// error, never a text that an index would index or a comparison would compare with. A schema a
// file already stores that way still loads.
TEST(DatabaseTest, ADoubleQuotedWordIsANameNeverAText) {
  TempDir dir;
  const QString path = dir.filePath(u"bibliothek.db"_s);
  {
    Database db;
    db.Open(path);
    db.ExecuteNative(u"CREATE TABLE Standorte (LocationID INTEGER)"_s);
    EXPECT_THROW(db.ExecuteNative(u"CREATE INDEX Standorte_Ort ON Standorte(\"Locati?nID\")"_s),
                 DbException);
    EXPECT_THROW(db.ExecuteNative(u"SELECT Count(*) FROM Standorte WHERE \"Locati?nID\" = 1"_s),
                 DbException);
    // The Jet dialect's double-quoted names as well.
    EXPECT_THROW(db.Execute(u"SELECT Count(*) FROM Standorte WHERE LocationID = \"1\""_s),
                 DbException);
  }
  {
    // Made by another program, which takes the word for a text.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    sqlite3_db_config(other, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(other, "CREATE INDEX Standorte_Ort ON Standorte(\"Locati?nID\")",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
  }
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "read and write");
    Database db;
    if (readOnly)
      db.OpenReadOnly(path);
    else
      db.Open(path, false);
    Statement count(db, u"SELECT Count(*) FROM Standorte"_s, Statement::Dialect::Native);
    EXPECT_TRUE(count.Step());
    EXPECT_THROW(
        Statement(db, u"SELECT \"Locati?nID\" FROM Standorte"_s, Statement::Dialect::Native),
        DbException);
  }
}

// Once a connection's writes are stopped (from any thread), every statement that would write is
// refused with the reason staff read, a transaction's begin among them, while reads go on; what a
// transaction wrote before the stop commits whole, never half of it.
TEST(DatabaseTest, AConnectionWhoseWritesAreStoppedRefusesThemWithTheReasonAndStillReads) {
  TempDir dir;
  Database db;
  db.Open(dir.filePath(u"bibliothek.db"_s));
  db.ExecuteNative(u"CREATE TABLE Titel (Name TEXT)"_s);
  const auto rows = [&db] {
    Statement count(db, u"SELECT count(*) FROM Titel"_s, Statement::Dialect::Native);
    return count.Step() ? count.ColumnInt64(0) : -1;
  };
  {
    Transaction begun(db);
    db.ExecuteNative(u"INSERT INTO Titel VALUES ('Momo')"_s);
    db.Writes()->Stop(u"Die Datenbank ist beschädigt."_s);
    begun.Commit();
  }
  EXPECT_EQ(rows(), 1);
  const QString refused = u"Die Änderung wurde nicht gespeichert. Die Datenbank ist beschädigt."_s;
  for (const QString& sql :
       {u"INSERT INTO Titel VALUES ('Krabat')"_s, u"UPDATE Titel SET Name='Krabat'"_s,
        u"DELETE FROM Titel"_s, u"CREATE TABLE Leser (Name TEXT)"_s, u"BEGIN IMMEDIATE"_s}) {
    SCOPED_TRACE(sql.toStdString());
    try {
      db.ExecuteNative(sql);
      ADD_FAILURE() << "not refused";
    } catch (const DbException& error) {
      EXPECT_EQ(error.Code(), DbException::kWritesStopped);
      EXPECT_EQ(ErrorGuard::OperatorMessage(error), refused);
    }
  }
  EXPECT_THROW(Transaction{db}, DbException);
  EXPECT_EQ(rows(), 1);
  // A later stop keeps the first reason; a new open writes again.
  db.Writes()->Stop(u"Anderer Grund."_s);
  EXPECT_EQ(db.Writes()->Reason(), u"Die Datenbank ist beschädigt."_s);
  db.Open(dir.filePath(u"bibliothek.db"_s));
  db.ExecuteNative(u"INSERT INTO Titel VALUES ('Krabat')"_s);
  EXPECT_EQ(rows(), 2);
}

} // namespace
