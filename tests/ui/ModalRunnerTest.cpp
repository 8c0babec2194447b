/*
 * Tests the scripted-dialog harness and ModalRunner. A modal dialog that nobody expects fails the
 * test with its class and text and is answered with IDCANCEL. An expectation that never meets its
 * window fails when its ScriptedDialogs is destroyed, and a dialog its handler leaves open is
 * reported. The platform's message box and folder picker, and the file choosers, all go through
 * the runner, which opens choosers in the asked place if it exists and otherwise in the home
 * folder.
 */
#include "UiTest.h"

#include "platform/Platform.h"
#include "support/TempDir.h"
#include "ui/ModalRunner.h"
#include "ui/PlatformHooks.h"
#include "ui/VMMessageDlg.h"

#include <QDir>

#include <gtest/gtest-spi.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture adds nothing to UiTest; it only gives these tests their own name.
class ModalRunnerTest : public UiTest {};

// No expectation matches this box, so its result is whatever the harness answers for an unexpected
// dialog.
int ShowUnexpectedMessage() {
  VMMessageDlg box(u"Niemand erwartet mich."_s, u"OK"_s, u"Abbruch"_s, QString(), nullptr);
  return box.DoModal();
}

TEST_F(ModalRunnerTest, UnexpectedDialogFailsTheTestWithItsClassAndText) {
  // EXPECT_NONFATAL_FAILURE absorbs the harness's failure and checks that its text contains the
  // class and the box's message.
  EXPECT_NONFATAL_FAILURE(ShowUnexpectedMessage(),
                          "Unerwarteter Dialog: VMMessageDlg \"Niemand erwartet mich.\"");
}

TEST_F(ModalRunnerTest, UnexpectedDialogIsAnsweredWithCancel) {
  // With reporting off, mismatches are collected in Unexpected() instead of failing the test, so
  // the test can inspect them.
  dialogs.SetReportFailures(false);
  // This expectation asks for a different text, so it does not match the box that opens next and
  // stays queued.
  dialogs.ExpectMessage(u"Etwas anderes"_s, 1);
  EXPECT_EQ(ShowUnexpectedMessage(), IDCANCEL);
  ASSERT_EQ(dialogs.Unexpected().size(), 1);
  EXPECT_EQ(dialogs.Unexpected()[0],
            u"Unerwarteter Dialog: VMMessageDlg \"Niemand erwartet mich.\" "
            u"(erwartet: VMMessageDlg \"Etwas anderes\")"_s);
  // The expectation that did not match still waits for its window.
  VMMessageDlg expected(u"Etwas anderes"_s, u"OK"_s, QString(), QString(), nullptr);
  // The still-waiting expectation now meets its box and answers with 1.
  EXPECT_EQ(expected.DoModal(), 1);
  // Nothing is left queued once the second box has been answered.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(ModalRunnerTest, ExpectedWindowThatNeverCameFails) {
  // The harness lives in its own scope, so its destructor runs inside the macro and reports the
  // open-file chooser that never came.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs leftover;
        leftover.ExpectOpenFile(QString());
      },
      "Erwartetes Fenster kam nicht: Datei öffnen");
}

TEST_F(ModalRunnerTest, DialogLeftOpenByItsHandlerFails) {
  dialogs.SetReportFailures(false);
  // The handler presses no button, so the box stays open; the runner closes it with IDCANCEL and
  // records why.
  dialogs.Expect<VMMessageDlg>([](VMMessageDlg&) {});
  EXPECT_EQ(ShowUnexpectedMessage(), IDCANCEL);
  ASSERT_EQ(dialogs.Unexpected().size(), 1);
  EXPECT_TRUE(dialogs.Unexpected()[0].startsWith(u"Dialog blieb offen: VMMessageDlg"_s));
}

TEST_F(ModalRunnerTest, SystemMessageBoxAndFolderPickerOfThePlatformRunThroughTheRunner) {
  Platform::Install(nullptr); // the Linux platform, whose hooks the dialogs fill
  // After the hooks are installed, the platform's message box and folder picker are answered by
  // the expectations set next.
  PlatformHooks::Install();
  dialogs.ExpectSystemMessage(u"Datenbankfehler"_s, IDNO);
  dialogs.ExpectFolder(u"/tmp/sicherung"_s);
  EXPECT_EQ(Platform::Instance().SystemMessageBox(u"Datenbankfehler"_s, MB_YESNO), IDNO);
  EXPECT_EQ(Platform::Instance().BrowseForFolder(u"Ordner wählen"_s), u"/tmp/sicherung"_s);
  // The screen size does not go through the harness and must still be a real, non-empty size.
  EXPECT_FALSE(Platform::Instance().ScreenSize().isEmpty());
  // Puts the fixture's own platform back so later tests do not run on the Linux one.
  Platform::Install(&platform);
}

TEST_F(ModalRunnerTest, FileChoosersRunThroughTheRunner) {
  dialogs.ExpectOpenFile(u"/tmp/a.txt"_s);
  // The save chooser is expected to give back an empty string.
  dialogs.ExpectSaveFile(QString());
  ModalRunner& runner = ModalRunner::Instance();
  EXPECT_EQ(runner.GetOpenFileName(nullptr, u"Öffnen"_s, u"/tmp"_s, u"Texte (*.txt)"_s),
            u"/tmp/a.txt"_s);
  EXPECT_EQ(runner.GetSaveFileName(nullptr, u"Speichern"_s, u"/tmp"_s, u"Texte (*.txt)"_s),
            QString());
}

// The choosers open where the caller asks when that place exists, else in the home folder: never
// in the working folder, the program's own.
TEST_F(ModalRunnerTest, ChoosersOpenWhereAskedElseInTheHomeFolder) {
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"liste.txt"_s, "x"));
  const QString home = QDir::homePath();
  // A trailing slash is dropped. A missing folder, a file inside a missing folder and a bare
  // relative name all fall back to the home folder.
  const struct {
    QString asked;
    QString opened;
  } cases[] = {
      {dir.path(), dir.path()},
      {dir.path() + u'/', dir.path()},
      // An existing file: the chooser opens its folder and selects it.
      {dir.filePath(u"liste.txt"_s), dir.filePath(u"liste.txt"_s)},
      {{}, home},
      {dir.filePath(u"weg"_s), home},
      {dir.filePath(u"weg/liste.txt"_s), home},
      {u"liste.txt"_s, home},
  };
  ModalRunner& runner = ModalRunner::Instance();
  for (const auto& c : cases) {
    dialogs.ExpectOpenFile(QString());
    dialogs.ExpectSaveFile(QString());
    runner.GetOpenFileName(nullptr, u"Öffnen"_s, c.asked, u"Texte (*.txt)"_s);
    runner.GetSaveFileName(nullptr, u"Speichern"_s, c.asked, u"Texte (*.txt)"_s);
    // ChooserFolders records where each chooser opened; the last two entries come from this case's
    // open and save choosers.
    EXPECT_EQ(dialogs.ChooserFolders().mid(dialogs.ChooserFolders().size() - 2),
              QStringList({c.opened, c.opened}))
        << c.asked.toStdString();
  }
  dialogs.ExpectFolder(QString());
  runner.BrowseForFolder(u"Ordner wählen"_s);
  // A folder browser given no place opens in the home folder too.
  EXPECT_EQ(dialogs.ChooserFolders().last(), home);
}

} // namespace
