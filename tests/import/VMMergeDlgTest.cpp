/*
 * Tests the dialog that merges another workstation's copies into the open database and may then
 * replace that workstation's file with a copy of the merged whole. The fixture sets labels as
 * printed in advance below code 500000 and builds small source databases with MergeLibrary. Run
 * scripts one pass through the dialog: it queues the file choice, lets the test queue its expected
 * messages, presses the select button, and presses Cancel if the dialog is still open. The cases
 * cover a full copy back, a source held elsewhere, a compressed source, a database lost on
 * reopening, a foreign password, a converted .mdb source, merges that stop part way, a cancelled
 * file choice and the duplicate-title dialog.
 */
#include "import/VMMergeDlg.h"

#include "admin/AdminLibrary.h"
#include "common/ProgressDisplay.h"
#include "data/backup/BackupHooks.h"
#include "data/backup/GzFile.h"
#include "data/connection/DatabaseClaim.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "import/MergeLibrary.h"
#include "import/VMDuplicateTitleDlg.h"
#include "platform/Platform.h"
#include "support/FailingSqliteWrites.h"
#include "support/Fixtures.h"
#include "support/LibraryNotices.h"
#include "support/gui/Screenshots.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The replace question shown after a complete merge; every test here that reaches the copy back
// answers it with 2.
const QString kReplaceQuestion =
    u"Wenn Sie weitere Medienexemplare an dem Arbeitsplatz erfassen möchten, von dem die "
    u"Datenbank stammt, sollten Sie sie durch eine Kopie der neuen Gesamt-Datenbank ersetzen."_s;

class MergeDialogTest : public AdminLibraryTest {
protected:
  // Config changes are made between Edit and Update so they are stored; with NextMCode at 500000,
  // code -499999 is accepted and -500001 is refused as beyond the printed labels.
  void SetUp() override {
    AdminLibraryTest::SetUp();
    // Labels are printed in advance up to -499999 here.
    g_pConfig->Edit();
    g_pConfigSet->m_Misc_CardsInAdvance = true;
    g_pConfigSet->m_Misc_UseCardSets = false;
    g_pConfigSet->m_Misc_NextMCode = 500000;
    g_pConfig->Update();
  }

  // Lives in the per-test temporary folder, so each test starts without a source file.
  QString SourcePath() const { return m_sources.filePath(u"tavik_laptop.db"_s); }
  // Another workstation's database with one new title and copy.
  void MakeSource(const QString& password = {}) {
    MergeLibrary source(SourcePath());
    const int32_t medium = source.AddMedium(u"Laptop-Medium"_s);
    source.AddCopy(source.AddTitle(u"Vom Laptop"_s, {}, medium), {u"-499999"_s, 17});
    // An empty password, the default, leaves the source unprotected.
    if (!password.isEmpty()) source.SetPassword(password);
    // Closed before any test hashes the file or the dialog chooses it.
    source.Close();
  }
  // Reads one scalar from the file at path.
  static int64_t Count(const QString& path, const QString& sql) {
    return Query(path, sql).toLongLong();
  }
  // Opens the dialog, chooses the file, then act; then "Ende". The dialog's result.
  int Run(const QString& chosen, const std::function<void(VMMergeDlg&)>& act,
          JetDatabaseConversion conversion = JetDatabaseConversion()) {
    int result = -1;
    // The handler runs when the dialog shows; the file choice must be queued before the select
    // button is pressed, because that press starts the choice and the merge.
    dialogs.Expect<VMMergeDlg>([&](VMMergeDlg& dialog) {
      // Run is only used where no duplicate title arises, so any call of the duplicate question
      // fails the test; the 1 it returns just lets the merge go on.
      dialog.SetDuplicateQuestion([](Books&, TableBase&, int32_t&) {
        ADD_FAILURE() << "no duplicate expected";
        return 1;
      });
      dialogs.ExpectOpenFile(chosen);
      act(dialog);
      ScriptedDialogs::Press(dialog, VMMergeDlg::kSelectButton);
      // A dialog that already ended itself, as with kDatabaseLost, must not be pressed again.
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    // A default JetDatabaseConversion is passed for every source that is not an .mdb file.
    VMMergeDlg dialog(nullptr, std::move(conversion));
    result = dialog.DoModal();
    return result;
  }

  TempDir m_sources;
};

// The copy back puts the merged whole under the other workstation's file name; what lay there,
// which holds rows the merge did not take (its own users, loans, settings), is kept beside it
// unchanged and named.
TEST_F(MergeDialogTest, ADatabaseFileHoldsTheMergedWholeAfterTheCopyBack) {
  MakeSource();
  // Hashed before the run so the file set aside can be proved byte-identical to it.
  const QByteArray source = FileSha256(SourcePath());
  const QString aside = m_sources.filePath(u"tavik_laptop_ersetzt.db"_s);
  const QString kept = u"Die Datenbank erfolgreich kopiert. Die Datenbank "_s +
                       LibraryNotices::Named(SourcePath(), QString()) +
                       u", die dort lag, wurde unverändert als '"_s + aside + u"' aufbewahrt."_s;
  // Both the own database and the replaced source should end with exactly one title more than
  // this.
  const int64_t ownTitles = Count(Db(), u"SELECT Count(*) FROM BooksTab"_s);
  Run(SourcePath(), [&](VMMergeDlg& dialog) {
    const QString folder = ScreenshotFolder();
    // Saves a screenshot and checks that the select button starts with the focus.
    EXPECT_TRUE(dialog.grab().toImage().save(QDir(folder).filePath(u"media-merge.png"_s)));
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(VMMergeDlg::kSelectButton));
    // Expected in this order: the import report, the replace question answered 2, then the notice
    // naming the file kept aside.
    dialogs.ExpectMessage(u"Es wurden 1 Medienexemplare importiert."_s, 1);
    dialogs.ExpectMessage(kReplaceQuestion, 2);
    dialogs.ExpectMessage(kept, 1);
  });
  EXPECT_EQ(FileSha256(aside), source);
  EXPECT_EQ(Count(Db(), u"SELECT Count(*) FROM BooksTab"_s), ownTitles + 1);
  // The source file now holds the merged whole, including the laptop's medium on code -499999.
  EXPECT_EQ(Count(SourcePath(), u"SELECT Count(*) FROM BooksTab"_s), ownTitles + 1);
  EXPECT_EQ(Query(SourcePath(), u"SELECT m.Name FROM InvsTab i JOIN BooksTab b ON "
                                u"b.BookID=i.BookID JOIN MediaTab m ON m.MediumID=b.MediumID "
                                u"WHERE i.MCode='-499999'"_s),
            u"Laptop-Medium"_s);
  // The database is open again, the working copy gone.
  EXPECT_TRUE(IsDatabaseOpen(true));
  EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::WorkingCopyFile)));
}

TEST_F(MergeDialogTest, ASourceHeldElsewhereIsNotReplaced) {
  MakeSource();
  // Taking the slot makes the source look open at another workstation; it is released right after
  // Run so later tests can use the file.
  ASSERT_TRUE(Platform::Instance().AcquireDatabaseSlot(SourcePath()));
  const QByteArray before = FileSha256(SourcePath());
  Run(SourcePath(), [&](VMMergeDlg&) {
    dialogs.ExpectMessage(u"Es wurden 1 Medienexemplare importiert."_s, 1);
    dialogs.ExpectMessage(kReplaceQuestion, 2);
    // The reason: the other workstation has its database open.
    dialogs.ExpectMessage(u"Fehler beim Kopieren der Datenbank. Die Datenbank '"_s + SourcePath() +
                              u"' wird von einem anderen Arbeitsplatz benutzt."_s,
                          1);
  });
  Platform::Instance().ReleaseDatabaseSlot(SourcePath());
  // The copy back was refused, so the source keeps its bytes and the own database is open again.
  EXPECT_EQ(FileSha256(SourcePath()), before);
  EXPECT_TRUE(IsDatabaseOpen(true));
}

TEST_F(MergeDialogTest, ACompressedSourceGetsTheBackupInItsFolder) {
  MakeSource();
  const QString gz = m_sources.filePath(u"tavik_laptop.gz"_s);
  // A positive result shows that the compressed file was written.
  ASSERT_GT(CompressFileToGz(SourcePath(), gz), 0);
  QString backupPath;
  // Stands in for the backup dialog: it records the folder offered, closes the own database and
  // returns 1.
  BackupHooks::InstallBackupDialog([&](const QString& path) {
    backupPath = path;
    CloseDatabase(false);
    return 1;
  });
  Run(gz, [&](VMMergeDlg&) {
    dialogs.ExpectMessage(u"Es wurden 1 Medienexemplare importiert."_s, 1);
    dialogs.ExpectMessage(kReplaceQuestion, 2);
  });
  // The backup is offered in the folder of the .gz file, not in the database folder.
  EXPECT_EQ(backupPath, m_sources.path());
  EXPECT_TRUE(IsDatabaseOpen(true));
}

TEST_F(MergeDialogTest, ADatabaseThatCannotBeOpenedAgainEndsTheDialogWith211) {
  MakeSource();
  const QString gz = m_sources.filePath(u"tavik_laptop.gz"_s);
  ASSERT_GT(CompressFileToGz(SourcePath(), gz), 0);
  std::unique_ptr<DatabaseClaim> claim;
  BackupHooks::InstallBackupDialog([&](const QString&) {
    CloseDatabase(false);
    // Another program claims the database before it is opened again.
    claim = std::make_unique<DatabaseClaim>(Db());
    return 1;
  });
  // The dialog ends with kDatabaseLost instead of a normal close.
  EXPECT_EQ(Run(gz,
                [&](VMMergeDlg&) {
                  dialogs.ExpectMessage(u"Es wurden 1 Medienexemplare importiert."_s, 1);
                  dialogs.ExpectMessage(kReplaceQuestion, 2);
                  dialogs.ExpectMessage(
                      u"Die Datenbank ist bereits von einer anderen Anwendung geöffnet !"_s, 1);
                  // The program ends there, and says so last.
                  dialogs.ExpectMessage(
                      u"Die Datenbank konnte nicht wieder geöffnet werden. TAVIK wird beendet."_s,
                      1);
                }),
            VMMergeDlg::kDatabaseLost);
  // The claim is held until Run returns, so reopening fails inside the dialog; after that the
  // database stays closed.
  claim.reset();
  EXPECT_FALSE(IsDatabaseOpen(false));
}

TEST_F(MergeDialogTest, ASourceWithAnotherPasswordMergesNothingAndAsksNothing) {
  MakeSource(u"fremd"_s);
  // Joins the title and media counts as "titles/media", so one comparison covers both tables.
  const QString before = Query(Db(), u"SELECT Count(*) || '/' || (SELECT Count(*) FROM MediaTab) "
                                     u"FROM BooksTab"_s);
  Run(SourcePath(), [&](VMMergeDlg&) {
    dialogs.ExpectMessage(
        u"Die ausgewählte Datenbank ist mit einem unbekannten Paßwort geschützt."_s, 1);
    dialogs.ExpectMessage(u"Es wurden keine Medienexemplare importiert."_s, 1);
  });
  EXPECT_EQ(Query(Db(), u"SELECT Count(*) || '/' || (SELECT Count(*) FROM MediaTab) FROM "
                        u"BooksTab"_s),
            before);
  // No working copy is left behind when nothing was merged.
  EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::WorkingCopyFile)));
}

TEST_F(MergeDialogTest, AJetSourceIsMergedFromItsConvertedCopyAndNotReplaced) {
  // No Jet file of this program's structure can be made here: the converter is a seam that
  // fills the converted copy as the reader would.
  const QString jet = m_sources.filePath(u"tavik_alt.mdb"_s);
  // The converter below ignores this file's content; the copy only gives the dialog an .mdb path
  // to choose.
  ASSERT_TRUE(QFile::copy(MdbFixture("testV1997.mdb"), jet));
  const QByteArray before = FileSha256(jet);
  Run(
      jet,
      [&](VMMergeDlg&) {
        // The merge reports, and no copy back is offered.
        dialogs.ExpectMessage(u"Es wurden 1 Medienexemplare importiert."_s, 1);
      },
      JetDatabaseConversion([](const QString&, Database& target) {
        CreateSchema(target);
        target.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Aus Access')"_s);
        target.ExecuteNative(u"INSERT INTO InvsTab (BookID, MCode, InvNumber) VALUES (1, "
                             u"'-499998', 3)"_s);
      }));
  EXPECT_EQ(Query(Db(), u"SELECT b.Title FROM InvsTab i JOIN BooksTab b ON b.BookID=i.BookID "
                        u"WHERE i.MCode='-499998'"_s),
            u"Aus Access"_s);
  // The .mdb file is untouched and, unlike SQLite sources, is never offered for replacement.
  EXPECT_EQ(FileSha256(jet), before);
}

// A merge that left copies of the source out never offers to replace the source: its copy of the
// merged database would lose them. The operator reads why, and the source stays as it was.
TEST_F(MergeDialogTest, AMergeThatStoppedPartWayNeverReplacesTheSource) {
  // Appended to the incomplete-import message in both cases.
  const QString kept = u" Die ausgewählte Datenbank wird deshalb nicht durch eine Kopie der "
                       u"Gesamt-Datenbank ersetzt; sie bleibt unverändert."_s;
  // Built from the same SQLITE_FULL error the failing write layer raises, so it must match the
  // platform message word for word.
  const QString fullDisk =
      ErrorGuard::OperatorMessage(DbException(u"database or disk is full"_s, SQLITE_FULL));
  struct Case {
    const char* name;
    bool fullDisk;
    QStringList messages;
  };
  // Case one merges 20 copies and refuses a 21st on -500001; case two makes the disk full, so none
  // of its 20 copies is imported.
  const std::vector<Case> cases = {
      {"a copy refused for its code",
       false,
       {u"1 Medienexemplare wurden nicht importiert, da sie einen ungültigen Mediencode "
        u"besitzen. (Es dürfen den Medienexemplaren bei der Erfassung an anderen Arbeitsplätzen "
        u"nur Mediencodes von an diesem Arbeitsplatz im voraus gedruckten Etiketten zugewiesen "
        u"werden.)"_s,
        u"Es wurden 20 Medienexemplare importiert."_s,
        u"Der Import ist nicht vollständig: 1 Medienexemplare wurden wegen ihres Mediencodes "
        u"nicht importiert."_s +
            kept}},
      {"the own disk full",
       true,
       {u"Es wurden keine Medienexemplare importiert."_s,
        u"Der Import wurde wegen des gemeldeten Fehlers nicht vollständig ausgeführt."_s + kept}},
  };
  g_pConfig->Edit();
  g_pConfigSet->m_Misc_AuxInvCode = false;
  g_pConfig->Update();
  // The own database is opened again through the file layer that can fail its writes.
  FailingSqliteWrites failing;
  // The table objects are dropped and the database reopened after FailingSqliteWrites exists, so
  // the own database runs through the layer that can fail.
  DeleteTableObjects();
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  int firstCode = 499000;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Codes not merged before.
    firstCode += 100;
    // Removes the previous case's source so MergeLibrary starts an empty file.
    QFile::remove(SourcePath());
    {
      MergeLibrary source(SourcePath());
      for (int title = 0; title < 20; ++title)
        source.AddCopy(
            source.AddTitle(u"Vom Laptop "_s + QString::number(firstCode + title), {}, -1),
            {u"-"_s + QString::number(firstCode + title), 900000 + title});
      // Beyond the labels printed here.
      if (!test.fullDisk)
        source.AddCopy(source.AddTitle(u"Zu neu"_s, {}, -1), {u"-500001"_s, 899999});
      source.Close();
    }
    const QByteArray before = FileSha256(SourcePath());
    // The disk fills up as the media merge begins.
    ProgressDisplay::InstallHooks({[&](const QString& text, int) {
                                     if (test.fullDisk && text.endsWith(u"eingelesen..."_s))
                                       failing.Arm(Db(), 0);
                                   },
                                   {},
                                   {}});
    platform.clearRecords();
    // Answers the platform message box that reports the write error.
    if (test.fullDisk) platform.queueMessageAnswer(IDOK);
    Run(SourcePath(), [&](VMMergeDlg&) {
      for (const QString& message : test.messages)
        dialogs.ExpectMessage(message, 1);
    });
    // Disarmed before the checks so later reads and writes work.
    failing.Disarm();
    if (test.fullDisk) {
      ASSERT_EQ(platform.messages().size(), 1U);
      EXPECT_EQ(platform.messages()[0].text, fullDisk);
    }
    // In both cases the source keeps its bytes and every scripted message was consumed.
    EXPECT_EQ(FileSha256(SourcePath()), before);
    EXPECT_EQ(dialogs.Pending(), 0);
  }
  // Clears the progress hooks so they do not fire in later tests.
  ProgressDisplay::InstallHooks({});
}

TEST_F(MergeDialogTest, CancellingTheFileChoiceChangesNothing) {
  // An empty path stands for a cancelled file choice; with no messages queued, any message would
  // stay pending or fail.
  Run(QString(), [](VMMergeDlg&) {});
  EXPECT_TRUE(dialogs.Pending() == 0);
}

} // namespace

TEST_F(MergeDialogTest, TheDuplicateDialogNamesTheMediaKindTheMergeMade) {
  // A title of the other workstation shares its ISBN with one here, under a kind new here.
  const QString isbn = u"3791530127"_s;
  // Gives the lowest BookID here the same ISBN as the source title, so the merge must ask about a
  // duplicate.
  Statement own(*g_pDatabase,
                u"UPDATE BooksTab SET ISBN='3791530127' WHERE BookID=(SELECT Min(BookID) FROM "
                u"BooksTab)"_s,
                Statement::Dialect::Native);
  // The UPDATE yields no row, so Step is expected to return false.
  ASSERT_FALSE(own.Step());
  {
    MergeLibrary source(SourcePath());
    const int32_t medium = source.AddMedium(u"Laptop-Medium"_s);
    source.AddCopy(source.AddTitle(u"Vom Laptop"_s, isbn, medium), {u"-499999"_s, 17});
    source.Close();
  }
  const int64_t ownTitles = Count(Db(), u"SELECT Count(*) FROM BooksTab"_s);
  // Scripted by hand instead of through Run, so the dialog's own duplicate question runs and opens
  // VMDuplicateTitleDlg.
  dialogs.Expect<VMMergeDlg>([&](VMMergeDlg& dialog) {
    dialogs.ExpectOpenFile(SourcePath());
    dialogs.ExpectMessage(u"Es wurde ein Medientitel mit gleichem Haupttitel und/oder gleicher "
                          u"ISBN gefunden. Entscheiden Sie, ob die Titeldaten aus der zu "
                          u"importierenden Datenbank als neuer Titel aufgenommen werden sollen "
                          u"oder ob sie identisch mit dem bereits vorhandenen Titel sind."_s,
                          1);
    // The imported side must show the medium kind the merge created, taken from the source.
    dialogs.Expect<VMDuplicateTitleDlg>([](VMDuplicateTitleDlg& duplicate) {
      EXPECT_EQ(
          qobject_cast<QLineEdit*>(duplicate.GetDlgItem(VMDuplicateTitleDlg::kFirstImportedEdit))
              ->text(),
          u"Laptop-Medium"_s);
      // Joins the imported copy to the existing title instead of adding a new one.
      ScriptedDialogs::Press(duplicate, VMDuplicateTitleDlg::kThisTitleButton);
    });
    dialogs.ExpectMessage(u"Es wurden 1 Medienexemplare importiert."_s, 1);
    dialogs.ExpectMessage(kReplaceQuestion, 1);
    ScriptedDialogs::Press(dialog, VMMergeDlg::kSelectButton);
    // Cancel is pressed unconditionally here, since the dialog stays open after the merge.
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  VMMergeDlg dialog(nullptr);
  dialog.DoModal();
  // The copy joined the title here.
  EXPECT_EQ(Count(Db(), u"SELECT Count(*) FROM BooksTab"_s), ownTitles);
  EXPECT_EQ(Query(Db(), u"SELECT b.ISBN FROM InvsTab i JOIN BooksTab b ON b.BookID=i.BookID "
                        u"WHERE i.MCode='-499999'"_s),
            isbn);
}
