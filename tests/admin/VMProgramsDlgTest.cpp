/*
 * Tests the program-buttons dialog against the demo library. Each test seeds the shared config's
 * Misc_Execute setting, queues scripted answers for the dialog's nested prompts, file choices and
 * messages, and then runs the dialog modally through Run. Run's callback presses buttons and must
 * close the dialog. Outcomes are checked through button texts, the platform's record of started
 * programs, the stored ConfigTab row and the code DoModal returns.
 */
#include "AdminLibrary.h"

#include "admin/ProgramButtonsCodec.h"
#include "admin/VMProgramsDlg.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMInputDlg.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Expected once when a default button is pressed, since the seeded targets are bare letters rather
// than files.
const QString kNotStarted = u"Das Programm konnte nicht gestartet werden."_s;

// The program buttons on the demo library, with the settings field as the structure upgrade
// gives it.
class ProgramsDialogTest : public AdminLibraryTest {
protected:
  void SetUp() override {
    AdminLibraryTest::SetUp();
    // Six caption/target pairs, each followed by the "_@_" separator; entry five's target "e" is
    // checked later to prove untouched entries survive a save.
    g_pConfigSet->m_Misc_Execute =
        u"Programm 1_@_a_@_Programm 2_@_b_@_Programm 3_@_c_@_Programm 4_@_d_@_Programm 5_@_e_@_"
        u"Programm 6_@_f_@_"_s;
    // Enables the desktop button; the last test clears this to see the button disabled.
    g_pConfigSet->m_Run_DeactivateWindows = true;
    // Clears starts recorded by earlier tests, so ranPrograms only holds what this test's presses
    // caused.
    platform.clearRecords();
  }

  // Runs the dialog; act works in it and must end it.
  int Run(const std::function<void(VMProgramsDlg&)>& act) {
    // Queued before the dialog is built because DoModal blocks until act ends it; Run returns that
    // end code, e.g. IDCANCEL or kExitAndRestart.
    dialogs.Expect<VMProgramsDlg>([&](VMProgramsDlg& dialog) { act(dialog); });
    VMProgramsDlg dialog(nullptr);
    return dialog.DoModal();
  }
  static QPushButton* Button(VMProgramsDlg& dialog, int id) {
    return qobject_cast<QPushButton*>(dialog.GetDlgItem(id));
  }
  // Maps the 1-based button number to its control id; k = 6 reads index 5, and at() throws outside
  // 1..6.
  static int ProgramButton(int k) { return VMProgramsDlg::kProgramButtons.at(size_t(k - 1)); }
  // Configures button k with file and the caption answers in turn.
  void Configure(VMProgramsDlg& dialog, int k, const QString& file, const QStringList& captions) {
    // The file choice and caption answers are queued after entering the mode but before the target
    // press, because that press is what opens them.
    ScriptedDialogs::Press(dialog, VMProgramsDlg::kConfigureButton);
    dialogs.ExpectOpenFile(file);
    for (const QString& caption : captions) {
      dialogs.Expect<VMInputDlg>([caption](VMInputDlg& prompt) {
        ScriptedDialogs::SetText(prompt, VMInputDlg::kEdit, caption);
        ScriptedDialogs::Press(prompt, IDOK);
      });
    }
    ScriptedDialogs::Press(dialog, ProgramButton(k));
    // Every queued answer must be used; for three captions, the first two must be rejected for the
    // third to be asked.
    EXPECT_EQ(dialogs.Pending(), 0u);
  }
  static QString StoredExecute() {
    Statement row(*g_pDatabase, u"SELECT Misc_Execute FROM ConfigTab"_s,
                  Statement::Dialect::Native);
    // Yields an empty string when ConfigTab has no row.
    return row.Step() ? row.ColumnText(0) : QString();
  }
  QString MakeFile(const QString& name, bool executable) {
    const QString path = files.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // Only the executable flag separates a program from a document in the run test.
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
  }

  QTemporaryDir files;
};

TEST_F(ProgramsDialogTest, TheDefaultButtonsStartNothing) {
  Run([&](VMProgramsDlg& dialog) {
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(Button(dialog, ProgramButton(k))->text(), u"Programm %1"_s.arg(k));
    dialogs.ExpectMessage(kNotStarted, 1);
    ScriptedDialogs::Press(dialog, ProgramButton(1));
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  // The failed start shows the message and records nothing.
  EXPECT_TRUE(platform.ranPrograms().empty());
}

TEST_F(ProgramsDialogTest, AnEmptySettingGivesSixEmptyButtons) {
  g_pConfigSet->m_Misc_Execute.clear();
  Run([&](VMProgramsDlg& dialog) {
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(Button(dialog, ProgramButton(k))->text(), QString());
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
}

// The standard buttons name the desktop and the file manager of a Linux system, not Windows.
TEST_F(ProgramsDialogTest, StandardButtonsNameTheDesktopAndTheFileManager) {
  Run([&](VMProgramsDlg& dialog) {
    EXPECT_EQ(
        qobject_cast<QAbstractButton*>(dialog.GetDlgItem(VMProgramsDlg::kDesktopButton))->text(),
        u"TAVIK beenden,\nArbeitsoberfläche\n(Desktop) starten"_s);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(dialog.GetDlgItem(VMProgramsDlg::kFileManagerButton))
                  ->text(),
              u"Dateimanager starten"_s);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
}

TEST_F(ProgramsDialogTest, AProgramRunsAndADocumentOpensWithoutAShell) {
  const QString program = MakeFile(u"rechner"_s, true);
  const QString document = MakeFile(u"plan.txt"_s, false);
  ProgramButtonsCodec::Entries entries;
  // Entries are 0-based, so index 0 is button 1.
  entries[0] = {u"Rechner"_s, program};
  entries[1] = {u"Plan"_s, document};
  g_pConfigSet->m_Misc_Execute = ProgramButtonsCodec::Encode(entries);
  Run([&](VMProgramsDlg& dialog) {
    ScriptedDialogs::Press(dialog, ProgramButton(1));
    ScriptedDialogs::Press(dialog, ProgramButton(2));
    ScriptedDialogs::Press(dialog, VMProgramsDlg::kFileManagerButton);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  ASSERT_EQ(platform.ranPrograms().size(), 3u);
  EXPECT_EQ(platform.ranPrograms()[0].program, program);
  // An executable target runs directly with no arguments.
  EXPECT_EQ(platform.ranPrograms()[0].arguments, QStringList());
  // A non-executable target is handed to xdg-open as its single argument rather than run through a
  // shell.
  EXPECT_EQ(platform.ranPrograms()[1].program, u"xdg-open"_s);
  EXPECT_EQ(platform.ranPrograms()[1].arguments, QStringList{document});
  // The file manager is started on the home directory; only its arguments are checked here.
  EXPECT_EQ(platform.ranPrograms()[2].arguments, QStringList{QDir::homePath()});
}

TEST_F(ProgramsDialogTest, ConfiguringAButtonStoresExactlyTheChosenPath) {
  const QString first = MakeFile(u"eins"_s, true);
  const QString second = MakeFile(u"zwei"_s, true);
  Run([&](VMProgramsDlg& dialog) {
    Configure(dialog, 6, first, {u"Eins"_s});
    // The mode ends after one button.
    EXPECT_FALSE(Button(dialog, VMProgramsDlg::kConfigureButton)->isChecked());
    EXPECT_EQ(Button(dialog, VMProgramsDlg::kConfigureButton)->text(),
              u"Schaltfläche konfigurieren"_s);
    // A caption holding the separator, or an empty one, is asked again.
    Configure(dialog, 6, second, {u"a_@_b"_s, u"  "_s, u" Zwei "_s});
    EXPECT_EQ(Button(dialog, ProgramButton(6))->text(), u"Zwei"_s);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  // Decoding the saved row shows only entry six changed, while the others keep their seeded
  // values.
  const ProgramButtonsCodec::Entries stored = ProgramButtonsCodec::Decode(StoredExecute());
  EXPECT_EQ(stored[5].caption, u"Zwei"_s);
  EXPECT_EQ(stored[5].target, second);
  EXPECT_EQ(stored[0].caption, u"Programm 1"_s);
  EXPECT_EQ(stored[4].target, u"e"_s);
}

TEST_F(ProgramsDialogTest, RefusedChoicesChangeNothing) {
  const QString before = StoredExecute();
  // A directory whose name holds the separator, so any file beneath it has an unstorable path.
  QDir(files.path()).mkdir(u"x_@_y"_s);
  const QString shifted = files.filePath(u"x_@_y/prog"_s);
  Run([&](VMProgramsDlg& dialog) {
    // A cancelled file choice.
    Configure(dialog, 2, QString(), {});
    // A path holding the separator.
    ScriptedDialogs::Press(dialog, VMProgramsDlg::kConfigureButton);
    dialogs.ExpectOpenFile(shifted);
    dialogs.ExpectMessage(u"Der Pfad der gewählten Datei enthält die Zeichenfolge '_@_' und "
                          u"kann deshalb nicht gespeichert werden."_s,
                          1);
    ScriptedDialogs::Press(dialog, ProgramButton(2));
    // A cancelled caption prompt.
    ScriptedDialogs::Press(dialog, VMProgramsDlg::kConfigureButton);
    // The file is created while the answer is queued, so the choice points at a real executable.
    dialogs.ExpectOpenFile(MakeFile(u"drei"_s, true));
    dialogs.Expect<VMInputDlg>([](VMInputDlg& prompt) { prompt.EndDialog(IDCANCEL); });
    ScriptedDialogs::Press(dialog, ProgramButton(3));
    // Cancelling the caption leaves the old caption on the button.
    EXPECT_EQ(Button(dialog, ProgramButton(3))->text(), u"Programm 3"_s);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  // None of the three refused choices wrote the setting.
  EXPECT_EQ(StoredExecute(), before);
}

TEST_F(ProgramsDialogTest, TheFixedButtonsEndTheConfigureMode) {
  // The casts put ids from different enums into one list.
  for (const int button : {static_cast<int>(VMProgramsDlg::kFileManagerButton),
                           static_cast<int>(VMProgramsDlg::kStartFileButton),
                           static_cast<int>(VMDialog::kHelpButton)}) {
    SCOPED_TRACE(button);
    Run([&](VMProgramsDlg& dialog) {
      ScriptedDialogs::Press(dialog, VMProgramsDlg::kConfigureButton);
      EXPECT_EQ(Button(dialog, VMProgramsDlg::kConfigureButton)->text(),
                u"auf Schaltfläche klicken.."_s);
      // The start-file button opens its own file choice, which is answered empty (cancelled).
      if (button == VMProgramsDlg::kStartFileButton) dialogs.ExpectOpenFile(QString());
      // Help opens a nested help dialog, which is closed at once.
      if (button == VMDialog::kHelpButton)
        dialogs.Expect<VMHelpDlg>([](VMHelpDlg& help) { help.EndDialog(IDCANCEL); });
      ScriptedDialogs::Press(dialog, button);
      EXPECT_FALSE(Button(dialog, VMProgramsDlg::kConfigureButton)->isChecked());
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
  }
}

TEST_F(ProgramsDialogTest, LeavingForTheDesktopNeedsTheShellWritten) {
  const QString question =
      u"Wollen Sie TAVIK beenden und die Arbeitsoberfläche (Desktop) aktivieren ?"_s;
  // With profile writes failing, the error is shown and the dialog stays open, so act must cancel
  // it.
  platform.setProfileWritesFail(true);
  EXPECT_EQ(Run([&](VMProgramsDlg& dialog) {
              dialogs.ExpectMessage(question, 2);
              dialogs.ExpectMessage(u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die "
                                    u"Arbeitsoberfläche (Desktop) wurde nicht reaktiviert !"_s,
                                    1);
              ScriptedDialogs::Press(dialog, VMProgramsDlg::kDesktopButton);
              ScriptedDialogs::Press(dialog, IDCANCEL);
            }),
            IDCANCEL);
  platform.setProfileWritesFail(false);
  // When the write succeeds, the dialog ends itself with kExitAndRestart, so act presses nothing
  // further.
  EXPECT_EQ(Run([&](VMProgramsDlg& dialog) {
              dialogs.ExpectMessage(question, 2);
              ScriptedDialogs::Press(dialog, VMProgramsDlg::kDesktopButton);
            }),
            VMProgramsDlg::kExitAndRestart);
  // With deactivation off, the desktop button is disabled.
  g_pConfigSet->m_Run_DeactivateWindows = false;
  Run([&](VMProgramsDlg& dialog) {
    EXPECT_FALSE(Button(dialog, VMProgramsDlg::kDesktopButton)->isEnabled());
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
}

} // namespace
