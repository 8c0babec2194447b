#include "AppTest.h"

#include "admin/VMSettingsDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "catalogue/LocationPicture.h"
#include "catalogue/TitleEntryRuns.h"
#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "catalogue/VMTitleDlg.h"
#include "common/Conversions.h"
#include "data/engine/BusyWait.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "lending/VMGroupLendDlg.h"
#include "lending/VMLendDlg.h"
#include "services/DueDate.h"
#include "support/FakeWaitClock.h"
#include "support/gui/FloorPlan.h"
#include "support/gui/RealScreen.h"
#include "support/gui/Screenshots.h"
#include "ui/DialogScroller.h"
#include "ui/ResultList.h"
#include "ui/VMInputDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The program on the demo library under a real X server of 800 x 600, the smallest screen it
// starts on: with the window manager openbox, which frames every window with a title bar, and
// without one, as in the terminal mode. tests/support/x/run-under-x.sh starts the server; the
// test run does so for both (tests/CMakeLists.txt). Every dialog the script answers is checked to
// lie on the screen with its frame (ScriptedDialogs), where the server has it.
class RealScreenTest : public AppTest {
protected:
  void SetUp() override {
    if (!RealScreen::Active()) GTEST_SKIP() << "braucht einen X-Server (run-under-x.sh)";
    ASSERT_TRUE(QDir(Folder()).exists());
    OpenDemoForLending();
  }

  // Every button of the dialog can be scrolled into view and is then seen whole: inside the
  // screen's available area, the window and the scrolled part of a dialog that scrolls.
  static void ExpectButtonsWhole(VMDialog& dialog, const char* name) {
    const QRect screen = dialog.screen()->availableGeometry();
    QWidget* surface = DialogScroller::Surface(dialog);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (dialog.GetDlgCtrlID(button) < 0 || !button->isVisibleTo(&dialog)) continue;
      DialogScroller::EnsureVisible(dialog, button);
      QRect seen = screen & RealScreen::OnScreen(dialog);
      if (surface != &dialog) seen &= RealScreen::OnScreen(*surface->parentWidget());
      const QRect place = RealScreen::OnScreen(*button);
      EXPECT_TRUE(seen.contains(place))
          << name << ": \"" << qPrintable(button->text()) << "\" at (" << place.x() << ", "
          << place.y() << ") with " << place.width() << " x " << place.height() << ", seen ("
          << seen.x() << ", " << seen.y() << ") with " << seen.width() << " x " << seen.height();
    }
  }

  // The screen as the operator sees it, for review.
  static void SavePicture(const char* name) {
    const QString file = u"x-%1-%2.png"_s.arg(QString::fromLatin1(name),
                                              RealScreen::HasWindowManager() ? u"wm"_s : u"bare"_s);
    EXPECT_TRUE(RealScreen::Picture().save(QDir(ScreenshotFolder()).filePath(file))) << name;
  }

  // The check of one dialog while it is open; it ends the dialog with end.
  template <class Dialog>
  void ExpectOnScreen(
      const char* name, std::function<void(Dialog&)> end = [](Dialog& dialog) {
        ScriptedDialogs::Press(dialog, IDCANCEL);
      }) {
    dialogs.Expect<Dialog>([name, end](Dialog& dialog) {
      // The window manager did frame it: the check of the frame means something.
      if (RealScreen::HasWindowManager()) {
        EXPECT_GT(RealScreen::Frame(dialog).height(), dialog.height()) << name << ": kein Rahmen";
      }
      ExpectButtonsWhole(dialog, name);
      // Scrolled to the end, where OK and "Abbruch" stand.
      DialogScroller::EnsureVisible(dialog, dialog.GetDlgItem(IDCANCEL));
      SavePicture(name);
      end(dialog);
    });
  }
};

// The largest dialogs lie whole on the screen, frame included, and each button can be seen whole
// once scrolled to: no dialog stands below the screen's edge by its title bar.
TEST_F(RealScreenTest, TheLargestDialogsLieWholeOnTheScreen) {
  ExpectOnScreen<VMMainDlg>("main-window", [](VMMainDlg& main) { main.CloseMainWindow(); });
  VMMainDlg main(nullptr);
  main.DoModal();

  ExpectOnScreen<VMMediaSearchDlg>("media-search");
  VMMediaSearchDlg search(nullptr);
  search.DoModal();

  VMDialog opener(1, 1, nullptr);
  ExpectOnScreen<VMTitleDlg>("new-title");
  TitleEntryRuns::EnterNewTitles(opener);

  const int32_t book =
      static_cast<int32_t>(ReadNumber(u"SELECT BookID FROM InvsTab ORDER BY InvID LIMIT 1"_s));
  ExpectOnScreen<VMCopiesDlg>("copies");
  TitleEntryRuns::EditCopies(opener, book, false, QString());

  ExpectOnScreen<VMLendDlg>("desk");
  VMLendDlg desk(nullptr);
  desk.DoModal();

  ExpectOnScreen<VMGroupLendDlg>("group-lending");
  VMGroupLendDlg groups(nullptr);
  groups.DoModal();

  // The tallest dialog: the plan of the library takes its whole upper part.
  ASSERT_TRUE(SaveFloorPlan(g_strDatabaseFolder + u'/' + LocationPicture::kFileName));
  ExpectOnScreen<VMLocationPictureDlg>("location-picture");
  VMLocationPictureDlg picture(u"Tschick"_s, u"Bücherei / Raum 1"_s, false, nullptr);
  picture.DoModal();

  g_pConfig->Edit();
  ExpectOnScreen<VMSettingsDlg>("settings");
  VMSettingsDlg settings(nullptr);
  settings.DoModal();
  g_pConfig->CancelUpdate();
}

// Back from "Einzelausleihe.." and "Gruppenausleihe.." the main window has the server's keyboard
// again, in the keyword field: Alt+Y typed on the keyboard opens "Systemverwaltung" instead of
// typing "y" into that field.
TEST_F(RealScreenTest, TheMainWindowHasTheKeyboardAgainAfterTheDesk) {
  VMMainDlg main(nullptr);
  dialogs.Expect<VMMainDlg>([this](VMMainDlg& shown) {
    auto* keywords = qobject_cast<QPlainTextEdit*>(shown.GetDlgItem(VMMainDlg::kKeywordEdit));
    ASSERT_NE(keywords, nullptr);
    for (const int button : {VMMainDlg::kSingleLendingButton, VMMainDlg::kGroupLendingButton}) {
      SCOPED_TRACE(button);
      const auto leave = [](VMDialog& staff) { ScriptedDialogs::Press(staff, IDCANCEL); };
      if (button == VMMainDlg::kSingleLendingButton) {
        dialogs.Expect<VMLendDlg>(leave);
      } else {
        dialogs.Expect<VMGroupLendDlg>(leave);
      }
      ScriptedDialogs::Press(shown, button);
      EXPECT_TRUE(RealScreen::Settle(shown));
      EXPECT_TRUE(RealScreen::HasKeyboard(shown));
      EXPECT_EQ(QApplication::activeWindow(), &shown);
      EXPECT_EQ(QApplication::focusWidget(), keywords);

      bool administration = false;
      dialogs.Expect<VMSystemAdminDlg>([&administration](VMSystemAdminDlg& menu) {
        administration = true;
        ScriptedDialogs::Press(menu, IDCANCEL);
      });
      RealScreen::TypeAltKey('y');
      // The button's shortcut clicks it after its short press; a field would take the key at once.
      EXPECT_TRUE(
          QTest::qWaitFor([&] { return administration || !keywords->toPlainText().isEmpty(); },
                          RealScreen::kHangGuardMs));
      EXPECT_TRUE(administration);
      EXPECT_EQ(keywords->toPlainText(), QString());
      if (!administration) break;
    }
    shown.CloseMainWindow();
  });
  main.DoModal();
}

// At the desk and in group lending with Enter's walk on, typed through the X server: a code
// confirmed with an Enter a second after its last key (one the scanner guard rightly lets
// through), then three copies scanned. Every copy is lent, and the keyboard stays where codes are
// read.
TEST_F(RealScreenTest, EveryScanIsLentAfterACodeConfirmedByALateEnter) {
  g_pConfigSet->m_Misc_Scanner = true;
  g_pConfigSet->m_Misc_ReturnLikeTab = true;
  constexpr unsigned kLateMs = 1000;
  // The window has the server's keyboard.
  const auto takeKeyboard = [](VMDialog& dialog) {
    dialog.activateWindow();
    EXPECT_TRUE(RealScreen::Settle(dialog));
    EXPECT_TRUE(RealScreen::HasKeyboard(dialog));
  };

  dialogs.Expect<VMLendDlg>([&](VMLendDlg& desk) {
    takeKeyboard(desk);
    RealScreen::Type(u"+000100"_s);
    RealScreen::Type(u"\r"_s, kLateMs);
    RealScreen::Type(u"-000001\r-000003\r-000004\r"_s);
    EXPECT_TRUE(RealScreen::Settle(desk));
    EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
    SavePicture("desk-scans");
    ScriptedDialogs::Press(desk, IDCANCEL);
  });
  VMLendDlg desk(nullptr);
  desk.DoModal();
  EXPECT_EQ(ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE UserID=10 AND InvID IN (1, 3, 4)"_s),
            3);

  // "Bücherei-AG": its first four participants get copies of "Emil und die Detektive", due on an
  // opening day (no question about holidays).
  const QString due = FormatDate(ExtendDueDate(14));
  dialogs.Expect<VMGroupLendDlg>([&](VMGroupLendDlg& groups) {
    auto* names = qobject_cast<QComboBox*>(groups.GetDlgItem(VMGroupLendDlg::kGroupCombo));
    names->setCurrentIndex(names->findText(u"Bücherei-AG"_s));
    auto* participants =
        qobject_cast<ResultList*>(groups.GetDlgItem(VMGroupLendDlg::kParticipantsList));
    participants->selectionModel()->select(
        QItemSelection(participants->model()->index(0, 0), participants->model()->index(3, 0)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& sample) {
      ScriptedDialogs::SetText(sample, VMMediaCodeDlg::kCodeEdit, u"-000292"_s);
    });
    dialogs.Expect<VMInputDlg>([&due](VMInputDlg& date) {
      ScriptedDialogs::SetText(date, VMInputDlg::kEdit, due);
      ScriptedDialogs::Press(date, IDOK);
    });
    // The late Enter reaches the second participant's prompt before its scan.
    const std::pair<bool, QString> typed[] = {{false, u"-000292"_s},
                                              {true, u"-000320\r"_s},
                                              {false, u"-000367\r"_s},
                                              {false, u"-000369\r"_s}};
    for (const auto& [lateEnter, keys] : typed) {
      dialogs.Expect<VMMediaCodeDlg>([&, lateEnter = lateEnter, keys = keys](VMMediaCodeDlg& prompt) {
        takeKeyboard(prompt);
        if (lateEnter) {
          RealScreen::Type(u"\r"_s, kLateMs);
          EXPECT_TRUE(RealScreen::Settle(prompt));
          EXPECT_EQ(QApplication::focusWidget(), prompt.GetDlgItem(VMMediaCodeDlg::kCodeEdit));
          SavePicture("group-lending-late-enter");
        }
        RealScreen::Type(keys);
        EXPECT_TRUE(
            QTest::qWaitFor([&prompt] { return !prompt.isVisible(); }, RealScreen::kHangGuardMs));
      });
    }
    dialogs.ExpectMessage(u"4 Gruppenteilnehmer müssen den Medientitel ausgehändigt bekommen. "
                          u"Möchten Sie jetzt eine Verteilliste drucken ?"_s,
                          1);
    ScriptedDialogs::Press(groups, VMGroupLendDlg::kLendButton);
    EXPECT_TRUE(RealScreen::Settle(groups));
    SavePicture("group-lending-scans");
    ScriptedDialogs::Press(groups, IDCANCEL);
  });
  VMGroupLendDlg groups(nullptr);
  groups.DoModal();
  EXPECT_EQ(ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE GroupID=2 AND "
                       u"InvID IN (292, 320, 367, 369)"_s),
            4);
}

// At the desk with Enter's walk on, clicked and typed through the X server: a click into the loans
// or the returns list, a click into a read-only field followed by Enter, Shift+Tab or three Tabs,
// then a pupil's card and three copies scanned. Every copy is lent to the pupil scanned, and the
// loan period stays as it was.
TEST_F(RealScreenTest, EveryScanAfterAStrayClickOrKeyIsLentToThePupilScanned) {
  constexpr unsigned kHandMs = 300;
  // A click on a list's first row, or into its empty area.
  const auto clickList = [](VMDialog& dialog, int id) {
    auto* list = qobject_cast<ResultList*>(dialog.GetDlgItem(id));
    const QModelIndex first = list->model()->index(0, 0);
    RealScreen::Click(*list->viewport(),
                      first.isValid() ? list->visualRect(first).center() : QPoint(5, 5));
  };
  struct Stray {
    const char* name;
    std::function<void(VMLendDlg&)> act;
  };
  const Stray strays[] = {
      {"loans list", [&](VMLendDlg& desk) { clickList(desk, VMLendDlg::kLoansList); }},
      {"returns list", [&](VMLendDlg& desk) { clickList(desk, VMLendDlg::kReturnsList); }},
      {"selected user, Enter",
       [](VMLendDlg& desk) {
         RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kUserEdit));
         RealScreen::Type(u"\r"_s, kHandMs);
       }},
      {"Shift+Tab", [](VMLendDlg&) { RealScreen::Type(QString(RealScreen::kBacktab), kHandMs); }},
      {"three Tabs",
       [](VMLendDlg&) {
         for (int tab = 0; tab < 3; ++tab)
           RealScreen::Type(u"\t"_s, kHandMs);
       }},
  };
  // Johanna, the pupil before, starts even: no notice about fees.
  Statement even(*g_pDatabase, u"UPDATE UsersTab SET Account=0 WHERE UserID=9"_s,
                 Statement::Dialect::Native);
  even.Step();
  std::vector<int32_t> copies;
  Read(u"SELECT group_concat(InvID) FROM (SELECT min(InvID) AS InvID FROM InvsTab WHERE "
       u"Lendable=1 AND Status=1 AND InvID NOT IN (SELECT InvID FROM LendsTab) GROUP BY BookID "
       u"ORDER BY 1 LIMIT 15)"_s,
       [&copies](Statement& row) {
         for (const QString& id : row.ColumnText(0).split(u','))
           copies.push_back(id.toInt());
       });
  ASSERT_EQ(copies.size(), 15u);
  const int32_t pupils[] = {3, 4, 5, 8, 11};
  int pupil = 0;
  for (const Stray& stray : strays) {
    SCOPED_TRACE(stray.name);
    const int32_t user = pupils[pupil];
    const std::vector<int32_t> lent(copies.begin() + 3 * pupil, copies.begin() + 3 * pupil + 3);
    ++pupil;
    // The desk read the settings anew when it closed.
    g_pConfigSet->m_Misc_Scanner = true;
    g_pConfigSet->m_Misc_ReturnLikeTab = true;
    const auto lentToPupil = [&] {
      return ReadNumber(
          u"SELECT Count(*) FROM LendsTab WHERE UserID=%1 AND InvID IN (%2, %3, %4)"_s.arg(user)
              .arg(lent[0])
              .arg(lent[1])
              .arg(lent[2]));
    };
    dialogs.Expect<VMLendDlg>([&](VMLendDlg& desk) {
      desk.activateWindow();
      EXPECT_TRUE(RealScreen::Settle(desk));
      const QString period =
          qobject_cast<QLineEdit*>(desk.GetDlgItem(VMLendDlg::kPeriodEdit))->text();
      // Johanna before: her loans stand in the list.
      RealScreen::Type(u"+000090\r"_s);
      EXPECT_TRUE(RealScreen::Settle(desk));
      EXPECT_TRUE(
          QTest::qWaitFor([&desk] { return desk.SelectedUser() == 9; }, RealScreen::kHangGuardMs));
      stray.act(desk);
      EXPECT_TRUE(RealScreen::Settle(desk));
      RealScreen::Type(u"+%1\r"_s.arg(user * 10, 6, 10, QLatin1Char('0')), kHandMs);
      for (const int32_t copy : lent)
        RealScreen::Type(u"-%1\r"_s.arg(copy, 6, 10, QLatin1Char('0')), kHandMs);
      EXPECT_TRUE(RealScreen::Settle(desk));
      EXPECT_TRUE(QTest::qWaitFor([&] { return lentToPupil() == 3; }, RealScreen::kHangGuardMs));
      EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
      EXPECT_EQ(qobject_cast<QLineEdit*>(desk.GetDlgItem(VMLendDlg::kPeriodEdit))->text(), period);
      if (pupil == 1) SavePicture("desk-after-a-click-into-the-loans");
      ScriptedDialogs::Press(desk, IDCANCEL);
    });
    VMLendDlg desk(nullptr);
    desk.DoModal();
    EXPECT_EQ(lentToPupil(), 3);
  }
}

// In group lending with Enter's walk on, typed through the X server: a stray Tab in the first
// participant's prompt puts the keyboard on a button; the five scans that follow reach the
// prompts' code fields, no scan's Enter presses "Abbruch", five copies are lent and the lending
// is not ended.
TEST_F(RealScreenTest, AStrayTabInAGroupLendingPromptLosesNoScan) {
  g_pConfigSet->m_Misc_ReturnLikeTab = true;
  // A fifth copy of "Emil und die Detektive", for the fifth participant of "Bücherei-AG".
  for (const QString& sql : {u"CREATE TEMP TABLE Fifth AS SELECT * FROM InvsTab WHERE InvID=292"_s,
                             u"UPDATE Fifth SET InvID=499, InvNumber=499, MCode='-000499'"_s,
                             u"INSERT INTO InvsTab SELECT * FROM Fifth"_s, u"DROP TABLE Fifth"_s}) {
    Statement step(*g_pDatabase, sql, Statement::Dialect::Native);
    step.Step();
  }
  const QString due = FormatDate(ExtendDueDate(14));
  dialogs.Expect<VMGroupLendDlg>([&](VMGroupLendDlg& groups) {
    auto* names = qobject_cast<QComboBox*>(groups.GetDlgItem(VMGroupLendDlg::kGroupCombo));
    names->setCurrentIndex(names->findText(u"Bücherei-AG"_s));
    auto* participants =
        qobject_cast<ResultList*>(groups.GetDlgItem(VMGroupLendDlg::kParticipantsList));
    participants->selectAll();
    dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& sample) {
      ScriptedDialogs::SetText(sample, VMMediaCodeDlg::kCodeEdit, u"-000292"_s);
    });
    dialogs.Expect<VMInputDlg>([&due](VMInputDlg& date) {
      ScriptedDialogs::SetText(date, VMInputDlg::kEdit, due);
      ScriptedDialogs::Press(date, IDOK);
    });
    for (const int32_t copy : {292, 320, 367, 369, 499}) {
      dialogs.Expect<VMMediaCodeDlg>([copy](VMMediaCodeDlg& prompt) {
        prompt.activateWindow();
        EXPECT_TRUE(RealScreen::Settle(prompt));
        if (copy == 292) {
          RealScreen::Type(u"\t"_s);
          EXPECT_TRUE(RealScreen::Settle(prompt));
          EXPECT_NE(QApplication::focusWidget(), prompt.GetDlgItem(VMMediaCodeDlg::kCodeEdit));
          SavePicture("group-lending-prompt-after-a-tab");
        }
        RealScreen::Type(u"-%1\r"_s.arg(copy, 6, 10, QLatin1Char('0')), 1000);
        EXPECT_TRUE(
            QTest::qWaitFor([&prompt] { return !prompt.isVisible(); }, RealScreen::kHangGuardMs));
      });
    }
    dialogs.ExpectMessage(u"5 Gruppenteilnehmer müssen den Medientitel ausgehändigt bekommen. "
                          u"Möchten Sie jetzt eine Verteilliste drucken ?"_s,
                          1);
    ScriptedDialogs::Press(groups, VMGroupLendDlg::kLendButton);
    EXPECT_TRUE(RealScreen::Settle(groups));
    ScriptedDialogs::Press(groups, IDCANCEL);
  });
  VMGroupLendDlg groups(nullptr);
  groups.DoModal();
  EXPECT_EQ(ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE GroupID=2 AND "
                       u"InvID IN (292, 320, 367, 369, 499)"_s),
            5);
}

// "Hilfe" of the search form while another program holds the library's write lock: the form
// makes way for the help, whose text cannot be read, and is back on the screen with the keyboard
// when the busy message comes, which belongs to it (a window manager hides a minimized window's
// messages with it: no window was left).
TEST_F(RealScreenTest, AHelpThatCannotBeReadIsSaidOverTheSearchFormBackOnTheScreen) {
  FakeWaitClock clock;
  BusyWait::SetClock(&clock);
  Database other;
  other.Open(DatabaseFile(), false);
  dialogs.Expect<VMMainDlg>([&](VMMainDlg& main) {
    main.activateWindow();
    EXPECT_TRUE(RealScreen::Settle(main));
    bool formThere = false;
    platform.setMessageObserver([&main, &formThere](const QString&) {
      formThere = main.isVisible() && !main.isMinimized() && RealScreen::Settle(main) &&
                  RealScreen::HasKeyboard(main);
    });
    platform.queueMessageAnswer(IDOK);
    other.Execute(u"BEGIN EXCLUSIVE"_s);
    ScriptedDialogs::Press(main, VMDialog::kHelpButton);
    other.Execute(u"ROLLBACK"_s);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.startsWith(
        u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet."_s));
    EXPECT_TRUE(formThere);
    EXPECT_TRUE(main.isVisible() && !main.isMinimized());
    main.CloseMainWindow();
  });
  VMMainDlg main(nullptr);
  main.DoModal();
  BusyWait::SetClock(nullptr);
}

} // namespace
