#include "data/engine/Database.h"

#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "support/TempDir.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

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

// Writes stopped while the connection stays open (from any thread, as a check beside the work
// may stop them) fail with the stop's German sentence, as it stands: a transaction under way at
// its commit, rolled back whole; every later one at its begin; a write of its own at its end.
// Reads go on, and the first reason stays.
TEST(DatabaseTest, StoppedWritesFailWithTheStopsSentenceWhileReadsGoOn) {
  Database db;
  db.Open(u":memory:"_s);
  db.ExecuteNative(u"CREATE TABLE Titel (Name TEXT)"_s);
  db.ExecuteNative(u"INSERT INTO Titel VALUES ('Momo')"_s);
  const QString reason = u"Die Datenbank ist beschädigt. Bitte beenden Sie TAVIK."_s;
  const auto titles = [&db] {
    Statement count(db, u"SELECT count(*) FROM Titel"_s, Statement::Dialect::Native);
    return count.Step() ? count.ColumnInt64(0) : -1;
  };
  const auto expectStopped = [&reason](const std::function<void()>& write) {
    try {
      write();
      ADD_FAILURE() << "the write was not refused";
    } catch (const DbException& error) {
      EXPECT_EQ(error.Code(), DbException::kWritesStopped);
      EXPECT_EQ(ErrorGuard::OperatorMessage(error), reason);
    }
  };
  {
    Transaction underWay(db);
    db.ExecuteNative(u"INSERT INTO Titel VALUES ('Krabat')"_s);
    std::thread([&db, &reason] { db.StopWrites(reason); }).join();
    expectStopped([&underWay] { underWay.Commit(); });
  }
  db.StopWrites(u"Ein anderer Grund."_s);
  expectStopped([&db] { Transaction later(db); });
  expectStopped([&db] { db.ExecuteNative(u"INSERT INTO Titel VALUES ('Emil')"_s); });
  EXPECT_EQ(titles(), 1);
  EXPECT_EQ(db.WritesStopped(), reason);
}

// The first write after a large library's open waits for the check beside the work: the wait runs
// once, before the first statement that writes takes a lock (a write transaction's begin, or a
// write of its own), never before a read; writes the check stopped meanwhile fail at once with the
// stop's sentence, and nothing of them is written.
TEST(DatabaseTest, TheFirstWriteWaitsOnceBeforeItTakesALock) {
  const QString reason = u"Die Datenbank ist beschädigt. Bitte beenden Sie TAVIK."_s;
  const std::function<void(Database&)> inATransaction = [](Database& db) {
    Transaction write(db);
    db.ExecuteNative(u"INSERT INTO Titel VALUES ('Krabat')"_s);
    write.Commit();
  };
  const std::function<void(Database&)> ofItsOwn = [](Database& db) {
    db.ExecuteNative(u"INSERT INTO Titel VALUES ('Krabat')"_s);
  };
  const struct {
    const char* name;
    const std::function<void(Database&)>& write;
    bool stopped;
  } cases[] = {
      {"a write transaction", inATransaction, false},
      {"a write of its own", ofItsOwn, false},
      {"a write transaction the check stopped", inATransaction, true},
      {"a write of its own the check stopped", ofItsOwn, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Database db;
    db.Open(dir.filePath(u"bibliothek.db"_s));
    db.ExecuteNative(u"CREATE TABLE Titel (Name TEXT)"_s);
    int waits = 0;
    bool locked = true;
    db.WaitBeforeFirstWrite([&] {
      ++waits;
      // No lock of the connection stands in the way of another one's write.
      Database other;
      other.Open(dir.filePath(u"bibliothek.db"_s), false);
      other.ExecuteNative(u"INSERT INTO Titel VALUES ('Momo')"_s);
      locked = false;
      if (c.stopped) db.StopWrites(reason);
    });
    Statement(db, u"SELECT count(*) FROM Titel"_s, Statement::Dialect::Native).Step();
    EXPECT_EQ(waits, 0);
    try {
      c.write(db);
      EXPECT_FALSE(c.stopped) << "the write was not refused";
    } catch (const DbException& error) {
      EXPECT_TRUE(c.stopped) << error.what();
      EXPECT_EQ(error.Code(), DbException::kWritesStopped);
      EXPECT_EQ(ErrorGuard::OperatorMessage(error), reason);
    }
    EXPECT_FALSE(locked);
    if (!c.stopped) c.write(db);
    EXPECT_EQ(waits, 1);
    Statement titles(db, u"SELECT count(*) FROM Titel WHERE Name='Krabat'"_s,
                     Statement::Dialect::Native);
    ASSERT_TRUE(titles.Step());
    EXPECT_EQ(titles.ColumnInt64(0), c.stopped ? 0 : 2);
  }
}

} // namespace
