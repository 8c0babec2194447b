#include "AnyWindow.h"
#include "AppTest.h"

#include "admin/VMSystemAdminDlg.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "catalogue/VMUserPromptDlg.h"
#include "data/engine/BusyWait.h"
#include "data/tables/Config.h"
#include "lending/VMGroupLendDlg.h"
#include "lending/VMLendDlg.h"
#include "lending/VMUserResearchDlg.h"
#include "support/FakeWaitClock.h"
#include "support/gui/ScannerKeys.h"
#include "ui/ModalRunner.h"
#include "ui/PickTree.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

const QString kBusy = u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet."_s;

// The demo library open as the program's, and another program that takes its write lock for
// longer than the program waits (the wait runs on a clock of the test's own, so it takes no time).
class LockedLibraryTest : public AppTest {
protected:
  void SetUp() override {
    OpenDemoForLending();
    g_pConfigSet->m_Inv_Location = true;
    BusyWait::SetClock(&clock);
    other.Open(DatabaseFile(), false);
    platform.allowUnusedAnswers();
    // Under the lock every message is the guard's; once the lock is gone none is.
    platform.setMessageObserver([this](const QString& text) {
      ++shown;
      EXPECT_EQ(text.startsWith(kBusy), locked) << text.toStdString();
      platform.queueMessageAnswer(IDCANCEL);
    });
    platform.queueMessageAnswer(IDCANCEL);
  }
  void TearDown() override {
    if (locked) other.Execute(u"ROLLBACK"_s);
    BusyWait::SetClock(nullptr);
  }

  void Lock() {
    other.Execute(u"BEGIN EXCLUSIVE"_s);
    locked = true;
  }
  void Unlock() {
    other.Execute(u"ROLLBACK"_s);
    locked = false;
  }

  // The search form's search for Kästner's titles; check runs in the window of found titles.
  void InFoundTitles(const std::function<void(VMSearchResultDlg&)>& check) {
    VMMainDlg main(nullptr);
    DialogLinks::SetMainWindow(&main);
    main.show();
    ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Kästner"_s);
    bool shownResults = false;
    windows.On<VMSearchResultDlg>([&check, &shownResults](VMSearchResultDlg& results) {
      shownResults = true;
      check(results);
    });
    main.Command(VMMainDlg::kSearchButton);
    EXPECT_TRUE(shownResults);
    main.CloseMainWindow();
  }

  // One action: under the lock it shows the guard's German message (where it reads), and once the
  // lock is gone it works. No message box says that a search found nothing.
  void Try(const QString& name, const std::function<void()>& act, bool reads = true) {
    SCOPED_TRACE(name.toStdString());
    const int before = shown;
    const qsizetype firstBox = windows.boxes.size();
    windows.SetHandling(false);
    Lock();
    act();
    Unlock();
    windows.SetHandling(true);
    EXPECT_TRUE(!reads || shown > before) << "no message under the lock";
    for (const QString& text : windows.boxes.mid(firstBox))
      EXPECT_FALSE(text.contains(u"keine Medientitel gefunden"_s)) << text.toStdString();
    ASSERT_EQ(g_pDatabase->TransactionDepth(), 0);
    act();
  }

  // Every button the dialog offers, except those that leave it.
  void TryEveryButton(VMDialog& dialog, const std::set<int>& leaving) {
    const QString name = ModalRunner::Describe(dialog);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      const int id = dialog.GetDlgCtrlID(button);
      if (id < 0 || leaving.count(id) != 0 || id == VMDialog::kMinimizeButton) continue;
      if (!button->isVisibleTo(&dialog) || !button->isEnabled()) continue;
      // Which of them read before they ask or show something is theirs to know.
      Try(
          name + u": "_s + button->text(), [&dialog, id] { dialog.Command(id); }, false);
      ASSERT_TRUE(dialog.isVisible()) << button->text().toStdString();
    }
  }

  FakeWaitClock clock;
  Database other;
  bool locked = false;
  int shown = 0;
  AnyWindow windows;
};

// Another program holds the library's write lock longer than the program waits: every window and
// action of the main window, the administration, the desk, group lending and the searches says so
// in German, or works, and works again once the lock is gone. The program goes on throughout.
TEST_F(LockedLibraryTest, EveryWindowSaysInGermanThatTheLibraryIsBusyAndTheProgramGoesOn) {
  VMMainDlg main(nullptr);
  DialogLinks::SetMainWindow(&main);
  main.show();
  const auto press = [&main](int id) { return [&main, id] { main.Command(id); }; };

  // The windows with actions of their own, each opened while the library is free.
  windows.On<VMSystemAdminDlg>([this](VMSystemAdminDlg& menu) {
    TryEveryButton(menu,
                   {IDCANCEL, VMSystemAdminDlg::kExitButton, VMSystemAdminDlg::kSingleLendingButton,
                    VMSystemAdminDlg::kGroupLendingButton, VMSystemAdminDlg::kProgramsButton});
  });
  windows.On<VMMediaSearchDlg>(
      [this](VMMediaSearchDlg& search) { TryEveryButton(search, {IDCANCEL}); });
  windows.On<VMUserResearchDlg>(
      [this](VMUserResearchDlg& search) { TryEveryButton(search, {IDCANCEL}); });
  const std::set<int> leavingDesk = {IDCANCEL, VMLendDlg::kSystemAdminButton,
                                     VMLendDlg::kGroupLendingButton,
                                     VMLendDlg::kSingleLendingButton};
  windows.On<VMLendDlg>([this, &leavingDesk](VMLendDlg& desk) {
    TryEveryButton(desk, leavingDesk);
    Try(u"a card scanned at the desk"_s,
        [&desk] { ScriptedDialogs::SetText(desk, VMLendDlg::kEntryEdit, u"+000100"_s); });
  });
  windows.On<VMGroupLendDlg>([this, &leavingDesk](VMGroupLendDlg& groups) {
    TryEveryButton(groups, leavingDesk);
    auto* names = qobject_cast<QComboBox*>(groups.GetDlgItem(VMGroupLendDlg::kGroupCombo));
    ASSERT_NE(names, nullptr);
    Try(u"a group chosen in group lending"_s,
        [names] { names->setCurrentIndex(names->findText(u"Bücherei-AG"_s)); });
  });
  windows.On<VMSearchResultDlg>(
      [this](VMSearchResultDlg& results) { TryEveryButton(results, {IDCANCEL}); });
  // The code prompts of the location and the abstract read when a code is typed.
  const auto typeCode = [this] {
    windows.On<VMMediaCodeDlg>([this](VMMediaCodeDlg& prompt) {
      Try(u"a copy's code typed into the prompt"_s,
          [&prompt] { ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, u"-000001"_s); });
    });
    windows.On<VMUserPromptDlg>([this](VMUserPromptDlg& prompt) {
      Try(u"a card typed into the prompt"_s, [&prompt] {
        ScriptedDialogs::SetText(prompt, VMUserPromptDlg::kCodeEdit, u"+000100"_s);
      });
    });
  };

  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Kästner"_s);
  struct Action {
    const char* name;
    int button;
    // The window reads as it opens; the prompts read the code typed into them.
    bool reads;
  };
  const Action actions[] = {
      {"Hilfe", VMDialog::kHelpButton, true},
      {"Suche starten..", VMMainDlg::kSearchButton, true},
      {"Standort eines Mediums anzeigen..", VMMainDlg::kLocationButton, false},
      {"Abstract zu einem Medium eingeben..", VMMainDlg::kAbstractButton, false},
      {"Einzelausleihe..", VMMainDlg::kSingleLendingButton, true},
      {"Gruppenausleihe..", VMMainDlg::kGroupLendingButton, true},
      {"Systemverwaltung..", VMMainDlg::kSystemAdminButton, true},
      {"Info", VMMainDlg::kAboutButton, false},
  };
  for (const Action& action : actions) {
    typeCode();
    Try(QString::fromUtf8(action.name), press(action.button), action.reads);
    EXPECT_TRUE(main.isVisible() && !main.isMinimized()) << action.name;
  }

  // "öffentliche Recherche.." leaves the administration while the lock is held: the search form
  // comes back and its wait for its tables ends with the guard's message over it, as every other
  // window's; its tables are read at its next search, which says why it cannot search while the
  // lock stays.
  windows.On<VMSystemAdminDlg>([this](VMSystemAdminDlg& menu) {
    Lock();
    menu.Command(IDCANCEL);
  });
  const int before = shown;
  main.Command(VMMainDlg::kSystemAdminButton);
  EXPECT_EQ(shown, before + 1);
  EXPECT_TRUE(main.isVisible() && !main.isMinimized());
  ASSERT_TRUE(locked);
  main.Command(VMMainDlg::kSearchButton);
  EXPECT_EQ(shown, before + 2);
  Unlock();

  // The program still runs, and its search finds again.
  windows.windows.clear();
  main.Command(VMMainDlg::kSearchButton);
  EXPECT_TRUE(windows.windows.join(u'|').contains(u"VMSearchResultDlg"_s));
  main.CloseMainWindow();
}

// "Datenbank sichern.." while another program holds the write lock: the busy message, and the
// program keeps its own connection as it was, so nothing says that another program has the
// library open; the administration stays, and the search form it returns to is shown and searches.
TEST_F(LockedLibraryTest, ABackupUnderTheLockSaysSoAndTheProgramGoesOn) {
  VMMainDlg main(nullptr);
  DialogLinks::SetMainWindow(&main);
  main.show();
  bool menuStayed = false;
  windows.On<VMSystemAdminDlg>([this, &menuStayed](VMSystemAdminDlg& menu) {
    const int before = shown;
    Lock();
    menu.Command(VMSystemAdminDlg::kBackupButton);
    Unlock();
    EXPECT_GT(shown, before);
    menuStayed = menu.isVisible();
  });
  main.Command(VMMainDlg::kSystemAdminButton);
  EXPECT_TRUE(menuStayed);
  EXPECT_EQ(windows.boxes, QStringList());
  EXPECT_TRUE(IsDatabaseOpen(true));
  EXPECT_TRUE(main.isVisible() && !main.isMinimized());

  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Kästner"_s);
  windows.windows.clear();
  main.Command(VMMainDlg::kSearchButton);
  EXPECT_TRUE(windows.windows.join(u'|').contains(u"VMSearchResultDlg"_s));
  main.CloseMainWindow();
}

// A click into "Medienart" or "Schlagwörter" while another program holds the lock says so once
// (the window's focus coming back after the message tries nothing again); the operator's next
// click into the field fills its pick list.
TEST_F(LockedLibraryTest, APickListThatCouldNotBeFilledFillsAtTheNextFocus) {
  VMMainDlg main(nullptr);
  main.show();
  main.activateWindow();
  QCoreApplication::processEvents();
  auto* tree = qobject_cast<PickTree*>(main.GetDlgItem(VMMainDlg::kPickTree));
  ASSERT_NE(tree, nullptr);
  QWidget* title = main.GetDlgItem(VMMainDlg::kTitleEdit);
  const struct {
    int field;
    QString heading;
  } fields[] = {{VMMainDlg::kMediumEdit, u"Medienarten"_s},
                {VMMainDlg::kKeywordEdit, u"Schlagwörter"_s}};
  for (const auto& [field, heading] : fields) {
    SCOPED_TRACE(heading.toStdString());
    QWidget* edit = main.GetDlgItem(field);
    title->setFocus(Qt::MouseFocusReason);
    const int before = shown;
    Lock();
    edit->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(shown, before + 1);
    // The window of the wait had the keyboard, which comes back.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &main);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &back);
    EXPECT_EQ(shown, before + 1);
    Unlock();

    title->setFocus(Qt::MouseFocusReason);
    edit->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), heading);
    EXPECT_GT(tree->topLevelItem(0)->childCount(), 0);
  }
  main.CloseMainWindow();
}

// A click on another found title while another program holds the lock says so once; the details
// pane then shows nothing of the title before, and the title's own details once they are read.
TEST_F(LockedLibraryTest, ResultDetailsShowNothingOfAnotherTitleAfterAFailedRead) {
  InFoundTitles([this](VMSearchResultDlg& results) {
    ResultList* list = results.List();
    ASSERT_GE(list->Model()->RowCount(), 2);
    auto* pane = qobject_cast<QPlainTextEdit*>(results.GetDlgItem(VMSearchResultDlg::kDetails));
    ASSERT_NE(pane, nullptr);
    const auto choose = [list](int row) {
      list->selectionModel()->setCurrentIndex(list->Model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    };
    choose(0);
    const QString first = results.Details();
    ASSERT_FALSE(first.isEmpty());
    const int before = shown;
    Lock();
    choose(1);
    Unlock();
    EXPECT_EQ(shown, before + 1);
    EXPECT_EQ(results.Details(), QString());
    EXPECT_EQ(pane->toPlainText(), QString());

    choose(0);
    choose(1);
    EXPECT_FALSE(results.Details().isEmpty());
    EXPECT_NE(results.Details(), first);
    EXPECT_FALSE(pane->toPlainText().isEmpty());
  });
}

// A key pressed and released at the keyboard, with the input time the keyboard stamps on it, into
// the event queue; delivered once the keyboard's reader has passed it on.
void TypeAtTheKeyboard(QWidget& receiver, Qt::Key key) {
  static unsigned long long time = 100000;
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    auto* event = new QKeyEvent(type, key, Qt::NoModifier);
    event->setTimestamp(time += 200);
    QCoreApplication::postEvent(&receiver, event);
  }
  ASSERT_TRUE(ScannerKeys::Deliver());
}

// The keys that move through the found titles while another program holds the lock: each read of
// the title waited the whole limit once for each of its statements, so the window answered nothing
// for a minute. Each key now waits once and says that the library is busy, as the other windows
// do, and the list answers the next key.
TEST_F(LockedLibraryTest, AKeyThatMovesThroughTheFoundTitlesSaysTheLibraryIsBusy) {
  InFoundTitles([this](VMSearchResultDlg& results) {
    ResultList* list = results.List();
    ASSERT_GE(list->Model()->RowCount(), 3);
    list->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Home}) {
      SCOPED_TRACE(QKeySequence(key).toString().toStdString());
      const int before = shown;
      const int row = list->currentIndex().row();
      const int slept = clock.TotalSlept();
      Lock();
      TypeAtTheKeyboard(*list, key);
      Unlock();
      EXPECT_EQ(shown, before + 1);
      // One wait for the lock, not one for each read the key makes.
      EXPECT_LE(clock.TotalSlept() - slept, BusyWait::kLimitMs + 100);
      EXPECT_NE(list->currentIndex().row(), row);
      EXPECT_EQ(results.Details(), QString());
    }
    TypeAtTheKeyboard(*list, Qt::Key_Down);
    EXPECT_FALSE(results.Details().isEmpty());
  });
}

} // namespace
