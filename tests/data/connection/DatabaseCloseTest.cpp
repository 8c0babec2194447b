#include "support/BackupDatabases.h"
#include "support/DamagedSchemas.h"
#include "support/FailingSqliteWrites.h"
#include "support/FileBytes.h"
#include "support/IndexDamages.h"
#include "support/LibraryNotices.h"
#include "support/LibraryWithCopy.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/backup/BackupCore.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/tables/Books.h"
#include "data/tables/Info.h"
#include "platform/FileIdentity.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace LibraryNotices;

namespace {

// The close of the library in use, with its hard-disk copy from the close before.
class DatabaseCloseTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    MakeTheLibraries();
  }

  // The library with a title and three copies, and its hard-disk copy from the close before
  // they were stored, when the school was named otherwise.
  void MakeTheLibraries() {
    MakeDatabase(DatabasePath(), u"Kopie"_s);
    ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
    {
      Database db;
      db.Open(DatabasePath(), false);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution='Aktuell'"_s);
      db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Momo')"_s);
      db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000001', 1, "
                       u"11), ('-000002', 1, 12), ('-000003', 1, 13)"_s);
      db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextMCode=4"_s);
    }
    // A folder made anew holds no record of an earlier library's copy.
    CopyRecord::Forget(HardDiskCopyPath());
  }

  // Opens the library and builds its unique index of media codes over the inventory numbers
  // under the index's own statement: the open's quick check and comparison of statements pass.
  void OpenWithIndexOverOtherColumn() {
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    BuildIndexOverOtherColumn(*g_pDatabase, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s,
                              u"InvNumber"_s);
    ASSERT_NE(IntegrityOf(*g_pDatabase), u"ok"_s);
  }

  // The same, and a second copy under a code already stored (the index lets it in), so that the
  // index cannot be rebuilt; then the close, whose words are returned.
  QStringList CloseWithDuplicateCode() {
    OpenWithIndexOverOtherColumn();
    g_pDatabase->ExecuteNative(
        u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES ('-000002', 1, 20)"_s);
    ScriptedQuestions asked;
    asked.Answer(1);
    CloseDatabase(true);
    return asked.Texts();
  }

  // The day's work: a title stored as the title dialog stores it.
  static void StoreTodaysTitle() {
    Books books(g_pDatabase);
    ASSERT_TRUE(AtomicWrite::Run(*g_pDatabase, [&books] {
      if (!books.AddNew()) return false;
      books.SetTitle(u"Heute"_s);
      books.SetSearchTitle(u"heute"_s);
      return books.Update();
    }));
  }
  // Whether the library at path holds the day's title.
  static bool HoldsTodaysTitle(const QString& path) {
    Database db;
    db.Open(path, false);
    Statement read(db, u"SELECT count(*) FROM BooksTab WHERE Title='Heute'"_s,
                   Statement::Dialect::Native);
    return read.Step() && read.ColumnInt64(0) == 1;
  }
  // The next start opens the library with the day's work, and says nothing.
  void ExpectTheDaysWorkAtTheNextStart() {
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Aktuell"_s);
    EXPECT_TRUE(HoldsTodaysTitle(DatabasePath()));
    DeleteTableObjects();
  }
};

// The close used to copy such a file over the hard-disk copy at every close. It finds the index
// with the full integrity check, rebuilds it, and only then refreshes the copy.
TEST_F(DatabaseCloseTest, AnIndexBuiltOverAnotherColumnIsFoundAtTheCloseAndRebuilt) {
  OpenWithIndexOverOtherColumn();
  ScriptedQuestions asked; // none
  CloseDatabase(true);
  for (const QString& path : {DatabasePath(), HardDiskCopyPath()}) {
    Database db;
    db.Open(path, false);
    EXPECT_EQ(IntegrityOf(db), u"ok"_s) << path.toStdString();
    EXPECT_EQ(InstitutionOf(path), u"Aktuell"_s);
    // A second copy with a code already stored is refused again.
    EXPECT_THROW(db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) VALUES "
                                  u"('-000002', 1, 20)"_s),
                 DbException);
  }
  EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
}

// With a second copy under a code already stored, the index cannot be rebuilt: the close keeps
// the hard-disk copy and says that the next start writes it back, and the next start does so,
// although its own quick check would open the damaged file.
TEST_F(DatabaseCloseTest, TheStartAfterADamagedCloseWritesTheHardDiskCopyBackAsPromised) {
  const QByteArray goodCopy = BytesOf(HardDiskCopyPath());
  EXPECT_EQ(CloseWithDuplicateCode(), QStringList{kWriteBackPromised});
  EXPECT_EQ(BytesOf(HardDiskCopyPath()), goodCopy);
  const QByteArray damaged = BytesOf(DatabasePath());

  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
  EXPECT_EQ(asked.Texts(),
            QStringList{CopyWrittenBack(DatabaseFolderFile(ConfigRole::SetAsideFile))});
  EXPECT_EQ(BytesOf(DatabaseFolderFile(ConfigRole::SetAsideFile)), damaged);
  CloseDatabase(true);
  // The word is kept once.
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
  EXPECT_EQ(asked.Texts(),
            QStringList{CopyWrittenBack(DatabaseFolderFile(ConfigRole::SetAsideFile))});
}

// A library that has taken the damaged file's place since is not replaced by that copy, but
// judged as any library: a restored backup (which keeps the damaged file as the hard-disk copy),
// and a backup staff copied over the damaged file in place (the same file on the disk, other
// bytes).
TEST_F(DatabaseCloseTest, APromiseForAFileReplacedSinceIsNotKept) {
  const QString saved = sources.filePath(u"gesichert.db"_s);
  const struct {
    const char* name;
    bool restored;
  } cases[] = {{"restored", true}, {"copied over in place", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(DatabasePath());
    QFile::remove(HardDiskCopyPath());
    QFile::remove(saved);
    MakeTheLibraries();
    EXPECT_EQ(CloseWithDuplicateCode(), QStringList{kWriteBackPromised});
    ASSERT_TRUE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));

    MakeDatabase(saved, u"Gesichert"_s);
    ScriptedQuestions asked;
    if (c.restored) {
      // Nothing tells that the backup holds the damaged library's title: staff read it in at the
      // question, and the library it replaces is kept.
      asked.Answer(2);
      asked.Answer(1);
      ASSERT_EQ(RestoreBackup(BackupOf(saved)), kResultDone);
      ASSERT_EQ(asked.Texts().size(), 2);
      EXPECT_TRUE(asked.Texts()[0].contains(u"vielleicht eine andere Datenbank"_s));
      EXPECT_TRUE(asked.Texts()[1].startsWith(u"Datenbank erfolgreich eingelesen."_s));
      EXPECT_EQ(
          InstitutionOf(KeptAsideFiles::NameFor(DatabasePath(), KeptAsideFiles::Kind::Replaced)),
          u"Aktuell"_s);
    } else {
      const std::optional<FileIdentity> damaged = FileIdentity::Of(DatabasePath());
      ASSERT_TRUE(WriteBytes(DatabasePath(), BytesOf(saved)));
      ASSERT_EQ(FileIdentity::Of(DatabasePath()), damaged);
    }
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Gesichert"_s);
    // The start says nothing more.
    EXPECT_EQ(asked.Texts().size(), c.restored ? 2 : 0);
    EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
    DeleteTableObjects();
  }
}

// A failure of the close's own steps is no judgement of the library: only the library's own
// verdict calls it damaged. Each once made the close say "beschädigt" and promise a write-back,
// and the next start wrote the older hard-disk copy over the day's work.
TEST_F(DatabaseCloseTest, OnlyTheLibrarysOwnVerdictCallsItDamaged) {
  const QString folderPath = QFileInfo(DatabasePath()).path();
  struct Case {
    const char* name;
    std::function<void()> before; // with the library open
    QString systemMessage;        // the compaction's words, in the system message box
    QString question;             // the close's words
  };
  std::optional<FailingSqliteWrites> full;
  const Case cases[] = {
      // VACUUM INTO leaves out a table whose stored statement is not in capitals: the compacted
      // file lacks the media kinds, to which the titles refer, and fails its judgement.
      {"the compacted file fails its judgement",
       [] {
         DamageSchema(*g_pDatabase,
                      {u"UPDATE sqlite_master SET sql='create table' || substr(sql, 13) WHERE "
                       u"name='MediaTab'"_s});
         g_pInfo->Edit();
         g_pInfoSet->m_Misc_StartsSinceCompacting = 8;
         g_pInfo->Update();
       },
       u"Die Datenbank konnte nicht komprimiert werden, weil die komprimierte Datei fehlerhaft "
       u"war. Sie bleibt unverändert."_s,
       {}},
      // A disk that writes other bytes than it was given: the copy fails its judgement.
      {"the copy fails its judgement",
       [this] { platform.setWrittenBytesGarbled(true); },
       {},
       u"Die Festplattensicherung konnte nicht erneuert werden, weil die neue Kopie fehlerhaft "
       u"war. Die bisherige Festplattensicherung bleibt erhalten. Bitte prüfen Sie das "
       u"Laufwerk."_s},
      // The close mends an index built anew from its table; the disk is full.
      {"the disk is full while the close mends the library",
       [&] {
         BuildIndexOverOtherColumn(*g_pDatabase, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s,
                                   u"InvNumber"_s);
         full->Arm(DatabasePath(), 0);
       },
       {},
       u"Die Datenbank konnte beim Beenden nicht geprüft werden, weil auf dem Laufwerk von '"_s +
           folderPath +
           u"' kein Platz mehr frei ist. Die Festplattensicherung wurde deshalb nicht erneuert. "
           u"Bitte schaffen Sie dort Platz."_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteTableObjects();
    full.emplace();
    MakeTheLibraries();
    const QByteArray olderCopy = BytesOf(HardDiskCopyPath());
    platform.clearRecords();
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    StoreTodaysTitle();
    c.before();
    if (!c.systemMessage.isEmpty()) platform.queueMessageAnswer(IDOK);
    {
      ScriptedQuestions asked;
      if (!c.question.isEmpty()) asked.Answer(1);
      CloseDatabase(true);
      EXPECT_EQ(asked.Texts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
    }
    platform.setWrittenBytesGarbled(false);
    full.reset();
    QStringList systemMessages;
    for (const FakePlatform::Message& message : platform.messages())
      systemMessages << message.text;
    EXPECT_EQ(systemMessages,
              c.systemMessage.isEmpty() ? QStringList() : QStringList{c.systemMessage});
    EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
    EXPECT_FALSE(QFileInfo::exists(HardDiskCopy::TemporaryPath(HardDiskCopyPath())));
    // The copy is the day's library, or the older copy as it was.
    if (c.question.isEmpty())
      EXPECT_TRUE(HoldsTodaysTitle(HardDiskCopyPath()));
    else
      EXPECT_EQ(BytesOf(HardDiskCopyPath()), olderCopy);
    ExpectTheDaysWorkAtTheNextStart();
  }
}

// The start that writes the hard-disk copy back meets a full disk: staff read that, and no backup
// is offered (its "Ja" replaced the library by an older backup while the sound copy waited); the
// library and its copy stay as they are, and the next start with room writes the copy back.
TEST_F(DatabaseCloseTest, AWriteBackThatMeetsAFullDiskSaysSoAndKeepsBothFiles) {
  const QString folderPath = QFileInfo(DatabasePath()).path();
  const QString cause =
      u" Die Festplattensicherung konnte nicht an ihre Stelle geschrieben werden, weil auf dem "
      u"Laufwerk von '"_s +
      folderPath +
      u"' kein Platz mehr frei ist. Die Datenbank und die Festplattensicherung bleiben, wie sie "
      u"sind. Bitte schaffen Sie dort Platz. Starten Sie TAVIK danach neu."_s;
  struct Case {
    const char* name;
    bool promised; // by the close that found the damage, else found by the open itself
    QString said;
  };
  const Case cases[] = {
      {"promised by the close", true,
       u"Beim letzten Beenden von TAVIK wurde die Datenbank '"_s + DatabasePath() +
           u"' beschädigt gefunden."_s + cause},
      {"found by the open", false,
       u"Die Datenbank '"_s + DatabasePath() + u"' ist beschädigt."_s + cause},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTheLibraries();
    if (c.promised) {
      ASSERT_EQ(CloseWithDuplicateCode(), QStringList{kWriteBackPromised});
    } else {
      ASSERT_TRUE(WriteBytes(DatabasePath(), QByteArray(8192, 'x')));
    }
    const QByteArray damaged = BytesOf(DatabasePath());
    const QByteArray copy = BytesOf(HardDiskCopyPath());
    platform.setDiskFull(true);
    {
      ScriptedQuestions asked;
      asked.Answer(1);
      EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
      EXPECT_EQ(asked.Texts(), QStringList{c.said});
    }
    platform.setDiskFull(false);
    EXPECT_EQ(BytesOf(DatabasePath()), damaged);
    EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
    EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::SetAsideFile)));

    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
    EXPECT_EQ(asked.Texts(),
              QStringList{CopyWrittenBack(DatabaseFolderFile(ConfigRole::SetAsideFile))});
    EXPECT_EQ(BytesOf(DatabaseFolderFile(ConfigRole::SetAsideFile)), damaged);
    DeleteTableObjects();
    QFile::remove(DatabaseFolderFile(ConfigRole::SetAsideFile));
  }
}

// The library's file deleted while the close works on it, before it judges the library or after
// any file step it makes, compacting or not: the close held the file since its look at the name,
// saves the day from it back under the name and says so. It used to lose the day, and to call the
// deleted file write-protected or damaged.
TEST_F(DatabaseCloseTest, TheLibraryDeletedWhileTheCloseWorksOnItLosesNoRow) {
  const auto openWithTheDay = [this](bool compacting) {
    DeleteTableObjects();
    QFile::remove(DatabasePath());
    QFile::remove(HardDiskCopyPath());
    MakeTheLibraries();
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    StoreTodaysTitle();
    g_pInfo->Edit();
    g_pInfoSet->m_Misc_StartsSinceCompacting = compacting ? 8 : 0;
    g_pInfo->Update();
  };
  QStringList said;
  MessageQuestion::InstallHook([&said](const QString& text, const QString&, const QString&,
                                       const QString&) {
    said << text;
    return 1;
  });
  for (const bool compacting : {false, true}) {
    // The close's file steps, counted on an undisturbed close.
    openWithTheDay(compacting);
    platform.failFileStep(0);
    ASSERT_EQ(CloseDatabase(true), ClosedLibrary::UnderItsName);
    const int steps = platform.fileSteps();
    ASSERT_GT(steps, 0);
    for (int step = 0; step <= steps; ++step) {
      SCOPED_TRACE((compacting ? "compacting, deleted after step " : "deleted after step ") +
                   std::to_string(step));
      openWithTheDay(compacting);
      said.clear();
      const auto deleteTheLibrary = [this] { QFile::remove(DatabasePath()); };
      if (step == 0)
        ProgressDisplay::InstallHooks({[&](const QString&, int) { deleteTheLibrary(); }, {}, {}});
      platform.failFileStep(0);
      platform.setFileStepObserver([&](int done) {
        if (done == step) deleteTheLibrary();
      });
      EXPECT_EQ(CloseDatabase(true), ClosedLibrary::UnderItsName);
      platform.setFileStepObserver({});
      ProgressDisplay::InstallHooks({});
      ASSERT_TRUE(QFileInfo::exists(DatabasePath()));
      EXPECT_TRUE(HoldsTodaysTitle(DatabasePath()));
      const QString all = said.join(u'\n');
      if (!said.isEmpty()) EXPECT_TRUE(all.contains(u"gelöscht"_s)) << all.toStdString();
      EXPECT_FALSE(all.contains(u"schreibgeschützt"_s)) << all.toStdString();
      EXPECT_FALSE(all.contains(u"beschädigt"_s)) << all.toStdString();
    }
  }
  MessageQuestion::InstallHook({});
  ExpectTheDaysWorkAtTheNextStart();
}

// The close promised the next start a write-back of a copy that start would not take unasked: an
// empty file, another library's copy. The start then asked about it instead. A promise is given
// only where the start keeps it; else staff read that a backup is the way back, and the start
// takes no copy unasked.
TEST_F(DatabaseCloseTest, AWriteBackIsPromisedOnlyWhereTheNextStartKeepsIt) {
  const struct {
    const char* name;
    std::function<void()> copy;
  } cases[] = {
      {"an empty copy", [this] { ASSERT_TRUE(WriteBytes(HardDiskCopyPath(), QByteArray())); }},
      {"another library's copy",
       [this] {
         ForgetHistory(HardDiskCopyPath());
         NumberAsLibrary(HardDiskCopyPath(), kOtherLibraryNumber);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteTableObjects();
    QFile::remove(DatabasePath());
    QFile::remove(HardDiskCopyPath());
    MakeTheLibraries();
    NumberAsTestLibrary(DatabasePath());
    c.copy();
    const QByteArray copy = BytesOf(HardDiskCopyPath());
    EXPECT_EQ(CloseWithDuplicateCode(), QStringList{kReadABackup});
    EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
    EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
  }
}

} // namespace
