/*
 * Runs SettingsWorkflow::Run end to end on the demo library set up by AdminLibraryTest. Scripted
 * dialogs fill VMSettingsDlg and press its buttons, and the message boxes that follow are answered
 * in the order queued. The tests then read back the stored rows, the server, password and
 * configuration globals, the counts on the menu buttons, and the shell writes seen by the platform
 * fake. SetUp points the server port at a port where nothing listens, writes the settings file,
 * resets the connection and takes a snapshot of the stored settings. TearDown hides the menu,
 * restores terminal mode and the real counter of database users. SettingsServerTest adds a
 * scripted fake server for the case where the server program answers.
 */
#include "AdminLibrary.h"

#include "admin/AdminMenuButtons.h"
#include "admin/SettingsWorkflow.h"
#include "admin/VMCardPrintDlg.h"
#include "admin/VMSettingsDlg.h"
#include "common/FieldDictionary.h"
#include "common/ShellSetting.h"
#include "data/connection/DatabaseHooks.h"
#include "data/connection/DatabasePassword.h"
#include "data/engine/BusyWait.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Invs.h"
#include "net/ServerConnection.h"
#include "platform/DatabaseLockFile.h"
#include "support/FakeServer.h"
#include "support/FakeWaitClock.h"
#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/WriteProtectedFile.h"
#include "support/gui/FakePrinters.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The notice shown when the server could not be stopped or another program holds the database.
const QString kSettingsNotReleased =
    u"Der TAVIK-Server konnte nicht angehalten werden oder ein anderes Programm greift auf die "
    u"TAVIK-Datenbank zu. Das Ausführen der gewünschten Funktion ist deshalb nicht möglich."_s;

// The menu's buttons as the workflow reaches them: counted.
class CountedMenuButtons : public AdminMenuButtons {
public:
  // Counts each call, so the tests can check how many times a save made lending available again.
  void EnableLendingButtons() override { ++lendingEnabled; }
  // Counts each call, so the tests can check that the program buttons were turned off exactly when
  // the shell switch ended up off.
  void DisableProgramButtons() override { ++programsDisabled; }
  int lendingEnabled = 0;
  int programsDisabled = 0;
};

// A port of the settings' range on which nothing listens.
int32_t SilentPort() {
  for (int32_t port = 7391; port < 9999; ++port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // The probe socket is closed straight away, so the port is free again when the workflow tries
    // to connect to it.
    const bool free = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    if (free) return port;
  }
  return 9999;
}

// The settings workflow of the administration menu on the demo library.
class SettingsWorkflowTest : public AdminLibraryTest {
protected:
  // The port is chosen before WriteIniFile so the file holds the silent port. The snapshot is
  // taken last, so tests compare against the settings as stored before any run.
  void SetUp() override {
    AdminLibraryTest::SetUp();
    g_lServerPort = SilentPort();
    ASSERT_TRUE(WriteIniFile());
    ResetServerConnection();
    stored = StoredSettings();
  }
  // Restores globals that single tests change: g_bTerminalMode from the shell switch, and the user
  // counter that several tests replace with a lambda.
  void TearDown() override {
    menu.ShowWindow(SW_HIDE);
    g_bTerminalMode = false;
    ResetServerConnection();
    SetDatabaseUserCounter(&CountCurrentDatabaseUsers);
    AdminLibraryTest::TearDown();
  }

  // Runs the workflow; act fills the settings dialog and ends it; then come the messages (text
  // and the button answered).
  int Run(const std::function<void(VMSettingsDlg&)>& act,
          const std::vector<std::pair<QString, int>>& messages = {}) {
    // The dialog expectation must be queued before Run starts. The menu must be hidden while the
    // dialog is open and visible again once Run returns.
    dialogs.Expect<VMSettingsDlg>([&](VMSettingsDlg& dialog) {
      EXPECT_FALSE(menu.isVisible());
      act(dialog);
    });
    // Each message is expected in turn, and answered with the paired button.
    for (const auto& [text, button] : messages)
      dialogs.ExpectMessage(text, button);
    const int result = SettingsWorkflow::Run(menu, buttons);
    EXPECT_TRUE(menu.isVisible());
    return result;
  }
  static void SetText(VMSettingsDlg& dialog, int id, const QString& text) {
    ScriptedDialogs::SetText(dialog, id, text);
  }
  static void Ok(VMSettingsDlg& dialog) {
    ScriptedDialogs::Press(dialog, VMSettingsDlg::kSecondOK);
  }
  // The stored value of one settings column, or of one column of another one-row table.
  static QString Stored(const QString& column, const QString& table = u"ConfigTab"_s) {
    Statement row(*g_pDatabase, u"SELECT "_s + column + u" FROM "_s + table,
                  Statement::Dialect::Native);
    return row.Step() ? row.ColumnText(0) : QString();
  }
  static QLineEdit* Edit(VMSettingsDlg& dialog, int id) {
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
  }
  // The server values as the settings file gives them.
  static std::pair<QString, int32_t> ServerValuesOfTheFile() {
    const QString computer = g_strServerComputer;
    const int32_t port = g_lServerPort;
    const QString password = g_strDatabasePassword;
    EXPECT_TRUE(ReadIniFile(false, g_strDatabaseFolder, false));
    const std::pair<QString, int32_t> values{g_strServerComputer, g_lServerPort};
    g_strServerComputer = computer;
    g_lServerPort = port;
    g_strDatabasePassword = password;
    return values;
  }

  VMDialog menu{32, 0, nullptr};
  CountedMenuButtons buttons;
  // The snapshot that StoredSettings() is compared against; the busy-lock test renews it after
  // each successful save.
  QString stored;
};

// Cancel discards the edited book limit and port: nothing is stored, the globals keep their old
// values, lending is not enabled again, and no shell setting is written.
TEST_F(SettingsWorkflowTest, CancelKeepsEverything) {
  EXPECT_EQ(Run([](VMSettingsDlg& dialog) {
              SetText(dialog, VMSettingsDlg::kMaxBooksEdit, u"9"_s);
              SetText(dialog, VMSettingsDlg::kServerPortEdit, u"4711"_s);
              ScriptedDialogs::Press(dialog, IDCANCEL);
            }),
            SettingsWorkflow::kMenuStays);
  EXPECT_EQ(StoredSettings(), stored);
  EXPECT_NE(g_pConfigSet->m_Lend_MaxBooks, 9);
  EXPECT_NE(g_lServerPort, 4711);
  EXPECT_EQ(buttons.lendingEnabled, 0);
  EXPECT_TRUE(platform.shellWrites().isEmpty());
}

// The variable name " Reihe " is stored trimmed, and the field at index 18 of FieldInUse and
// FieldDisplayNames takes it. The port was not edited, so it keeps the value SetUp gave it.
TEST_F(SettingsWorkflowTest, OkSavesAndAppliesTheSettings) {
  const int32_t port = g_lServerPort;
  EXPECT_EQ(Run([](VMSettingsDlg& dialog) {
              SetText(dialog, VMSettingsDlg::kMaxBooksEdit, u"9"_s);
              ScriptedDialogs::Press(dialog, VMSettingsDlg::kVariableChecks[0]);
              SetText(dialog, VMSettingsDlg::kVariableNameEdits[0], u" Reihe "_s);
              Ok(dialog);
            }),
            SettingsWorkflow::kMenuStays);
  EXPECT_EQ(Stored(u"Lend_MaxBooks"_s), u"9"_s);
  EXPECT_EQ(Stored(u"Book_Var1Name"_s), u"Reihe"_s);
  EXPECT_TRUE(FieldInUse[18]);
  EXPECT_EQ(FieldDisplayNames[18], u"Reihe"_s);
  EXPECT_EQ(buttons.lendingEnabled, 1);
  // The desktop stays the shell; the setting is written all the same.
  EXPECT_EQ(platform.shellWrites(), QStringList{kDesktopShell.toString()});
  EXPECT_EQ(buttons.programsDisabled, 1);
  EXPECT_EQ(g_lServerPort, port);
}

// The names of the school and the library are kept with the settings and printed by the standard
// layouts (here a user card); the media-code rule of one school follows its name from the next
// open of the database.
TEST_F(SettingsWorkflowTest, TheNamesOfTheSchoolAndTheLibraryAreStoredAndPrinted) {
  // The customer rule must start off, so that turning it on below can only come from the stored
  // name.
  ASSERT_FALSE(g_bCustomerRule);
  EXPECT_EQ(
      Run([](VMSettingsDlg& dialog) {
        for (const auto& [id, shown] :
             {std::pair{VMSettingsDlg::kInstitutionEdit, u"Erich-Kästner-Schule Altenbrück"_s},
              std::pair{VMSettingsDlg::kLibraryEdit, u"Schulbücherei"_s}}) {
          EXPECT_EQ(Edit(dialog, id)->text(), shown);
          // Both edits open with the demo names, and each accepts up to 255 characters.
          EXPECT_EQ(Edit(dialog, id)->maxLength(), 255);
        }
        SetText(dialog, VMSettingsDlg::kMaxBooksEdit, u"9"_s);
        // The blanks around the institution are dropped before it is stored, as the comparison
        // below shows.
        SetText(dialog, VMSettingsDlg::kInstitutionEdit, u" Kestrel-Schule Nordstadt "_s);
        SetText(dialog, VMSettingsDlg::kLibraryEdit, u"Lesewelt am Park"_s);
        Ok(dialog);
      }),
      SettingsWorkflow::kMenuStays);
  EXPECT_EQ(Stored(u"Lend_MaxBooks"_s), u"9"_s);
  EXPECT_EQ(Stored(u"Per_Institution"_s, u"InfoTab"_s), u"Kestrel-Schule Nordstadt"_s);
  EXPECT_EQ(Stored(u"Per_Library"_s, u"InfoTab"_s), u"Lesewelt am Park"_s);
  EXPECT_FALSE(g_bCustomerRule);

  const FakePrinters printers;
  const TempDir pdfs;
  const QString pdf = pdfs.filePath(u"ausweis.pdf"_s);
  g_pDatabase->Execute(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (1, 4)"_s);
  dialogs.Expect<VMCardPrintDlg>([&](VMCardPrintDlg& cards) {
    dialogs.ExpectSaveFile(pdf);
    dialogs.ExpectMessage(
        u"Sind alle 1 Ausweise ausgedruckt worden\nund in brauchbarem Zustand ?"_s, 3);
    ScriptedDialogs::Press(cards, VMCardPrintDlg::kPrintButton);
    ScriptedDialogs::Press(cards, IDCANCEL);
  });
  // The card dialog runs against the PrintTab row just inserted; the strings found in the PDF
  // prove that the standard layout prints the stored names.
  VMCardPrintDlg(2, nullptr).DoModal();
  const QStringList lines = PdfOutput::Lines(pdf);
  EXPECT_TRUE(lines.contains(u"Kestrel-Schule Nordstadt"_s)) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(u"Lesewelt am Park"_s)) << lines.join(u'\n').toStdString();

  DeleteTableObjects();
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_TRUE(g_bCustomerRule);

  // Both may stay empty.
  Run([](VMSettingsDlg& dialog) {
    SetText(dialog, VMSettingsDlg::kInstitutionEdit, u"  "_s);
    SetText(dialog, VMSettingsDlg::kLibraryEdit, QString());
    Ok(dialog);
  });
  EXPECT_EQ(Stored(u"Per_Institution"_s, u"InfoTab"_s), QString());
  EXPECT_EQ(Stored(u"Per_Library"_s, u"InfoTab"_s), QString());
  EXPECT_TRUE(g_pInfoSet->m_Per_Institution.isEmpty());
}

// The notice shows one star per character: Geheim7 has seven characters, so it shows seven stars.
// The password becomes the global, it is set on the database, and the database reopens with it.
TEST_F(SettingsWorkflowTest, ANewPasswordOpensTheDatabaseAndIsShownAsStars) {
  EXPECT_EQ(Run(
                [](VMSettingsDlg& dialog) {
                  SetText(dialog, VMSettingsDlg::kPasswordEdit, u"Geheim7"_s);
                  Ok(dialog);
                },
                {{u"Achtung: Das Datenbankpaßwort wurde auf den Wert '*******' gesetzt. Notieren "
                  u"Sie sich dieses Paßwort unbedingt an einer für andere unzugänglichen Stelle, "
                  u"denn sollten Sie TAVIK irgendwann neu installieren und diese Datenbank neu "
                  u"einlesen wollen benötigen Sie es wieder!"_s,
                  1}}),
            SettingsWorkflow::kMenuStays);
  EXPECT_EQ(g_strDatabasePassword, u"Geheim7"_s);
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_TRUE(DatabasePassword::Matches(*g_pDatabase, u"Geheim7"_s));
  EXPECT_FALSE(DatabasePassword::Matches(*g_pDatabase, QString()));
  // Dropping the table objects and reopening proves that the new password also opens the file from
  // scratch.
  DeleteTableObjects();
  EXPECT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_EQ(buttons.lendingEnabled, 1);

  // Emptied again: any installation opens the file now, and the operator is told so.
  EXPECT_EQ(
      Run(
          [](VMSettingsDlg& dialog) {
            // The password edit opens holding the current password.
            EXPECT_EQ(
                qobject_cast<QLineEdit*>(dialog.GetDlgItem(VMSettingsDlg::kPasswordEdit))->text(),
                u"Geheim7"_s);
            SetText(dialog, VMSettingsDlg::kPasswordEdit, QString());
            Ok(dialog);
          },
          {{u"Achtung: Das Datenbankpaßwort wurde gelöscht, d.h. die Datenbank kann nun von jeder "
            u"TAVIK-Installation ohne Paßworteingabe geöffnet werden! Geben Sie im Dialog "
            u"'Grundeinstellungen' ein Datenbank-Paßwort ein um dies zu verhindern."_s,
            1}}),
      SettingsWorkflow::kMenuStays);
  EXPECT_EQ(g_strDatabasePassword, QString());
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_FALSE(DatabasePassword::IsSet(*g_pDatabase));
}

// A user count of 1 lets the release through, but the lock file held under another name refuses
// the password change. The new port is still applied, both in memory and in the settings file.
TEST_F(SettingsWorkflowTest, APasswordChangeRefusedByAnotherHolderStillAppliesTheServerValues) {
  // The server released the database, yet another program still holds the file.
  SetDatabaseUserCounter([] { return int16_t(1); });
  DatabaseLockFile other(Db());
  ASSERT_TRUE(other.Acquire(u"anderer"_s));
  EXPECT_EQ(Run(
                [](VMSettingsDlg& dialog) {
                  SetText(dialog, VMSettingsDlg::kServerPortEdit, u"4711"_s);
                  SetText(dialog, VMSettingsDlg::kPasswordEdit, u"Geheim7"_s);
                  Ok(dialog);
                },
                {{u"Achtung: Das Datenbankpaßwort konnte nicht geändert werden! Die Datenbank "
                  u"wird von einem anderen Arbeitsplatz benutzt."_s,
                  1}}),
            SettingsWorkflow::kMenuStays);
  EXPECT_EQ(g_strDatabasePassword, QString());
  ASSERT_TRUE(IsDatabaseOpen(true));
  EXPECT_FALSE(DatabasePassword::IsSet(*g_pDatabase));
  EXPECT_EQ(g_lServerPort, 4711);
  EXPECT_EQ(ServerValuesOfTheFile().second, 4711);
  EXPECT_EQ(buttons.lendingEnabled, 1);
}

TEST_F(SettingsWorkflowTest, NoDatabaseAfterThePasswordChangeEndsTheMenuWith211) {
  // With the update hook returning 5, the reopen after the password change fails; Run then returns
  // kNoDatabase, and the closing notice is the last message.
  DatabaseHooks::InstallUpdateDb([] { return 5; });
  EXPECT_EQ(Run(
                [](VMSettingsDlg& dialog) {
                  SetText(dialog, VMSettingsDlg::kPasswordEdit, u"Geheim"_s);
                  Ok(dialog);
                },
                {{u"Achtung: Das Datenbankpaßwort wurde auf den Wert '******' gesetzt. Notieren "
                  u"Sie sich dieses Paßwort unbedingt an einer für andere unzugänglichen Stelle, "
                  u"denn sollten Sie TAVIK irgendwann neu installieren und diese Datenbank neu "
                  u"einlesen wollen benötigen Sie es wieder!"_s,
                  1},
                 // The program ends there, and says so last.
                 {u"Die Datenbank konnte nicht wieder geöffnet werden. TAVIK wird beendet."_s, 1}}),
            SettingsWorkflow::kNoDatabase);
  // The hook is removed before the checks, so a failing check cannot leave it installed for the
  // tests that follow.
  DatabaseHooks::InstallUpdateDb({});
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(buttons.lendingEnabled, 0);
  EXPECT_TRUE(platform.shellWrites().isEmpty());
}

// When profile writes fail there are two reports: one naming the settings file path and one for
// system.ini. The new port holds in memory, while the file keeps the old one.
TEST_F(SettingsWorkflowTest, AnUnwritableSettingsFileIsReported) {
  const int32_t port = g_lServerPort;
  platform.setProfileWritesFail(true);
  EXPECT_EQ(Run(
                [](VMSettingsDlg& dialog) {
                  SetText(dialog, VMSettingsDlg::kServerPortEdit, u"4711"_s);
                  Ok(dialog);
                },
                {{u"Die Datei '"_s + SettingsFilePath(g_strDatabaseFolder) +
                      u"' konnte nicht geschrieben werden. Bitte prüfen Sie, ob der Datenträger "
                      u"voll oder die Datei oder ihr Verzeichnis schreibgeschützt ist."_s,
                  1},
                 {u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die "
                  u"Arbeitsoberfläche (Desktop) wurde nicht reaktiviert !"_s,
                  1}}),
            SettingsWorkflow::kMenuStays);
  // Writes are allowed again before the file is read back.
  platform.setProfileWritesFail(false);
  EXPECT_EQ(g_lServerPort, 4711);
  EXPECT_EQ(ServerValuesOfTheFile().second, port);
}

// An administrator pinned the server values by taking every write permission from tavik.ini:
// the change holds for this run only, and the file keeps its values and its protection, also
// where the account could write it anyway (root).
TEST_F(SettingsWorkflowTest, AWriteProtectedSettingsFileKeepsItsServerValues) {
  // Takes every write permission from the settings file; IsProtected must hold, or the rest of the
  // test proves nothing.
  const WriteProtectedFile settings(SettingsFilePath(g_strDatabaseFolder));
  ASSERT_TRUE(settings.IsProtected());
  EXPECT_EQ(Run(
                [](VMSettingsDlg& dialog) {
                  SetText(dialog, VMSettingsDlg::kServerPortEdit, u"4711"_s);
                  Ok(dialog);
                },
                {{u"Die Datei '"_s + SettingsFilePath(g_strDatabaseFolder) +
                      u"' konnte nicht geschrieben werden. Bitte prüfen Sie, ob der Datenträger "
                      u"voll oder die Datei oder ihr Verzeichnis schreibgeschützt ist."_s,
                  1}}),
            SettingsWorkflow::kMenuStays);
  EXPECT_EQ(g_lServerPort, 4711);
  // The file's bytes after the run equal those saved when it was protected, and its permissions
  // are still off.
  EXPECT_EQ(settings.Now(), settings.Contents());
  EXPECT_TRUE(settings.StillProtected());
}

// A user count of 2 makes the release fail, so the server computer, port and password are kept in
// memory and in the file, while the book limit is still saved.
TEST_F(SettingsWorkflowTest, ARefusedReleaseKeepsServerValuesAndPasswordButSavesTheRest) {
  const QString computer = g_strServerComputer;
  const int32_t port = g_lServerPort;
  SetDatabaseUserCounter([] { return int16_t(2); });
  EXPECT_EQ(Run(
                [](VMSettingsDlg& dialog) {
                  SetText(dialog, VMSettingsDlg::kMaxBooksEdit, u"9"_s);
                  SetText(dialog, VMSettingsDlg::kServerComputerEdit, u"bibserver"_s);
                  SetText(dialog, VMSettingsDlg::kServerPortEdit, u"4711"_s);
                  SetText(dialog, VMSettingsDlg::kPasswordEdit, u"Geheim7"_s);
                  Ok(dialog);
                },
                {{kSettingsNotReleased, 1},
                 {u"Achtung: Der Server konnte nicht angehalten werden. Deshalb konnten die "
                  u"neuen Werte für das Datenbankpaßwort und/oder den Server-Port und/oder den "
                  u"Server-Computer nicht geändert werden."_s,
                  1}}),
            SettingsWorkflow::kMenuStays);
  EXPECT_EQ(Stored(u"Lend_MaxBooks"_s), u"9"_s);
  EXPECT_EQ(g_strServerComputer, computer);
  EXPECT_EQ(g_lServerPort, port);
  EXPECT_EQ(ServerValuesOfTheFile(), std::make_pair(computer, port));
  EXPECT_EQ(g_strDatabasePassword, QString());
  EXPECT_FALSE(DatabasePassword::IsSet(*g_pDatabase));
  EXPECT_EQ(buttons.lendingEnabled, 1);
}

// The settings and the names are stored together or not at all, whichever table refuses.
TEST_F(SettingsWorkflowTest, AFailedSaveAppliesNothing) {
  const QString computer = g_strServerComputer;
  const int32_t port = g_lServerPort;
  const int16_t books = g_pConfigSet->m_Lend_MaxBooks;
  const bool bookSwitch = g_pConfigSet->m_Book_Var1;
  const QString institution = g_pInfoSet->m_Per_Institution;
  for (const QString& table : {u"ConfigTab"_s, u"InfoTab"_s}) {
    SCOPED_TRACE(table.toStdString());
    // Only this round's messages and shell writes are kept, so the count below is per table.
    platform.clearRecords();
    g_pDatabase->Execute(u"CREATE TRIGGER SettingsRefused BEFORE UPDATE ON "_s + table +
                         u" BEGIN SELECT RAISE(ABORT, 'Die Einstellungen sind gesperrt'); END"_s);
    platform.queueMessageAnswer(IDOK);
    EXPECT_EQ(Run([](VMSettingsDlg& dialog) {
                SetText(dialog, VMSettingsDlg::kMaxBooksEdit, u"9"_s);
                ScriptedDialogs::Press(dialog, VMSettingsDlg::kVariableChecks[0]);
                SetText(dialog, VMSettingsDlg::kVariableNameEdits[0], u"Reihe"_s);
                SetText(dialog, VMSettingsDlg::kInstitutionEdit, u"Neue Schule"_s);
                SetText(dialog, VMSettingsDlg::kServerPortEdit, u"4711"_s);
                SetText(dialog, VMSettingsDlg::kPasswordEdit, u"Geheim7"_s);
                Ok(dialog);
              }),
              SettingsWorkflow::kMenuStays);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.contains(u"Die Einstellungen sind gesperrt"_s));
    EXPECT_EQ(StoredSettings(), stored);
    EXPECT_EQ(Stored(u"Per_Institution"_s, u"InfoTab"_s), institution);
    EXPECT_EQ(g_pConfigSet->m_Lend_MaxBooks, books);
    EXPECT_EQ(g_pConfigSet->m_Book_Var1, bookSwitch);
    EXPECT_EQ(FieldInUse[18], bookSwitch);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, institution);
    EXPECT_EQ(g_lServerPort, port);
    EXPECT_EQ(g_strServerComputer, computer);
    EXPECT_EQ(g_strDatabasePassword, QString());
    EXPECT_EQ(buttons.lendingEnabled, 0);
    EXPECT_TRUE(platform.shellWrites().isEmpty());
    g_pDatabase->Execute(u"DROP TRIGGER SettingsRefused"_s);
  }
  // The edits were dropped: the records take new ones.
  g_pConfig->Edit();
  g_pConfigSet->m_Lend_MaxBooks = 8;
  g_pConfig->Update();
  EXPECT_EQ(Stored(u"Lend_MaxBooks"_s), u"8"_s);
}

// Another workstation's lock outlasts the wait at "OK" (held by a second connection; the wait runs
// on a clock of the test's own, so it takes no time): the busy notice is said over the dialog,
// which stays open with every edit as typed, and "OK" once the lock is gone saves them all. The
// lock is held as a writer holds it (the save is refused before it writes) and as a reader holds
// it when the save commits (its writes are rolled back).
TEST_F(SettingsWorkflowTest, ASaveKeptOutByAnotherWorkstationKeepsEveryEditForOkAgain) {
  // The first part of the busy notice; the whole text is only checked by its start.
  const QString busy = u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet."_s;
  const struct {
    const char* holder;
    QStringList lock;
  } cases[] = {
      {"a writer", {u"BEGIN IMMEDIATE"_s}},
      {"a reader at the commit", {u"BEGIN"_s, u"SELECT count(*) FROM ConfigTab"_s}},
  };
  // BusyWait sleeps on this clock, so waiting out the lock takes no real time. The real clock is
  // restored at the end.
  FakeWaitClock clock;
  BusyWait::SetClock(&clock);
  int16_t books = 9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holder);
    const QString institution = u"Schule "_s + QString::number(books);
    platform.clearRecords();
    // A second connection to the same file acts as the other workstation holding the lock.
    Database other;
    other.Open(Db(), false);
    EXPECT_EQ(
        Run([&](VMSettingsDlg& dialog) {
          SetText(dialog, VMSettingsDlg::kMaxBooksEdit, QString::number(books));
          // Pressed only when unchecked: the second case opens with the first case's save, where
          // the first variable field is already on, and a press there would turn it off.
          if (!qobject_cast<QAbstractButton*>(dialog.GetDlgItem(VMSettingsDlg::kVariableChecks[0]))
                   ->isChecked())
            ScriptedDialogs::Press(dialog, VMSettingsDlg::kVariableChecks[0]);
          SetText(dialog, VMSettingsDlg::kVariableNameEdits[0], u"Reihe"_s);
          SetText(dialog, VMSettingsDlg::kInstitutionEdit, institution);
          // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN followed by a read holds a
          // read lock until the ROLLBACK below.
          for (const QString& statement : c.lock)
            other.Execute(statement);
          // The answer is queued before the first OK, whose save is refused and raises the single
          // busy notice.
          platform.queueMessageAnswer(IDOK);
          Ok(dialog);
          EXPECT_EQ(platform.messages().size(), 1u);
          for (const auto& message : platform.messages())
            EXPECT_TRUE(message.text.startsWith(busy)) << message.text.toStdString();
          EXPECT_TRUE(dialog.isVisible());
          EXPECT_EQ(StoredSettings(), stored);
          EXPECT_EQ(Edit(dialog, VMSettingsDlg::kMaxBooksEdit)->text(), QString::number(books));
          EXPECT_EQ(Edit(dialog, VMSettingsDlg::kVariableNameEdits[0])->text(), u"Reihe"_s);
          EXPECT_EQ(Edit(dialog, VMSettingsDlg::kInstitutionEdit)->text(), institution);
          // Releasing the lock lets the second OK save every edit that was kept in the dialog.
          other.Execute(u"ROLLBACK"_s);
          Ok(dialog);
        }),
        SettingsWorkflow::kMenuStays);
    EXPECT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(Stored(u"Lend_MaxBooks"_s), QString::number(books));
    EXPECT_EQ(Stored(u"Book_Var1Name"_s), u"Reihe"_s);
    EXPECT_EQ(Stored(u"Book_Var1"_s), u"1"_s);
    EXPECT_EQ(Stored(u"Per_Institution"_s, u"InfoTab"_s), institution);
    EXPECT_TRUE(FieldInUse[18]);
    // buttons is not reset between cases, so lending is enabled once after the save at 9 books and
    // twice after the one at 10, which gives books - 8.
    EXPECT_EQ(buttons.lendingEnabled, books - 8);
    // The next case compares its refused save against what this case stored.
    stored = StoredSettings();
    ++books;
  }
  BusyWait::SetClock(nullptr);
}

// The terminal-mode setting is the library's, which every account of the computer may share; the
// shell setting is the account's own. Turning the setting off gives this account the desktop;
// turning it on (also off and on again while it was on) lets this account's next start ask
// whether it is to be the terminal; an account that leaves it on keeps its own choice.
TEST_F(SettingsWorkflowTest, TheShellSwitch) {
  const QString leaveForDesktop =
      u"Soll TAVIK jetzt beendet und die Arbeitsoberfläche (Desktop) gestartet werden ?"_s;
  const QString desktopStaysActive =
      u"Beachten Sie bitte: Mit dieser Einstellung bleibt die Arbeitsoberfläche (Desktop) "
      u"während der Programmausführung aktiv und jeder, der an den Computer herankommt, kann "
      u"andere Programme ausführen !"_s;
  const QString desktopNotWritten =
      u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die Arbeitsoberfläche (Desktop) "
      u"wurde nicht reaktiviert !"_s;
  const QString choiceNotForgotten =
      u"Die Datei 'system.ini' konnte nicht geschrieben werden. TAVIK fragt deshalb beim nächsten "
      u"Start nicht, ob es an Stelle der Arbeitsoberfläche (Desktop) laufen soll."_s;
  // The two shell values the account may hold: the desktop entry and the entry that runs this
  // program as the shell.
  const QString desktop = kDesktopShell.toString();
  const QString program = ProgramShellEntry();
  // OffAndOn presses the check box twice; None leaves it as loaded from the stored setting.
  enum class Clicks { None, On, Off, OffAndOn };
  struct Case {
    const char* what;
    bool storedOn; // the library's setting when the dialog opens
    Clicks clicks;
    QString shell; // this account's shell setting before
    bool writeFails;
    std::vector<std::pair<QString, int>> messages; // in the dialog, then after it
    int result;
    QStringList shellWrites;
  };
  const Case cases[] = {
      {"desktop stays",
       false,
       Clicks::None,
       {},
       false,
       {},
       SettingsWorkflow::kMenuStays,
       {desktop}},
      {"back to the desktop now",
       true,
       Clicks::Off,
       program,
       false,
       {{desktopStaysActive, 1}, {leaveForDesktop, 2}},
       SettingsWorkflow::kExitAndRestart,
       {desktop}},
      {"back to the desktop at the next start",
       true,
       Clicks::Off,
       program,
       false,
       {{desktopStaysActive, 1}, {leaveForDesktop, 1}},
       SettingsWorkflow::kMenuStays,
       {desktop}},
      {"desktop not written",
       true,
       Clicks::Off,
       program,
       true,
       {{desktopStaysActive, 1}, {desktopNotWritten, 1}},
       SettingsWorkflow::kMenuStays,
       {desktop}},
      {"turned on: the next start asks",
       false,
       Clicks::On,
       desktop,
       false,
       {},
       SettingsWorkflow::kMenuStays,
       {QString()}},
      {"turned on again where the desktop was chosen",
       true,
       Clicks::OffAndOn,
       desktop,
       false,
       {{desktopStaysActive, 1}},
       SettingsWorkflow::kMenuStays,
       {QString()}},
      {"left on where the desktop was chosen",
       true,
       Clicks::None,
       desktop,
       false,
       {},
       SettingsWorkflow::kMenuStays,
       {}},
      {"turned on again at the terminal",
       true,
       Clicks::OffAndOn,
       program,
       false,
       {{desktopStaysActive, 1}},
       SettingsWorkflow::kMenuStays,
       {}},
      {"the choice not forgotten",
       false,
       Clicks::On,
       desktop,
       true,
       {{choiceNotForgotten, 1}},
       SettingsWorkflow::kMenuStays,
       {QString()}},
  };
  platform.setTerminalModeAvailable(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record as stored, without what an earlier case set in memory only.
    g_pConfig->Edit();
    g_pConfig->CancelUpdate();
    g_pConfig->Edit();
    g_pConfigSet->m_Run_DeactivateWindows = c.storedOn;
    g_pConfigSet->m_Misc_MinimizeButtons = false;
    g_pConfig->Update();
    // Writes are allowed while the account's shell is set, and then made to fail only where the
    // case asks.
    platform.setProfileWritesFail(false);
    platform.setShellSetting(c.shell);
    platform.clearRecords();
    platform.setProfileWritesFail(c.writeFails);
    // Terminal mode holds exactly when the account's shell is the program entry.
    g_bTerminalMode = c.shell == program;
    buttons = CountedMenuButtons();
    // The expected state of the box after the clicks: on if it was clicked on last, or if it was
    // stored on and left alone.
    const bool on = c.clicks == Clicks::On || c.clicks == Clicks::OffAndOn ||
                    (c.storedOn && c.clicks == Clicks::None);
    EXPECT_EQ(Run(
                  [&](VMSettingsDlg& dialog) {
                    if (c.clicks == Clicks::Off || c.clicks == Clicks::OffAndOn)
                      ScriptedDialogs::Press(dialog, VMSettingsDlg::kDeactivateWindowsCheck);
                    if (c.clicks == Clicks::On || c.clicks == Clicks::OffAndOn)
                      ScriptedDialogs::Press(dialog, VMSettingsDlg::kDeactivateWindowsCheck);
                    Ok(dialog);
                  },
                  c.messages),
              c.result);
    // Every queued dialog and message must have been used, so a case cannot pass by skipping one.
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_EQ(platform.shellWrites(), c.shellWrites);
    // The program buttons are turned off once when the switch ends up off, and not at all when it
    // ends up on.
    EXPECT_EQ(buttons.programsDisabled, on ? 0 : 1);
    EXPECT_EQ(Stored(u"Run_DeactivateWindows"_s), on ? u"1"_s : u"0"_s);
    // Leaving for the desktop restarts the computer: the flag says so in memory only.
    EXPECT_EQ(g_pConfigSet->m_Run_DeactivateWindows,
              on || c.result == SettingsWorkflow::kExitAndRestart);
    platform.setProfileWritesFail(false);
  }
}

// The server program listens: only the port changes.
class SettingsServerTest : public SettingsWorkflowTest {
protected:
  void SetUp() override {
    SettingsWorkflowTest::SetUp();
    // Points the workflow at the fake server's port, so the release and the commands of the save
    // reach it.
    g_lServerPort = int32_t(server.Port());
    // The fake server is told of each sleep the client's wait clock takes; SetServerWaitClock
    // makes the connection wait on that clock.
    clock.SetOnSleep([this] { server.ClientSlept(); });
    SetServerWaitClock(&clock);
  }
  void TearDown() override {
    // The connection is dropped before the real clock returns, so no wait runs on a clock that is
    // going away.
    DisconnectFromServer();
    SetServerWaitClock(nullptr);
    SettingsWorkflowTest::TearDown();
  }

  FakeServer server;
  FakeWaitClock clock;
};

TEST_F(SettingsServerTest, OnlyThePortChanged) {
  // Scripts one connection: three commands read in this order, then everything up to the close.
  // Received below must be exactly these three, concatenated.
  server.Accept()
      .ReadUntil("CLCMD0~@>0~@@>")
      .ReadUntil("CLCMD8~@@>")
      .ReadUntil("CLCMD9~@@>")
      .ReadToEnd()
      .Start();
  EXPECT_EQ(Run([](VMSettingsDlg& dialog) {
              SetText(dialog, VMSettingsDlg::kServerPortEdit, u"4711"_s);
              Ok(dialog);
            }),
            SettingsWorkflow::kMenuStays);
  EXPECT_EQ(g_lServerPort, 4711);
  // The new port is stored in the file beside the loopback computer; the password stays empty,
  // since it was not edited.
  EXPECT_EQ(ServerValuesOfTheFile(), std::make_pair(u"127.0.0.1"_s, int32_t(4711)));
  // Closing the connection lets the server's ReadToEnd finish, so Finish can report success.
  DisconnectFromServer();
  ASSERT_TRUE(server.Finish());
  EXPECT_EQ(server.Received(), "CLCMD0~@>0~@@>CLCMD8~@@>CLCMD9~@@>");
  EXPECT_EQ(g_strDatabasePassword, QString());
}

} // namespace
