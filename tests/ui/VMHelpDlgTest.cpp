/*
 * Checks the text VMHelpDlg shows: stored help by id, a fixed text when none is stored for the id,
 * or a given text shown as is. Also checks that a dialog's help takes the dialog's place on screen
 * while it is open.
 */
#include "ui/VMHelpDlg.h"

#include "TestDlg.h"
#include "UiTest.h"
#include "support/ProgramDatabase.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

class VMHelpDlgTest : public UiTest {
protected:
  // Shows the dialog and returns its text control's contents. The expectation fails the test if
  // that control is editable.
  static QString Shown(VMHelpDlg& help) {
    help.show();
    auto* text = qobject_cast<QPlainTextEdit*>(help.GetDlgItem(VMHelpDlg::kText));
    EXPECT_TRUE(text->isReadOnly());
    return text->toPlainText();
  }

  ProgramDatabase db;
};

TEST_F(VMHelpDlgTest, ShowsTheStoredTextOrTheGivenOne) {
  // Stored \r\n line ends come back as \n in the control.
  g_pHelp->Add(31, u"Grundeinstellungen\r\nzweite Zeile"_s);
  VMHelpDlg stored(31, nullptr);
  EXPECT_EQ(Shown(stored), u"Grundeinstellungen\nzweite Zeile"_s);
  VMHelpDlg missing(30, nullptr);
  EXPECT_EQ(Shown(missing), u"kein Hilfstext verfügbar"_s);
  VMHelpDlg given(u"Sicherung: <b>nicht</b> formatiert"_s, nullptr);
  EXPECT_EQ(Shown(given), u"Sicherung: <b>nicht</b> formatiert"_s);
  EXPECT_EQ(given.Title(), u"Hilfe"_s);
}

TEST_F(VMHelpDlgTest, HelpOfADialogTakesItsPlace) {
  g_pHelp->Add(1, u"Alterung der Daten"_s);
  TestDlg dlg({IDOK, VMDialog::kHelpButton});
  dlg.show();
  // The handler runs while help is open: the dialog is hidden and parents the help. After Cancel
  // the dialog is visible again, and no scripted dialog is left waiting.
  dialogs.Expect<VMHelpDlg>([&dlg](VMHelpDlg& help) {
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(help.parentWidget(), &dlg);
    EXPECT_EQ(help.DescriptiveText(), u"Alterung der Daten"_s);
    ScriptedDialogs::Press(help, IDCANCEL);
  });
  SendKey(&dlg, Qt::Key_F1);
  RunQueuedCalls();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dialogs.Pending(), 0u);
}

} // namespace
