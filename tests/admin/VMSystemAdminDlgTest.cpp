#include "AdminLibrary.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/AdminNotices.h"
#include "admin/VMBackupDlg.h"
#include "admin/VMDatabaseDlg.h"
#include "admin/VMProgramsDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "catalogue/StaffDialogs.h"
#include "catalogue/VMConfirmAbstractsDlg.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "catalogue/VMTitleDlg.h"
#include "common/Clock.h"
#include "data/connection/DamagedFilesAside.h"
#include "data/tables/Abstracts.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "lending/VMGroupsDlg.h"
#include "lending/VMLoansOverviewDlg.h"
#include "lending/VMUserDlg.h"
#include "lending/VMUserResearchDlg.h"
#include "net/ServerConnection.h"
#include "print/VMLayoutDlg.h"
#include "services/CodeEntry.h"
#include "support/gui/ScannerKeys.h"
#include "ui/VMLoginDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The demo library's first waiting abstract belongs to a title that has one already.
const QString kSecondAbstract =
    u"Zu dem folgenden Medientitel existiert bereits ein Abstract. Sie können eines von beiden "
    u"löschen oder beide stehen lassen. Der Knopf 'Löschen' bezieht sich in diesem Fall nur auf "
    u"das neue Abstract."_s;

// The administration menu on the demo library, with both lending functions on, "today" fixed and
// the notices of a fresh program run.
class SystemAdminMenuTest : public AdminLibraryTest {
protected:
  void SetUp() override {
    AdminLibraryTest::SetUp();
    g_pConfigSet->m_Run_SingleLends = true;
    g_pConfigSet->m_Run_GroupLends = true;
    g_pConfigSet->m_Run_DeactivateWindows = false;
    // Reassigning a fresh AdminNotices makes every test start as a new program run, so the first
    // menu shown collects and shows its notices; TheNoticesAreShownOncePerRun relies on this.
    AdminNotices::ForRun() = AdminNotices();
  }
  void TearDown() override {
    // These flags are process globals that tests set directly, so they would carry into the next
    // test without this reset.
    g_bTerminalMode = false;
    g_bNoBackupPrompt = false;
    AdminLibraryTest::TearDown();
  }

  // Runs the menu; act works in it and must end it.
  int Run(const std::function<void(VMSystemAdminDlg&)>& act) {
    // The expectation is queued before DoModal, so the scripted dialogs run act as soon as the
    // menu opens; if act does not end the menu, DoModal never returns.
    dialogs.Expect<VMSystemAdminDlg>([&](VMSystemAdminDlg& menu) { act(menu); });
    VMSystemAdminDlg menu(nullptr);
    return menu.DoModal();
  }
  // The next dialog is a T, opened over the hidden menu; it is closed at once.
  template <class T> void ExpectClosed() {
    dialogs.Expect<T>([](T& dialog) {
      // The menu hides itself while a sub-dialog runs, so the sub-dialog's parent must be
      // invisible at this point.
      EXPECT_FALSE(qobject_cast<QWidget*>(dialog.parent())->isVisible());
      dialog.EndDialog(IDCANCEL);
    });
  }
  static void Press(VMSystemAdminDlg& menu, int id) { ScriptedDialogs::Press(menu, id); }
  static QPushButton* Button(VMSystemAdminDlg& menu, int id) {
    return qobject_cast<QPushButton*>(menu.GetDlgItem(id));
  }
  // Edit before and Update after the field change bracket the write to the Info record, so the
  // menu's backup check reads the new date.
  static void SetLastBackup(const OleDate& date) {
    g_pInfo->Edit();
    g_pInfoSet->m_Last_Backup = date;
    g_pInfo->Update();
  }

  // The clock is fixed so that the OleDate(2026, 12, 15) backup cases count as "today" and
  // OleDate(2026, 12, 14) counts as yesterday.
  FixedClock clock{OleDate(2026, 12, 15, 10, 0)};
};

TEST_F(SystemAdminMenuTest, EachButtonOpensItsDialogOverTheHiddenMenu) {
  struct Case {
    int button;
    std::function<void()> expect;
  };
  const Case cases[] = {
      {VMSystemAdminDlg::kMediaSearchButton, [this] { ExpectClosed<VMMediaSearchDlg>(); }},
      {VMSystemAdminDlg::kAbstractsButton,
       [this] {
         // The demo's first waiting abstract triggers the second-abstract notice, answered with 1,
         // before the confirm dialog itself opens.
         dialogs.ExpectMessage(kSecondAbstract, 1);
         ExpectClosed<VMConfirmAbstractsDlg>();
       }},
      {VMSystemAdminDlg::kNewMediaButton, [this] { ExpectClosed<VMTitleDlg>(); }},
      {VMSystemAdminDlg::kNewUsersButton, [this] { ExpectClosed<VMUserDlg>(); }},
      {VMSystemAdminDlg::kUserSearchButton, [this] { ExpectClosed<VMUserResearchDlg>(); }},
      {VMSystemAdminDlg::kGroupsButton, [this] { ExpectClosed<VMGroupsDlg>(); }},
      {VMSystemAdminDlg::kLoansOverviewButton, [this] { ExpectClosed<VMLoansOverviewDlg>(); }},
      {VMSystemAdminDlg::kLayoutsButton, [this] { ExpectClosed<VMLayoutDlg>(); }},
      {VMSystemAdminDlg::kMaintenanceButton, [this] { ExpectClosed<VMDatabaseDlg>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // For every button the menu must be visible again once the sub-dialog closes, and cancel ends
    // the run with 2; Pending() being 0 then shows that every queued expectation was used.
    EXPECT_EQ(Run([&](VMSystemAdminDlg& menu) {
                c.expect();
                Press(menu, c.button);
                EXPECT_TRUE(menu.isVisible());
                Press(menu, IDCANCEL);
              }),
              2);
    EXPECT_EQ(dialogs.Pending(), 0u);
  }
}

// Sabine Berger's cards scanned at the login before the menu, each code with the scanner's Enter:
// the login ends on the password's last digit, and the menu opens before the Enter behind it
// arrives. That Enter does not press "Medien-Recherche..", where the menu puts the focus.
TEST_F(SystemAdminMenuTest, TheScannersEnterAfterTheLoginOpensNothingFromTheMenu) {
  ScannerKeys keys;
  unsigned long long codeEnd = 0;
  // Post returns the time at which the posted code ends, and the trailing Enter is timed from it.
  dialogs.Expect<VMLoginDlg>([&](VMLoginDlg&) { codeEnd = keys.Post(u"+000010\r.246810"_s); });
  VMLoginDlg login(ROLE_ADMIN, nullptr);
  ASSERT_EQ(login.DoModal(), IDOK);
  EXPECT_EQ(Run([&](VMSystemAdminDlg& menu) {
              // The Enter is posted one scan pace after the code, as a scanner sends it, and is
              // delivered once the menu has opened; the menu still being visible shows no button
              // fired.
              keys.Post(u"\r"_s, codeEnd + ScannerKeys::kScanPace);
              QCoreApplication::sendPostedEvents();
              EXPECT_TRUE(menu.isVisible());
              Press(menu, IDCANCEL);
            }),
            2);
}

TEST_F(SystemAdminMenuTest, LendingButtonsEndTheMenuForTheDispatcher) {
  StaffDialogs::Register(StaffDialogs::kGroupLending, [](QWidget*) { return 2; });
  for (const int button :
       {VMSystemAdminDlg::kSingleLendingButton, VMSystemAdminDlg::kGroupLendingButton}) {
    // A lending button ends the menu and returns its own id, so the dispatcher can open the
    // lending screen.
    EXPECT_EQ(Run([&](VMSystemAdminDlg& menu) { Press(menu, button); }), button);
  }
  StaffDialogs::Register(StaffDialogs::kGroupLending, {});
}

TEST_F(SystemAdminMenuTest, TheSettingsEnableTheLendingButtonsAndTheProgramButtons) {
  struct Case {
    bool single;
    bool group;
    bool terminal;
  };
  // The three cases cover no lending, single lending with terminal mode, and group lending alone.
  const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, false}};
  StaffDialogs::Register(StaffDialogs::kGroupLending, [](QWidget*) { return 2; });
  for (const Case& c : cases) {
    // The flags are packed into one traced number: single*4 + group*2 + terminal, so {true, false,
    // true} traces as 5.
    SCOPED_TRACE(c.single * 4 + c.group * 2 + c.terminal);
    g_pConfigSet->m_Run_SingleLends = c.single;
    g_pConfigSet->m_Run_GroupLends = c.group;
    g_pConfigSet->m_Run_DeactivateWindows = c.terminal;
    Run([&](VMSystemAdminDlg& menu) {
      EXPECT_EQ(Button(menu, VMSystemAdminDlg::kSingleLendingButton)->isEnabled(), c.single);
      EXPECT_EQ(Button(menu, VMSystemAdminDlg::kGroupLendingButton)->isEnabled(), c.group);
      // The groups button follows group lending, while the loans overview is enabled when either
      // kind of lending is on.
      EXPECT_EQ(Button(menu, VMSystemAdminDlg::kGroupsButton)->isEnabled(), c.group);
      EXPECT_EQ(Button(menu, VMSystemAdminDlg::kLoansOverviewButton)->isEnabled(),
                c.single || c.group);
      // The programs button appears only in terminal mode, and DisableProgramButtons must be able
      // to grey it out.
      EXPECT_EQ(Button(menu, VMSystemAdminDlg::kProgramsButton)->isVisible(), c.terminal);
      if (c.terminal) {
        menu.DisableProgramButtons();
        EXPECT_FALSE(Button(menu, VMSystemAdminDlg::kProgramsButton)->isEnabled());
      }
      Press(menu, IDCANCEL);
    });
  }
  // Without the group-lending dialog the button leads nowhere.
  StaffDialogs::Register(StaffDialogs::kGroupLending, {});
  Run([&](VMSystemAdminDlg& menu) {
    EXPECT_FALSE(Button(menu, VMSystemAdminDlg::kGroupLendingButton)->isEnabled());
    Press(menu, IDCANCEL);
  });
}

TEST_F(SystemAdminMenuTest, TheAbstractsCountIsShownWheneverTheMenuShows) {
  Run([&](VMSystemAdminDlg& menu) {
    const auto caption = [&] { return Button(menu, VMSystemAdminDlg::kAbstractsButton)->text(); };
    Abstracts abstracts(g_pDatabase);
    // The caption carries the number of waiting abstracts in parentheses, read here from the
    // Abstracts table.
    EXPECT_EQ(caption(), u"Abstracts bestätigen.. ("_s + QString::number(abstracts.Count()) + u')');
    dialogs.ExpectMessage(kSecondAbstract, 1);
    dialogs.Expect<VMConfirmAbstractsDlg>([](VMConfirmAbstractsDlg& dialog) {
      // Emptying the table while the confirm dialog is open proves the menu recounts when it shows
      // again, so the caption then ends in (0).
      g_pDatabase->Execute(u"DELETE FROM AbstractsTab"_s);
      dialog.EndDialog(IDCANCEL);
    });
    Press(menu, VMSystemAdminDlg::kAbstractsButton);
    EXPECT_EQ(caption(), u"Abstracts bestätigen.. (0)"_s);
    Press(menu, IDCANCEL);
  });
}

TEST_F(SystemAdminMenuTest, TheNoticesAreShownOncePerRun) {
  // The holiday table is left with a single period, which is enough for the notice asking for the
  // next holiday periods.
  g_pDatabase->Execute(u"DELETE FROM HolidaysTab"_s);
  g_pDatabase->Execute(u"INSERT INTO HolidaysTab (HolidayID, [From], Until, Comment) VALUES "
                       u"(900, '2026-12-20', '2027-01-06', 'Winter')"_s);
  const auto notices = [&] {
    QString text;
    Run([&](VMSystemAdminDlg& menu) {
      text =
          qobject_cast<QTextEdit*>(menu.GetDlgItem(VMSystemAdminDlg::kNoticeField))->toPlainText();
      Press(menu, IDCANCEL);
    });
    return text;
  };
  EXPECT_TRUE(notices().startsWith(u"Bitte geben Sie im Dialog 'Auswahllisten' die nächsten "
                                   u"bekannten Ferienzeiträume ein.\n"_s));
  // The second menu in the same run shows an empty notice field because the notices are given only
  // once per run.
  EXPECT_EQ(notices(), QString());
}

TEST_F(SystemAdminMenuTest, MediaImportWithCardSetsGivesItsNoticeAndNoDialog) {
  // With cards printed in advance but card sets in use, the merge is refused with a message and
  // the registered runner is never called.
  g_pConfigSet->m_Misc_CardsInAdvance = true;
  g_pConfigSet->m_Misc_UseCardSets = true;
  int runs = 0;
  AdminMenuDialogs::Register(VMSystemAdminDlg::kMergeMediaButton, [&](VMDialog&) {
    ++runs;
    return VMSystemAdminDlg::kExit;
  });
  Run([&](VMSystemAdminDlg& menu) {
    dialogs.ExpectMessage(
        u"Die Funktionalität 'Mediendaten importieren' steht nur dann zur Verfügung, wenn Sie in "
        u"den Grundeinstellungen die Option 'Etiketten im voraus drucken' aktiviert, und die "
        u"Option 'Karten-Sets benutzen' nicht aktiviert haben."_s,
        1);
    Press(menu, VMSystemAdminDlg::kMergeMediaButton);
    Press(menu, IDCANCEL);
  });
  EXPECT_EQ(runs, 0);
  // Without card sets the merge runs; its 211 ends the menu.
  g_pConfigSet->m_Misc_UseCardSets = false;
  // With card sets off the runner is called, and its kExit return value ends the menu with that
  // same value.
  EXPECT_EQ(Run([&](VMSystemAdminDlg& menu) { Press(menu, VMSystemAdminDlg::kMergeMediaButton); }),
            VMSystemAdminDlg::kExit);
  EXPECT_EQ(runs, 1);
  AdminMenuDialogs::Register(VMSystemAdminDlg::kMergeMediaButton, {});
}

TEST_F(SystemAdminMenuTest, DialogsOfOtherSubsystemsWaitForTheirRunner) {
  const int button = VMSystemAdminDlg::kUserCardsButton;
  // The gui's hooks register the card printing; without it the button waits.
  AdminMenuDialogs::Register(button, {});
  Run([&](VMSystemAdminDlg& menu) {
    EXPECT_FALSE(Button(menu, button)->isEnabled());
    Press(menu, IDCANCEL);
  });
  int runs = 0;
  // The runner sees the menu hidden and returns 2; afterwards the menu shows again instead of
  // ending.
  AdminMenuDialogs::Register(button, [&](VMDialog& menu) {
    EXPECT_FALSE(menu.isVisible());
    ++runs;
    return 2;
  });
  Run([&](VMSystemAdminDlg& menu) {
    Press(menu, button);
    EXPECT_TRUE(menu.isVisible());
    Press(menu, IDCANCEL);
  });
  EXPECT_EQ(runs, 1);
  AdminMenuDialogs::Register(button, {});
}

TEST_F(SystemAdminMenuTest, LeavingOffersABackupOnlyWhenOneIsDue) {
  const QString kBackupQuestion = AdminNotices::BackupQuestion();
  struct Case {
    const char* name;
    OleDate lastBackup;
    bool marker;
    bool terminal;
    bool backupAsked;
    int exitAnswer;
    int result;
  };
  // A backup made today, the no-prompt marker, or terminal mode each skip the backup question; a
  // backup from yesterday asks it. An exit answer of 2 ends the menu with 211, while answer 1
  // keeps the menu open until cancel ends it with 2.
  const Case cases[] = {
      {"backed up today", OleDate(2026, 12, 15), false, false, false, 2, 211},
      {"backed up yesterday", OleDate(2026, 12, 14), false, false, true, 2, 211},
      {"with the marker", OleDate(2026, 12, 1), true, false, false, 1, 2},
      {"terminal mode", OleDate(2026, 12, 15), false, true, false, 2, 211},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastBackup(c.lastBackup);
    g_bNoBackupPrompt = c.marker;
    g_bTerminalMode = c.terminal;
    EXPECT_EQ(Run([&](VMSystemAdminDlg& menu) {
                if (c.backupAsked) dialogs.ExpectMessage(kBackupQuestion, 1);
                // The exit question's text differs in terminal mode, so it is built from
                // c.terminal.
                dialogs.ExpectMessage(AdminNotices::ExitQuestion(c.terminal), c.exitAnswer);
                Press(menu, VMSystemAdminDlg::kExitButton);
                if (c.exitAnswer == 1) Press(menu, IDCANCEL);
              }),
              c.result);
    EXPECT_EQ(dialogs.Pending(), 0u);
    // "Abbruch" of the backup question records nothing.
    EXPECT_EQ(g_pInfoSet->m_Last_Backup, c.lastBackup);
  }
}

TEST_F(SystemAdminMenuTest, OnlyABackupWrittenRecordsTheDay) {
  QTemporaryDir targets;
  const QString target = targets.path() + u'/';
  // The existing backup paths are removed and the temporary folder is added, so the backup dialog
  // writes its file there.
  g_pDatabase->Execute(u"DELETE FROM TextTab WHERE TypeID=35"_s);
  g_pText->SelectType(TextTypes::BackupPaths);
  g_pText->Add(target, 1);
  const OleDate old(2026, 11, 1);
  SetLastBackup(old);
  Run([&](VMSystemAdminDlg& menu) {
    // "Ende" at once is no backup.
    dialogs.Expect<VMBackupDlg>([](VMBackupDlg& dialog) { dialog.EndDialog(IDCANCEL); });
    Press(menu, VMSystemAdminDlg::kBackupButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(g_pInfoSet->m_Last_Backup, old);
    dialogs.Expect<VMBackupDlg>([](VMBackupDlg& dialog) {
      // OK writes a backup before cancel closes the dialog, and only this records the fixed day as
      // the last backup.
      ScriptedDialogs::Press(dialog, IDOK);
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    Press(menu, VMSystemAdminDlg::kBackupButton);
    EXPECT_EQ(g_pInfoSet->m_Last_Backup, OleDate(2026, 12, 15));
    // Backed up today: leaving asks only the exit question.
    dialogs.ExpectMessage(AdminNotices::ExitQuestion(false), 2);
    Press(menu, VMSystemAdminDlg::kExitButton);
  });
}

TEST_F(SystemAdminMenuTest, MaintenanceWithoutADatabaseEndsTheMenu) {
  EXPECT_EQ(Run([&](VMSystemAdminDlg& menu) {
              dialogs.Expect<VMDatabaseDlg>(
                  [](VMDatabaseDlg& dialog) { dialog.EndDialog(VMDatabaseDlg::kNoDatabase); });
              Press(menu, VMSystemAdminDlg::kMaintenanceButton);
            }),
            VMSystemAdminDlg::kExit);
}

TEST_F(SystemAdminMenuTest, TheNoticesAreCollectedAgainAfterTheMaintenance) {
  g_pDatabase->Execute(u"DELETE FROM HolidaysTab"_s);
  g_pDatabase->Execute(u"INSERT INTO HolidaysTab (HolidayID, [From], Until, Comment) VALUES "
                       u"(900, '2026-12-20', '2027-01-06', 'Winter')"_s);
  // The library lends nothing yet: no notice about holidays.
  g_pConfigSet->m_Run_SingleLends = false;
  // With neither lending mode on, the notices leave out the holiday request even though a holiday
  // period exists.
  g_pConfigSet->m_Run_GroupLends = false;
  const QString holidayNotice = u"Bitte geben Sie im Dialog 'Auswahllisten' die nächsten "
                                u"bekannten Ferienzeiträume ein."_s;
  Run([&](VMSystemAdminDlg& menu) {
    const auto notices = [&] {
      return qobject_cast<QTextEdit*>(menu.GetDlgItem(VMSystemAdminDlg::kNoticeField))
          ->toPlainText();
    };
    EXPECT_FALSE(notices().contains(holidayNotice));
    // The database opened by the maintenance lends.
    dialogs.Expect<VMDatabaseDlg>([](VMDatabaseDlg& dialog) {
      // Lending is switched on inside the maintenance dialog, so the notices collected again after
      // it returns must now hold the holiday request.
      g_pConfigSet->m_Run_SingleLends = true;
      dialog.EndDialog(1);
    });
    Press(menu, VMSystemAdminDlg::kMaintenanceButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(notices().contains(holidayNotice)) << notices().toStdString();
    Press(menu, IDCANCEL);
  });
}

TEST_F(SystemAdminMenuTest, ARefusedServerReleaseStopsTheBackupAndTheMaintenanceAction) {
  const QString notReleased =
      u"Der TAVIK-Server konnte nicht angehalten werden oder ein anderes Programm greift auf die "
      u"TAVIK-Datenbank zu. Das Ausführen der gewünschten Funktion ist deshalb nicht möglich."_s;
  const OleDate old(2026, 11, 1);
  SetLastBackup(old);
  // Another program holds the database besides this one.
  SetDatabaseUserCounter([] { return int16_t(2); });
  Run([&](VMSystemAdminDlg& menu) {
    dialogs.ExpectMessage(notReleased, 1);
    Press(menu, VMSystemAdminDlg::kBackupButton);
    EXPECT_TRUE(menu.isVisible());
    // The refused release must leave the database open and the menu usable.
    EXPECT_TRUE(IsDatabaseOpen(true));
    dialogs.Expect<VMDatabaseDlg>([&](VMDatabaseDlg& dialog) {
      dialogs.ExpectMessage(u"Möchten Sie wirklich die aktuelle Datenbank ersetzen ?"_s, 2);
      dialogs.ExpectMessage(notReleased, 1);
      // The restore's confirmation is answered with 2 and goes on to the release, which is
      // refused; the dialog stays open and enabled.
      ScriptedDialogs::Press(dialog, VMDatabaseDlg::kRestoreButton);
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_TRUE(dialog.isEnabled());
      EXPECT_TRUE(IsDatabaseOpen(true));
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    Press(menu, VMSystemAdminDlg::kMaintenanceButton);
    EXPECT_TRUE(menu.isVisible());
    Press(menu, IDCANCEL);
  });
  // The real counter is restored so later tests see the actual number of users.
  SetDatabaseUserCounter(&CountCurrentDatabaseUsers);
  EXPECT_EQ(dialogs.Pending(), 0u);
  // A stopped backup must not move the recorded backup date.
  EXPECT_EQ(g_pInfoSet->m_Last_Backup, old);
}

TEST_F(SystemAdminMenuTest, ABackupAfterWhichTheDatabaseCannotBeOpenedEndsTheMenuWith211) {
  const OleDate old(2026, 11, 1);
  SetLastBackup(old);
  EXPECT_EQ(
      Run([&](VMSystemAdminDlg& menu) {
        dialogs.Expect<VMBackupDlg>([&](VMBackupDlg& dialog) {
          // The database and its copy are lost while the dialog is open.
          for (const ConfigRole role : {ConfigRole::DatabaseFile, ConfigRole::HardDiskCopyFile})
            ASSERT_TRUE(folder.Dir().writeFile(ConfigString(role), "kaputt"_ba.repeated(500)));
          dialog.EndDialog(IDCANCEL);
        });
        // Neither can take the other's place: both are kept aside, and the question names them.
        dialogs.ExpectMessage(DamagedFilesAside::Question(
                                  {folder.File(ConfigRole::DatabaseFile) + u".beschaedigt"_s,
                                   folder.File(ConfigRole::HardDiskCopyFile) + u".beschaedigt"_s}),
                              1);
        // The program ends there, and says so last.
        dialogs.ExpectMessage(
            u"Die Datenbank konnte nicht wieder geöffnet werden. TAVIK wird beendet."_s, 1);
        Press(menu, VMSystemAdminDlg::kBackupButton);
      }),
      VMSystemAdminDlg::kExit);
  // After the failed reopen no database is left open.
  EXPECT_FALSE(IsDatabaseOpen(false));
}

TEST_F(SystemAdminMenuTest, TheDispatcherRunsTheMenuFor120) {
  dialogs.Expect<VMSystemAdminDlg>(
      [](VMSystemAdminDlg& menu) { ScriptedDialogs::Press(menu, IDCANCEL); });
  // Cancel in the menu makes the dispatcher go on to the search form.
  EXPECT_EQ(StaffDialogs::Run(StaffDialogs::kSystemAdmin, nullptr), StaffDialogs::kSearchForm);
}

TEST_F(SystemAdminMenuTest, LeavingForTheDesktopFromTheProgramButtonsEndsWith376) {
  g_pConfigSet->m_Run_DeactivateWindows = true;
  EXPECT_EQ(Run([&](VMSystemAdminDlg& menu) {
              dialogs.Expect<VMProgramsDlg>([&](VMProgramsDlg& programs) {
                dialogs.ExpectMessage(u"Wollen Sie TAVIK beenden und die Arbeitsoberfläche "
                                      u"(Desktop) aktivieren ?"_s,
                                      2);
                // The desktop button's question is answered with 2, which ends the menu with
                // kExitAndRestart.
                ScriptedDialogs::Press(programs, VMProgramsDlg::kDesktopButton);
              });
              Press(menu, VMSystemAdminDlg::kProgramsButton);
            }),
            VMSystemAdminDlg::kExitAndRestart);
  // Leaving for the desktop writes the shell setting exactly once through the platform.
  EXPECT_EQ(platform.shellWrites().size(), 1u);
}

} // namespace
