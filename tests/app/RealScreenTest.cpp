#include "AppTest.h"

#include "admin/VMSettingsDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "catalogue/LocationPicture.h"
#include "catalogue/TitleEntryRuns.h"
#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMCopyEntryDlg.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "catalogue/VMTitleDlg.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "data/engine/BusyWait.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "lending/VMGroupLendDlg.h"
#include "lending/VMLendDlg.h"
#include "print/VMPrintListDlg.h"
#include "services/DueDate.h"
#include "support/FakeWaitClock.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/FloorPlan.h"
#include "support/gui/RealScreen.h"
#include "support/gui/Screenshots.h"
#include "ui/DialogScroller.h"
#include "ui/ResultList.h"
#include "ui/ScanReader.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include <functional>
#include <span>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The program on the demo library under a real X server of 800 x 600, the smallest screen it
// starts on: with the window manager openbox, which frames every window with a title bar, and
// without one, as in the terminal mode. tests/support/x/run-under-x.sh starts the server; the
// test run does so for both (tests/CMakeLists.txt). Every dialog the script answers is checked to
// lie on the screen with its frame (ScriptedDialogs), where the server has it.
class RealScreenTest : public AppTest {
protected:
  // A copy of "Emil und die Detektive", the title group lending lends.
  static constexpr int32_t kEmilUndDieDetektive = 292;
  // What the desk says where the pupil is shown when it holds none, and when a copy is scanned
  // then.
  static inline const QString kNoPupil = u"(keiner – bitte den Ausweis neu scannen)"_s;
  static inline const QString kNotLentNoUser =
      u"Dieses Medium ist zur Zeit an niemanden ausgeliehen und Sie haben keinen Benutzer "
      u"ausgewählt. Wenn Sie das Medium ausleihen möchten, wählen Sie bitte zuerst den Benutzer "
      u"aus."_s;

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

  // A key typed by hand: this long after the keys before it.
  static constexpr unsigned kHandMs = 300;

  // A stray click or key at the desk.
  struct DeskStray {
    const char* name;
    std::function<void(VMLendDlg&)> act;
  };

  static QString FieldText(VMLendDlg& desk, int id) {
    return qobject_cast<QLineEdit*>(desk.GetDlgItem(id))->text();
  }
  static QString Joined(const std::vector<int32_t>& ids) {
    QStringList texts;
    for (const int32_t id : ids)
      texts.append(QString::number(id));
    return texts.join(u", "_s);
  }

  // Johanna (the pupil before in the tests) starts even: no notice about fees.
  void MakeJohannaEven() {
    Statement even(*g_pDatabase, u"UPDATE UsersTab SET Account=0 WHERE UserID=9"_s,
                   Statement::Dialect::Native);
    even.Step();
  }
  // The pupils' loans brought back; count copies in stock of as many titles, one each, none of
  // "Emil und die Detektive", which group lending lends.
  std::vector<int32_t> FreeCopiesOfOtherTitles(std::span<const int32_t> pupils, size_t count) {
    std::vector<int32_t> users(pupils.begin(), pupils.end());
    Statement back(*g_pDatabase, u"DELETE FROM LendsTab WHERE UserID IN (%1)"_s.arg(Joined(users)),
                   Statement::Dialect::Native);
    back.Step();
    std::vector<int32_t> copies;
    Read(u"SELECT group_concat(InvID) FROM (SELECT min(InvID) AS InvID FROM InvsTab WHERE "
         u"Lendable=1 AND Status=1 AND InvID NOT IN (SELECT InvID FROM LendsTab) AND BookID NOT IN "
         u"(SELECT BookID FROM InvsTab WHERE InvID=%1) GROUP BY BookID ORDER BY 1 LIMIT %2)"_s
             .arg(kEmilUndDieDetektive)
             .arg(count),
         [&copies](Statement& row) {
           for (const QString& id : row.ColumnText(0).split(u','))
             copies.push_back(id.toInt());
         });
    EXPECT_EQ(copies.size(), count);
    return copies;
  }
  // Runs the desk in scanner mode with Enter's walk on or off; act works in it once it has the
  // server's keyboard. With groups, staff open the desk from the main window ("Einzelausleihe..")
  // and go on to group lending ("Gruppenausleihe.."), where groups works, the main window
  // minimized meanwhile; nothing hands group lending the keyboard but what the program does.
  void RunDesk(bool walk, const std::function<void(VMLendDlg&)>& act,
               const std::function<void(VMGroupLendDlg&)>& groups = {}) {
    // The desk reads the settings anew at each opening.
    g_pConfigSet->m_Misc_Scanner = true;
    g_pConfigSet->m_Misc_ReturnLikeTab = walk;
    if (groups) {
      dialogs.Expect<VMMainDlg>([](VMMainDlg& main) {
        EXPECT_TRUE(RealScreen::Settle(main));
        ScriptedDialogs::Press(main, VMMainDlg::kSingleLendingButton);
        main.CloseMainWindow();
      });
    }
    dialogs.Expect<VMLendDlg>([this, &act, &groups](VMLendDlg& desk) {
      desk.activateWindow();
      EXPECT_TRUE(RealScreen::Settle(desk));
      act(desk);
      if (!groups) {
        ScriptedDialogs::Press(desk, IDCANCEL);
        return;
      }
      dialogs.Expect<VMGroupLendDlg>([&groups](VMGroupLendDlg& lending) {
        EXPECT_TRUE(RealScreen::Settle(lending));
        groups(lending);
        if (lending.isVisible()) ScriptedDialogs::Press(lending, IDCANCEL);
      });
      ScriptedDialogs::Press(desk, VMLendDlg::kGroupLendingButton);
    });
    if (groups) {
      VMMainDlg main(nullptr);
      main.DoModal();
    } else {
      VMLendDlg desk(nullptr);
      desk.DoModal();
    }
  }
  // The pupil's card and the copies scanned, each after a pause of a hand; waits until they are
  // lent to whomever.
  void ScanPupilAndCopies(VMLendDlg& desk, int32_t user, const std::vector<int32_t>& copies) {
    RealScreen::Type(u"+%1\r"_s.arg(user * 10, 6, 10, QLatin1Char('0')), kHandMs);
    for (const int32_t copy : copies)
      RealScreen::Type(u"-%1\r"_s.arg(copy, 6, 10, QLatin1Char('0')), kHandMs);
    EXPECT_TRUE(RealScreen::Settle(desk));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE InvID IN (%1)"_s.arg(
                     Joined(copies))) == static_cast<int64_t>(copies.size());
        },
        RealScreen::kHangGuardMs));
  }
  // How many of the copies are lent to the user.
  int64_t LentTo(int32_t user, const std::vector<int32_t>& copies) {
    return ReadNumber(
        u"SELECT Count(*) FROM LendsTab WHERE UserID=%1 AND InvID IN (%2)"_s.arg(user).arg(
            Joined(copies)));
  }

  // In group lending: "Bücherei-AG" chosen with its first count participants (every one with -1).
  static void ChooseTheLibraryClub(VMGroupLendDlg& groups, int count) {
    auto* names = qobject_cast<QComboBox*>(groups.GetDlgItem(VMGroupLendDlg::kGroupCombo));
    names->setCurrentIndex(names->findText(u"Bücherei-AG"_s));
    auto* participants =
        qobject_cast<ResultList*>(groups.GetDlgItem(VMGroupLendDlg::kParticipantsList));
    if (count < 0) {
      participants->selectAll();
    } else {
      participants->selectionModel()->select(
          QItemSelection(participants->model()->index(0, 0),
                         participants->model()->index(count - 1, 0)),
          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // In group lending: "Bücherei-AG" chosen with its first count participants (every one with -1),
  // "Emil und die Detektive" scanned as the title lent and due given as the due date.
  void LendToTheLibraryClub(VMGroupLendDlg& groups, int count, const QString& due) {
    ChooseTheLibraryClub(groups, count);
    dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& sample) {
      ScriptedDialogs::SetText(sample, VMMediaCodeDlg::kCodeEdit, u"-000292"_s);
    });
    dialogs.Expect<VMInputDlg>([due](VMInputDlg& date) {
      ScriptedDialogs::SetText(date, VMInputDlg::kEdit, due);
      ScriptedDialogs::Press(date, IDOK);
    });
  }

  // Keys typed into a window through the X server, delayMs apart; true once the window has closed.
  static bool TypeUntilClosed(QWidget& window, const QString& keys, unsigned delayMs = 0) {
    RealScreen::Type(keys, delayMs);
    return QTest::qWaitFor([&window] { return !window.isVisible(); }, RealScreen::kHangGuardMs);
  }

  // The keys typed so far have reached window and the keyboard's reader has decided them: it
  // holds a code's keys at most until its Enter could no longer come.
  static bool SettleKeys(QWidget& window) {
    const bool settled = RealScreen::Settle(window);
    return QTest::qWaitFor([] { return !ScanReader::Busy(); }, RealScreen::kHangGuardMs) && settled;
  }
  // A copy's code scanned into group lending's prompt through the X server, the keyboard where the
  // server has it: true when the prompt took it and ended. Where it did not, the code is put into
  // the field, so that the lending goes on.
  static bool ScanIntoPrompt(VMMediaCodeDlg& prompt, const QString& code) {
    EXPECT_TRUE(RealScreen::Settle(prompt));
    RealScreen::Type(code + u"\r"_s, kHandMs);
    EXPECT_TRUE(SettleKeys(prompt));
    if (!prompt.isVisible()) return true;
    ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, code);
    return false;
  }

  // A fast typist's pause between two keys.
  static constexpr unsigned kFastMs = 25;
  // A hurried typist's, who types Enter as fast behind the last key.
  static constexpr unsigned kHurriedMs = 20;

  // The platform's plain box over the desk, as it shows a field's message: code is scanned while
  // it stands, which answers nothing; an Enter typed by hand then answers it.
  static void ScanWhileABoxStands(const QString& code) {
    QMessageBox box(QMessageBox::Warning, u"TAVIK"_s, u"Hinweis"_s, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    EXPECT_TRUE(RealScreen::Settle(box));
    RealScreen::Type(code + u"\r"_s, kHandMs);
    EXPECT_TRUE(RealScreen::Settle(box));
    EXPECT_TRUE(box.isVisible()) << "answered by a scan";
    RealScreen::Type(u"\r"_s, kHandMs);
    EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isVisible(); }, RealScreen::kHangGuardMs));
  }

  // The end of group lending's scans: "Nein" to the distribution list for the handedOut
  // participants, the lending's list saved as picture (if named), the dialog closed.
  void EndGroupLending(VMGroupLendDlg& groups, int handedOut, const char* picture = nullptr) {
    dialogs.ExpectMessage(u"%1 Gruppenteilnehmer müssen den Medientitel ausgehändigt bekommen. "
                          u"Möchten Sie jetzt eine Verteilliste drucken ?"_s.arg(handedOut),
                          1);
    ScriptedDialogs::Press(groups, VMGroupLendDlg::kLendButton);
    EXPECT_TRUE(RealScreen::Settle(groups));
    if (picture != nullptr) SavePicture(picture);
    ScriptedDialogs::Press(groups, IDCANCEL);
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
  ExpectOnScreen<VMCopiesDlg>("copies", [](VMCopiesDlg& copies) {
    // "Exemplardaten" fits the screen with its frame: nothing to scroll to.
    EXPECT_EQ(DialogScroller::Surface(copies), &copies);
    ScriptedDialogs::Press(copies, IDCANCEL);
  });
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
// confirmed with an Enter 1.5 s after its last key (one the scanner guard rightly lets
// through), then three copies scanned. Every copy is lent, and the keyboard stays where codes are
// read.
TEST_F(RealScreenTest, EveryScanIsLentAfterACodeConfirmedByALateEnter) {
  g_pConfigSet->m_Misc_Scanner = true;
  g_pConfigSet->m_Misc_ReturnLikeTab = true;
  constexpr unsigned kLateMs = 1500;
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
    LendToTheLibraryClub(groups, 4, due);
    // The late Enter reaches the second participant's prompt before its scan.
    const std::pair<bool, QString> typed[] = {{false, u"-000292"_s},
                                              {true, u"-000320\r"_s},
                                              {false, u"-000367\r"_s},
                                              {false, u"-000369\r"_s}};
    for (const auto& [lateEnter, keys] : typed) {
      dialogs.Expect<VMMediaCodeDlg>(
          [&, lateEnter = lateEnter, keys = keys](VMMediaCodeDlg& prompt) {
            takeKeyboard(prompt);
            if (lateEnter) {
              RealScreen::Type(u"\r"_s, kLateMs);
              EXPECT_TRUE(RealScreen::Settle(prompt));
              EXPECT_EQ(QApplication::focusWidget(), prompt.GetDlgItem(VMMediaCodeDlg::kCodeEdit));
              SavePicture("group-lending-late-enter");
            }
            EXPECT_TRUE(TypeUntilClosed(prompt, keys));
          });
    }
    EndGroupLending(groups, 4, "group-lending-scans");
  });
  VMGroupLendDlg groups(nullptr);
  groups.DoModal();
  EXPECT_EQ(ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE GroupID=2 AND "
                       u"InvID IN (292, 320, 367, 369)"_s),
            4);
}

// At the desk with Enter's walk on and off, clicked and typed through the X server: a click into
// the loans or the returns list, a click into a read-only field followed by Enter, Shift+Tab, three
// or four Tabs (the fourth reaches the loan period), a click into the loan period or the due date,
// a right-click that opens the selected user's menu and Escape, then a pupil's card and three
// copies scanned.
// Every copy is lent to the pupil scanned, and the loan period and due date stay as they were.
TEST_F(RealScreenTest, EveryScanAfterAStrayClickOrKeyIsLentToThePupilScanned) {
  // A click on a list's first row, or into its empty area.
  const auto clickList = [](VMDialog& dialog, int id) {
    auto* list = qobject_cast<ResultList*>(dialog.GetDlgItem(id));
    const QModelIndex first = list->model()->index(0, 0);
    RealScreen::Click(*list->viewport(),
                      first.isValid() ? list->visualRect(first).center() : QPoint(5, 5));
  };
  const auto tabs = [](int count) {
    return [count](VMLendDlg&) {
      for (int tab = 0; tab < count; ++tab)
        RealScreen::Type(u"\t"_s, kHandMs);
    };
  };
  const DeskStray strays[] = {
      {"loans list", [&](VMLendDlg& desk) { clickList(desk, VMLendDlg::kLoansList); }},
      {"returns list", [&](VMLendDlg& desk) { clickList(desk, VMLendDlg::kReturnsList); }},
      {"selected user, Enter",
       [](VMLendDlg& desk) {
         RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kUserEdit));
         RealScreen::Type(u"\r"_s, kHandMs);
       }},
      {"Shift+Tab", [](VMLendDlg&) { RealScreen::Type(QString(RealScreen::kBacktab), kHandMs); }},
      {"three Tabs", tabs(3)},
      {"four Tabs", tabs(4)},
      {"loan period",
       [](VMLendDlg& desk) { RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kPeriodEdit)); }},
      {"due date",
       [](VMLendDlg& desk) { RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kDueDateEdit)); }},
      {"right-click into the selected user, Escape",
       [](VMLendDlg& desk) {
         RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kUserEdit), QPoint(), Qt::RightButton);
         EXPECT_TRUE(RealScreen::Settle(desk));
         SavePicture("desk-menu-of-the-selected-user");
         RealScreen::Type(u"\x1b"_s, kHandMs);
       }},
  };
  MakeJohannaEven();
  const int32_t pupils[] = {3, 4, 5, 8, 11, 14, 17, 22, 25};
  static_assert(std::size(pupils) == std::size(strays));
  for (const bool walk : {true, false}) {
    const std::vector<int32_t> copies = FreeCopiesOfOtherTitles(pupils, 3 * std::size(pupils));
    for (size_t pupil = 0; pupil < std::size(strays); ++pupil) {
      const DeskStray& stray = strays[pupil];
      SCOPED_TRACE(std::string(stray.name) + (walk ? ", walk on" : ", walk off"));
      const int32_t user = pupils[pupil];
      const std::vector<int32_t> lent(copies.begin() + 3 * pupil, copies.begin() + 3 * pupil + 3);
      RunDesk(walk, [&](VMLendDlg& desk) {
        const QString period = FieldText(desk, VMLendDlg::kPeriodEdit);
        const QString due = FieldText(desk, VMLendDlg::kDueDateEdit);
        // Johanna before: her loans stand in the list.
        RealScreen::Type(u"+000090\r"_s);
        EXPECT_TRUE(RealScreen::Settle(desk));
        EXPECT_TRUE(QTest::qWaitFor([&desk] { return desk.SelectedUser() == 9; },
                                    RealScreen::kHangGuardMs));
        stray.act(desk);
        EXPECT_TRUE(RealScreen::Settle(desk));
        ScanPupilAndCopies(desk, user, lent);
        EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
        EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), period);
        EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), due);
        if (pupil == 0 && walk) SavePicture("desk-after-a-click-into-the-loans");
      });
      EXPECT_EQ(LentTo(user, lent), 3);
    }
  }
}

// At the desk through the X server: a pupil's card and three copies scanned while a field's menu
// holds the keyboard, all of them before the desk gets to the first key (the server routes every
// key to the menu's window before it answers the test's next request). The menu is a box: nothing
// is chosen in it and it stays open, the scans wait behind it, and once Escape typed by hand has
// closed it every copy is lent to the pupil scanned.
TEST_F(RealScreenTest, ScansMadeWhileAFieldsMenuIsOpenWaitForItAndAreAllLent) {
  MakeJohannaEven();
  const int32_t pupils[] = {3};
  const std::vector<int32_t> copies = FreeCopiesOfOtherTitles(pupils, 3);
  RunDesk(true, [&](VMLendDlg& desk) {
    RealScreen::Type(u"+000090\r"_s);
    EXPECT_TRUE(RealScreen::Settle(desk));
    EXPECT_TRUE(
        QTest::qWaitFor([&desk] { return desk.SelectedUser() == 9; }, RealScreen::kHangGuardMs));
    RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kUserEdit), QPoint(), Qt::RightButton);
    EXPECT_TRUE(RealScreen::Settle(desk));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QString scans = u"+000030\r"_s;
    for (const int32_t copy : copies)
      scans += u"-%1\r"_s.arg(copy, 6, 10, QLatin1Char('0'));
    RealScreen::Type(scans);
    EXPECT_TRUE(RealScreen::Settle(desk));
    EXPECT_EQ(QApplication::activePopupWidget(), menu) << "closed by a scan";
    EXPECT_EQ(desk.SelectedUser(), 9);
    RealScreen::Type(u"\x1b"_s, kHandMs);
    EXPECT_TRUE(RealScreen::Settle(desk));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE InvID IN (%1)"_s.arg(
                     Joined(copies))) == 3;
        },
        RealScreen::kHangGuardMs));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
  });
  EXPECT_EQ(LentTo(3, copies), 3);
}

// At the desk, a period changed by hand (a click into it, Backspace, two digits and Enter, typed
// through the X server at a hand's pace) is taken, the keyboard goes back to the code field, and
// the pupil's card and copies scanned next are lent with its due date. With Enter's walk on and
// off.
TEST_F(RealScreenTest, APeriodChangedByHandIsUsedForTheScansThatFollow) {
  const int32_t pupils[] = {3, 4};
  const std::vector<int32_t> copies = FreeCopiesOfOtherTitles(pupils, 6);
  const OleDate due = ExtendDueDate(21);
  for (const bool walk : {true, false}) {
    SCOPED_TRACE(walk ? "walk on" : "walk off");
    const int32_t user = pupils[walk ? 0 : 1];
    const std::vector<int32_t> lent(copies.begin() + (walk ? 0 : 3),
                                    copies.begin() + (walk ? 3 : 6));
    RunDesk(walk, [&](VMLendDlg& desk) {
      RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kPeriodEdit), QPoint(40, 8));
      for (const QString& key : {u"\b"_s, u"\b"_s, u"2"_s, u"1"_s, u"\r"_s})
        RealScreen::Type(key, kHandMs);
      EXPECT_TRUE(RealScreen::Settle(desk));
      EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
      EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), FormatDate(due, 0));
      ScanPupilAndCopies(desk, user, lent);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), FormatDate(due, 0));
    });
    for (const int32_t copy : lent) {
      EXPECT_EQ(ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE UserID=%1 AND InvID=%2 AND "
                           u"\"Return\"=%3"_s.arg(user)
                               .arg(copy)
                               .arg(due.value())),
                1)
          << copy;
    }
  }
}

// A morning at the desk through the X server: 20 pupils, three copies each, scanned with the stray
// clicks and keys of a hurried librarian before the cards and between the copies (clicks into the
// lists, the loan period and the due date, a read-only field and Enter, three and four Tabs, a
// right-click and Escape), the first ten with Enter's walk on, the others with it off; before some
// cards a fast typist changes the due date or the loan period by hand (25 ms a key, Enter 0.3 s
// later), leaves a refused period's message standing, which the platform shows in its plain box,
// while the card is scanned, or begins a name in the code field ("M"); one card is scanned while
// the pupil before pays a fee at the amount prompt (the amount typed at 20 ms a key with Enter at
// once), one while a receipt of that pupil's loans stands at its print dialog with its "Layout"
// list open (closed by Escape). With the walk off, one card is scanned while the desk's help stands
// and one card of nobody is refused aloud: after each the desk holds no pupil and lends the copy
// scanned next to nobody, until the card is scanned again. Every copy is lent to the pupil scanned
// before it; the fee and the receipt are the pupil's before. With the walk on, the desk is opened
// from the main window and left by "Gruppenausleihe..": the library club's first four participants
// get a copy each, scanned into the prompts, each to the participant its prompt named.
TEST_F(RealScreenTest, AMorningOfTwentyPupilsLendsEveryCopyToThePupilScannedBeforeIt) {
  FakePrinters printers;
  const DeskStray strays[] = {
      {"loans list",
       [](VMLendDlg& desk) { RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kLoansList)); }},
      {"four Tabs",
       [](VMLendDlg&) {
         for (int tab = 0; tab < 4; ++tab)
           RealScreen::Type(u"\t"_s, kHandMs);
       }},
      {"loan period",
       [](VMLendDlg& desk) { RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kPeriodEdit)); }},
      {"selected user, Enter",
       [](VMLendDlg& desk) {
         RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kUserEdit));
         RealScreen::Type(u"\r"_s, kHandMs);
       }},
      {"due date",
       [](VMLendDlg& desk) { RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kDueDateEdit)); }},
      {"three Tabs",
       [](VMLendDlg&) {
         for (int tab = 0; tab < 3; ++tab)
           RealScreen::Type(u"\t"_s, kHandMs);
       }},
      {"right-click, Escape",
       [](VMLendDlg& desk) {
         RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kUserEdit), QPoint(), Qt::RightButton);
         EXPECT_TRUE(RealScreen::Settle(desk));
         RealScreen::Type(u"\x1b"_s, kHandMs);
       }},
      {"returns list",
       [](VMLendDlg& desk) { RealScreen::Click(*desk.GetDlgItem(VMLendDlg::kReturnsList)); }},
  };
  MakeJohannaEven();
  const int32_t morning[] = {3,  4,  5,  8,  10, 11, 14, 17, 22, 25,
                             34, 37, 38, 39, 40, 41, 44, 45, 46, 48};
  size_t next = 0;
  for (const bool walk : {true, false}) {
    SCOPED_TRACE(walk ? "walk on" : "walk off");
    const std::span<const int32_t> pupils = std::span(morning).subspan(walk ? 0 : 10, 10);
    const std::vector<int32_t> copies = FreeCopiesOfOtherTitles(pupils, 3 * pupils.size());
    constexpr size_t kFeePupil = 2;
    constexpr size_t kReceiptPupil = 7;
    // With the walk off: a card scanned at the desk's help, and a card of nobody.
    constexpr size_t kHelpPupil = 5;
    constexpr size_t kRefusedPupil = 8;
    const int64_t feeBefore =
        ReadNumber(u"SELECT Account FROM UsersTab WHERE UserID=%1"_s.arg(pupils[kFeePupil - 1]));
    const QString receipt = QDir(Folder()).filePath(walk ? u"walk.pdf"_s : u"nowalk.pdf"_s);
    // Group lending after the desk, with the walk on: the copy of the title scanned, then one
    // copy scanned for each of the library club's first four participants, each with the prompt
    // that asked for it.
    std::vector<std::pair<int32_t, QString>> groupCopies;
    const QString due = FormatDate(ExtendDueDate(14));
    const auto groupLending = [&](VMGroupLendDlg& groups) {
      ChooseTheLibraryClub(groups, 4);
      dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& sample) {
        EXPECT_TRUE(
            ScanIntoPrompt(sample, u"-%1"_s.arg(kEmilUndDieDetektive, 6, 10, QLatin1Char('0'))));
      });
      dialogs.Expect<VMInputDlg>([&due](VMInputDlg& date) {
        ScriptedDialogs::SetText(date, VMInputDlg::kEdit, due);
        ScriptedDialogs::Press(date, IDOK);
      });
      for (const int32_t copy : {kEmilUndDieDetektive, 320, 367, 369}) {
        dialogs.Expect<VMMediaCodeDlg>([&groupCopies, copy](VMMediaCodeDlg& prompt) {
          groupCopies.emplace_back(copy, prompt.DescriptiveText());
          EXPECT_TRUE(ScanIntoPrompt(prompt, u"-%1"_s.arg(copy, 6, 10, QLatin1Char('0'))))
              << "in the prompt " << prompt.DescriptiveText().toStdString();
        });
      }
      EndGroupLending(groups, 4, "group-lending-after-the-desk");
    };
    const auto atTheDesk = [&](VMLendDlg& desk) {
      const auto stray = [&] {
        strays[next++ % std::size(strays)].act(desk);
        EXPECT_TRUE(RealScreen::Settle(desk));
      };
      const auto scan = [&](const QString& code) {
        RealScreen::Type(code + u"\r"_s, kHandMs);
        EXPECT_TRUE(RealScreen::Settle(desk));
      };
      // A click behind the field's text, what was there deleted, text typed at a fast typist's
      // pace and Enter 0.3 s later.
      const auto typeFast = [&](int field, const QString& text) {
        QWidget& edit = *desk.GetDlgItem(field);
        RealScreen::Click(edit, QPoint(edit.width() - 3, edit.height() / 2));
        RealScreen::Type(QString(12, u'\b'), kHandMs);
        for (const QChar c : text)
          RealScreen::Type(QString(c), kFastMs);
        RealScreen::Type(u"\r"_s, kHandMs);
        EXPECT_TRUE(RealScreen::Settle(desk));
      };
      const QString dueByHand = FormatDate(ExtendDueDate(28), 0);
      // True when the card was scanned while the refused period's message stood.
      const auto byHand = [&](size_t p, const QString& card) {
        switch (p % 5) {
          case 0: {
            // A name begun in the code field, which the card replaces.
            QWidget& entry = *desk.GetDlgItem(VMLendDlg::kEntryEdit);
            RealScreen::Click(entry, QPoint(entry.width() - 3, entry.height() / 2));
            RealScreen::Type(u"M"_s, kHandMs);
            EXPECT_TRUE(RealScreen::Settle(desk));
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return FieldText(desk, VMLendDlg::kEntryEdit) == u"M"_s; },
                                RealScreen::kHangGuardMs));
            return false;
          }
          case 1:
            typeFast(VMLendDlg::kDueDateEdit, dueByHand);
            EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), dueByHand);
            return false;
          case 3:
            // The desk then shows the period up to the due date it gives (after holidays).
            typeFast(VMLendDlg::kPeriodEdit, u"14"_s);
            return false;
          case 4:
            platform.queueMessageAnswer(IDOK);
            platform.setMessageObserver([&](const QString&) { ScanWhileABoxStands(card); });
            typeFast(VMLendDlg::kPeriodEdit, u"0"_s);
            EXPECT_TRUE(QTest::qWaitFor([&] { return platform.messages().size() > 0; },
                                        RealScreen::kHangGuardMs));
            platform.setMessageObserver({});
            platform.clearRecords();
            return true;
          default:
            return false;
        }
      };
      // The pupil before pays a fee, or gets a receipt of the loans, while this pupil's card is
      // scanned at the amount prompt or the print dialog; the box is answered by hand.
      const auto scanAtABox = [&](size_t p, const QString& card) {
        const auto scanCard = [&](VMDialog& box) {
          EXPECT_TRUE(RealScreen::Settle(box));
          RealScreen::Type(card + u"\r"_s, kHandMs);
          EXPECT_TRUE(RealScreen::Settle(box));
          EXPECT_TRUE(box.isVisible()) << "answered by a scan";
        };
        if (p == kFeePupil) {
          dialogs.Expect<VMInputDlg>([&](VMInputDlg& amount) {
            scanCard(amount);
            RealScreen::Type(u"1"_s, kHandMs);
            for (const QChar c : u",00"_s)
              RealScreen::Type(QString(c), kHurriedMs);
            EXPECT_TRUE(TypeUntilClosed(amount, u"\r"_s, kHurriedMs));
          });
          ScriptedDialogs::Press(desk, VMLendDlg::kPay);
        } else {
          dialogs.Expect<VMPrintListDlg>([&](VMPrintListDlg& print) {
            auto* layouts = qobject_cast<QComboBox*>(print.GetDlgItem(VMPrintListDlg::kLayoutList));
            const int layout = layouts->currentIndex();
            EXPECT_TRUE(RealScreen::Settle(print));
            RealScreen::Click(*layouts);
            EXPECT_TRUE(QTest::qWaitFor([&] { return layouts->view()->isVisible(); },
                                        RealScreen::kHangGuardMs));
            scanCard(print);
            EXPECT_TRUE(layouts->view()->isVisible()) << "closed by a scan";
            if (walk) SavePicture("receipt-layout-list-after-a-scan");
            RealScreen::Type(u"\x1b"_s, kHandMs);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !layouts->view()->isVisible(); },
                                        RealScreen::kHangGuardMs));
            EXPECT_EQ(layouts->currentIndex(), layout);
            EXPECT_TRUE(print.isVisible()) << "answered by a scan";
            ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
          });
          dialogs.ExpectSaveFile(receipt);
          ScriptedDialogs::Press(desk, VMLendDlg::kLoanReceiptButton);
        }
        EXPECT_TRUE(RealScreen::Settle(desk));
        EXPECT_TRUE(QTest::qWaitFor([&] { return desk.SelectedUser() == pupils[p]; },
                                    RealScreen::kHangGuardMs));
      };
      // The desk holds no pupil: the copy scanned next is lent to nobody.
      const auto expectNoPupil = [&](size_t p) {
        EXPECT_TRUE(SettleKeys(desk));
        EXPECT_EQ(desk.SelectedUser(), -1);
        EXPECT_EQ(FieldText(desk, VMLendDlg::kUserEdit), kNoPupil);
        dialogs.ExpectMessage(kNotLentNoUser, 1);
        scan(u"-%1"_s.arg(copies[3 * p], 6, 10, QLatin1Char('0')));
        EXPECT_TRUE(SettleKeys(desk));
        EXPECT_EQ(dialogs.Pending(), 0U);
      };
      // The card scanned while the desk's help stands, which drops it.
      const auto cardAtTheHelp = [&](size_t p, const QString& card) {
        dialogs.Expect<VMHelpDlg>([&card](VMHelpDlg& help) {
          EXPECT_TRUE(RealScreen::Settle(help));
          RealScreen::Type(card + u"\r"_s, kHandMs);
          EXPECT_TRUE(SettleKeys(help));
          EXPECT_TRUE(help.isVisible()) << "answered by a scan";
          ScriptedDialogs::Press(help, IDCANCEL);
        });
        ScriptedDialogs::Press(desk, VMDialog::kHelpButton);
        EXPECT_TRUE(RealScreen::Settle(desk));
        expectNoPupil(p);
      };
      // A card of nobody, refused aloud.
      const auto refusedCard = [&](size_t p) {
        dialogs.ExpectMessage(u"Es gibt keinen Benutzer mit diesem Code !"_s, 1);
        scan(u"+099990"_s);
        EXPECT_TRUE(SettleKeys(desk));
        EXPECT_EQ(dialogs.Pending(), 0U);
        SavePicture("desk-no-pupil-after-a-refused-card");
        expectNoPupil(p);
      };
      for (size_t p = 0; p < pupils.size(); ++p) {
        stray();
        const QString card = u"+%1"_s.arg(pupils[p] * 10, 6, 10, QLatin1Char('0'));
        if (!walk && p == kRefusedPupil) refusedCard(p);
        if (!walk && p == kHelpPupil) {
          cardAtTheHelp(p, card);
          scan(card);
        } else if (p == kFeePupil || p == kReceiptPupil) {
          scanAtABox(p, card);
        } else if (!byHand(p, card)) {
          scan(card);
        }
        for (size_t c = 0; c < 3; ++c) {
          if (c == 2 && p % 2 == 1) stray();
          scan(u"-%1"_s.arg(copies[3 * p + c], 6, 10, QLatin1Char('0')));
        }
      }
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            return ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE InvID IN (%1)"_s.arg(
                       Joined(copies))) == static_cast<int64_t>(copies.size());
          },
          RealScreen::kHangGuardMs));
    };
    RunDesk(walk, atTheDesk, walk ? groupLending : std::function<void(VMGroupLendDlg&)>());
    for (size_t p = 0; p < pupils.size(); ++p) {
      const std::vector<int32_t> lent(copies.begin() + 3 * p, copies.begin() + 3 * p + 3);
      EXPECT_EQ(LentTo(pupils[p], lent), 3) << "pupil " << pupils[p];
    }
    // Each copy of group lending went to the participant its prompt asked for.
    EXPECT_EQ(groupCopies.size(), walk ? 4U : 0U);
    for (const auto& [copy, prompt] : groupCopies) {
      const QString borrower =
          ReadText(u"SELECT group_concat(Name || ' ' || Surname) FROM UsersTab WHERE UserID IN "
                   u"(SELECT UserID FROM LendsTab WHERE InvID=%1 AND GroupID=2)"_s.arg(copy));
      EXPECT_FALSE(borrower.isEmpty()) << copy;
      EXPECT_TRUE(prompt.contains(u'\'' + borrower)) << copy << " " << prompt.toStdString();
    }
    EXPECT_EQ(
        ReadNumber(u"SELECT Account FROM UsersTab WHERE UserID=%1"_s.arg(pupils[kFeePupil - 1])),
        feeBefore + 10000);
    EXPECT_TRUE(QFileInfo(receipt).size() > 0) << "no receipt";
  }
}

// The per-copy entry through the X server: a label's code scanned after a click on its check box
// (which unticks it), after one Tab (onto the check box) and after two (onto "OK") reaches the
// code field, and no scan's Enter presses "OK" with the code missing. With Enter's walk on and
// off.
TEST_F(RealScreenTest, TheCopyEntryTakesAScanWhereverAStrayClickOrTabLeftTheKeyboard) {
  // Stored: the entry stores its box at "OK", which reads the settings anew.
  g_pConfig->Edit();
  g_pConfigSet->m_Misc_AuxInvCode = true;
  g_pConfigSet->m_Inv_Mark = false;
  g_pConfig->Update();
  const QString code = u"4006381333"_s;
  const std::pair<const char*, std::function<void(VMCopyEntryDlg&)>> strays[] = {
      {"a click on the check box",
       [](VMCopyEntryDlg& entry) {
         RealScreen::Click(*entry.GetDlgItem(VMCopyEntryDlg::kAutoAcceptCheck), QPoint(6, 8));
       }},
      {"one Tab", [](VMCopyEntryDlg&) { RealScreen::Type(u"\t"_s, kHandMs); }},
      {"two Tabs",
       [](VMCopyEntryDlg&) {
         RealScreen::Type(u"\t"_s, kHandMs);
         RealScreen::Type(u"\t"_s, kHandMs);
       }},
  };
  for (const bool walk : {true, false}) {
    for (const auto& [name, stray] : strays) {
      SCOPED_TRACE(std::string(name) + (walk ? ", walk on" : ", walk off"));
      g_pConfig->Edit();
      g_pConfigSet->m_Misc_ReturnLikeTab = walk;
      g_pConfigSet->m_Misc_AuxInvCodeAutoAccept = true;
      g_pConfig->Update();
      dialogs.Expect<VMCopyEntryDlg>([&, stray = stray](VMCopyEntryDlg& entry) {
        entry.activateWindow();
        EXPECT_TRUE(RealScreen::Settle(entry));
        EXPECT_EQ(QApplication::focusWidget(), entry.GetDlgItem(VMCopyEntryDlg::kMCodeEdit));
        stray(entry);

        EXPECT_TRUE(RealScreen::Settle(entry));
        RealScreen::Type(code + u"\r"_s, kHandMs);
        EXPECT_TRUE(RealScreen::Settle(entry));
        // The keyboard's reader hands the scan on once it has read it whole.
        auto* field = qobject_cast<QLineEdit*>(entry.GetDlgItem(VMCopyEntryDlg::kMCodeEdit));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !entry.isVisible() || field->text() == code; },
                                    RealScreen::kHangGuardMs));
        // Unticked, the box leaves the end to "OK" where Enter walks on.
        if (entry.isVisible()) {
          EXPECT_EQ(qobject_cast<QLineEdit*>(entry.GetDlgItem(VMCopyEntryDlg::kMCodeEdit))->text(),
                    code);
          ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
        }
      });
      VMCopyEntryDlg entry(0, 1, u"2026"_s, u"12"_s, {}, {}, false, false, true, 10, nullptr);
      EXPECT_EQ(entry.DoModal(), IDOK);
      EXPECT_EQ(entry.MCode(), code);
    }
  }
}

// Group lending through the X server: Escape in the first participant's prompt asks whether the
// lending ends; the copy scanned at that question answers nothing. "Fortsetzen" asks again for the
// same participant, whose prompt takes the copy scanned at the question, and both participants
// get their copies.
TEST_F(RealScreenTest, AScanAfterAnEscapeInAGroupLendingPromptEndsNoLending) {
  const QString due = FormatDate(ExtendDueDate(14));
  dialogs.Expect<VMGroupLendDlg>([&](VMGroupLendDlg& groups) {
    LendToTheLibraryClub(groups, 2, due);
    dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& prompt) {
      prompt.activateWindow();
      EXPECT_TRUE(RealScreen::Settle(prompt));
      EXPECT_TRUE(TypeUntilClosed(prompt, u"\x1b"_s, kHandMs));
    });
    dialogs.Expect<VMMessageDlg>([](VMMessageDlg& question) {
      EXPECT_EQ(question.DescriptiveText(), u"Ausleihe abbrechen oder fortsetzen ?"_s);
      question.activateWindow();
      EXPECT_TRUE(RealScreen::Settle(question));
      RealScreen::Type(u"-000320\r"_s, kHandMs);
      EXPECT_TRUE(RealScreen::Settle(question));
      EXPECT_TRUE(question.isVisible());
      SavePicture("group-lending-question-after-a-scan");
      RealScreen::Click(*question.GetDlgItem(VMMessageDlg::kButton2));
      EXPECT_TRUE(
          QTest::qWaitFor([&question] { return !question.isVisible(); }, RealScreen::kHangGuardMs));
    });
    // The copy scanned at the question is taken once it is answered, by the prompt asked again.
    dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& prompt) {
      EXPECT_TRUE(
          QTest::qWaitFor([&prompt] { return !prompt.isVisible(); }, RealScreen::kHangGuardMs));
    });
    dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& prompt) {
      prompt.activateWindow();
      EXPECT_TRUE(RealScreen::Settle(prompt));
      EXPECT_TRUE(TypeUntilClosed(prompt, u"-000367\r"_s, kHandMs));
    });
    EndGroupLending(groups, 2);
  });
  VMGroupLendDlg groups(nullptr);
  groups.DoModal();
  EXPECT_EQ(ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE GroupID=2 AND InvID IN (320, 367)"_s),
            2);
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
    LendToTheLibraryClub(groups, -1, due);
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
        EXPECT_TRUE(TypeUntilClosed(prompt, u"-%1\r"_s.arg(copy, 6, 10, QLatin1Char('0')), 1000));
      });
    }
    EndGroupLending(groups, 5);
  });
  VMGroupLendDlg groups(nullptr);
  groups.DoModal();
  EXPECT_EQ(ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE GroupID=2 AND "
                       u"InvID IN (292, 320, 367, 369, 499)"_s),
            5);
}

// At the desk through the X server: Alt+B ("bezahlen") for the pupil scanned, an amount the prompt
// cannot take ("123456"), so that it asks again at once, and Escape. The desk has the keyboard as a
// window again: Alt+B opens the prompt instead of typing "b" into the code field, and "2,50" is
// booked to the pupil's account.
TEST_F(RealScreenTest, TheDesksAltKeysPressItsButtonsAfterTheAmountPromptAskedAgain) {
  MakeJohannaEven();
  RunDesk(false, [&](VMLendDlg& desk) {
    RealScreen::Type(u"+000090\r"_s);
    EXPECT_TRUE(SettleKeys(desk));
    EXPECT_TRUE(
        QTest::qWaitFor([&desk] { return desk.SelectedUser() == 9; }, RealScreen::kHangGuardMs));
    bool escaped = false;
    dialogs.Expect<VMInputDlg>([](VMInputDlg& amount) {
      EXPECT_TRUE(RealScreen::Settle(amount));
      EXPECT_TRUE(TypeUntilClosed(amount, u"123456\r"_s, kHandMs));
    });
    dialogs.Expect<VMInputDlg>([&escaped](VMInputDlg& again) {
      EXPECT_TRUE(RealScreen::Settle(again));
      EXPECT_TRUE(TypeUntilClosed(again, u"\x1b"_s, kHandMs));
      escaped = true;
    });
    RealScreen::TypeAltKey('b');
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return escaped && QApplication::activeModalWidget() == &desk; },
                        RealScreen::kHangGuardMs));
    EXPECT_TRUE(RealScreen::Settle(desk));
    EXPECT_TRUE(RealScreen::HasKeyboard(desk));
    bool paid = false;
    dialogs.Expect<VMInputDlg>([&paid](VMInputDlg& amount) {
      EXPECT_TRUE(RealScreen::Settle(amount));
      EXPECT_TRUE(TypeUntilClosed(amount, u"2,50\r"_s, kHandMs));
      paid = true;
    });
    RealScreen::TypeAltKey('b');
    // The button's shortcut clicks it after its short press; a field would take the key at once.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return paid || !FieldText(desk, VMLendDlg::kEntryEdit).isEmpty(); },
                        RealScreen::kHangGuardMs));
    EXPECT_EQ(FieldText(desk, VMLendDlg::kEntryEdit), QString());
    if (!paid) dialogs.DropPending();
  });
  EXPECT_EQ(ReadNumber(u"SELECT Account FROM UsersTab WHERE UserID=9"_s), 25000);
}

// Mornings at the desk through the X server, each card and copy scanned 0.3 s after the one
// before: from a scanner without Enter at a workstation that knows it (each code a scan from the
// pause after its last key on, by the keys' input times), and from a scanner whose Enter comes
// 200 ms behind the code at a workstation that does not know it. The card of the third pupil is
// scanned while the amount prompt of the pupil before stands: the prompt takes nothing and
// nothing is pressed in it; once the amount is typed by hand and booked, the card is taken. Every
// copy is lent to the pupil scanned before it.
TEST_F(RealScreenTest, AMorningFromAScannerWithoutEnterOrWithALateEnterLendsToThePupilScanned) {
  MakeJohannaEven();
  constexpr size_t kCardAtThePrompt = 2;
  constexpr unsigned kLateEnterMs = 200;
  const int32_t morning[] = {3, 4, 5, 8, 10, 11, 14, 17};
  for (const bool withoutEnter : {true, false}) {
    SCOPED_TRACE(withoutEnter ? "a scanner without Enter" : "an Enter 200 ms late");
    g_bScannerWithoutEnter = withoutEnter;
    const std::span<const int32_t> pupils = std::span(morning).subspan(withoutEnter ? 0 : 4, 4);
    const std::vector<int32_t> copies = FreeCopiesOfOtherTitles(pupils, 3 * pupils.size());
    const int32_t payer = pupils[kCardAtThePrompt - 1];
    const int64_t feeBefore =
        ReadNumber(u"SELECT Account FROM UsersTab WHERE UserID=%1"_s.arg(payer));
    RunDesk(false, [&](VMLendDlg& desk) {
      const auto scan = [&](const QString& code) {
        RealScreen::Type(code, kHandMs);
        if (!withoutEnter) RealScreen::Type(u"\r"_s, kLateEnterMs);
      };
      for (size_t p = 0; p < pupils.size(); ++p) {
        const QString card = u"+%1"_s.arg(pupils[p] * 10, 6, 10, QLatin1Char('0'));
        if (p == kCardAtThePrompt) {
          EXPECT_TRUE(SettleKeys(desk));
          dialogs.Expect<VMInputDlg>([&](VMInputDlg& amount) {
            EXPECT_TRUE(RealScreen::Settle(amount));
            scan(card);
            EXPECT_TRUE(SettleKeys(amount));
            EXPECT_TRUE(amount.isVisible()) << "answered by a scan";
            EXPECT_EQ(qobject_cast<QLineEdit*>(amount.GetDlgItem(VMInputDlg::kEdit))->text(),
                      QString());
            EXPECT_TRUE(TypeUntilClosed(amount, u"1,00\r"_s, kHandMs));
          });
          ScriptedDialogs::Press(desk, VMLendDlg::kPay);
          EXPECT_TRUE(RealScreen::Settle(desk));
        } else {
          scan(card);
        }
        for (size_t c = 0; c < 3; ++c)
          scan(u"-%1"_s.arg(copies[3 * p + c], 6, 10, QLatin1Char('0')));
      }
      EXPECT_TRUE(SettleKeys(desk));
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            return ReadNumber(u"SELECT Count(*) FROM LendsTab WHERE InvID IN (%1)"_s.arg(
                       Joined(copies))) == static_cast<int64_t>(copies.size());
          },
          RealScreen::kHangGuardMs));
      EXPECT_EQ(desk.SelectedUser(), pupils.back());
      if (withoutEnter) SavePicture("desk-scanner-without-enter");
    });
    for (size_t p = 0; p < pupils.size(); ++p) {
      const std::vector<int32_t> lent(copies.begin() + 3 * p, copies.begin() + 3 * p + 3);
      EXPECT_EQ(LentTo(pupils[p], lent), 3) << "pupil " << pupils[p];
    }
    EXPECT_EQ(ReadNumber(u"SELECT Account FROM UsersTab WHERE UserID=%1"_s.arg(payer)),
              feeBefore + 10000);
  }
}

// Foreign codes as the library stores them, with "-", "/" and "." and of two lengths, scanned
// through the X server at the desk and while the pupil's amount prompt stands: the prompt takes
// nothing, and once the amount is booked by hand the copy scanned at it is lent to the pupil like
// the others.
TEST_F(RealScreenTest, ForeignCodesWithMarksAreScansAtTheDeskAndAtABox) {
  MakeJohannaEven();
  g_pConfigSet->m_Misc_AuxInvCode = true;
  const int32_t pupils[] = {3};
  const std::vector<int32_t> copies = FreeCopiesOfOtherTitles(pupils, 3);
  const int64_t feeBefore = ReadNumber(u"SELECT Account FROM UsersTab WHERE UserID=3"_s);
  const QString codes[] = {u"AB-1234/5"_s, u"12.345-6"_s, u"CD-5678/9"_s};
  for (size_t c = 0; c < std::size(codes); ++c) {
    Statement foreign(
        *g_pDatabase,
        u"UPDATE InvsTab SET MCode='%1' WHERE InvID=%2"_s.arg(codes[c]).arg(copies[c]),
        Statement::Dialect::Native);
    foreign.Step();
  }
  RunDesk(false, [&](VMLendDlg& desk) {
    RealScreen::Type(u"+000030\r"_s, kHandMs);
    RealScreen::Type(codes[0] + u"\r"_s, kHandMs);
    EXPECT_TRUE(SettleKeys(desk));
    dialogs.Expect<VMInputDlg>([&](VMInputDlg& amount) {
      EXPECT_TRUE(RealScreen::Settle(amount));
      RealScreen::Type(codes[1] + u"\r"_s, kHandMs);
      EXPECT_TRUE(SettleKeys(amount));
      EXPECT_TRUE(amount.isVisible()) << "answered by a scan";
      EXPECT_EQ(qobject_cast<QLineEdit*>(amount.GetDlgItem(VMInputDlg::kEdit))->text(), QString());
      EXPECT_TRUE(TypeUntilClosed(amount, u"1,00\r"_s, kHandMs));
    });
    ScriptedDialogs::Press(desk, VMLendDlg::kPay);
    EXPECT_TRUE(RealScreen::Settle(desk));
    RealScreen::Type(codes[2] + u"\r"_s, kHandMs);
    EXPECT_TRUE(SettleKeys(desk));
    EXPECT_TRUE(QTest::qWaitFor([&] { return LentTo(3, copies) == 3; }, RealScreen::kHangGuardMs));
  });
  EXPECT_EQ(LentTo(3, copies), 3);
  EXPECT_EQ(ReadNumber(u"SELECT Account FROM UsersTab WHERE UserID=3"_s), feeBefore + 10000);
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
