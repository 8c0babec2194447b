#include "support/FileBytes.h"
#include "support/IndexDamages.h"
#include "support/LibraryNotices.h"
#include "support/LibraryWithCopy.h"
#include "support/PageDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/SqliteFileShim.h"
#include "support/StartedLibrary.h"

#include "data/connection/BundledDatabases.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFileOpener.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/lending/LendingService.h"
#include "data/tables/Books.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"

#include "net/ServerUi.h"

#include <QFile>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using namespace LibraryNotices;

namespace large_library_judgement {

int64_t NumberIn(Database& db, const QString& sql) {
  Statement read(db, sql, Statement::Dialect::Native);
  return read.Step() ? read.ColumnInt64(0) : -1;
}

QString TextIn(Database& db, const QString& sql) {
  Statement read(db, sql, Statement::Dialect::Native);
  return read.Step() ? read.ColumnText(0) : QString();
}

// The demo library as the library in use and as its hard-disk copy, opened as a library above the
// size the open judges whole (the open's split made to hold for a library of any size).
class LargeLibraryJudgementTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    DatabaseFileOpener::SetWholeAtOpenBytes(0);
    InstallLibrary();
  }

  // Each case in a database folder as the first: what a close before left beside the library
  // goes, and the library's file is a new one, as the files of earlier cases are kept aside.
  void InstallLibrary() {
    DeleteTableObjects();
    for (const QString& path : {DatabasePath(), HardDiskCopyPath()})
      QFile::rename(path, sources.filePath(u"frueher"_s + QString::number(++m_earlier)));
    ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Demo)));
    ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
    QFile::remove(WriteBackMark::PathFor(DatabasePath()));
    QFile::remove(CopyRecord::PathFor(HardDiskCopyPath()));
  }

  // Changes the library in use on a connection of its own.
  void Change(const std::function<void(Database&)>& change) {
    Database db;
    db.Open(DatabasePath(), false);
    change(db);
  }

  // The keys of the first two rows of table.
  static std::pair<int64_t, int64_t> FirstTwo(Database& db, const QString& table,
                                              const QString& key) {
    Statement rows(db, u"SELECT \""_s + key + u"\" FROM \""_s + table + u"\" ORDER BY 1 LIMIT 2"_s,
                   Statement::Dialect::Native);
    const int64_t first = rows.Step() ? rows.ColumnInt64(0) : -1;
    return {first, rows.Step() ? rows.ColumnInt64(0) : -1};
  }

private:
  int m_earlier = 0;
};

// A library above 32 MB was opened with the quick check alone: a media-code index without one
// copy's entry let a second copy with that code in, and the close then wrote the hard-disk copy
// back over the day's work; with two copies' entries exchanged, every scan of one copy's code all
// day found the other copy. The indexes the desk looks codes up in are compared with their tables
// at every open, whatever the size, and mended there before staff work.
TEST_F(LargeLibraryJudgementTest, TheDesksCodeIndexesAreComparedWithTheirTablesAtEveryOpen) {
  const UniqueIndexDamage mediaCodes{u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvID"_s};
  const UniqueIndexDamage inventoryNumbers{u"InvsTab_InvNumber"_s, u"InvsTab"_s, u"InvNumber"_s,
                                           u"InvID"_s};
  const UniqueIndexDamage userCodes{u"UsersTab_UserCode"_s, u"UsersTab"_s, u"UserCode"_s,
                                    u"UserID"_s};
  const struct {
    const char* name;
    UniqueIndexDamage index;
    bool exchanged;
  } cases[] = {
      {"media codes, one copy's entry missing", mediaCodes, false},
      {"media codes, two copies' entries exchanged", mediaCodes, true},
      {"inventory numbers, one copy's entry missing", inventoryNumbers, false},
      {"user codes, two users' entries exchanged", userCodes, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallLibrary();
    int64_t first = 0;
    int64_t second = 0;
    Change([&](Database& db) {
      std::tie(first, second) = FirstTwo(db, c.index.table, c.index.key);
      if (c.exchanged)
        ExchangeIndexEntries(db, c.index, first, second);
      else
        LeaveRowOutOfIndex(db, c.index, first);
    });
    {
      // The damage as the desk would meet it, and as only the full check sees it.
      Database db;
      db.Open(DatabasePath(), false);
      ASSERT_EQ(TextIn(db, u"PRAGMA quick_check"_s), u"ok"_s);
      ASSERT_NE(IntegrityOf(db), u"ok"_s);
    }
    {
      ScriptedQuestions asked; // none: derived damage is mended without a word
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(IntegrityOf(*g_pDatabase), u"ok"_s);
      EXPECT_EQ(WaitForLibraryCheck(), WholeCheckBesideWork::Outcome::Sound);
    }
    if (c.index.index == mediaCodes.index) {
      const QString code = TextIn(*g_pDatabase, u"SELECT MCode FROM InvsTab WHERE InvID="_s +
                                                    QString::number(first));
      Invs desk(g_pDatabase, code);
      EXPECT_EQ(desk.FindMCode(code), first);
      EXPECT_THROW(g_pDatabase->ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) "
                                              u"SELECT MCode, BookID, 999999 FROM InvsTab "
                                              u"WHERE InvID="_s +
                                              QString::number(first)),
                   DbException);
    }
    if (c.index.index == userCodes.index) {
      Users desk(g_pDatabase);
      const int64_t card = NumberIn(*g_pDatabase, u"SELECT UserCode * 10 + CardExemplar FROM "
                                                  u"UsersTab WHERE UserID="_s +
                                                      QString::number(first));
      EXPECT_EQ(desk.SelectByCode(int32_t(card)), first);
    }
    CloseDatabase(true);
  }
}

// Damage that only the whole reading of the file sees (an index that does not match its table)
// waited for the close in a library above 32 MB, while the day's work went into the damaged file.
// The rest of the whole judgement runs right after the open, beside the work: it stops every
// further write once it finds damage, and says so; the close then deals with the damage as ever.
TEST_F(LargeLibraryJudgementTest, DamageFoundBesideTheWorkStopsEveryFurtherWriteAndIsSaid) {
  const struct {
    const char* name;
    std::function<void()> damage;
    // What the close says: the write-back promised, or nothing (derived damage mended).
    QStringList atTheClose;
  } cases[] = {
      {"layout elements lost from their table, still in its index",
       [this] { ASSERT_GT(PageDamages::KeepOneRowOfALeaf(DatabasePath(), u"ElementsTab"_s), 0); },
       {kWriteBackPromised}},
      // Pages of two tables exchanged pass every check of the file's structure: the keywords'
      // tree and the titles' keywords lead nowhere.
      {"the keywords' and the locations' pages exchanged",
       [this] {
         ASSERT_TRUE(
             PageDamages::SwapPagesOfTables(DatabasePath(), u"KeywordsTab"_s, u"LocationsTab"_s));
       },
       {kWriteBackPromised}},
      {"the copies' location index built over their owners",
       [this] {
         Change([](Database& db) {
           index_damages::RebuildUnderOwnStatement(
               db, u"InvsTab_LocationID"_s,
               index_damages::StoredSql(db, u"InvsTab_LocationID"_s)
                   .replace(u"LocationID\")"_s, u"OwnerID\")"_s));
         });
       },
       {}},
      {"pages of the title index's terms no longer listed",
       [this] {
         Change([](Database& db) {
           {
             Transaction titles(db);
             AddIndexedTitles(db);
             titles.Commit();
           }
           const std::vector<TitleIndexDamage> damages = TermPageDamages();
           for (const QString& sql : damages.back().statements)
             db.ExecuteNative(sql);
         });
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallLibrary();
    c.damage();
    const int64_t titles =
        PageDamages::NumberOf(DatabasePath(), u"SELECT count(*) FROM BooksTab"_s);
    {
      ScriptedQuestions asked;
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      asked.Answer(1);
      EXPECT_EQ(WaitForLibraryCheck(), WholeCheckBesideWork::Outcome::Damaged);
      EXPECT_EQ(asked.Texts(), QStringList{WholeCheckBesideWork::DamageText()});
    }
    // The day's next write is refused with the reason, and nothing of it reaches the file.
    platform.queueMessageAnswer(IDOK);
    Books books(g_pDatabase);
    EXPECT_FALSE(AtomicWrite::Run(*g_pDatabase, [&books] {
      if (!books.AddNew()) return false;
      books.SetTitle(u"Der Quastenflosser"_s);
      return books.Update();
    }));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.endsWith(WholeCheckBesideWork::DamageText()))
        << platform.messages()[0].text.toStdString();
    EXPECT_EQ(NumberIn(*g_pDatabase, u"SELECT count(*) FROM BooksTab"_s), titles);
    // Staff can still look things up.
    EXPECT_GT(NumberIn(*g_pDatabase, u"SELECT count(*) FROM InvsTab"_s), 0);
    {
      ScriptedQuestions asked;
      for (qsizetype i = 0; i < c.atTheClose.size(); ++i)
        asked.Answer(1);
      CloseDatabase(true);
      EXPECT_EQ(asked.Texts(), c.atTheClose);
    }
    if (c.atTheClose.isEmpty()) {
      Database db;
      db.Open(DatabasePath(), false);
      EXPECT_EQ(IntegrityOf(db), u"ok"_s);
    }
    platform.clearRecords();
  }
}

// The start after a maintained close, nothing committed to the library since (its change counter
// as the close recorded it beside the hard-disk copy): a library whose bytes changed meanwhile was
// judged by its structure alone, which a value changed on the disk passes. Any difference is
// damage there, and the copy, which holds every committed row, is written back; a library
// committed to since, or another file in its place, is judged as always.
TEST_F(LargeLibraryJudgementTest, AnUncommittedLibraryMustBeTheOneTheCloseCopied) {
  const QByteArray title = u"Der Struwwelpeter"_s.toUtf8();
  const QByteArray changed = u"Der Struwwelpetor"_s.toUtf8();
  const auto changeOnTheDisk = [&](const QString& path) {
    const QByteArray bytes = BytesOf(path);
    ASSERT_GE(bytes.indexOf(title), 0);
    for (qsizetype at = bytes.indexOf(title); at >= 0; at = bytes.indexOf(title, at + 1))
      ASSERT_TRUE(PageDamages::WriteAt(path, at, changed));
  };
  const struct {
    const char* name;
    std::function<void()> change;
    bool writtenBack;
  } cases[] = {
      {"a title changed on the disk, nothing committed", [&] { changeOnTheDisk(DatabasePath()); },
       true},
      {"a title changed by a commit",
       [&] {
         Change([](Database& db) {
           db.ExecuteNative(u"UPDATE BooksTab SET Title='Der Struwwelpetor' "
                            u"WHERE Title='Der Struwwelpeter'"_s);
         });
       },
       false},
      {"another file with the changed title in the library's place",
       [&] {
         const QString other = sources.filePath(u"andere.db"_s);
         ASSERT_TRUE(QFile::copy(DatabasePath(), other));
         changeOnTheDisk(other);
         ASSERT_TRUE(QFile::remove(DatabasePath()));
         ASSERT_TRUE(QFile::rename(other, DatabasePath()));
       },
       false},
  };
  int writeBacks = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallLibrary();
    ASSERT_GT(PageDamages::NumberOf(DatabasePath(), u"SELECT count(*) FROM BooksTab WHERE "
                                                    u"Title='Der Struwwelpeter'"_s),
              0);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
    c.change();
    ScriptedQuestions asked;
    if (c.writtenBack) asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), c.writtenBack
                                 ? QStringList{CopyWrittenBack(NumberedAside(
                                       folder.File(ConfigRole::SetAsideFile), ++writeBacks))}
                                 : QStringList());
    EXPECT_EQ(NumberIn(*g_pDatabase, u"SELECT count(*) FROM BooksTab WHERE "
                                     u"Title='Der Struwwelpeter'"_s) > 0,
              c.writtenBack);
    CloseDatabase(true);
  }
}

// Holds the check beside the work before it takes its first lock on the library (its thread is
// the only one besides the test's), until released: by the program's wait cursor, which shows
// while a write of the program waits, or by the test.
class CheckHeldBeforeItsFirstLock {
public:
  CheckHeldBeforeItsFirstLock() {
    SqliteFileShim::Hold();
    SqliteFileShim::SetLockStep([this](const char*, int) {
      if (std::this_thread::get_id() == m_test) return;
      std::unique_lock lock(m_mutex);
      m_released.wait(lock, [this] { return m_open; });
    });
    ServerUi::InstallWaitCursorHook([this](bool show) {
      if (show) Release();
    });
  }
  // Once the check's thread has ended.
  ~CheckHeldBeforeItsFirstLock() {
    ServerUi::InstallWaitCursorHook({});
    SqliteFileShim::SetLockStep({});
    SqliteFileShim::Release();
  }
  CheckHeldBeforeItsFirstLock(const CheckHeldBeforeItsFirstLock&) = delete;
  CheckHeldBeforeItsFirstLock& operator=(const CheckHeldBeforeItsFirstLock&) = delete;

  void Release() {
    {
      const std::lock_guard lock(m_mutex);
      m_open = true;
    }
    m_released.notify_all();
  }

private:
  const std::thread::id m_test = std::this_thread::get_id();
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_open = false;
};

// On a library above the split size the day's first lend went into the file while the check
// beside the work still ran; the check then found references that led nowhere, the close promised
// the write-back, and the next start put the hard-disk copy back with the routine notice: the lend
// was only in the damaged file set aside. The program's first write waits, with the wait cursor,
// until the check has ended: a lend the program committed is never lost at the next start, and
// one the damage stopped was refused with the reason. The next start says what happened.
TEST_F(LargeLibraryJudgementTest, ALendMadeBeforeTheCheckBesideTheWorkEndsIsNeverLost) {
  // The titles' keywords lead nowhere: only the check beside the work sees it.
  ASSERT_TRUE(PageDamages::SwapPagesOfTables(DatabasePath(), u"KeywordsTab"_s, u"LocationsTab"_s));
  int64_t copy = 0;
  int64_t user = 0;
  bool lent = false;
  {
    CheckHeldBeforeItsFirstLock held;
    {
      ScriptedQuestions asked; // none: the refused lend says why
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      copy = NumberIn(*g_pDatabase, u"SELECT InvID FROM InvsTab WHERE InvID NOT IN "
                                    u"(SELECT InvID FROM LendsTab) ORDER BY InvID LIMIT 1"_s);
      user = NumberIn(*g_pDatabase, u"SELECT UserID FROM UsersTab ORDER BY UserID LIMIT 1"_s);
      ASSERT_GT(copy, 0);
      ASSERT_GT(user, 0);
      platform.queueMessageAnswer(IDOK);
      Lends lends(g_pDatabase);
      Invs invs(g_pDatabase);
      Users users(g_pDatabase);
      Returns returns(g_pDatabase);
      Groups groups(g_pDatabase);
      LendingService desk(*g_pDatabase, lends, invs, users, returns, groups);
      lent = desk.Lend(int32_t(user), int32_t(copy), OleDate(2030, 1, 14, 0, 0), -1);
      held.Release();
      EXPECT_EQ(WaitForLibraryCheck(), WholeCheckBesideWork::Outcome::Damaged);
    }
    if (!lent) {
      ASSERT_EQ(platform.messages().size(), 1u);
      EXPECT_TRUE(platform.messages()[0].text.endsWith(WholeCheckBesideWork::DamageText()))
          << platform.messages()[0].text.toStdString();
    }
    ScriptedQuestions asked;
    asked.Answer(1);
    CloseDatabase(true);
    EXPECT_EQ(asked.Texts(), QStringList{kWriteBackPromised});
  }
  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(asked.Texts(),
            QStringList{CopyWrittenBackAfterTheStart(folder.File(ConfigRole::SetAsideFile))});
  EXPECT_EQ(NumberIn(*g_pDatabase, u"SELECT count(*) FROM LendsTab WHERE InvID="_s +
                                       QString::number(copy) + u" AND UserID="_s +
                                       QString::number(user)),
            lent ? 1 : 0);
}

} // namespace large_library_judgement
