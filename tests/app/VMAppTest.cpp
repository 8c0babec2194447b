#include "AppTest.h"

#include "app/TerminalMode.h"
#include "app/VMApp.h"
#include "catalogue/VMMainDlg.h"
#include "data/engine/DbException.h"
#include "data/engine/Transaction.h"
#include "platform/HandOverFolder.h"
#include "support/TempDir.h"
#include "support/TemporaryFolderAt.h"
#include "ui/VMAboutDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QWidget>

#include <sqlite3.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString kExitQuestion = u"Wollen Sie TAVIK jetzt beenden ?"_s;

class VMAppTest : public AppTest {
protected:
  // The main window as the public sees it; quits through its exit button.
  void ExpectMainWindowQuit(const QString& question) {
    dialogs.Expect<VMMainDlg>([](VMMainDlg& main) {
      EXPECT_EQ(main.windowTitle(), u"TAVIK"_s);
      EXPECT_EQ(main.HelpID(), 22);
      // The staff dialogs are registered: the lending desk, the administration menu and group
      // lending.
      EXPECT_TRUE(main.HasControl(153));
      EXPECT_TRUE(main.HasControl(120));
      EXPECT_TRUE(main.HasControl(261));
      ScriptedDialogs::Press(main, VMMainDlg::kExitButton);
    });
    dialogs.ExpectMessage(question, 2);
  }
};

TEST_F(VMAppTest, SecondInstanceHandsOverAndEnds) {
  platform.setOtherInstanceRunning(true);
  MakeDatabase();
  EXPECT_FALSE(VMApp::InitInstance());
  EXPECT_EQ(platform.singleInstanceRequests(), QStringList{u"TAVIK"_s});
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<VMAboutDlg*>(window), nullptr);
  EXPECT_FALSE(IsDatabaseOpen(false));
}

TEST_F(VMAppTest, RunsTheMainWindowAndEndsThroughExitProgram) {
  // A fresh system's C locale.
  const QLocale previous;
  QLocale::setDefault(QLocale::c());
  MakeDatabase();
  ExpectMainWindowQuit(kExitQuestion);
  EXPECT_TRUE(VMApp::InitInstance());
  // Captions name the program as it calls itself, never by the executable's file name.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"TAVIK"_s);
  // Qt's widgets write numbers in German, and Qt's own dialogs speak it.
  EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), u"1.234,50"_s);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"Suchen in:"_s);
  QLocale::setDefault(previous);
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_FALSE(IsDayTimerRunning());
  EXPECT_TRUE(HasHardDiskCopy());
  EXPECT_TRUE(platform.shutdownRequests().empty());
}

// A program killed during an import left its hand-over folder with the source's records in the
// temporary folder: the next start removes it, and leaves the folder of a program still using one.
TEST_F(VMAppTest, AStartClearsTheHandOverFoldersOfKilledPrograms) {
  TempDir temporary;
  const TemporaryFolderAt folderAt(temporary.path());
  // What a killed program leaves: its lock went with it.
  ASSERT_TRUE(QDir(temporary.path()).mkdir(u"tavik-handover-Ab12Cd"_s));
  ASSERT_TRUE(temporary.writeFile(u"tavik-handover-Ab12Cd/table.db"_s, "Schüler"));
  const HandOverFolder inUse;
  ASSERT_TRUE(inUse.IsValid());
  QFile records(inUse.FilePath(u"table.db"_s));
  ASSERT_TRUE(records.open(QIODevice::WriteOnly));
  MakeDatabase();
  ExpectMainWindowQuit(kExitQuestion);
  EXPECT_TRUE(VMApp::InitInstance());
  EXPECT_FALSE(QFileInfo::exists(temporary.filePath(u"tavik-handover-Ab12Cd"_s)));
  EXPECT_TRUE(records.exists());
}

TEST_F(VMAppTest, TerminalExitRequestsExactlyOneShutdown) {
  platform.setTerminalModeAvailable(true);
  platform.setShellSetting(ProgramShellEntry());
  MakeDatabase({u"UPDATE ConfigTab SET Run_DeactivateWindows = 1"_s});
  ExpectMainWindowQuit(
      kExitQuestion +
      u"\n\nBitte beachten Sie: Da Sie die Arbeitsoberfläche (Desktop) "
      u"deaktiviert haben, wird der Rechner heruntergefahren werden, wenn Sie TAVIK beenden."_s);
  EXPECT_TRUE(VMApp::InitInstance());
  EXPECT_EQ(platform.shutdownRequests(), std::vector<bool>{false});
  EXPECT_TRUE(HasHardDiskCopy());
}

TEST_F(VMAppTest, FailedStartShowsNoMainWindow) {
  platform.setScreenSize({640, 480});
  MakeDatabase();
  dialogs.ExpectMessage(u"TAVIK kann nur auf einem Bildschirm mit einer Auflösung von "
                        u"mindestens 800x600 Punkten laufen."_s,
                        1);
  // An unexpected main window would fail the test.
  EXPECT_TRUE(VMApp::InitInstance());
  EXPECT_FALSE(IsDatabaseOpen(false));
}

TEST_F(VMAppTest, OtherExceptionsEndWithTheInternalErrorAndFourBeeps) {
  MakeDatabase();
  DatabaseHooks::InstallUpdateDb([]() -> int { throw 42; });
  platform.queueMessageAnswer(IDOK);
  EXPECT_TRUE(VMApp::InitInstance());
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, u"TAVIK wird aufgrund eines internen Fehlers beendet."_s);
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>(4, MB_ICONHAND));
  EXPECT_EQ(platform.sleeps(), std::vector<int>(4, 600));
}

// An error that escapes an event's handler ends that handler's work, not the program: the work's
// transaction is rolled back, the error is said in German, and the next event is handled.
TEST_F(VMAppTest, AnErrorEscapingAnEventEndsOnlyThatWork) {
  MakeDatabase();
  OpenProgramDatabase();
  const QString internal = u"Bei dieser Aktion ist ein interner Fehler aufgetreten; sie wurde "
                           u"abgebrochen. TAVIK läuft weiter. Bitte prüfen Sie, ob die Aktion "
                           u"ausgeführt wurde, und versuchen Sie es gegebenenfalls noch einmal."_s;
  struct Case {
    const char* name;
    std::function<void()> raise;
    QString message;
  };
  const Case cases[] = {
      {"an engine error", [] { throw DbException(u"database is locked"_s, SQLITE_BUSY); },
       u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet. Bitte versuchen Sie "
       u"es in einem Augenblick noch einmal."_s},
      {"too little memory", [] { throw std::bad_alloc(); }, u"Nicht genügend Arbeitsspeicher."_s},
      {"another error of the program", [] { throw std::logic_error("Index außerhalb der Liste"); },
       internal + u"\n\n(Fehlermeldung: Index außerhalb der Liste)"_s},
      {"anything else", [] { throw 42; }, internal},
  };
  const int64_t limit = ReadNumber(u"SELECT Misc_SResMaxItems FROM ConfigTab"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QObject receiver;
    int handledAfter = 0;
    QMetaObject::invokeMethod(
        &receiver,
        [&c] {
          Transaction transaction(*g_pDatabase);
          g_pDatabase->Execute(u"UPDATE ConfigTab SET Misc_SResMaxItems = 7"_s);
          c.raise();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &receiver, [&handledAfter] { ++handledAfter; }, Qt::QueuedConnection);
    const size_t shown = platform.messages().size();
    platform.queueMessageAnswer(IDOK);
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_EQ(platform.messages().size(), shown + 1);
    EXPECT_EQ(platform.messages().back().text, c.message);
    EXPECT_EQ(handledAfter, 1);
    EXPECT_EQ(g_pDatabase->TransactionDepth(), 0);
    EXPECT_EQ(ReadNumber(u"SELECT Misc_SResMaxItems FROM ConfigTab"_s), limit);
  }
}

TEST_F(VMAppTest, ActivationRestoresTheMinimizedMainWindow) {
  QWidget mainWindow;
  DialogLinks::SetMainWindow(&mainWindow);
  mainWindow.showMinimized();
  VMApp::ActivateMainWindow();
  EXPECT_FALSE(mainWindow.isMinimized());
}

} // namespace
