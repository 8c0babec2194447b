#include "LendDeskTest.h"

#include "catalogue/VMMainDlg.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "data/engine/Database.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "lending/ReceiptScript.h"
#include "lending/VMGroupChoiceDlg.h"
#include "lending/VMLendDlg.h"
#include "lending/VMUserDlg.h"
#include "print/VMPrintListDlg.h"
#include "services/DueDate.h"
#include "support/ListLayouts.h"
#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/ScannerKeys.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMInputDlg.h"
#include "ui/VMListFieldsDlg.h"
#include "ui/VMMessageDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

TEST_F(LendDeskTest, BarcodeCommandsInScannerMode) {
  struct CommandCase {
    const char* code;
    QString modeText;
    // A refusal of code entry, or nothing.
    QString message;
    unsigned beep;
    QString period;
    QString dueDate;
  };
  const QString none;
  const CommandCase cases[] = {
      {"$000000", u"Ausleihen in Gruppe"_s, none, 0, u"7"_s, u"21.12.2026"_s},
      {"$000002", u"Verlängern"_s, none, 0, u"7"_s, u"21.12.2026"_s},
      {"$000003", u"Zurücknehmen"_s, none, 0, u"7"_s, u"21.12.2026"_s},
      {"$000005", u"Info über Ausleiher"_s, none, 0, u"7"_s, u"21.12.2026"_s},
      {"$000001", u"Ausleihen"_s, none, 0, u"7"_s, u"21.12.2026"_s},
      // 21 days end in the Christmas holidays: due on the first opening day after them.
      {"$100021", u"Ausleihen"_s, none, 0, u"24"_s, u"07.01.2027"_s},
      {"$100000", u"Ausleihen"_s, none, MB_ICONEXCLAMATION, u"7"_s, u"21.12.2026"_s},
      {"$110001", u"Ausleihen"_s, none, MB_ICONEXCLAMATION, u"7"_s, u"21.12.2026"_s},
      {"$000006", u"Ausleihen"_s, kNoSuchCommand, MB_ICONASTERISK, u"7"_s, u"21.12.2026"_s},
      {"$000099", u"Ausleihen"_s, kNoSuchCommand, MB_ICONASTERISK, u"7"_s, u"21.12.2026"_s},
      {"$1000000", u"Ausleihen"_s, none, 0, u"7"_s, u"21.12.2026"_s},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.code);
    platform.clearRecords();
    RunDesk([&](VMLendDlg& desk) {
      if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, 1);
      Scan(desk, QString::fromLatin1(c.code));
      EXPECT_EQ(FieldText(desk, VMLendDlg::kModeDisplay), c.modeText);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), c.period);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), c.dueDate);
      EXPECT_EQ(platform.beeps(), c.beep ? std::vector<unsigned>{c.beep} : std::vector<unsigned>{});
    });
  }
}

// A scanned code the desk does not know, its Enter queued behind it: the message box stays until
// the operator answers it, and the entry waits empty for the next code.
TEST_F(LendDeskTest, TheBoxOfAnUnknownScannedCodeStaysUntilAKeyTypedLater) {
  ScannerKeys keys;
  RunDesk([&](VMLendDlg& desk) {
    unsigned long long scanEnd = 0;
    dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
      EXPECT_EQ(box.DescriptiveText(), u"Es gibt kein Medium mit diesem Code !"_s);
      EXPECT_TRUE(keys.StaysUntilALaterEnter(box, scanEnd));
    });
    scanEnd = keys.Post(u"-000999\r"_s);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(FieldText(desk, VMLendDlg::kEntryEdit), QString());
  });
}

// With Enter's walk on, a user card typed by hand and confirmed with an Enter well after its last
// key (one the scanner guard rightly lets through), then three copies scanned: the code field
// keeps the keyboard and every copy is lent.
TEST_F(LendDeskTest, EveryScanIsLentAfterACodeConfirmedByALateEnter) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  ScannerKeys keys;
  RunDesk([&](VMLendDlg& desk) {
    constexpr unsigned long long kHandPace = 300;
    constexpr unsigned long long kLate = 1000;
    unsigned long long last = keys.Post(UserCard(kEmil), ScannerKeys::kScanStart, kHandPace);
    last = keys.Post(u"\r"_s, last + kLate);
    for (const int32_t copy : {1, 3, 4})
      last = keys.Post(CopyCode(copy) + u"\r"_s, last + kLate);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(desk.SelectedUser(), kEmil);
    EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
  });
  EXPECT_EQ(LoanCount(u"UserID=10 AND InvID IN (1, 3, 4)"_s), 3);
}

// The operator clicked into the read-only "Ausgewählter Benutzer": the next scan is typed into the
// code field all the same, and its copy is lent.
TEST_F(LendDeskTest, AScanTypedWhileTheSelectedUserHasTheKeyboardGoesToTheCodeField) {
  ScannerKeys keys;
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, UserCard(kEmil));
    desk.GetDlgItem(VMLendDlg::kUserEdit)->setFocus(Qt::MouseFocusReason);
    keys.Post(CopyCode(1) + u"\r"_s);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
    EXPECT_EQ(FieldText(desk, VMLendDlg::kUserEdit), u"Emil Becker"_s);
  });
  EXPECT_EQ(LoanCount(u"UserID=10 AND InvID=1"_s), 1);
}

// A stray click or key, then a pupil's card and three copies scanned: wherever the stray left the
// keyboard (a list's type-ahead, a read-only field, a button that the scan's Enter would press,
// the loan period or the due date, a field's menu), the scans reach the code field, every copy is
// lent to the pupil scanned and not to the one before, and the loan period and due date stay as
// they were. With Enter's walk on and off.
TEST_F(LendDeskTest, EveryScanAfterAStrayClickOrKeyIsLentToThePupilScanned) {
  const std::vector<Stray> strays = Strays();
  const std::vector<int32_t> pupils = {3,  4,  5,  8,  10, 11, 14, 17, 22, 25,
                                       34, 37, 38, 39, 40, 41, 44, 45, 46, 48};
  ASSERT_LE(strays.size(), pupils.size());
  for (const bool walk : {true, false}) {
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    Exec(u"DELETE FROM LendsTab WHERE UserID IN (3, 4, 5, 8, 10, 11, 14, 17, 22, 25, 34, 37, 38, "
         u"39, 40, 41, 44, 45, 46, 48)"_s);
    const std::vector<int32_t> copies = CopiesOfOtherTitles(static_cast<int>(3 * strays.size()));
    size_t pupil = 0;
    for (const Stray& stray : strays) {
      SCOPED_TRACE(std::string(stray.name) + (walk ? ", walk on" : ", walk off"));
      const int32_t user = pupils[pupil];
      const std::vector<int32_t> lent(copies.begin() + static_cast<qsizetype>(3 * pupil),
                                      copies.begin() + static_cast<qsizetype>(3 * pupil + 3));
      ++pupil;
      ScannerKeys keys;
      RunDesk([&](VMLendDlg& desk) {
        // Johanna before: her loan stands in the list.
        unsigned long long time = keys.Post(UserCard(kJohanna) + u"\r"_s);
        QCoreApplication::sendPostedEvents();
        time = stray.act(desk, keys, time);
        QCoreApplication::sendPostedEvents();
        time = keys.Post(UserCard(user) + u"\r"_s, time + 1000);
        for (const int32_t copy : lent)
          time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1000);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(desk.SelectedUser(), user);
        EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
        EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), u"7"_s);
        EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), u"21.12.2026"_s);
      });
      for (const int32_t copy : lent) {
        EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2 AND \"Return\"=%3"_s.arg(copy).arg(user).arg(
                      OleDate(2026, 12, 21).value())),
                  1)
            << copy;
      }
    }
  }
}

// A morning at the desk: 20 pupils, three copies each, scanned with the stray clicks and keys of a
// hurried librarian before the cards and between the copies, with Enter's walk on and off; before
// some of the cards a fast typist changes the due date or the loan period by hand (25 ms a key,
// Enter 0.3 s later), or leaves a refused period's message standing while the card is scanned;
// one card is scanned while the pupil before pays a fee at the amount prompt, one while a receipt
// of that pupil's loans stands at its print dialog. Every copy is lent to the pupil scanned
// before it; the fee and the receipt are the pupil's before.
TEST_F(LendDeskTest, AMorningOfTwentyPupilsLendsEveryCopyToThePupilScannedBeforeIt) {
  const std::vector<Stray> strays = Strays();
  FakePrinters printers;
  TempDir dir;
  Exec(u"DELETE FROM LayoutsTab WHERE FormID = 5"_s);
  AddListLayout(
      library(), 5, u"Ausleihen"_s, 0,
      {TextRow(0, 0, u"Ausleihen [%NACHNAME]"_s), ListRow(7, 0, 20, u"3:Titel@1w120s0"_s)});
  for (const bool walk : {true, false}) {
    SCOPED_TRACE(walk ? "walk on" : "walk off");
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    const std::vector<int32_t> pupils = {3,  4,  5,  8,  10, 11, 14, 17, 22, 25,
                                         34, 37, 38, 39, 40, 41, 44, 45, 46, 48};
    // The morning before has been brought back.
    Exec(u"DELETE FROM LendsTab WHERE UserID IN (3, 4, 5, 8, 10, 11, 14, 17, 22, 25, 34, 37, 38, "
         u"39, 40, 41, 44, 45, 46, 48)"_s);
    const std::vector<int32_t> copies = CopiesOfOtherTitles(60);
    constexpr size_t kFeePupil = 7;
    constexpr size_t kReceiptPupil = 12;
    const int64_t feeBefore = Account(pupils[kFeePupil - 1]);
    const QString receipt = dir.filePath(walk ? u"walk.pdf"_s : u"nowalk.pdf"_s);
    ScannerKeys keys;
    size_t next = 0;
    RunDesk([&](VMLendDlg& desk) {
      unsigned long long time = ScannerKeys::kScanStart;
      const auto stray = [&] {
        time = strays[next++ % strays.size()].act(desk, keys, time);
        QCoreApplication::sendPostedEvents();
      };
      const auto scan = [&](const QString& code) {
        time = keys.Post(code + u"\r"_s, time + 1500);
        QCoreApplication::sendPostedEvents();
      };
      constexpr unsigned long long kFast = 25;
      const auto clickBehind = [&](int field) { ClickBehindText(desk.GetDlgItem(field)); };
      const auto typeFast = [&](int field, const QString& text) {
        clickBehind(field);
        time = keys.Post(text, time + 600, kFast);
        time = keys.Post(u"\r"_s, time + 300);
        ASSERT_TRUE(ScannerKeys::Deliver());
      };
      // True when the card was scanned while the refused period's message stood.
      const auto byHand = [&](size_t p) {
        switch (p % 5) {
          case 1:
            typeFast(VMLendDlg::kDueDateEdit, QString(10, u'\b') + u"08.01.2027"_s);
            return false;
          case 3:
            typeFast(VMLendDlg::kPeriodEdit, u"\b\b14"_s);
            return false;
          case 4:
            clickBehind(VMLendDlg::kPeriodEdit);
            platform.queueMessageAnswer(IDOK);
            ShowFieldMessagesAsBoxes(desk, keys, time, [&] {
              time = keys.Post(UserCard(pupils[p]) + u"\r"_s, time + 1500);
            });
            time = keys.Post(u"\b\b0\r"_s, time + 600, 600);
            EXPECT_TRUE(ScannerKeys::Deliver());
            platform.setMessageObserver({});
            return true;
          default:
            return false;
        }
      };
      // The pupil before pays a fee, or gets a receipt of the loans, while this pupil's card is
      // scanned at the amount prompt or the print dialog; the box is answered by hand.
      const auto scanAtABox = [&](size_t p) {
        const auto scanCard = [&](VMDialog& box) {
          time = keys.Post(UserCard(pupils[p]) + u"\r"_s, time + 1500);
          ASSERT_TRUE(ScannerKeys::Deliver());
          EXPECT_TRUE(box.isVisible()) << "answered by a scan";
        };
        if (p == kFeePupil) {
          dialogs.Expect<VMInputDlg>([&](VMInputDlg& amount) {
            scanCard(amount);
            time = keys.Post(u"1,00\r"_s, time + 1000, 600);
            ASSERT_TRUE(ScannerKeys::Deliver());
          });
          ScriptedDialogs::Press(desk, VMLendDlg::kPay);
        } else {
          dialogs.Expect<VMPrintListDlg>([&](VMPrintListDlg& print) {
            scanCard(print);
            ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
          });
          dialogs.ExpectSaveFile(receipt);
          ScriptedDialogs::Press(desk, VMLendDlg::kLoanReceiptButton);
        }
        ASSERT_TRUE(ScannerKeys::Deliver());
      };
      for (size_t p = 0; p < pupils.size(); ++p) {
        stray();
        if (p == kFeePupil || p == kReceiptPupil) {
          scanAtABox(p);
        } else if (!byHand(p)) {
          scan(UserCard(pupils[p]));
        }
        for (size_t c = 0; c < 3; ++c) {
          if (c == 2 && p % 2 == 1) stray();
          scan(CopyCode(copies[3 * p + c]));
        }
      }
    });
    EXPECT_EQ(Account(pupils[kFeePupil - 1]), feeBefore + 10000);
    EXPECT_EQ(PdfOutput::Lines(receipt).value(0),
              u"Ausleihen "_s + Text(u"SELECT Surname FROM UsersTab WHERE UserID=%1"_s.arg(
                                    pupils[kReceiptPupil - 1])));
    for (size_t p = 0; p < pupils.size(); ++p) {
      EXPECT_EQ(LoanCount(u"UserID=%1 AND InvID IN (%2, %3, %4)"_s.arg(pupils[p])
                              .arg(copies[3 * p])
                              .arg(copies[3 * p + 1])
                              .arg(copies[3 * p + 2])),
                3)
          << "pupil " << pupils[p];
    }
  }
}

// The desk's questions take Escape as the answer that changes nothing: the question about a sixth
// loan as "Abbruch" (nothing is lent, and the desk waits for the next scan), the borrower question
// as "Nein" (user and copy stay as they were).
TEST_F(LendDeskTest, EscapeAnswersTheDesksQuestionsWithTheAnswerThatChangesNothing) {
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, UserCard(kEmil));
    for (const int32_t copy : {1, 3, 4, 5, 7})
      Scan(desk, CopyCode(copy));
    dialogs.Expect<VMMessageDlg>([](VMMessageDlg& box) {
      EXPECT_EQ(box.DescriptiveText(), u"Ein Benutzer darf nicht mehr als 5 Medien ausleihen !"_s);
      QTest::keyClick(&box, Qt::Key_Escape);
      EXPECT_FALSE(box.isVisible());
    });
    Scan(desk, CopyCode(9));
    EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));

    Scan(desk, u"$000003"_s);
    dialogs.Expect<VMMessageDlg>([](VMMessageDlg& box) {
      EXPECT_EQ(box.DescriptiveText(), kBorrowerQuestion);
      QTest::keyClick(&box, Qt::Key_Escape);
      EXPECT_FALSE(box.isVisible());
    });
    Scan(desk, CopyCode(kJohannasCopy));
    EXPECT_EQ(desk.SelectedUser(), kEmil);
  });
  EXPECT_EQ(LoanCount(u"UserID=10"_s), 5);
  EXPECT_EQ(LoanCount(u"InvID=9"_s), 0);
  EXPECT_EQ(LoanCount(u"InvID=74 AND UserID=9"_s), 1);
}

// A scan answers no question at the desk, whether its Enter follows at once or 80 or 140 ms behind
// (a scanner with a suffix delay or a slow link): the next pupil's card scanned while the question
// about a sixth loan waits leaves it open until a key typed later answers it, and is then taken.
TEST_F(LendDeskTest, AScanAnswersNoQuestionAtTheDeskAndIsTakenOnceItIsAnswered) {
  unsigned long long time = ScannerKeys::kScanStart;
  for (const unsigned long long enterAfter : {8ULL, 80ULL, 140ULL}) {
    SCOPED_TRACE(enterAfter);
    Exec(u"DELETE FROM LendsTab WHERE UserID IN (9, 10) AND InvID IN (1, 3, 4, 5, 7)"_s);
    ScannerKeys keys;
    RunDesk([&](VMLendDlg& desk) {
      Scan(desk, UserCard(kEmil));
      for (const int32_t copy : {1, 3, 4, 5, 7})
        Scan(desk, CopyCode(copy));
      dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
        EXPECT_EQ(box.DescriptiveText(),
                  u"Ein Benutzer darf nicht mehr als 5 Medien ausleihen !"_s);
        time = keys.Post(UserCard(kJohanna), time + 1000);
        time = keys.Post(u"\r"_s, time + enterAfter);
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(desk.SelectedUser(), kEmil);
        time = keys.Post(u"\r"_s, time + 1000);
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_FALSE(box.isVisible());
      });
      Scan(desk, CopyCode(9));
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_EQ(desk.SelectedUser(), kJohanna);
      EXPECT_EQ(desk.focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
    });
    EXPECT_EQ(LoanCount(u"InvID=9"_s), 0);
  }
}

// The desk's prompts and the receipt's print dialog are boxes: the next pupil's card and a copy
// scanned while one stands answer nothing and change none of its fields (no amount paid, no date
// taken, nothing printed). Answered by hand, the prompt does what was typed; then the card is
// taken and the copy lent to that pupil, never to the pupil before.
TEST_F(LendDeskTest, AScanAtAPromptOrThePrintDialogIsTakenByTheDeskOnceAnsweredByHand) {
  FakePrinters printers;
  Exec(u"DELETE FROM LayoutsTab WHERE FormID = 5"_s);
  AddListLayout(
      library(), 5, u"Ausleihen"_s, 0,
      {TextRow(0, 0, u"Ausleihen [%NACHNAME]"_s), ListRow(7, 0, 20, u"3:Titel@1w120s0"_s)});
  struct Case {
    const char* name;
    int button;
    QString byHand;  // what answers the box
    int64_t account; // Johanna's afterwards
  };
  const Case cases[] = {
      {"the amount to pay", VMLendDlg::kPay, u"2,00\r"_s, 20000},
      {"the returns since", VMLendDlg::kReturnsSinceButton, u"\x1b"_s, 0},
      {"the receipt's print dialog", VMLendDlg::kLoanReceiptButton, u"\x1b"_s, 0},
  };
  const std::vector<int32_t> copies = CopiesOfOtherTitles(3);
  size_t next = 0;
  unsigned long long time = ScannerKeys::kScanStart;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t copy = copies[next++];
    ScannerKeys keys;
    RunDesk([&](VMLendDlg& desk) {
      Scan(desk, UserCard(kJohanna));
      const auto scanWhileStanding = [&](VMDialog& box, const QLineEdit* field) {
        const QString before = field != nullptr ? field->text() : QString();
        time = keys.Post(UserCard(kEmil) + u"\r"_s, time + 1000);
        time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1000);
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_TRUE(box.isVisible()) << "answered by a scan";
        if (field != nullptr) EXPECT_EQ(field->text(), before);
        EXPECT_EQ(desk.SelectedUser(), kJohanna);
        time = keys.Post(c.byHand, time + 1000, 600);
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_FALSE(box.isVisible());
      };
      if (c.button == VMLendDlg::kLoanReceiptButton) {
        dialogs.Expect<VMPrintListDlg>(
            [&](VMPrintListDlg& print) { scanWhileStanding(print, nullptr); });
      } else {
        dialogs.Expect<VMInputDlg>([&](VMInputDlg& input) {
          const auto* field = qobject_cast<QLineEdit*>(input.GetDlgItem(VMInputDlg::kEdit));
          scanWhileStanding(input, field);
        });
      }
      ScriptedDialogs::Press(desk, c.button);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kReturnsHeading), u"Rückgaben seit  14.12.2026:"_s);
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_EQ(desk.SelectedUser(), kEmil);
    });
    EXPECT_EQ(Account(kJohanna), c.account);
    EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kEmil)), 1);
    EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kJohanna)), 0);
    Exec(u"UPDATE UsersTab SET Account=0 WHERE UserID=9"_s);
  }
  EXPECT_TRUE(dialogs.ProposedFileNames().isEmpty());
}

// A name begun or a slip of the hand in the code field ("M", "ü", "x"), then the next pupil's card
// and a copy scanned: the card replaces the letter and is read as the one code it is, and the copy
// goes to that pupil, never to the pupil before. With Enter's walk on and off.
TEST_F(LendDeskTest, ACardScannedBehindALetterTypedInTheCodeFieldIsTakenWhole) {
  const std::vector<int32_t> copies = CopiesOfOtherTitles(6);
  size_t next = 0;
  for (const bool walk : {true, false}) {
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    for (const QString& letter : {u"M"_s, u"ü"_s, u"x"_s}) {
      SCOPED_TRACE(letter.toStdString() + (walk ? ", walk on" : ", walk off"));
      const int32_t copy = copies[next++];
      Exec(u"DELETE FROM LendsTab WHERE UserID=10"_s);
      ScannerKeys keys;
      RunDesk([&](VMLendDlg& desk) {
        unsigned long long time = keys.Post(UserCard(kJohanna) + u"\r"_s);
        time = keys.Post(letter, time + 1000);
        time = keys.Post(UserCard(kEmil) + u"\r"_s, time + 1500);
        keys.Post(CopyCode(copy) + u"\r"_s, time + 1500);
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_EQ(desk.SelectedUser(), kEmil);
        EXPECT_EQ(FieldText(desk, VMLendDlg::kEntryEdit), QString());
      });
      EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kEmil)), 1);
      EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kJohanna)), 0);
    }
  }
}

// Enter on text in the code field is never ignored unsaid: a name is looked up as it stands, and
// text the desk cannot take (no code, no name to look up) is refused with its message. The next
// pupil's card scanned while the message stands waits behind it and is taken once it is answered
// by hand.
TEST_F(LendDeskTest, AnEnterOnTheCodeFieldTakesItsTextOrRefusesItAloud) {
  constexpr unsigned long long kHand = 300;
  struct Case {
    QString typed;
    QString message; // none: taken
    int32_t user;    // selected afterwards
  };
  const Case cases[] = {
      {u"Nowak"_s, {}, 17},
      {u"Zz"_s, u"Es gibt keinen solchen Benutzer!"_s, kEmil},
      {u"+0002"_s, u"Es gibt keinen Benutzer mit diesem Code !"_s, kEmil},
      {u"-12"_s, u"Es gibt kein Medium mit diesem Code !"_s, kEmil},
      {u"$1"_s, kNoSuchCommand, kEmil},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    ScannerKeys keys;
    RunDesk([&](VMLendDlg& desk) {
      unsigned long long time = keys.Post(UserCard(kJohanna) + u"\r"_s);
      time = keys.Post(c.typed + u"\r"_s, time + 1000, kHand);
      if (!c.message.isEmpty()) {
        dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
          EXPECT_EQ(box.DescriptiveText(), c.message);
          time = keys.Post(UserCard(kEmil) + u"\r"_s, time + 1000);
          ASSERT_TRUE(ScannerKeys::Deliver());
          EXPECT_TRUE(box.isVisible()) << "answered by a scan";
          EXPECT_EQ(desk.SelectedUser(), kJohanna);
          time = keys.Post(u"\r"_s, time + 1000);
          ASSERT_TRUE(ScannerKeys::Deliver());
        });
      }
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_EQ(desk.SelectedUser(), c.user);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kEntryEdit), QString());
    });
  }
}

// A card and a copy scanned while the receipt's "Layout" list is open, the pointer resting on
// another layout, choose nothing: the list and the print dialog stay as they were until answered by
// hand, and nothing is printed. Then the card is taken and the copy lent to that pupil, never to
// the pupil before.
TEST_F(LendDeskTest, AScanWhileTheLayoutListIsOpenChoosesNothingAndIsTakenAfterwards) {
  FakePrinters printers;
  Exec(u"DELETE FROM LayoutsTab WHERE FormID = 5"_s);
  for (const QString& name : {u"Ausleihen"_s, u"Ausleihen kurz"_s}) {
    AddListLayout(library(), 5, name, 0,
                  {TextRow(0, 0, name), ListRow(7, 0, 20, u"3:Titel@1w120s0"_s)});
  }
  const int32_t copy = CopiesOfOtherTitles(1).front();
  ScannerKeys keys;
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, UserCard(kJohanna));
    dialogs.Expect<VMPrintListDlg>([&](VMPrintListDlg& print) {
      auto* layouts = qobject_cast<QComboBox*>(print.GetDlgItem(VMPrintListDlg::kLayoutList));
      layouts->showPopup();
      layouts->view()->setCurrentIndex(layouts->model()->index(1, 0));
      unsigned long long time = keys.Post(UserCard(kEmil) + u"\r"_s);
      time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1000);
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_TRUE(layouts->view()->isVisible()) << "closed by a scan";
      EXPECT_EQ(desk.SelectedUser(), kJohanna);
      time = keys.Post(u"\x1b"_s, time + 1000);
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_FALSE(layouts->view()->isVisible());
      EXPECT_EQ(layouts->currentIndex(), 0);
      EXPECT_TRUE(print.isVisible());
      keys.Post(u"\x1b"_s, time + 1000);
      ASSERT_TRUE(ScannerKeys::Deliver());
    });
    ScriptedDialogs::Press(desk, VMLendDlg::kLoanReceiptButton);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_EQ(desk.SelectedUser(), kEmil);
  });
  EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kEmil)), 1);
  EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kJohanna)), 0);
  EXPECT_TRUE(dialogs.ProposedFileNames().isEmpty());
}

// An amount or a date typed by hand at 20 ms a key with Enter at once is no scan: it stays where it
// was typed and is used, with no message: 2,50 paid at the amount prompt, the date of "Rückgaben
// seit.." shown, the due date typed into "bis" given to the copy lent next.
TEST_F(LendDeskTest, AnAmountOrADateTypedFastWithEnterAtOnceIsUsedWhereItWasTyped) {
  constexpr unsigned long long kFast = 20;
  const int32_t copy = CopiesOfOtherTitles(1).front();
  ScannerKeys keys;
  RunDesk([&](VMLendDlg& desk) {
    unsigned long long time = keys.Post(UserCard(kJohanna) + u"\r"_s);
    ASSERT_TRUE(ScannerKeys::Deliver());
    const auto typeFast = [&](VMDialog& prompt, const QString& typed) {
      time = keys.Post(typed + u"\r"_s, time + 1000, kFast);
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_FALSE(prompt.isVisible());
    };
    dialogs.Expect<VMInputDlg>([&](VMInputDlg& amount) { typeFast(amount, u"2,50"_s); });
    ScriptedDialogs::Press(desk, VMLendDlg::kPay);
    dialogs.Expect<VMInputDlg>([&](VMInputDlg& since) { typeFast(since, u"01.12.2026"_s); });
    ScriptedDialogs::Press(desk, VMLendDlg::kReturnsSinceButton);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kReturnsHeading), u"Rückgaben seit  01.12.2026:"_s);

    ClickBehindText(desk.GetDlgItem(VMLendDlg::kDueDateEdit));
    time = keys.Post(QString(10, u'\b') + u"08.01.2027\r"_s, time + 1000, kFast);
    time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1000);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), u"08.01.2027"_s);
    EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
  });
  EXPECT_EQ(Account(kJohanna), 25000);
  EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=9 AND \"Return\"=%2"_s.arg(copy).arg(
                OleDate(2027, 1, 8).value())),
            1);
  EXPECT_TRUE(platform.messages().empty());
}

// A card scanned at the main window's question answers nothing and belongs to no window that takes
// codes: it is dropped with the error sound, and the desk opened afterwards has no pupil selected
// and lends or takes back nothing.
TEST_F(LendDeskTest, ACardScannedAtTheMainWindowsQuestionIsDropped) {
  const QString before = Tables();
  ScannerKeys keys;
  VMMainDlg main(nullptr);
  main.show();
  dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
    EXPECT_EQ(box.DescriptiveText(), u"Wollen Sie TAVIK jetzt beenden ?"_s);
    const unsigned long long scanEnd = keys.Post(UserCard(kJohanna) + u"\r"_s);
    keys.Post(CopyCode(kJohannasCopy) + u"\r"_s, scanEnd + 1000);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_TRUE(box.isVisible()) << "answered by a scan";
    ScriptedDialogs::Press(box, VMMessageDlg::kButton1);
  });
  platform.clearRecords();
  ScriptedDialogs::Press(main, VMMainDlg::kExitButton);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(Beeps(MB_ICONHAND), 2);
  RunDesk([&](VMLendDlg& desk) {
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_EQ(desk.SelectedUser(), -1);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kEntryEdit), QString());
  });
  main.hide();
  EXPECT_EQ(Tables(), before);
}

// A period or due date refused by its field's message, which the platform shows in its plain box:
// the next pupil's card and a copy scanned without reading the box answer nothing; once the box is
// answered by hand the card is taken and the copy lent to that pupil, not to the one before. The
// period and due date stay as they were. With Enter's walk on and off.
TEST_F(LendDeskTest, ACardScannedWhileAFieldsMessageStandsIsTakenOnceItIsAnswered) {
  constexpr unsigned long long kHand = 600;
  struct Case {
    const char* name;
    int field;
    QString typed;
    QString message;
  };
  const Case cases[] = {
      {"a period of 0", VMLendDlg::kPeriodEdit, u"\b0\r"_s, kRangeMessage},
      {"a date with a two-digit year", VMLendDlg::kDueDateEdit, QString(10, u'\b') + u"3.3.27\r"_s,
       kDateMessage},
  };
  const std::vector<int32_t> copies = CopiesOfOtherTitles(4);
  size_t next = 0;
  for (const bool walk : {true, false}) {
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (walk ? ", walk on" : ", walk off"));
      const int32_t copy = copies[next++];
      platform.clearRecords();
      ScannerKeys keys;
      RunDesk([&](VMLendDlg& desk) {
        unsigned long long time = keys.Post(UserCard(kJohanna) + u"\r"_s);
        ASSERT_TRUE(ScannerKeys::Deliver());
        ClickBehindText(desk.GetDlgItem(c.field));
        platform.queueMessageAnswer(IDOK);
        ShowFieldMessagesAsBoxes(desk, keys, time, [&] {
          time = keys.Post(UserCard(kEmil) + u"\r"_s, time + 1000);
          time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1000);
        });
        time = keys.Post(c.typed, time + kHand, kHand);
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_EQ(desk.SelectedUser(), kEmil);
        EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
        EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), u"7"_s);
        EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), u"21.12.2026"_s);
      });
      platform.setMessageObserver({});
      ASSERT_EQ(platform.messages().size(), 1u);
      EXPECT_EQ(platform.messages().front().text, c.message);
      EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kEmil)), 1);
    }
  }
}

// A period or due date changed by hand (a click or Tabs, the keys typed at a hand's pace, Enter) is
// taken, the keyboard goes back to the code field, and the pupil's card and copies scanned next are
// lent with it. With Enter's walk on and off.
TEST_F(LendDeskTest, APeriodOrDueDateChangedByHandIsUsedForTheScansThatFollow) {
  constexpr unsigned long long kHand = 600;
  struct Case {
    const char* name;
    int field;    // clicked into, or reached by Tabs
    QString tabs; // Tabs from the code field, or empty for a click
    QString typed;
    QString period;
    OleDate due;
  };
  // 21 days end in the Christmas holidays: due on the first opening day after them.
  const Case cases[] = {
      {"the period, clicked",
       VMLendDlg::kPeriodEdit,
       {},
       u"\b21\r"_s,
       u"24"_s,
       OleDate(2027, 1, 7)},
      {"the due date, after five Tabs", VMLendDlg::kDueDateEdit, u"\t\t\t\t\t"_s, u"08.01.2027\r"_s,
       u"25"_s, OleDate(2027, 1, 8)},
  };
  const std::vector<int32_t> copies = CopiesOfOtherTitles(12);
  int32_t next = 0;
  for (const bool walk : {true, false}) {
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (walk ? ", walk on" : ", walk off"));
      const std::vector<int32_t> lent(copies.begin() + next, copies.begin() + next + 3);
      next += 3;
      Exec(u"DELETE FROM LendsTab WHERE UserID=10"_s);
      ScannerKeys keys;
      RunDesk([&](VMLendDlg& desk) {
        unsigned long long time = ScannerKeys::kScanStart;
        if (c.tabs.isEmpty()) {
          Click(desk.GetDlgItem(c.field));
        } else {
          time = keys.Post(c.tabs, time, kHand);
        }
        time = keys.Post(c.typed, time + kHand, kHand);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
        time = keys.Post(UserCard(kEmil) + u"\r"_s, time + 1000);
        for (const int32_t copy : lent)
          time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1000);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), c.period);
        EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), FormatDate(c.due, 0));
      });
      EXPECT_EQ(platform.messages().size(), 0u);
      for (const int32_t copy : lent) {
        EXPECT_EQ(
            LoanCount(u"UserID=10 AND InvID=%1 AND \"Return\"=%2"_s.arg(copy).arg(c.due.value())),
            1)
            << copy;
      }
    }
  }
}

// A code typed by hand into the loan period or the due date never becomes a period or a date: a
// code's prefix goes to the code field with the rest of the code, and digits that are no period
// or date are refused with the field's message. The period and due date taken before come back,
// here a period changed by hand before.
TEST_F(LendDeskTest, ACodeTypedByHandIntoThePeriodOrDueDateNeverBecomesOne) {
  constexpr unsigned long long kHand = 600;
  struct Case {
    const char* name;
    QString tabs; // from the code field to the field
    QString typed;
    int32_t user;    // selected afterwards
    QString message; // the field's, or none
    int focus;       // where the keyboard is afterwards
  };
  const QString toPeriod = u"\t\t\t\t"_s;
  const QString toDue = u"\t\t\t\t\t"_s;
  const Case cases[] = {
      {"a card into the period",
       toPeriod,
       UserCard(kEmil) + u"\r"_s,
       kEmil,
       {},
       VMLendDlg::kEntryEdit},
      {"a card into the due date",
       toDue,
       UserCard(kEmil) + u"\r"_s,
       kEmil,
       {},
       VMLendDlg::kEntryEdit},
      {"a foreign code into the period", toPeriod, u"40063813\r"_s, -1, kRangeMessage,
       VMLendDlg::kPeriodEdit},
      {"a foreign code into the due date", toDue, u"40063813\r"_s, -1, kDateMessage,
       VMLendDlg::kDueDateEdit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerKeys keys;
    RunDesk([&](VMLendDlg& desk) {
      ScriptedDialogs::SetText(desk, VMLendDlg::kPeriodEdit, u"10"_s);
      desk.GetDlgItem(VMLendDlg::kEntryEdit)->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), u"24"_s);
      platform.clearRecords();
      if (!c.message.isEmpty()) platform.queueMessageAnswer(IDOK);
      const unsigned long long time = keys.Post(c.tabs, ScannerKeys::kScanStart, kHand);
      keys.Post(c.typed, time + kHand, kHand);
      QCoreApplication::sendPostedEvents();
      // The field's message, posted while the keys were handled.
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(desk.SelectedUser(), c.user);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), u"24"_s);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), u"07.01.2027"_s);
      EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(c.focus));
      if (c.message.isEmpty()) {
        EXPECT_TRUE(platform.messages().empty());
      } else {
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_EQ(platform.messages().front().text, c.message);
      }
    });
  }
}

// The notice about open fees is asked with the pupil's own loans in the list behind it, not those
// of the pupil before.
TEST_F(LendDeskTest, TheListsShowThePupilBehindTheNoticeAboutOpenFees) {
  Exec(u"UPDATE UsersTab SET Account=-13000 WHERE UserID=9"_s);
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, UserCard(kEmil));
    Scan(desk, CopyCode(1));
    ASSERT_EQ(RowCopies(desk, VMLendDlg::kLoansList), std::vector<int64_t>{1});
    dialogs.Expect<VMMessageDlg>([&desk](VMMessageDlg& box) {
      EXPECT_EQ(box.DescriptiveText(), kOpenFees);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kUserEdit), u"Johanna Hoffmann"_s);
      std::vector<int64_t> shown = RowCopies(desk, VMLendDlg::kLoansList);
      std::sort(shown.begin(), shown.end());
      EXPECT_EQ(shown, (std::vector<int64_t>{kJohannasCopy, 475}));
      ScriptedDialogs::Press(box, VMMessageDlg::kButton1);
    });
    Scan(desk, UserCard(kJohanna));
  });
}

TEST_F(LendDeskTest, TheDeskEndsTowardsTheNextStaffDialog) {
  struct EndCase {
    const char* name;
    std::function<void(VMLendDlg&)> end;
    int result;
    bool columnsStored;
  };
  const EndCase cases[] = {
      {"command 4", [](VMLendDlg& d) { Scan(d, u"$000004"_s); }, 2, false},
      {"public search", [](VMLendDlg& d) { ScriptedDialogs::Press(d, IDCANCEL); }, 2, true},
      {"administration",
       [](VMLendDlg& d) { ScriptedDialogs::Press(d, VMLendDlg::kSystemAdminButton); }, 120, true},
      {"group lending",
       [](VMLendDlg& d) { ScriptedDialogs::Press(d, VMLendDlg::kGroupLendingButton); }, 261, true},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetConfig(u"List_SingleLend"_s, DbValue(u"3s100,"_s));
    EXPECT_EQ(
        RunDesk([&](VMLendDlg& desk) {
          qobject_cast<ResultList*>(desk.GetDlgItem(VMLendDlg::kLoansList))->setColumnWidth(0, 150);
          c.end(desk);
        }),
        c.result);
    EXPECT_EQ(Text(u"SELECT List_SingleLend FROM ConfigTab"_s).contains(u"3s150"_s),
              c.columnsStored);
  }
}

TEST_F(LendDeskTest, SelectingACopyChecksItsLoanAgainstModeAndUser) {
  struct MediumCase {
    const char* name;
    bool scanner;
    // The barcode command of the mode, or nullptr for the mode at opening.
    const char* mode;
    int32_t user;
    int32_t copy;
    // A one-button message, or empty.
    QString notice;
    // The answer to the borrower question; 0 when it must not be asked.
    int answer;
    int32_t userAfter;
    bool stillLent;
    std::vector<unsigned> beeps;
  };
  const unsigned question = MB_ICONQUESTION;
  const unsigned notice = MB_ICONASTERISK;
  const unsigned warning = MB_ICONEXCLAMATION;
  const unsigned info = MB_ICONASTERISK;
  const MediumCase cases[] = {
      {"lend, not lent, no user", true, nullptr, -1, 1, kNotLentNoUser, 0, -1, false, {notice}},
      {"extend, not lent", true, "$000002", kEmil, 1, kNotLent, 0, kEmil, false, {notice}},
      {"take back, not lent", true, "$000003", kEmil, 1, kNotLent, 0, kEmil, false, {notice}},
      {"info, not lent", true, "$000005", kEmil, 1, kNotLent, 0, kEmil, false, {notice}},
      {"button mode, not lent, no user",
       false,
       nullptr,
       -1,
       1,
       kNotLentNoUser,
       0,
       -1,
       false,
       {notice}},
      {"lend, lent, no user",
       true,
       nullptr,
       -1,
       kJohannasCopy,
       u"Dieses Medium ist bereits von einem Benutzer ausgeliehen !"_s,
       0,
       -1,
       true,
       {notice}},
      {"lend, lent to the user",
       true,
       nullptr,
       kJohanna,
       kJohannasCopy,
       u"Dieses Medium ist bereits von diesem Benutzer ausgeliehen !"_s,
       0,
       kJohanna,
       true,
       {notice}},
      {"lend in group, lent to another",
       true,
       "$000000",
       kEmil,
       kJohannasCopy,
       u"Dieses Medium ist bereits von einem anderen Benutzer ausgeliehen !"_s,
       0,
       kEmil,
       true,
       {notice}},
      {"take back, another user, Nein",
       true,
       "$000003",
       kEmil,
       kJohannasCopy,
       {},
       1,
       kEmil,
       true,
       {question}},
      {"take back, another user, Ja",
       true,
       "$000003",
       kEmil,
       kJohannasCopy,
       {},
       2,
       kJohanna,
       false,
       {question, warning}},
      {"take back, no user, Ja",
       true,
       "$000003",
       -1,
       kJohannasCopy,
       {},
       2,
       kJohanna,
       false,
       {question, warning}},
      {"take back, the borrower",
       true,
       "$000003",
       kJohanna,
       kJohannasCopy,
       {},
       0,
       kJohanna,
       false,
       {}},
      {"info, another user", true, "$000005", kEmil, kJohannasCopy, {}, 0, kJohanna, true, {info}},
      {"button mode, another user",
       false,
       nullptr,
       kEmil,
       kJohannasCopy,
       {},
       0,
       kJohanna,
       true,
       {warning}},
  };
  for (const MediumCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetConfig(u"Misc_Scanner"_s, DbValue(c.scanner));
    Exec(u"DELETE FROM ReturnsTab"_s);
    Exec(u"DELETE FROM LendsTab WHERE InvID=74"_s);
    Exec(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (74, 9, "
         u"46332, 46377, 0)"_s);
    RunDesk([&](VMLendDlg& desk) {
      if (c.mode != nullptr) Scan(desk, QString::fromLatin1(c.mode));
      if (c.user >= 0) Scan(desk, UserCard(c.user));
      platform.clearRecords();
      if (!c.notice.isEmpty()) dialogs.ExpectMessage(c.notice, 1);
      if (c.answer != 0) dialogs.ExpectMessage(kBorrowerQuestion, c.answer);
      Scan(desk, CopyCode(c.copy));
      EXPECT_EQ(desk.SelectedUser(), c.userAfter);
      EXPECT_EQ(platform.beeps(), c.beeps);
    });
    EXPECT_EQ(LoanCount(u"InvID="_s + QString::number(c.copy)), c.stillLent ? 1 : 0);
  }
}

TEST_F(LendDeskTest, YesAlwaysStopsTheBorrowerQuestionUntilTheNoteIsClicked) {
  // Copy 8 is lent to user 43, copy 74 to Johanna.
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, u"$000005"_s);
    Scan(desk, u"+000100"_s);
    Scan(desk, u"$000002"_s);
    dialogs.ExpectMessage(kBorrowerQuestion, 3);
    Scan(desk, u"-000074"_s);
    EXPECT_EQ(desk.SelectedUser(), kJohanna);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kBorrowerQuestionNote),
              u"Klicken Sie hier, um die Nachfrage 'Ausleiher automatisch auswählen?' wieder zu "
              u"aktivieren."_s);
    Scan(desk, u"-000008"_s);
    EXPECT_EQ(desk.SelectedUser(), 43);

    dialogs.ExpectMessage(u"In Zukunft wird wieder nachgefragt, ob der Ausleiher eines Mediums "
                          u"automatisch ausgewählt werden soll, wenn er mit dem aktuell "
                          u"ausgewählten Benutzer nicht übereinstimmt."_s,
                          1);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(desk.GetDlgItem(VMLendDlg::kBorrowerQuestionNote), &click);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kBorrowerQuestionNote), QString());
    dialogs.ExpectMessage(kBorrowerQuestion, 1);
    Scan(desk, u"-000074"_s);
    EXPECT_EQ(desk.SelectedUser(), 43);
  });
  // Both loans were extended to the desk's due date, 21.12.2026.
  EXPECT_EQ(LoanCount(u"InvID IN (8, 74) AND \"Return\"=46377 AND Extensions=1"_s), 2);
}

TEST_F(LendDeskTest, DeskKeysInBothModes) {
  struct KeyCase {
    const char* name;
    bool scanner;
    bool groupLends;
    // Scans before the key (user and copy in button mode).
    QStringList scans;
    int key;
    int modeAfter;
    std::vector<unsigned> beeps;
    bool lent;
  };
  const unsigned plain = MB_OK;
  const unsigned warning = MB_ICONEXCLAMATION;
  const QStringList emilAndCopy{u"+000100"_s, u"-000001"_s};
  const KeyCase cases[] = {
      {"F4 scanner", true, true, {}, Qt::Key_F4, VMLendDlg::kLendInGroup, {}, false},
      {"F4 scanner twice",
       true,
       true,
       {u"$000000"_s},
       Qt::Key_F4,
       VMLendDlg::kLendInGroup,
       {plain},
       false},
      {"F4 scanner without group lending",
       true,
       false,
       {},
       Qt::Key_F4,
       VMLendDlg::kLend,
       {plain},
       false},
      {"F5 scanner, lend already", true, true, {}, Qt::Key_F5, VMLendDlg::kLend, {plain}, false},
      {"F6 scanner", true, true, {}, Qt::Key_F6, VMLendDlg::kExtend, {}, false},
      {"F7 scanner", true, true, {}, Qt::Key_F7, VMLendDlg::kTakeBack, {}, false},
      {"F8 scanner", true, true, {}, Qt::Key_F8, VMLendDlg::kBorrowerInfo, {}, false},
      {"F8 scanner twice",
       true,
       true,
       {u"$000005"_s},
       Qt::Key_F8,
       VMLendDlg::kBorrowerInfo,
       {plain},
       false},
      {"F5 buttons, nothing selected", false, true, {}, Qt::Key_F5, -1, {warning}, false},
      {"F6 buttons, nothing selected", false, true, {}, Qt::Key_F6, -1, {warning}, false},
      {"F7 buttons, copy not lent", false, true, emilAndCopy, Qt::Key_F7, -1, {warning}, false},
      {"F4 buttons without group lending",
       false,
       false,
       emilAndCopy,
       Qt::Key_F4,
       -1,
       {plain},
       false},
      {"F8 buttons", false, true, emilAndCopy, Qt::Key_F8, -1, {plain}, false},
      {"F5 buttons lends", false, true, emilAndCopy, Qt::Key_F5, -1, {}, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetConfig(u"Misc_Scanner"_s, DbValue(c.scanner));
    SetConfig(u"Run_GroupLends"_s, DbValue(c.groupLends));
    Exec(u"DELETE FROM LendsTab WHERE InvID=1"_s);
    RunDesk([&](VMLendDlg& desk) {
      for (const QString& code : c.scans)
        Scan(desk, code);
      platform.clearRecords();
      Key(desk, c.key);
      EXPECT_EQ(desk.ActionMode(), c.modeAfter);
      EXPECT_EQ(platform.beeps(), c.beeps);
    });
    EXPECT_EQ(LoanCount(u"InvID=1 AND UserID=10"_s), c.lent ? 1 : 0);
  }
}

TEST_F(LendDeskTest, TheModeDisplayStepsThroughTheModes) {
  for (const bool groupLends : {true, false}) {
    SCOPED_TRACE(groupLends);
    SetConfig(u"Run_GroupLends"_s, DbValue(groupLends));
    RunDesk([&](VMLendDlg& desk) {
      platform.clearRecords();
      EXPECT_EQ(FieldText(desk, VMLendDlg::kSwitchHint),
                groupLends ? u"(zum Umschalten: Kommando scannen/draufklicken/F4 - F8 drücken)"_s
                           : u"(zum Umschalten: Kommando scannen/draufklicken/F5 - F8 drücken)"_s);
      QStringList shown{FieldText(desk, VMLendDlg::kModeDisplay)};
      for (int i = 0; i < 5; ++i) {
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(desk.GetDlgItem(VMLendDlg::kModeDisplay), &click);
        shown.append(FieldText(desk, VMLendDlg::kModeDisplay));
      }
      QStringList cycle{u"Ausleihen"_s,    u"Ausleihen in Gruppe"_s, u"Verlängern"_s,
                        u"Zurücknehmen"_s, u"Info über Ausleiher"_s, u"Ausleihen"_s};
      if (!groupLends)
        cycle = QStringList{cycle[0], cycle[2], cycle[3], cycle[4], cycle[0], cycle[2]};
      EXPECT_EQ(shown, cycle);
      EXPECT_EQ(platform.sleeps(), std::vector<int>(5, 100));
    });
  }
}

TEST_F(LendDeskTest, AdministratorButtonsEnterAndTypedCodes) {
  for (const bool admin : {true, false}) {
    g_bAdminRights = admin;
    RunDesk([&](VMLendDlg& desk) {
      EXPECT_EQ(desk.GetDlgItem(VMLendDlg::kSystemAdminButton)->isVisible(), admin);
      EXPECT_EQ(desk.GetDlgItem(VMLendDlg::kNewUsersButton)->isVisible(), admin);
    });
  }
  // Enter never closes the desk: the warning beep, or with ReturnLikeTab the next field. The code
  // field keeps the keyboard (a plain beep: no other stop), and the walk from the due date passes
  // the read-only fields by, back to the code field.
  RunDesk([&](VMLendDlg& desk) {
    QWidget* entry = desk.GetDlgItem(VMLendDlg::kEntryEdit);
    entry->setFocus();
    platform.clearRecords();
    Key(desk, Qt::Key_Return);
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    DialogSettings::Set({true, true, true});
    Key(desk, Qt::Key_Return);
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), entry);
    EXPECT_EQ(platform.beeps(), (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_OK}));
    desk.GetDlgItem(VMLendDlg::kDueDateEdit)->setFocus();
    Key(desk, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), entry);
    DialogSettings::Set({});
  });
  // A user code typed character by character selects the user once it is complete.
  RunDesk([&](VMLendDlg& desk) {
    const QString card = u"+000090"_s;
    for (qsizetype n = 1; n < card.size(); ++n) {
      Scan(desk, card.left(n));
      EXPECT_EQ(desk.SelectedUser(), -1);
    }
    Scan(desk, card);
    EXPECT_EQ(desk.SelectedUser(), kJohanna);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kEntryEdit), QString());
    EXPECT_EQ(FieldText(desk, VMLendDlg::kUserEdit), u"Johanna Hoffmann"_s);
  });
}

// A period out of its range or a due date that is no date is refused with the message that says
// why, a due date not after today with the beep; the period and due date shown before come back
// (here the defaults) and nothing of the refused entry is taken for the loans that follow (a card
// put into the period: the loans would be due a year late).
TEST_F(LendDeskTest, ARefusedPeriodOrDueDateRestoresTheValuesShownBefore) {
  struct PeriodCase {
    const char* name;
    int field;
    QString text;
    QString message; // empty: the warning beep
  };
  const PeriodCase cases[] = {
      {"due today", VMLendDlg::kDueDateEdit, u"14.12.2026"_s, QString()},
      {"due with two blanks before the point", VMLendDlg::kDueDateEdit, u"13  .4.2012"_s,
       kDateMessage},
      {"period 0", VMLendDlg::kPeriodEdit, u"0"_s, kRangeMessage},
      {"period 10001", VMLendDlg::kPeriodEdit, u"10001"_s, kRangeMessage},
      {"period 65543, 7 in 16 bits", VMLendDlg::kPeriodEdit, u"65543"_s, kRangeMessage},
      {"a card's number as the period", VMLendDlg::kPeriodEdit, u"+421000"_s, kRangeMessage},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDesk([&](VMLendDlg& desk) {
      ScriptedDialogs::SetText(desk, c.field, c.text);
      platform.clearRecords();
      if (!c.message.isEmpty()) platform.queueMessageAnswer(IDOK);
      // Leaving the field.
      desk.GetDlgItem(VMLendDlg::kEntryEdit)->setFocus(Qt::TabFocusReason);
      QCoreApplication::sendPostedEvents();
      if (c.message.isEmpty()) {
        EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
        EXPECT_TRUE(platform.messages().empty());
      } else {
        EXPECT_TRUE(platform.beeps().empty());
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_EQ(platform.messages().front().text, c.message);
      }
      EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(c.field));
      EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), u"7"_s);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), u"21.12.2026"_s);
      Scan(desk, UserCard(kEmil));
      Scan(desk, CopyCode(1));
    });
    EXPECT_EQ(LoanCount(u"InvID=1 AND \"Return\"=%1"_s.arg(OleDate(2026, 12, 21).value())), 1);
    Exec(u"DELETE FROM LendsTab WHERE InvID=1"_s);
  }
  // A valid period is taken, its due date moved past the holidays.
  RunDesk([&](VMLendDlg& desk) {
    ScriptedDialogs::SetText(desk, VMLendDlg::kPeriodEdit, u"10"_s);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), u"07.01.2027"_s);
    desk.GetDlgItem(VMLendDlg::kEntryEdit)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), u"24"_s);
  });
}

TEST_F(LendDeskTest, F5WithAnUnreadableOrPastDueDateLendsNothing) {
  SetConfig(u"Misc_Scanner"_s, DbValue(false));
  for (const QString& due : {u"31.02.2024"_s, u"13.12.2026"_s}) {
    SCOPED_TRACE(due.toStdString());
    const QString before = Tables();
    RunDesk([&](VMLendDlg& desk) {
      Scan(desk, u"+000100"_s);
      Scan(desk, u"-000001"_s);
      ScriptedDialogs::SetText(desk, VMLendDlg::kDueDateEdit, due);
      platform.clearRecords();
      Key(desk, Qt::Key_F5);
      EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
      EXPECT_EQ(FieldText(desk, VMLendDlg::kPeriodEdit), u"7"_s);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kDueDateEdit), u"21.12.2026"_s);
    });
    EXPECT_EQ(Tables(), before);
  }
}

TEST_F(LendDeskTest, LendChecksAskAndAbbruchWritesNothing) {
  struct LendCase {
    const char* name;
    // Prepares the database; the copy lent is InvID 1, to Emil.
    QString setup;
    int16_t maxBooks;
    bool noSameTitleWarning;
    // The question asked, or empty.
    QString question;
  };
  const QString loanOf = u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions, "
                         u"GroupID) VALUES "_s;
  const LendCase cases[] = {
      {"ordered", u"UPDATE InvsTab SET Status=0 WHERE InvID=1"_s, 5, false,
       u"Dieses Medienexemplar ist als 'bestellt' vermerkt !"_s},
      {"deleted", u"UPDATE InvsTab SET Status=2 WHERE InvID=1"_s, 5, false,
       u"Dieses Medienexemplar ist als 'gelöscht' vermerkt !"_s},
      {"not lendable", u"UPDATE InvsTab SET Lendable=0 WHERE InvID=1"_s, 5, false,
       u"Dieses Medienexemplar ist nicht ausleihbar !"_s},
      {"no permission", u"UPDATE UsersTab SET Permission=0 WHERE UserID=10"_s, 5, false,
       u"Dieser Benutzer darf zur Zeit keine Medien ausleihen !"_s},
      {"at the limit", loanOf + u"(3, 10, 46370, 46377, 0, NULL), (4, 10, 46370, 46377, 0, NULL)"_s,
       2, false, u"Ein Benutzer darf nicht mehr als 2 Medien ausleihen !"_s},
      {"one below the limit", loanOf + u"(3, 10, 46370, 46377, 0, NULL)"_s, 2, false, {}},
      {"group loans do not count",
       loanOf + u"(3, 10, 46370, 46377, 0, NULL), (4, 10, 46370, 46377, 0, 1), "
                u"(5, 10, 46370, 46377, 0, 1)"_s,
       2,
       false,
       {}},
      {"limit 0", u"SELECT 1"_s, 0, false,
       u"Ein Benutzer darf nicht mehr als 0 Medien ausleihen !"_s},
      {"same title", loanOf + u"(900, 10, 46370, 46377, 0, NULL)"_s, 5, false, kSameTitle},
      {"same title without the warning",
       loanOf + u"(900, 10, 46370, 46377, 0, NULL)"_s,
       5,
       true,
       {}},
  };
  const int32_t sameTitle =
      static_cast<int32_t>(Scalar(u"SELECT BookID FROM InvsTab WHERE InvID=1"_s));
  for (const LendCase& c : cases) {
    for (const int answer : {1, 2}) {
      if (c.question.isEmpty() && answer == 1) continue;
      SCOPED_TRACE(std::string(c.name) + (answer == 1 ? " Abbruch" : " Ignorieren"));
      Exec(u"DELETE FROM LendsTab WHERE UserID=10 OR InvID IN (1, 900)"_s);
      Exec(u"DELETE FROM InvsTab WHERE InvID=900"_s);
      Exec(u"INSERT INTO InvsTab (InvID, BookID, InvNumber, MCode, Lendable, Status, LendTimes, "
           u"LendSince) VALUES (900, "_s +
           QString::number(sameTitle) + u", 990900, '-990900', 1, 1, 0, 0)"_s);
      Exec(u"UPDATE InvsTab SET Status=1, Lendable=1, LendTimes=4, LendSince=2 WHERE InvID=1"_s);
      Exec(u"UPDATE UsersTab SET Permission=1 WHERE UserID=10"_s);
      Exec(c.setup);
      SetConfig(u"Lend_MaxBooks"_s, DbValue(c.maxBooks));
      g_bNoSameTitleWarning = c.noSameTitleWarning;
      const QString before = Tables();
      RunDesk([&](VMLendDlg& desk) {
        Scan(desk, u"+000100"_s);
        if (!c.question.isEmpty()) dialogs.ExpectMessage(c.question, answer);
        Scan(desk, u"-000001"_s);
      });
      if (answer == 1) {
        EXPECT_EQ(Tables(), before);
      } else {
        EXPECT_EQ(LoanCount(u"InvID=1 AND UserID=10 AND GroupID IS NULL AND \"Return\"=46377 AND "
                            u"Lent=46370 AND Extensions=0"_s),
                  1);
        EXPECT_EQ(Scalar(u"SELECT LendTimes * 100 + LendSince FROM InvsTab WHERE InvID=1"_s), 503);
      }
    }
  }
}

TEST_F(LendDeskTest, ExtendingAsksBeforeAnUnusualDueDateAndChargesTheOverdueFeeOnce) {
  struct ExtendCase {
    const char* name;
    // Johanna's loan of copy 74: due date and extensions; groupId -1 for a single loan.
    double due;
    int16_t extensions;
    int32_t groupId;
    QString message;
    int answer;
    double dueAfter;
    int16_t extensionsAfter;
    int64_t accountAfter;
    std::vector<unsigned> beeps;
  };
  const std::vector<unsigned> none;
  const ExtendCase cases[] = {
      {"same date", 46377, 0, -1, {}, 0, 46377, 0, 0, {MB_ICONEXCLAMATION}},
      {"group loan",
       46346,
       0,
       1,
       u"Dieses Exemplar gehört zu einer Gruppenausleihe. Wechseln Sie in den Dialog "
       u"Gruppenausleihe, um das Abgabedatum zu verändern."_s,
       1,
       46346,
       0,
       0,
       {MB_ICONASTERISK}},
      {"earlier, Abbruch",
       46394,
       0,
       -1,
       u"Wollen Sie wirklich das Abgabedatum vorverlegen ?"_s,
       1,
       46394,
       0,
       0,
       {MB_ICONQUESTION}},
      {"earlier, Ja",
       46394,
       0,
       -1,
       u"Wollen Sie wirklich das Abgabedatum vorverlegen ?"_s,
       2,
       46377,
       0,
       0,
       {MB_ICONQUESTION}},
      {"at the limit, Abbruch",
       46373,
       2,
       -1,
       u"Ein Medienexemplar darf nicht mehr als 2 mal verlängert werden !"_s,
       1,
       46373,
       2,
       0,
       {MB_ICONQUESTION}},
      {"at the limit, Ignorieren",
       46373,
       2,
       -1,
       u"Ein Medienexemplar darf nicht mehr als 2 mal verlängert werden !"_s,
       2,
       46377,
       3,
       0,
       {MB_ICONQUESTION}},
      // Due 20.11.2026: 16 opening days overdue, 0,50 + 15 x 0,10.
      {"overdue", 46346, 0, -1, {}, 0, 46377, 1, -20000, {}},
  };
  for (const ExtendCase& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(u"UPDATE UsersTab SET Account=0 WHERE UserID=9"_s);
    Exec(u"UPDATE LendsTab SET \"Return\"="_s + QString::number(c.due) + u", Extensions="_s +
         QString::number(c.extensions) + u", GroupID="_s +
         (c.groupId < 0 ? u"NULL"_s : QString::number(c.groupId)) + u" WHERE InvID=74"_s);
    RunDesk([&](VMLendDlg& desk) {
      Scan(desk, u"$000002"_s);
      Scan(desk, u"+000090"_s);
      platform.clearRecords();
      if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, c.answer);
      Scan(desk, u"-000074"_s);
      EXPECT_EQ(platform.beeps(), c.beeps);
    });
    EXPECT_EQ(LoanCount(u"InvID=74 AND \"Return\"="_s + QString::number(c.dueAfter) +
                        u" AND Extensions="_s + QString::number(c.extensionsAfter)),
              1);
    EXPECT_EQ(Account(kJohanna), c.accountAfter);
  }
}

TEST_F(LendDeskTest, TakingBackChargesTheOverdueOpeningDays) {
  // Tuesday, 15.12.2026.
  FixedClock tuesday{OleDate(2026, 12, 15, 9, 0)};
  struct FeeCase {
    const char* name;
    double due;
    int64_t fee;
  };
  const FeeCase cases[] = {
      {"due today", 46371, 0},
      {"due yesterday, an opening day", 46370, 5000},
      {"due three opening days ago", 46366, 7000},
  };
  for (const FeeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Exec(u"DELETE FROM ReturnsTab"_s);
    Exec(u"UPDATE UsersTab SET Account=0 WHERE UserID=9"_s);
    Exec(u"DELETE FROM LendsTab WHERE InvID=74"_s);
    Exec(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (74, 9, "
         u"46332, "_s +
         QString::number(c.due) + u", 0)"_s);
    RunDesk([&](VMLendDlg& desk) {
      Scan(desk, u"$000003"_s);
      Scan(desk, u"+000090"_s);
      Scan(desk, u"-000074"_s);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kAccountEdit),
                CurrencyToStr(Currency::FromRaw(-c.fee), false));
      EXPECT_EQ(RowCopies(desk, VMLendDlg::kReturnsList), std::vector<int64_t>{74});
    });
    EXPECT_EQ(LoanCount(u"InvID=74"_s), 0);
    EXPECT_EQ(Account(kJohanna), -c.fee);
    EXPECT_EQ(Scalar(u"SELECT Penalty FROM ReturnsTab WHERE InvID=74 AND UserID=9"_s), c.fee);
  }
}

// Another desk took the selected copy back and lent it anew before this desk's "Zurücknehmen":
// the desk says so, writes nothing and shows its lists anew.
TEST_F(LendDeskTest, ALoanChangedAtAnotherDeskIsNotTakenBack) {
  SetConfig(u"Misc_Scanner"_s, DbValue(false));
  Exec(u"DELETE FROM LendsTab WHERE InvID=74"_s);
  Exec(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (74, 9, "
       u"46360, 46374, 0)"_s);
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, UserCard(kJohanna));
    Scan(desk, CopyCode(74));
    ASSERT_EQ(desk.SelectedCopy(), 74);
    // The other desk.
    Exec(u"DELETE FROM LendsTab WHERE InvID=74"_s);
    Exec(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (74, 9, "
         u"46370, 46384, 0)"_s);
    const QString before = Tables();
    platform.queueMessageAnswer(IDOK);
    ScriptedDialogs::Press(desk, VMLendDlg::kTakeBack);
    EXPECT_EQ(Tables(), before);
    ASSERT_FALSE(platform.messages().empty());
    EXPECT_EQ(platform.messages().back().text,
              u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen "
              u"und neu ausgeliehen worden. Die Aktion wurde nicht ausgeführt."_s);
    EXPECT_EQ(desk.SelectedCopy(), -1);
    EXPECT_EQ(RowCopies(desk, VMLendDlg::kLoansList).size(),
              static_cast<size_t>(LoanCount(u"UserID=9"_s)));
  });
}

TEST_F(LendDeskTest, AnOverdueExtensionIsNotChargedAgainAtTheReturn) {
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, u"$000002"_s);
    Scan(desk, u"+000090"_s);
    Scan(desk, u"-000074"_s);
  });
  EXPECT_EQ(Account(kJohanna), -20000);
  // Returned on Tuesday 22.12.2026: only Monday 21.12, the new due date, is overdue.
  FixedClock later{OleDate(2026, 12, 22, 9, 0)};
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, u"$000003"_s);
    dialogs.ExpectMessage(kOpenFees, 1);
    Scan(desk, u"+000090"_s);
    Scan(desk, u"-000074"_s);
  });
  EXPECT_EQ(Account(kJohanna), -25000);
}

TEST_F(LendDeskTest, AQuickCapturedCopyIsToBePutAside) {
  Exec(u"INSERT INTO LocationsTab (LocationID, Name) VALUES (90, 'Schnellerfassung')"_s);
  Exec(u"UPDATE InvsTab SET LocationID=90 WHERE InvID=74"_s);
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, u"$000003"_s);
    Scan(desk, u"+000090"_s);
    dialogs.ExpectMessage(
        u"Bitte beachten Sie: Dieses Medienexemplar wurde bei der Ausleihe schnellerfaßt. Es ist "
        u"zweckmäßig, es jetzt nicht sofort zurück zu stellen, sondern beiseite zu legen, um die "
        u"Exemplardaten und ggf. die Titeldaten demnächst zu vervollständigen."_s,
        1);
    Scan(desk, u"-000074"_s);
  });
  EXPECT_EQ(LoanCount(u"InvID=74"_s), 0);
}

TEST_F(LendDeskTest, PaymentsMustReadBackInTheirPlainForm) {
  // Under the C locale of a fresh system the prompt and the amounts are German all the same.
  const QLocale previous;
  QLocale::setDefault(QLocale::c());
  const QString prompt = u"Geben Sie den Betrag ein, der auf das Konto gutgeschrieben werden "
                         u"soll. (z.B. '2,25' oder '-1,00')"_s;
  const auto answer = [&](const QString& amount) {
    dialogs.Expect<VMInputDlg>([amount, prompt](VMInputDlg& input) {
      EXPECT_EQ(input.DescriptiveText(), prompt);
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, amount);
      ScriptedDialogs::Press(input, IDOK);
    });
  };
  RunDesk([&](VMLendDlg& desk) {
    platform.clearRecords();
    ScriptedDialogs::Press(desk, VMLendDlg::kPay);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    Scan(desk, u"+000090"_s);
    answer(u"2,5"_s);
    answer(u"2.5"_s);
    answer(u"2,25"_s);
    ScriptedDialogs::Press(desk, VMLendDlg::kPay);
    EXPECT_EQ(Account(kJohanna), 22500);
    answer(u"-1,00"_s);
    ScriptedDialogs::Press(desk, VMLendDlg::kPay);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kAccountEdit), u"1,25 €"_s);
    // A point before the cents is read as the decimal mark.
    answer(u"0.50"_s);
    ScriptedDialogs::Press(desk, VMLendDlg::kPay);
  });
  EXPECT_EQ(Account(kJohanna), 17500);
  QLocale::setDefault(previous);
}

TEST_F(LendDeskTest, ReceiptScriptsListTheSelectedUsersLoansAndReturns) {
  int32_t returnId = -1;
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, u"+000090"_s);
    // The list shows the selection bottom up.
    EXPECT_EQ(RowCopies(desk, VMLendDlg::kLoansList), (std::vector<int64_t>{475, 74}));
    // Copy 8 is lent to user 43: the scan stops with every loan of every user selected.
    dialogs.ExpectMessage(u"Dieses Medium ist bereits von einem anderen Benutzer ausgeliehen !"_s,
                          1);
    Scan(desk, u"-000008"_s);
    Lends lends(g_pDatabase);
    Returns returns(g_pDatabase);
    lends.SelectAllLends();
    const std::vector<JobScriptEntry> loans = ReceiptScript::Write(
        ReceiptScript::kLoanReceipt, desk.SelectedUser(), u"14.12.2026"_s, lends, returns);
    // Johanna's loans 3 (copy 74) and 23 (copy 475), in the order that filled the list.
    const std::vector<std::pair<int, int>> expected{{4, 9},  {17, -1}, {8, 3},  {3, -1}, {7, -1},
                                                    {1, -1}, {17, -1}, {8, 23}, {3, -1}, {7, -1},
                                                    {1, -1}, {17, -1}, {20, -1}};
    ASSERT_EQ(loans.size(), expected.size());
    for (size_t i = 0; i < loans.size(); ++i) {
      EXPECT_EQ(loans[i].opcode, expected[i].first) << i;
      EXPECT_EQ(loans[i].operand, expected[i].second) << i;
    }
    Scan(desk, u"$000003"_s);
    Scan(desk, u"-000074"_s);
    returnId = static_cast<int32_t>(Scalar(u"SELECT max(ReturnID) FROM ReturnsTab"_s));
    const std::vector<JobScriptEntry> back = ReceiptScript::Write(
        ReceiptScript::kReturnReceipt, desk.SelectedUser(), u"14.12.2026"_s, lends, returns);
    const std::vector<std::pair<int, int>> expectedBack{
        {4, 9}, {17, -1}, {10, returnId}, {12, -1}, {14, -1}, {1, -1}, {17, -1}, {20, -1}};
    ASSERT_EQ(back.size(), expectedBack.size());
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_EQ(back[i].opcode, expectedBack[i].first) << i;
      EXPECT_EQ(back[i].operand, expectedBack[i].second) << i;
    }
  });
}

TEST_F(LendDeskTest, TheReceiptsPrintTheListedLoansAndReturns) {
  FakePrinters printers;
  TempDir dir;
  Exec(u"DELETE FROM LayoutsTab WHERE FormID = 5"_s);
  for (const auto& [subtype, heading] :
       {std::pair{int16_t{0}, u"Ausleihen"_s}, std::pair{int16_t{1}, u"Rückgaben"_s}})
    AddListLayout(
        library(), 5, heading, subtype,
        {TextRow(0, 0, heading + u" [%NACHNAME]"_s), ListRow(7, 0, 20, u"3:Titel@1w120s0"_s)});
  const auto printReceipt = [&](VMLendDlg& desk, int button, const QString& pdf) {
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      EXPECT_FALSE(print.m_MarkedAvailable);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    dialogs.ExpectSaveFile(pdf);
    ScriptedDialogs::Press(desk, button);
  };

  const auto title = [this](int32_t invId) {
    return Text(u"SELECT Title FROM BooksTab JOIN InvsTab ON InvsTab.BookID=BooksTab.BookID "
                u"WHERE InvID="_s +
                QString::number(invId));
  };
  const QString surname = Text(u"SELECT Surname FROM UsersTab WHERE UserID=9"_s);
  const QString loans = dir.filePath(u"ausleihen.pdf"_s);
  const QString returns = dir.filePath(u"rueckgaben.pdf"_s);
  RunDesk([&](VMLendDlg& desk) {
    // Nobody chosen: both lists are empty.
    for (const int button : {VMLendDlg::kLoanReceiptButton, VMLendDlg::kReturnReceiptButton}) {
      const size_t beeps = platform.beeps().size();
      ScriptedDialogs::Press(desk, button);
      ASSERT_EQ(platform.beeps().size(), beeps + 1) << button;
      EXPECT_EQ(platform.beeps().back(), MB_ICONEXCLAMATION);
    }
    Scan(desk, UserCard(kJohanna));
    printReceipt(desk, VMLendDlg::kLoanReceiptButton, loans);
    Scan(desk, u"$000003"_s);
    Scan(desk, CopyCode(kJohannasCopy));
    printReceipt(desk, VMLendDlg::kReturnReceiptButton, returns);
  });
  EXPECT_EQ(PdfOutput::Lines(loans),
            (QStringList{u"Ausleihen "_s + surname, u"Titel"_s, title(74), title(475)}));
  EXPECT_EQ(PdfOutput::Lines(returns),
            (QStringList{u"Rückgaben "_s + surname, u"Titel"_s, title(kJohannasCopy)}));
  EXPECT_EQ(dialogs.ProposedFileNames(),
            (QStringList{u"Ausleihquittung.pdf"_s, u"Rückgabequittung.pdf"_s}));
}

TEST_F(LendDeskTest, NewUsersFromTheDeskSelectTheLastOneStored) {
  const int64_t usersBefore = Scalar(u"SELECT Count(*) FROM UsersTab"_s);
  RunDesk([&](VMLendDlg& desk) {
    dialogs.Expect<VMUserDlg>([](VMUserDlg& form) { ScriptedDialogs::Press(form, IDCANCEL); });
    ScriptedDialogs::Press(desk, VMLendDlg::kNewUsersButton);
    EXPECT_EQ(desk.SelectedUser(), -1);
    for (const QString& surname : {u"Neumann"_s, u"Neuhaus"_s}) {
      dialogs.Expect<VMUserDlg>([surname](VMUserDlg& form) {
        ScriptedDialogs::SetText(form, VMUserDlg::kSurnameEdit, surname);
        ScriptedDialogs::SetText(form, VMUserDlg::kNameEdit, u"Kim"_s);
        ScriptedDialogs::Press(form, VMDialog::kSecondOK);
      });
    }
    dialogs.Expect<VMUserDlg>([](VMUserDlg& form) { ScriptedDialogs::Press(form, IDCANCEL); });
    ScriptedDialogs::Press(desk, VMLendDlg::kNewUsersButton);
    EXPECT_EQ(desk.SelectedUser(),
              Scalar(u"SELECT UserID FROM UsersTab WHERE Surname='Neuhaus'"_s));
    EXPECT_TRUE(FieldText(desk, VMLendDlg::kUserEdit).endsWith(u"Neuhaus"_s));
  });
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab"_s), usersBefore + 2);
}

namespace {

// "bezahlen" covers no other control the desk shows, not even by a pixel: in scanner mode the
// mode display stands below it, where the medium field is otherwise.
void ExpectPayButtonClear(VMLendDlg& desk) {
  QWidget* pay = desk.GetDlgItem(VMLendDlg::kPay);
  ASSERT_TRUE(pay->isVisible());
  const QRect button(pay->mapTo(&desk, QPoint()), pay->size());
  for (QWidget* control : desk.findChildren<QWidget*>()) {
    const int id = desk.GetDlgCtrlID(control);
    if (control == pay || id < 0 || !control->isVisible()) continue;
    const QRect place(control->mapTo(&desk, QPoint()), control->size());
    EXPECT_FALSE(button.intersects(place))
        << testing::PrintToString(button) << " and " << id << " " << testing::PrintToString(place);
  }
}

} // namespace

// Pictures of the desk on the demo library for review: scanner mode in borrower-info mode and
// button mode with a copy chosen, each with Johanna's loans and her returns since September.
TEST_F(LendDeskTest, ScreenshotsOfTheDeskInBothModes) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Exec(u"UPDATE UsersTab SET Account=-13000 WHERE UserID=9"_s);
  // The lists show the columns the demo library comes with.
  for (const bool scanner : {true, false}) {
    SCOPED_TRACE(scanner);
    SetConfig(u"Misc_Scanner"_s, DbValue(scanner));
    RunDesk([&](VMLendDlg& desk) {
      if (scanner) Scan(desk, u"$000005"_s);
      dialogs.ExpectMessage(kOpenFees, 1);
      Scan(desk, u"+000090"_s);
      dialogs.Expect<VMInputDlg>([](VMInputDlg& input) {
        ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"01.09.2026"_s);
        ScriptedDialogs::Press(input, IDOK);
      });
      ScriptedDialogs::Press(desk, VMLendDlg::kReturnsSinceButton);
      if (!scanner) Scan(desk, u"-000475"_s);
      // The window manager gives the desk back its focus when the prompt has gone.
      desk.activateWindow();
      QCoreApplication::processEvents();
      EXPECT_GT(Rows(desk, VMLendDlg::kReturnsList)->RowCount(), 0);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kReturnsHeading), u"Rückgaben seit  01.09.2026:"_s);
      ExpectDeskTextsFit(desk);
      ExpectPayButtonClear(desk);
      EXPECT_EQ(QApplication::focusWidget(), desk.GetDlgItem(VMLendDlg::kEntryEdit));
      SaveScreenshot(desk, scanner ? u"lending-desk-scanner.png"_s : u"lending-desk-buttons.png"_s,
                     PanelColors::Header());
    });
  }
  QLocale::setDefault(previous);
}

TEST_F(LendDeskTest, LendingInGroupBooksTheLoanToTheChosenGroupWithoutTheSingleLoanQuestions) {
  LastDueDateText.clear();
  // User 26 takes part in "Deutsch 6b" (3); neither permission nor the limit is asked for.
  Exec(u"UPDATE UsersTab SET Permission=0 WHERE UserID=26"_s);
  SetConfig(u"Lend_MaxBooks"_s, DbValue(int16_t{0}));
  const int64_t lendTimes = Scalar(u"SELECT LendTimes FROM InvsTab WHERE InvID=1"_s);
  for (const int button : {static_cast<int>(IDCANCEL), VMDialog::kSecondOK}) {
    SCOPED_TRACE(button);
    RunDesk([&](VMLendDlg& desk) {
      Scan(desk, u"$000000"_s);
      Scan(desk, u"+000260"_s);
      dialogs.Expect<VMGroupChoiceDlg>([&](VMGroupChoiceDlg& choice) {
        auto* list = qobject_cast<QTreeWidget*>(choice.GetDlgItem(VMGroupChoiceDlg::kList));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
          list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == u"Deutsch 6b"_s);
        if (button == VMDialog::kSecondOK) {
          dialogs.Expect<VMInputDlg>([](VMInputDlg& input) {
            ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"17.12.2026"_s);
            ScriptedDialogs::Press(input, IDOK);
          });
        }
        ScriptedDialogs::Press(choice, button);
      });
      Scan(desk, u"-000001"_s);
    });
    EXPECT_EQ(LoanCount(u"InvID=1 AND UserID=26 AND GroupID=3 AND \"Return\"=46373"_s),
              button == IDCANCEL ? 0 : 1);
  }
  EXPECT_EQ(Scalar(u"SELECT LendTimes FROM InvsTab WHERE InvID=1"_s), lendTimes + 1);
  LastDueDateText.clear();
}

TEST_F(LendDeskTest, ALoanChosenInTheListCanOnlyBeExtended) {
  SetConfig(u"Misc_Scanner"_s, DbValue(false));
  SetConfig(u"List_SingleLend"_s, DbValue(u"3s150,"_s));
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, u"+000090"_s);
    auto* loans = qobject_cast<ResultList*>(desk.GetDlgItem(VMLendDlg::kLoansList));
    // The second row is the loan of copy 74.
    loans->selectionModel()->select(loans->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(desk.SelectedCopy(), kJohannasCopy);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kMediumEdit), u"Mit Elefanten spricht man nicht!"_s);
    for (const int id : {VMLendDlg::kLend, VMLendDlg::kLendInGroup, VMLendDlg::kTakeBack})
      EXPECT_FALSE(desk.GetDlgItem(id)->isEnabled()) << id;
    ScriptedDialogs::Press(desk, VMLendDlg::kExtend);
  });
  EXPECT_EQ(LoanCount(u"InvID=74 AND \"Return\"=46377 AND Extensions=1"_s), 1);
}

TEST_F(LendDeskTest, AFailedReturnLeavesTheLoanListedAndShowsTheEngineOnce) {
  // Overdue: the fee would be charged first.
  const QString before = Tables();
  Exec(u"CREATE TRIGGER RefuseReturns BEFORE INSERT ON ReturnsTab BEGIN SELECT RAISE(ABORT, "
       u"'Rückgaben gesperrt'); END"_s);
  platform.queueMessageAnswer(IDOK);
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, u"$000003"_s);
    Scan(desk, u"+000090"_s);
    Scan(desk, u"-000074"_s);
    EXPECT_EQ(RowCopies(desk, VMLendDlg::kLoansList), (std::vector<int64_t>{475, 74}));
    EXPECT_EQ(FieldText(desk, VMLendDlg::kAccountEdit), CurrencyToStr(Currency(), false));
  });
  Exec(u"DROP TRIGGER RefuseReturns"_s);
  EXPECT_EQ(Tables(), before);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"Rückgaben gesperrt"_s));
}

// "Listen&felder.." empties the loans list; it is filled again for the selected user whether the
// chooser ends with OK or with "Abbruch", so the receipts still have their rows.
TEST_F(LendDeskTest, TheLoansListIsRefilledAfterTheFieldChooser) {
  for (const int answer : {int{VMDialog::kSecondOK}, int{IDCANCEL}}) {
    RunDesk([&](VMLendDlg& desk) {
      Scan(desk, UserCard(kJohanna));
      dialogs.Expect<VMListFieldsDlg>(
          [answer](VMListFieldsDlg& chooser) { ScriptedDialogs::Press(chooser, answer); });
      ScriptedDialogs::Press(desk, VMLendDlg::kListFieldsButton);
      EXPECT_EQ(RowCopies(desk, VMLendDlg::kLoansList), (std::vector<int64_t>{475, 74}))
          << "answer " << answer;
    });
  }
}

// Every field the desk's lists offer, shown: a loan row and a return row carry the title's, the
// copy's and the loan's texts; a copy's loan counter left NULL stays empty.
TEST_F(LendDeskTest, TheListsShowEveryFieldOfTheLoanAndTheReturn) {
  SetConfig(u"List_SingleLend"_s,
            DbValue(u"1s0,2s0,3s0,4s0,5s0,6s0,7s0,8s0,11s0,14s0,35s0,37s0,66s0,42s0,43s0,46s0,"
                    u"54s0,55s0,57s0,129s0,109s0,110s0,111s0,112s0,"_s));
  Exec(u"UPDATE InvsTab SET LendTimes=NULL WHERE InvID=74"_s);
  Exec(u"UPDATE LendsTab SET Extensions=2 WHERE InvID=74"_s);
  Exec(u"INSERT INTO ReturnsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID, Returned, "
       u"Penalty, GroupName) VALUES (1, 9, 46300, 46310, NULL, 4, 46370, 15000, 'Lesekreis')"_s);
  RunDesk([&](VMLendDlg& desk) {
    Scan(desk, UserCard(kJohanna));
    EXPECT_EQ(RowText(*Rows(desk, VMLendDlg::kLoansList), kJohannasCopy),
              u"Buch|Liliane Susewind|Mit Elefanten spricht man nicht!||1|Stewner, Tanya|||"
              u"Fischer KJB||2016/74|K Ste|-000074|8,99 €|8,99 €||||06.11.2026|20.11.2026|2|"
              u"2,00 €"_s);
    EXPECT_EQ(RowText(*Rows(desk, VMLendDlg::kReturnsList), 1),
              u"DVD||Das fliegende Klassenzimmer|Spielfilm, Deutschland 2003|||||"
              u"Constantin Film||2012/1|DVD Fli|-000001||||28|Lesekreis|05.10.2026|"
              u"15.10.2026  (14.12.2026)||1,50 €"_s);
  });
}
