#pragma once

#include "LendingTest.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "lending/VMLendDlg.h"
#include "support/LibraryRows.h"
#include "support/gui/ScannerKeys.h"
#include "support/gui/WorkedDialog.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPoint>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

// The desk on the demo library on Monday, 14.12.2026 (Christmas holidays 23.12.2026 to
// 6.1.2027), open Monday to Friday, a standard loan period of 7 days (due 21.12.2026).
class LendDeskTest : public LendingTest {
protected:
  // The desk's messages.
  static inline const QString kNotLentNoUser =
      u"Dieses Medium ist zur Zeit an niemanden ausgeliehen und Sie haben keinen Benutzer "
      u"ausgewählt. Wenn Sie das Medium ausleihen möchten, wählen Sie bitte zuerst den Benutzer "
      u"aus."_s;
  static inline const QString kNotLent = u"Dieses Medium ist zur Zeit an niemanden ausgeliehen !"_s;
  static inline const QString kBorrowerQuestion =
      u"Dieses Medium ist nicht von dem aktuell ausgewählten Benutzer ausgeliehen worden ! Soll "
      u"der "
      u"Ausleiher automatisch ausgewählt und die Aktion fortgesetzt werden ?\n\nWenn Sie diese "
      u"Abfrage in Zukunft nicht mehr wünschen, klicken Sie auf 'Ja, immer'."_s;
  static inline const QString kOpenFees =
      u"Dieser Benutzer hat noch Mahngebühren zu entrichten !"_s;
  static inline const QString kNoSuchCommand = u"Es gibt keinen solchen Steuerungscode !"_s;
  static inline const QString kSameTitle =
      u"Der Benutzer hat bereits ein Exemplar dieses Medientitels ausgeliehen !"_s;

  // Demo library: user 9 (Johanna Hoffmann, card +000090) has copy 74 lent, due Friday 20.11.2026;
  // user 43 has copy 8; copy 1 and copy 2 are in stock; user 10 (Emil Becker) has no loans.
  static constexpr int32_t kJohanna = 9;
  static constexpr int32_t kEmil = 10;
  static constexpr int32_t kJohannasCopy = 74;

  static QString UserCard(int32_t userId) {
    return u"+%1"_s.arg(userId * 10, 6, 10, QLatin1Char('0'));
  }
  static QString CopyCode(int32_t invId) { return u"-%1"_s.arg(invId, 6, 10, QLatin1Char('0')); }

  // The messages of the loan period's and the due date's fields.
  static inline const QString kRangeMessage =
      u"Geben Sie eine ganze Zahl zwischen 1 und 10000 ein."_s;
  static inline const QString kDateMessage =
      u"Bitte geben Sie ein Datum in dem Format TT.MM.JJJJ ein. Zum Beispiel: 02.09.2000 oder "
      u"2.9.2000."_s;

  LendDeskTest() {
    SetConfig(u"Lend_FeeDays"_s, DbValue(int16_t{62}));
    SetConfig(u"Lend_StdDays"_s, DbValue(int16_t{7}));
    SetConfig(u"Run_GroupLends"_s, DbValue(true));
    SetConfig(u"Misc_Scanner"_s, DbValue(true));
    g_bAdminRights = true;
    // The demo gives Johanna open fees; here she starts even.
    Exec(u"UPDATE UsersTab SET Account=0 WHERE UserID=9"_s);
  }
  ~LendDeskTest() override { g_bNoSameTitleWarning = false; }

  int RunDesk(const std::function<void(VMLendDlg&)>& act) {
    VMLendDlg desk(&caller);
    return RunWorkedIn(dialogs, desk, act);
  }
  static void Scan(VMLendDlg& desk, const QString& code) {
    ScriptedDialogs::SetText(desk, VMLendDlg::kEntryEdit, code);
  }
  static void Key(VMLendDlg& desk, int key) {
    QWidget* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                               : static_cast<QWidget*>(&desk);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &release);
  }
  static QString FieldText(VMLendDlg& desk, int id) {
    if (auto* edit = qobject_cast<QLineEdit*>(desk.GetDlgItem(id))) return edit->text();
    return qobject_cast<QLabel*>(desk.GetDlgItem(id))->text();
  }
  static ResultListModel* Rows(VMLendDlg& desk, int listId) {
    return qobject_cast<ResultList*>(desk.GetDlgItem(listId))->Model();
  }
  static std::vector<int64_t> RowCopies(VMLendDlg& desk, int listId) {
    std::vector<int64_t> copies;
    for (int r = 0; r < Rows(desk, listId)->RowCount(); ++r)
      copies.push_back(Rows(desk, listId)->ItemData(r));
    return copies;
  }
  // Every row of the tables the desk writes, as text.
  QString Tables() { return LendingRows(m_db()); }
  static Database& m_db() { return *g_pDatabase; }
  int64_t Beeps(unsigned kind) {
    return std::count(platform.beeps().begin(), platform.beeps().end(), kind);
  }
  int64_t Account(int32_t userId) {
    return Scalar(u"SELECT Account FROM UsersTab WHERE UserID="_s + QString::number(userId));
  }
  int64_t LoanCount(const QString& where) {
    return Scalar(u"SELECT Count(*) FROM LendsTab WHERE "_s + where);
  }

  // Copies in stock, each of another title, in InvID order.
  std::vector<int32_t> CopiesOfOtherTitles(int count) {
    std::vector<int32_t> copies;
    Statement free(m_db(),
                   u"SELECT min(InvID) FROM InvsTab WHERE Lendable=1 AND Status=1 AND InvID NOT IN "
                   u"(SELECT InvID FROM LendsTab) GROUP BY BookID ORDER BY 1 LIMIT ?"_s,
                   Statement::Dialect::Native);
    free.BindAll({DbValue(int32_t{count})});
    while (free.Step())
      copies.push_back(static_cast<int32_t>(free.ColumnInt64(0)));
    EXPECT_EQ(copies.size(), static_cast<size_t>(count));
    return copies;
  }

  // A click as the operator's mouse gives it: into a list on its first row (or its empty area),
  // into a field in its middle.
  static void Click(QWidget* control) {
    QWidget* target = control;
    QPoint at = control->rect().center();
    if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
      target = list->viewport();
      const QModelIndex first = list->model()->index(0, 0);
      at = first.isValid() ? list->visualRect(first).center() : QPoint(5, 5);
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
  }

  // A click into a field behind its text, where the operator types on.
  static void ClickBehindText(QWidget* field) {
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                      QPoint(field->width() - 3, field->height() / 2));
  }

  // What a hurried librarian does between two scans: a click into a list, a read-only field, the
  // loan period or the due date, a right-click that opens a field's menu (closed by Escape: a scan
  // waits behind an open menu as behind any box), a stray Enter, Tab or Shift+Tab (four Tabs reach
  // the loan period). act does it at the desk after the keys typed up to time and gives the time
  // of its last key.
  struct Stray {
    const char* name;
    std::function<unsigned long long(VMLendDlg&, ScannerKeys&, unsigned long long)> act;
  };
  static std::vector<Stray> Strays() {
    constexpr unsigned long long kHand = 600;
    const auto click = [](int id) {
      return [id](VMLendDlg& desk, ScannerKeys&, unsigned long long time) {
        Click(desk.GetDlgItem(id));
        return time;
      };
    };
    const auto clickThenEnter = [](int id) {
      return [id](VMLendDlg& desk, ScannerKeys& keys, unsigned long long time) {
        Click(desk.GetDlgItem(id));
        return keys.Post(u"\r"_s, time + kHand);
      };
    };
    const auto type = [](const QString& stray) {
      return [stray](VMLendDlg&, ScannerKeys& keys, unsigned long long time) {
        return keys.Post(stray, time + kHand, kHand);
      };
    };
    return {
        {"a click into the loans list", click(VMLendDlg::kLoansList)},
        {"a click into the returns list", click(VMLendDlg::kReturnsList)},
        {"a click into the selected user, then Enter", clickThenEnter(VMLendDlg::kUserEdit)},
        {"a click into the loans list, then Enter", clickThenEnter(VMLendDlg::kLoansList)},
        {"a click into the account, then Enter", clickThenEnter(VMLendDlg::kAccountEdit)},
        {"Shift+Tab", type(QString(ScannerKeys::kBacktab))},
        {"three Tabs", type(u"\t\t\t"_s)},
        {"a stray Enter", type(u"\r"_s)},
        {"four Tabs", type(u"\t\t\t\t"_s)},
        {"a click into the loan period", click(VMLendDlg::kPeriodEdit)},
        {"a click into the due date", click(VMLendDlg::kDueDateEdit)},
        {"a right-click into the selected user, then Escape",
         [](VMLendDlg& desk, ScannerKeys& keys, unsigned long long time) {
           // The window system follows the right button's press with the menu's event.
           QWidget* user = desk.GetDlgItem(VMLendDlg::kUserEdit);
           QContextMenuEvent menu(QContextMenuEvent::Mouse, user->rect().center(),
                                  user->mapToGlobal(user->rect().center()));
           QApplication::sendEvent(user, &menu);
           return keys.Post(u"\x1b"_s, time + kHand);
         }},
    };
  }

  // The platform shows each field's message as its plain box, over the desk: while it stands,
  // during types (the next scans, their last key at time or later); then an Enter typed by hand a
  // second later answers it, and the desk has the keyboard again. No scan may answer it.
  void ShowFieldMessagesAsBoxes(VMLendDlg& desk, ScannerKeys& keys, unsigned long long& time,
                                std::function<void()> during) {
    platform.setMessageObserver([&desk, &keys, &time, during](const QString& text) {
      QMessageBox box(QMessageBox::Warning, u"TAVIK"_s, text, QMessageBox::Ok);
      box.setWindowModality(Qt::ApplicationModal);
      box.show();
      during();
      EXPECT_TRUE(ScannerKeys::Deliver());
      EXPECT_TRUE(box.isVisible()) << "answered by a scan";
      time = keys.Post(u"\r"_s, time + 1000);
      EXPECT_TRUE(ScannerKeys::Deliver());
      EXPECT_FALSE(box.isVisible());
      // The window manager hands the keyboard back to the desk.
      desk.activateWindow();
      QCoreApplication::processEvents();
    });
  }

  // Every visible text of the desk fits its control.
  static void ExpectDeskTextsFit(QWidget& desk) {
    for (const QLabel* label : desk.findChildren<QLabel*>()) {
      if (!label->isVisible() || label->wordWrap()) continue;
      EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    }
    for (const QWidget* control : desk.findChildren<QWidget*>()) {
      if (!control->isVisible() || qobject_cast<const QLabel*>(control) != nullptr) continue;
      EXPECT_LE(control->minimumSizeHint().width(), control->width())
          << control->metaObject()->className();
    }
  }

  FixedClock deskClock{OleDate(2026, 12, 14, 10, 0)};
};
