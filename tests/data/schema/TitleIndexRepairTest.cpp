#include "data/schema/TitleIndexRepair.h"

#include "support/IndexDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/connection/DatabaseConnection.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/TitleIndex.h"
#include "data/tables/Books.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The library of 20 titles opened as the program opens it; then its title index is damaged
// while it is open (by another program on the library, or the disk), after the open's look.
class TitleIndexRepairTest : public StartedLibraryTest {
protected:
  void OpenLibrary() {
    DeleteTableObjects();
    const QString library = StartDatabaseWith([](Database& db) { AddIndexedTitles(db); });
    ASSERT_TRUE(QFile::remove(DatabasePath()) || !QFile::exists(DatabasePath()));
    ASSERT_TRUE(QFile::copy(library, DatabasePath()));
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  }

  // The public search for a title alone: the titles the index finds, -1 after an error (shown).
  static int32_t SearchTitles() {
    Books books(g_pDatabase);
    const QString keys = TitleIndex::KeysSql(
        {u"SearchTitle"_s, u"SearchSubtitle"_s, u"SearchSeries"_s}, {kTitleText});
    return books.Find(u" AND (BooksTab.BookID IN ("_s + keys + u"))"_s, 2, {}, false, keys);
  }
  // A new title stored as the title dialog stores it, in one transaction with its other rows.
  static bool StoreTitle() {
    Books books(g_pDatabase);
    return AtomicWrite::Run(*g_pDatabase, [&books] {
      if (!books.AddNew()) return false;
      books.SetTitle(u"Zauberberg neu"_s);
      books.SetSearchTitle(u"zauberberg neu"_s);
      return books.Update();
    });
  }
};

} // namespace

// The search or the write that meets the damage says in German that the index is rebuilt (never
// the engine's English), the index is rebuilt after the write's rollback, and the next search
// and write succeed.
TEST_F(TitleIndexRepairTest, ASearchOrTitleWriteThatMeetsADamagedIndexRebuildsIt) {
  enum class Meets { Search, Write };
  struct Case {
    const char* damage;
    Meets meets;
  };
  const Case cases[] = {
      {"settings dropped", Meets::Search}, {"pages dropped", Meets::Search},
      {"pages emptied", Meets::Search},    {"term index dropped", Meets::Search},
      {"sizes dropped", Meets::Write},     {"structure record zeroed", Meets::Write},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    OpenLibrary();
    const QStringList statements = TitleIndexDamageNamed(c.damage);
    ASSERT_FALSE(statements.isEmpty());
    {
      Database other;
      other.Open(DatabasePath(), false);
      for (const QString& sql : statements)
        other.ExecuteNative(sql);
    }
    platform.clearRecords();
    platform.queueMessageAnswer(IDOK);
    if (c.meets == Meets::Search)
      EXPECT_EQ(SearchTitles(), -1);
    else
      EXPECT_FALSE(StoreTitle());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, TitleIndexRepair::DamagedText());
    EXPECT_TRUE(TitleIndex::IsSound(*g_pDatabase));
    EXPECT_EQ(SearchTitles(), kIndexedTitles);
    EXPECT_TRUE(StoreTitle());
    EXPECT_EQ(SearchTitles(), kIndexedTitles + 1);
    EXPECT_EQ(platform.messages().size(), 1u);
  }
}

// Other errors of a title write are told as before, and the index is left as it is.
TEST_F(TitleIndexRepairTest, OtherErrorsAreToldAsBefore) {
  OpenLibrary();
  g_pDatabase->ExecuteNative(u"CREATE TEMP TRIGGER Refuse BEFORE INSERT ON BooksTab BEGIN "
                             u"SELECT RAISE(ABORT, 'no such thing'); END"_s);
  platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(StoreTitle());
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, ErrorGuard::OperatorMessage(DbException(
                                             u"no such thing"_s, SQLITE_CONSTRAINT_TRIGGER)));
  // The installed question goes with the database.
  DeleteTableObjects();
  const DbException indexError(u"vtable constructor failed"_s, SQLITE_ERROR);
  EXPECT_EQ(ErrorGuard::GuardedMessage(indexError), ErrorGuard::OperatorMessage(indexError));
}

// Damage that a read through the newest title does not meet (a page of terms of the older titles
// scrambled, or unlisted in the term table, which every search then skips without a word) is
// found by the open's checks and mended before staff search: no search misses a title, no write
// meets the repair.
TEST_F(TitleIndexRepairTest, DamageTheReadThroughTheNewestTitleDoesNotMeetIsMendedAtTheOpen) {
  for (const TitleIndexDamage& damage : TermPageDamages()) {
    SCOPED_TRACE(damage.name);
    DeleteTableObjects();
    const QString library = StartDatabaseWith([&damage](Database& db) {
      {
        Transaction transaction(db);
        db.ExecuteNative(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                         u"i<500) INSERT INTO BooksTab (SearchTitle) SELECT printf('titel "
                         u"nummer %d', i) FROM n"_s);
        AddIndexedTitles(db);
        transaction.Commit();
      }
      db.ExecuteNative(u"INSERT INTO BooksTab (SearchTitle) VALUES ('aaa neuestes buch')"_s);
      for (const QString& sql : damage.statements)
        db.ExecuteNative(sql);
    });
    ASSERT_TRUE(QFile::remove(DatabasePath()) || !QFile::exists(DatabasePath()));
    ASSERT_TRUE(QFile::copy(library, DatabasePath()));
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(SearchTitles(), kIndexedTitles);
    EXPECT_TRUE(StoreTitle());
    EXPECT_TRUE(platform.messages().empty());
  }
}

namespace {

// Spoils a leaf page in the middle of the titles' table in the file at path (neither its first
// nor its last, which every open of the table reads), and moves the file's change counter on, so
// that the program's connection reads the pages again.
void DamageAMiddlePageOfTheTitles(const QString& path) {
  int64_t pageSize = 0;
  int64_t root = 0;
  {
    Database other;
    other.Open(path, false);
    Statement size(other, u"PRAGMA page_size"_s, Statement::Dialect::Native);
    ASSERT_TRUE(size.Step());
    pageSize = size.ColumnInt64(0);
    Statement page(other, u"SELECT rootpage FROM sqlite_master WHERE name='BooksTab'"_s,
                   Statement::Dialect::Native);
    ASSERT_TRUE(page.Step());
    root = page.ColumnInt64(0);
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const auto bigEndian = [](const QByteArray& bytes) {
    uint32_t value = 0;
    for (const char byte : bytes)
      value = (value << 8) | static_cast<uint8_t>(byte);
    return value;
  };
  // An interior page of a table: type 5, its cell count at offset 3, the cells' offsets from 12
  // on, each cell its left child's page number first.
  const QByteArray interior = [&] {
    file.seek((root - 1) * pageSize);
    return file.read(pageSize);
  }();
  ASSERT_EQ(interior[0], 5);
  ASSERT_GE(bigEndian(interior.mid(3, 2)), 2u);
  const uint32_t cell = bigEndian(interior.mid(14, 2));
  const uint32_t leaf = bigEndian(interior.mid(cell, 4));
  file.seek((leaf - 1) * pageSize);
  file.write(QByteArray(1, '\0'));
  file.seek(24);
  const uint32_t counter = bigEndian(file.read(4)) + 1;
  file.seek(24);
  const char bytes[] = {char(counter >> 24), char(counter >> 16), char(counter >> 8),
                        char(counter)};
  file.write(bytes, sizeof bytes);
}

} // namespace

// Damage of the titles' own table fails the index's checks too, which read the titles: a search
// that meets it once blamed the index, promised its rebuild and failed at it. It is told as
// damage of the library, in German, saying what the close does about it.
TEST_F(TitleIndexRepairTest, DamageOfTheTitlesIsToldAsDamageOfTheLibrary) {
  DeleteTableObjects();
  const QString library = StartDatabaseWith([](Database& db) {
    Transaction transaction(db);
    db.ExecuteNative(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                     u"i<1000) INSERT INTO BooksTab (Title, SearchTitle) SELECT printf('Titel "
                     u"Nummer %d', i), printf('titel nummer %d', i) FROM n"_s);
    AddIndexedTitles(db);
    transaction.Commit();
  });
  ASSERT_TRUE(QFile::copy(library, DatabasePath()));
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  DamageAMiddlePageOfTheTitles(DatabasePath());
  for (const char* attempt : {"first search", "second search"}) {
    SCOPED_TRACE(attempt);
    platform.clearRecords();
    platform.queueMessageAnswer(IDOK);
    Books books(g_pDatabase);
    EXPECT_EQ(books.Find(u" AND BooksTab.Title LIKE '*Nummer 5*'"_s, 2), -1);
    ASSERT_EQ(platform.messages().size(), 1u);
    const QString& text = platform.messages()[0].text;
    EXPECT_TRUE(text.startsWith(u"Die Aktion wurde nicht ausgeführt, weil die Datenbank "
                                u"beschädigt ist. Bitte beenden Sie TAVIK: Beim Beenden wird die "
                                u"Festplattensicherung nicht mit der beschädigten Datenbank "
                                u"überschrieben"_s))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"(Meldung der Datenbank: database disk image is malformed)"_s))
        << text.toStdString();
  }
}
