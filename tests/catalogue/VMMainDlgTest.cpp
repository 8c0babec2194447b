#include "DemoLibrary.h"

#include "catalogue/VMMainDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "common/Clock.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMAboutDlg.h"
#include "ui/VMHelpDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Only against a wait that never ends.
constexpr int kHangGuardMs = 60000;

// The main window with its table objects open to the tests.
class MainDlg : public VMMainDlg {
public:
  MainDlg() : VMMainDlg(nullptr) {}
  bool HasSearchTables() const {
    return m_pBooks != nullptr && m_pMedia != nullptr && m_pKeywords != nullptr;
  }
  bool HasNoTables() const {
    return m_pBooks == nullptr && m_pMedia == nullptr && m_pKeywords == nullptr;
  }
  void Tick(int seconds) {
    for (int i = 0; i < seconds; ++i)
      OnTimer(g_nSearchTimer);
  }
  QString TextOf(int id) const { return qobject_cast<QLineEdit*>(GetDlgItem(id))->text(); }
};

// A staff dialog of a later subsystem, answered by the script.
class StaffDlg : public VMDialog {
public:
  StaffDlg(int16_t id, QWidget* parent) : VMDialog(1, 900, parent), id(id) {
    SetTemplateSize(200, 100);
  }
  int16_t id;
};

// A staff dialog whose start meets an error.
class FailingStaffDlg : public VMDialog {
public:
  FailingStaffDlg(std::function<void()> fail, QWidget* parent)
      : VMDialog(1, 900, parent), m_fail(std::move(fail)) {
    SetTemplateSize(200, 100);
  }

protected:
  bool OnInitDialog() override {
    VMDialog::OnInitDialog();
    m_fail();
    return true;
  }

private:
  std::function<void()> m_fail;
};

class VMMainDlgTest : public DemoLibraryTest {
protected:
  // The staff dialogs are registered before a main window is made; the script ends each run
  // with the next identifier. Records the identifiers run and whether the main window had tables
  // then.
  VMMainDlgTest() {
    for (const int16_t id :
         {StaffDialogs::kSystemAdmin, StaffDialogs::kSingleLending, StaffDialogs::kGroupLending}) {
      StaffDialogs::Register(id, [id](QWidget* parent) {
        StaffDlg dlg(id, parent);
        return dlg.DoModal();
      });
    }
  }

  void ExpectStaffChain(MainDlg& main, const std::vector<std::pair<int16_t, int>>& chain) {
    for (const auto& [id, next] : chain) {
      dialogs.Expect<StaffDlg>([this, &main, next = next](StaffDlg& dlg) {
        ran.push_back(dlg.id);
        EXPECT_TRUE(main.HasNoTables());
        EXPECT_TRUE(g_bAdminRights);
        dlg.EndDialog(next);
      });
    }
  }

  std::vector<int16_t> ran;
};

TEST_F(VMMainDlgTest, ControlsCaptionsAndTheButtonsTheSettingsAllow) {
  SetConfig(u"Run_SingleLends"_s, DbValue(false));
  SetConfig(u"Inv_Location"_s, DbValue(false));
  MainDlg main;
  main.show();
  EXPECT_EQ(main.windowTitle(), u"TAVIK"_s);
  EXPECT_EQ(main.GetDlgItem(VMMainDlg::kAbstractButton)->toolTip(),
            u"ein Abstract zu einem Medium eingeben"_s);
  // Staff buttons stand only for the staff dialogs that are there.
  StaffDialogs::Reset();
  MainDlg publicOnly;
  for (const int button : {153, 261, 120})
    EXPECT_FALSE(publicOnly.HasControl(button));
  EXPECT_EQ(main.GetDlgItem(VMMainDlg::kTitleEdit)->toolTip(),
            u"geben Sie hier einen Auszug aus dem Gesamt-, Haupt- oder Untertitel ein"_s);
  EXPECT_FALSE(main.GetDlgItem(VMMainDlg::kSingleLendingButton)->isEnabled());
  EXPECT_FALSE(main.GetDlgItem(VMMainDlg::kLocationButton)->isEnabled());
  EXPECT_TRUE(main.GetDlgItem(VMMainDlg::kGroupLendingButton)->isEnabled());
  EXPECT_TRUE(main.GetDlgItem(VMMainDlg::kSystemAdminButton)->isEnabled());
  EXPECT_TRUE(qobject_cast<QRadioButton*>(main.GetDlgItem(VMMainDlg::kAllRadio))->isChecked());
  EXPECT_NE(g_nSearchTimer, 0);
  // Escape does nothing.
  main.Command(IDCANCEL);
  EXPECT_TRUE(main.isVisible());
  main.CloseMainWindow();
  EXPECT_EQ(main.result(), IDOK);
  EXPECT_EQ(g_nSearchTimer, 0);
}

TEST_F(VMMainDlgTest, TypingStartsInTheTitleFieldAndTabFollowsTheControlTable) {
  MainDlg main;
  main.show();
  main.activateWindow();
  QCoreApplication::processEvents();
  QWidget* title = main.GetDlgItem(VMMainDlg::kTitleEdit);
  EXPECT_EQ(main.focusWidget(), title);

  // Tab from the title field visits the controls in the table's order.
  const std::vector<int> table = {121, 124, 135, 262, 267, 125, 424, 530, 535,
                                  113, 115, 118, 153, 261, 120, 211, 111, 106};
  const auto takesTab = [](const QWidget* w) {
    return w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
  };
  std::vector<int> expected;
  for (const int id : table)
    if (main.HasControl(id) && takesTab(main.GetDlgItem(id))) expected.push_back(id);
  std::vector<int> visited;
  for (QWidget* w = title->nextInFocusChain(); w != title; w = w->nextInFocusChain()) {
    const int id = main.GetDlgCtrlID(w);
    if (id > 0 && takesTab(w)) visited.push_back(id);
  }
  visited.insert(visited.begin(), VMMainDlg::kTitleEdit);
  EXPECT_EQ(visited, expected);

  // After a search the focus is back in the title field.
  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Donaldson"_s);
  dialogs.Expect<VMSearchResultDlg>(
      [](VMSearchResultDlg& list) { ScriptedDialogs::Press(list, IDCANCEL); });
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
  EXPECT_EQ(main.focusWidget(), title);
  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Niemand Bekanntes"_s);
  dialogs.ExpectMessage(u"Es wurden keine Medientitel gefunden die Ihren Suchkriterien "
                        u"entsprechen ! Sie könnten es mit weniger oder allgemeineren "
                        u"Suchkriterien versuchen."_s,
                        1);
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
  EXPECT_EQ(main.focusWidget(), title);
}

TEST_F(VMMainDlgTest, TheClockShowsTimeAndDate) {
  FixedClock clock(OleDate(2026, 9, 1, 10, 30, 5));
  MainDlg main;
  main.show();
  main.Tick(1);
  EXPECT_EQ(qobject_cast<QLabel*>(main.GetDlgItem(VMMainDlg::kClock))->text(),
            u"10:30:05   01.09.2026"_s);
}

TEST_F(VMMainDlgTest, CriteriaLeftAloneAreClearedAfterTwoMinutes) {
  MainDlg main;
  main.show();
  ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, u"Grüffelo"_s);
  ScriptedDialogs::SetText(main, VMMainDlg::kMarkEdit, u"B Don"_s);
  ScriptedDialogs::Press(main, VMMainDlg::kAnyRadio);
  // The change is noticed at the tenth second; the 120 seconds run from there.
  main.Tick(129);
  EXPECT_EQ(main.TextOf(VMMainDlg::kTitleEdit), u"Grüffelo"_s);
  main.Tick(1);
  EXPECT_TRUE(main.TextOf(VMMainDlg::kTitleEdit).isEmpty());
  EXPECT_TRUE(main.TextOf(VMMainDlg::kMarkEdit).isEmpty());
  // The radio buttons stay as they are.
  EXPECT_TRUE(qobject_cast<QRadioButton*>(main.GetDlgItem(VMMainDlg::kAnyRadio))->isChecked());

  // Typing in between restarts the two minutes at the next comparison.
  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Lindgren"_s);
  main.Tick(100);
  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Lindgren, Astrid"_s);
  main.Tick(120);
  EXPECT_EQ(main.TextOf(VMMainDlg::kAuthorEdit), u"Lindgren, Astrid"_s);
  main.Tick(10);
  EXPECT_TRUE(main.TextOf(VMMainDlg::kAuthorEdit).isEmpty());
}

TEST_F(VMMainDlgTest, NoClearingWhileTheResultListIsOpen) {
  MainDlg main;
  main.show();
  ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, u"Grüffelo"_s);
  // Noticed at the tenth second, then ten seconds idle.
  main.Tick(20);
  dialogs.Expect<VMSearchResultDlg>([&main](VMSearchResultDlg& list) {
    main.Tick(300);
    EXPECT_EQ(main.TextOf(VMMainDlg::kTitleEdit), u"Grüffelo"_s);
    ScriptedDialogs::Press(list, IDCANCEL);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
  // The count went on from where it stood: 110 more seconds, not 120.
  main.Tick(110);
  EXPECT_TRUE(main.TextOf(VMMainDlg::kTitleEdit).isEmpty());
}

TEST_F(VMMainDlgTest, TheDispatcherRunsTheStaffDialogsByTheirIdentifiers) {
  MainDlg main;
  main.show();
  // The administration hands over to the lending desk, the desk to group lending, which returns.
  ExpectStaffChain(main, {{StaffDialogs::kSystemAdmin, StaffDialogs::kSingleLending},
                          {StaffDialogs::kSingleLending, StaffDialogs::kGroupLending},
                          {StaffDialogs::kGroupLending, StaffDialogs::kSearchForm}});
  ScriptedDialogs::Press(main, VMMainDlg::kSystemAdminButton);
  EXPECT_EQ(ran, (std::vector<int16_t>{120, 153, 261}));
  EXPECT_FALSE(g_bAdminRights);
  EXPECT_TRUE(main.HasSearchTables());
  EXPECT_TRUE(exits.empty());
  EXPECT_TRUE(main.isVisible());

  // An identifier outside the vocabulary, and one without a dialog, return to the search form.
  ran.clear();
  ExpectStaffChain(main, {{StaffDialogs::kSingleLending, 999}});
  ScriptedDialogs::Press(main, VMMainDlg::kSingleLendingButton);
  StaffDialogs::Register(StaffDialogs::kGroupLending, {});
  ScriptedDialogs::Press(main, VMMainDlg::kGroupLendingButton);
  EXPECT_EQ(ran, (std::vector<int16_t>{153}));
  EXPECT_TRUE(main.HasSearchTables());
}

// A staff dialog whose start fails, whatever it meets, says so once over the search form, which is
// back with its tables and without the staff's rights, and searches.
TEST_F(VMMainDlgTest, AStaffDialogWhoseStartFailsReturnsToTheSearchForm) {
  const QString internal = u"Bei dieser Aktion ist ein interner Fehler aufgetreten; sie wurde "
                           u"abgebrochen. TAVIK läuft weiter. Bitte prüfen Sie, ob die Aktion "
                           u"ausgeführt wurde, und versuchen Sie es gegebenenfalls noch einmal."_s;
  const DbException busy(u"database is locked"_s, SQLITE_BUSY);
  struct Case {
    const char* name;
    std::function<void()> fail;
    QString message;
  };
  const Case cases[] = {
      {"an engine error", [&busy] { throw busy; }, ErrorGuard::OperatorMessage(busy)},
      {"too little memory", [] { throw std::bad_alloc(); }, ErrorGuard::MemoryMessage()},
      {"another error of the program", [] { throw std::logic_error("Index außerhalb der Liste"); },
       internal + u"\n\n(Fehlermeldung: Index außerhalb der Liste)"_s},
      {"anything else", [] { throw 42; }, internal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaffDialogs::Register(StaffDialogs::kSingleLending, [&c](QWidget* parent) {
      FailingStaffDlg dlg(c.fail, parent);
      return dlg.DoModal();
    });
    MainDlg main;
    main.show();
    bool formShownWhenSaid = false;
    platform.setMessageObserver(
        [&](const QString&) { formShownWhenSaid = main.isVisible() && !main.isMinimized(); });
    platform.queueMessageAnswer(IDOK);
    // The button's click, as it comes: an event the application hands on.
    QMetaObject::invokeMethod(
        &main, [&main] { main.Command(VMMainDlg::kSingleLendingButton); }, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(&main);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, c.message);
    EXPECT_TRUE(formShownWhenSaid);
    EXPECT_TRUE(main.isVisible() && !main.isMinimized());
    EXPECT_TRUE(main.HasSearchTables());
    EXPECT_FALSE(g_bAdminRights);
    EXPECT_TRUE(exits.empty());

    ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, u"Emil"_s);
    dialogs.Expect<VMSearchResultDlg>([](VMSearchResultDlg& results) {
      EXPECT_GT(results.List()->Model()->RowCount(), 0);
      ScriptedDialogs::Press(results, IDCANCEL);
    });
    ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
    platform.clearRecords();
  }
}

TEST_F(VMMainDlgTest, ALoginIsAskedWhenTheSettingsDemandIt) {
  SetConfig(u"Run_PWordAtSystem"_s, DbValue(true));
  MainDlg main;
  main.show();
  // Cancelled: nothing else happens.
  dialogs.Expect<VMLoginDlg>([](VMLoginDlg& login) { login.EndDialog(IDCANCEL); });
  ScriptedDialogs::Press(main, VMMainDlg::kSystemAdminButton);
  EXPECT_TRUE(main.HasSearchTables());
  EXPECT_FALSE(g_bAdminRights);

  // An administrator logs in: the rights hold while the staff dialogs run and go on the return.
  dialogs.Expect<VMLoginDlg>([](VMLoginDlg& login) {
    g_bAdminRights = true;
    login.EndDialog(IDOK);
  });
  ExpectStaffChain(main, {{StaffDialogs::kSingleLending, StaffDialogs::kSearchForm}});
  ScriptedDialogs::Press(main, VMMainDlg::kSingleLendingButton);
  EXPECT_EQ(ran, (std::vector<int16_t>{153}));
  EXPECT_FALSE(g_bAdminRights);
}

TEST_F(VMMainDlgTest, StaffDialogsLeaveTheProgramWith211And376) {
  {
    MainDlg main;
    main.show();
    ExpectStaffChain(main, {{StaffDialogs::kSystemAdmin, StaffDialogs::kExit}});
    ScriptedDialogs::Press(main, VMMainDlg::kSystemAdminButton);
    EXPECT_EQ(exits, (std::vector<Exit>{{false, false, true}}));
    EXPECT_EQ(main.result(), IDOK);
    EXPECT_EQ(g_nSearchTimer, 0);
  }
  exits.clear();
  SetConfig(u"Run_DeactivateWindows"_s, DbValue(true));
  MainDlg main;
  main.show();
  ExpectStaffChain(main, {{StaffDialogs::kSystemAdmin, StaffDialogs::kExitAndRestart}});
  ScriptedDialogs::Press(main, VMMainDlg::kSystemAdminButton);
  EXPECT_EQ(exits, (std::vector<Exit>{{true, true, true}}));
}

TEST_F(VMMainDlgTest, TheWaysOut) {
  MainDlg main;
  main.show();
  dialogs.ExpectMessage(u"Wollen Sie TAVIK jetzt beenden ?"_s, 1);
  ScriptedDialogs::Press(main, VMMainDlg::kExitButton);
  EXPECT_TRUE(exits.empty());
  dialogs.ExpectMessage(u"Wollen Sie TAVIK jetzt beenden ?"_s, 2);
  ScriptedDialogs::Press(main, VMMainDlg::kExitButton);
  EXPECT_EQ(exits, (std::vector<Exit>{{false, false, true}}));

  // The close box only beeps while the public may not end the program.
  exits.clear();
  SetConfig(u"Run_ShutdownPublic"_s, DbValue(false));
  MainDlg locked;
  locked.show();
  EXPECT_FALSE(locked.GetDlgItem(VMMainDlg::kExitButton)->isEnabled());
  locked.close();
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(platform.beeps().back(), unsigned{MB_ICONEXCLAMATION});
}

TEST_F(VMMainDlgTest, AChainedCloseEndsTheProgramAtTheMainWindow) {
  MainDlg main;
  DialogLinks::SetMainWindow(&main);
  main.show();
  ASSERT_NE(g_nSearchTimer, 0);
  main.SendMessage(WM_USER + 4);
  EXPECT_EQ(g_nSearchTimer, 0);
  EXPECT_EQ(exits, (std::vector<Exit>{{false, false, true}}));
  EXPECT_EQ(main.result(), IDCANCEL);
}

TEST_F(VMMainDlgTest, HelpAndAboutRunOverTheMinimisedWindow) {
  MainDlg main;
  main.show();
  dialogs.Expect<VMHelpDlg>([](VMHelpDlg& help) { help.EndDialog(IDCANCEL); });
  ScriptedDialogs::Press(main, VMDialog::kHelpButton);
  dialogs.Expect<VMAboutDlg>([](VMAboutDlg& about) { about.EndDialog(IDOK); });
  ScriptedDialogs::Press(main, VMMainDlg::kAboutButton);
  EXPECT_FALSE(main.isMinimized());
}

// After "Einzelausleihe.." or "Gruppenausleihe.." the main window has the keyboard again, in the
// keyword field: Alt+Y opens the administration instead of typing into that field.
TEST_F(VMMainDlgTest, TheMainWindowHasTheKeyboardAgainAfterTheStaffDialogs) {
  for (const int16_t button : {VMMainDlg::kSingleLendingButton, VMMainDlg::kGroupLendingButton}) {
    SCOPED_TRACE(button);
    MainDlg main;
    main.show();
    main.activateWindow();
    QCoreApplication::processEvents();
    ExpectStaffChain(main, {{button, StaffDialogs::kSearchForm}});
    ScriptedDialogs::Press(main, button);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main);
    auto* keywords = qobject_cast<QPlainTextEdit*>(main.GetDlgItem(VMMainDlg::kKeywordEdit));
    ASSERT_NE(keywords, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), keywords);

    // Alt+Y as the keyboard sends it; the button's shortcut clicks it after its short press.
    ExpectStaffChain(main, {{StaffDialogs::kSystemAdmin, StaffDialogs::kSearchForm}});
    QTest::keyClick(main.windowHandle(), Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ran.size() == 2 || !keywords->toPlainText().isEmpty(); }, kHangGuardMs));
    EXPECT_EQ(ran, (std::vector<int16_t>{button, StaffDialogs::kSystemAdmin}));
    EXPECT_EQ(keywords->toPlainText(), QString());
    ran.clear();
  }
}

} // namespace
