#include "LendDeskTest.h"

#include "lending/VMUserDlg.h"
#include "print/VMPrintListDlg.h"
#include "support/ListLayouts.h"
#include "support/gui/FakePrinters.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QFontMetrics>

namespace {

// A copy goes only to the pupil whose card was read last: cards the desk does not take, cards
// whose Enter comes late, and cards scanned into the new user's form.
class DeskCardsTest : public LendDeskTest {
protected:
  static constexpr unsigned long long kHand = 600;
  static inline const QString kNoPupil = u"(keiner – bitte den Ausweis neu scannen)"_s;

  // The desk after a card it did not take: no pupil, said where the pupil is shown, and the copy
  // scanned next (its Enter at once) lent to nobody.
  void ExpectNoPupilAndScanCopy(VMLendDlg& desk, ScannerKeys& keys, unsigned long long& time,
                                int32_t copy) {
    EXPECT_EQ(desk.SelectedUser(), -1);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kUserEdit), kNoPupil);
    // No account is shown: "0,00 €" would be read as the pupil's.
    EXPECT_EQ(FieldText(desk, VMLendDlg::kAccountEdit), QString());
    EXPECT_EQ(Rows(desk, VMLendDlg::kLoansList)->RowCount(), 0);
    dialogs.ExpectMessage(kNotLentNoUser, 1);
    time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1500);
    ASSERT_TRUE(ScannerKeys::Deliver());
  }
};

// A card the desk does not take leaves it without a pupil, and the copy scanned next is lent to
// nobody, never to the pupil before: a card scanned at the desk's help (dropped with the error
// sound), a card of nobody (refused aloud), a card scanned behind a name begun whose Enter comes
// 1.5 s late (typing, refused aloud as a name), a card whose Enter never comes typed into the
// amount prompt (the prompt then cancelled by hand).
TEST_F(DeskCardsTest, ACardTheDeskDoesNotTakeLeavesItWithoutAPupil) {
  struct Case {
    const char* name;
    // Brings the card at the desk, whose pupil is Johanna, up to time; time is its last key's.
    std::function<void(VMLendDlg&, ScannerKeys&, unsigned long long&)> card;
    int64_t errorSounds;
  };
  const auto refusedAloud = [this](const QString& message) {
    return [this, message](VMLendDlg&, ScannerKeys& keys, unsigned long long& time) {
      dialogs.Expect<VMMessageDlg>([&keys, &time, message](VMMessageDlg& box) {
        EXPECT_EQ(box.DescriptiveText(), message);
        time = keys.Post(u"\r"_s, time + 1000);
        ASSERT_TRUE(ScannerKeys::Deliver());
      });
    };
  };
  const Case cases[] = {
      {"a card at the desk's help",
       [this](VMLendDlg& desk, ScannerKeys& keys, unsigned long long& time) {
         dialogs.Expect<VMHelpDlg>([&](VMHelpDlg& help) {
           time = keys.Post(UserCard(kEmil) + u"\r"_s, time + 1500);
           ASSERT_TRUE(ScannerKeys::Deliver());
           EXPECT_TRUE(help.isVisible());
           ScriptedDialogs::Press(help, IDCANCEL);
         });
         ScriptedDialogs::Press(desk, VMDialog::kHelpButton);
       },
       1},
      {"a card of nobody",
       [refusedAloud](VMLendDlg& desk, ScannerKeys& keys, unsigned long long& time) {
         refusedAloud(u"Es gibt keinen Benutzer mit diesem Code !"_s)(desk, keys, time);
         time = keys.Post(u"+099990\r"_s, time + 1500);
         ASSERT_TRUE(ScannerKeys::Deliver());
       },
       0},
      {"a card behind a name begun, its Enter 1.5 s late",
       [refusedAloud](VMLendDlg& desk, ScannerKeys& keys, unsigned long long& time) {
         refusedAloud(u"Es gibt keinen solchen Benutzer!"_s)(desk, keys, time);
         time = keys.Post(u"M"_s, time + 1500);
         time = keys.Post(UserCard(kEmil), time + 1500);
         time = keys.Post(u"\r"_s, time + 1500);
         ASSERT_TRUE(ScannerKeys::Deliver());
       },
       0},
      {"a card whose Enter never comes at the amount prompt",
       [this](VMLendDlg& desk, ScannerKeys& keys, unsigned long long& time) {
         dialogs.Expect<VMInputDlg>([&](VMInputDlg& amount) {
           time = keys.Post(UserCard(kEmil), time + 1500);
           ASSERT_TRUE(ScannerKeys::Deliver());
           EXPECT_TRUE(amount.isVisible());
           time = keys.Post(u"\x1b"_s, time + 1500);
           ASSERT_TRUE(ScannerKeys::Deliver());
         });
         ScriptedDialogs::Press(desk, VMLendDlg::kPay);
       },
       0},
  };
  const std::vector<int32_t> copies = CopiesOfOtherTitles(std::size(cases));
  size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t copy = copies[next++];
    platform.clearRecords();
    ScannerKeys keys;
    RunDesk([&](VMLendDlg& desk) {
      unsigned long long time = keys.Post(UserCard(kJohanna) + u"\r"_s);
      ASSERT_TRUE(ScannerKeys::Deliver());
      ASSERT_EQ(desk.SelectedUser(), kJohanna);
      c.card(desk, keys, time);
      ExpectNoPupilAndScanCopy(desk, keys, time, copy);
    });
    EXPECT_EQ(LoanCount(u"InvID=%1"_s.arg(copy)), 0);
    EXPECT_EQ(Beeps(MB_ICONHAND), c.errorSounds);
    EXPECT_EQ(Account(kJohanna), 0);
  }
}

// A card whose Enter comes 200 ms late (a scanner behind a busy machine) is a scan all the same,
// wherever a box stands over the desk: the amount prompt keeps the amount typed, "Listendruck"
// prints nothing and asks for no file, the notice about open fees stays; neither the card nor the
// copy scanned behind it answers or changes anything. Answered by hand, the box does what was
// typed there; the card is then taken and the copy lent to its pupil, never to the pupil before.
TEST_F(DeskCardsTest, ACardWhoseEnterComesLateAtABoxIsTakenOnceTheBoxIsAnswered) {
  FakePrinters printers;
  Exec(u"DELETE FROM LayoutsTab WHERE FormID = 5"_s);
  AddListLayout(
      library(), 5, u"Ausleihen"_s, 0,
      {TextRow(0, 0, u"Ausleihen [%NACHNAME]"_s), ListRow(7, 0, 20, u"3:Titel@1w120s0"_s)});
  enum class Box { Amount, PrintList, FeeNotice };
  struct Case {
    const char* name;
    Box box;
    int64_t account; // Johanna's afterwards
  };
  const Case cases[] = {
      {"the amount prompt", Box::Amount, 15000},
      {"Listendruck", Box::PrintList, 0},
      {"the notice about open fees", Box::FeeNotice, -5000},
  };
  const std::vector<int32_t> copies = CopiesOfOtherTitles(std::size(cases));
  size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t copy = copies[next++];
    Exec(u"UPDATE UsersTab SET Account=%1 WHERE UserID=9"_s.arg(c.box == Box::FeeNotice ? -5000
                                                                                        : 0));
    ScannerKeys keys;
    RunDesk([&](VMLendDlg& desk) {
      unsigned long long time = ScannerKeys::kScanStart;
      // The card and the copy while the box stands: nothing answered, nothing taken.
      const auto scanWhileStanding = [&](VMDialog& box) {
        time = keys.Post(UserCard(kEmil), time + 1500);
        time = keys.Post(u"\r"_s, time + 200);
        time = keys.Post(CopyCode(copy) + u"\r"_s, time + 1500);
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_TRUE(box.isVisible()) << "answered by a scan";
        EXPECT_EQ(desk.SelectedUser(), kJohanna);
      };
      switch (c.box) {
        case Box::Amount:
          keys.Post(UserCard(kJohanna) + u"\r"_s);
          ASSERT_TRUE(ScannerKeys::Deliver());
          dialogs.Expect<VMInputDlg>([&](VMInputDlg& amount) {
            time = keys.Post(u"1,50"_s, time + 1500, kHand);
            ASSERT_TRUE(ScannerKeys::Deliver());
            scanWhileStanding(amount);
            EXPECT_EQ(qobject_cast<QLineEdit*>(amount.GetDlgItem(VMInputDlg::kEdit))->text(),
                      u"1,50"_s);
            time = keys.Post(u"\r"_s, time + 1500);
            ASSERT_TRUE(ScannerKeys::Deliver());
          });
          ScriptedDialogs::Press(desk, VMLendDlg::kPay);
          break;
        case Box::PrintList:
          keys.Post(UserCard(kJohanna) + u"\r"_s);
          ASSERT_TRUE(ScannerKeys::Deliver());
          dialogs.Expect<VMPrintListDlg>([&](VMPrintListDlg& print) {
            scanWhileStanding(print);
            time = keys.Post(u"\x1b"_s, time + 1500);
            ASSERT_TRUE(ScannerKeys::Deliver());
          });
          ScriptedDialogs::Press(desk, VMLendDlg::kLoanReceiptButton);
          break;
        case Box::FeeNotice:
          dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& notice) {
            EXPECT_EQ(notice.DescriptiveText(), kOpenFees);
            scanWhileStanding(notice);
            time = keys.Post(u"\r"_s, time + 1500);
            ASSERT_TRUE(ScannerKeys::Deliver());
          });
          keys.Post(UserCard(kJohanna) + u"\r"_s);
          break;
      }
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_EQ(desk.SelectedUser(), kEmil);
    });
    EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kEmil)), 1);
    EXPECT_EQ(LoanCount(u"InvID=%1 AND UserID=%2"_s.arg(copy).arg(kJohanna)), 0);
    EXPECT_EQ(Account(kJohanna), c.account);
    EXPECT_TRUE(dialogs.ProposedFileNames().isEmpty()) << "a file dialog nobody asked for";
  }
}

// A card scanned into a name field of the new user's form, opened from the desk, is no name: with
// its Enter at once or late (146, 153, 800 ms) it is dropped with the error sound and the field
// keeps what was typed there; one whose Enter never comes stays where it was typed, and OK refuses
// a name that holds it, saying why, with the name kept. No code is ever stored as a name, and the
// desk, whose card went astray, holds no pupil afterwards (not the user just entered).
TEST_F(DeskCardsTest, ACardScannedIntoTheNewUsersNameIsNoName) {
  constexpr unsigned long long kNoEnter = 0;
  const int64_t usersBefore = Scalar(u"SELECT Count(*) FROM UsersTab"_s);
  struct Case {
    unsigned long long enterAfter;
    QString firstName;
  };
  const Case cases[] = {
      {8, u"Anna"_s}, {146, u"Bea"_s}, {153, u"Cem"_s}, {800, u"Dana"_s}, {kNoEnter, u"Ede"_s}};
  int64_t stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enterAfter);
    platform.clearRecords();
    ScannerKeys keys;
    RunDesk([&](VMLendDlg& desk) {
      keys.Post(UserCard(kJohanna) + u"\r"_s);
      ASSERT_TRUE(ScannerKeys::Deliver());
      dialogs.Expect<VMUserDlg>([&](VMUserDlg& form) {
        auto* surname = qobject_cast<QLineEdit*>(form.GetDlgItem(VMUserDlg::kSurnameEdit));
        auto* name = qobject_cast<QLineEdit*>(form.GetDlgItem(VMUserDlg::kNameEdit));
        surname->setFocus();
        unsigned long long time = keys.Post(u"Berg"_s, ScannerKeys::kScanStart + 5000, kHand);
        time = keys.Post(UserCard(kEmil), time + 1000);
        if (c.enterAfter != kNoEnter) time = keys.Post(u"\r"_s, time + c.enterAfter);
        ASSERT_TRUE(ScannerKeys::Deliver());
        name->setFocus();
        time = keys.Post(c.firstName, time + 1500, kHand);
        ASSERT_TRUE(ScannerKeys::Deliver());
        if (c.enterAfter == kNoEnter) {
          EXPECT_EQ(surname->text(), u"Berg"_s + UserCard(kEmil));
          ScriptedDialogs::Press(form, VMDialog::kSecondOK);
          EXPECT_TRUE(form.isVisible());
          EXPECT_EQ(form.focusWidget(), surname);
          surname->setText(u"Berg"_s);
        } else {
          EXPECT_EQ(surname->text(), u"Berg"_s);
          EXPECT_EQ(Beeps(MB_ICONHAND), 1);
        }
        ScriptedDialogs::Press(form, VMDialog::kSecondOK);
      });
      if (c.enterAfter == kNoEnter) {
        dialogs.ExpectMessage(u"Der Name 'Berg"_s + UserCard(kEmil) +
                                  u"' enthält einen Code. Bitte geben Sie den Namen ohne den "
                                  u"Code ein."_s,
                              1);
      }
      dialogs.Expect<VMUserDlg>([](VMUserDlg& form) { ScriptedDialogs::Press(form, IDCANCEL); });
      ScriptedDialogs::Press(desk, VMLendDlg::kNewUsersButton);
      EXPECT_EQ(desk.SelectedUser(), -1);
      EXPECT_EQ(FieldText(desk, VMLendDlg::kUserEdit), kNoPupil);
    });
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab"_s), usersBefore + ++stored);
  }
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab WHERE Surname='Berg'"_s), 5);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM UsersTab WHERE Surname LIKE '%+%' OR Name LIKE '%+%'"_s),
            0);
}

// The desk's text for no pupil fits its field; before the first card, as after a card it did not
// take, the account shows nothing.
TEST_F(DeskCardsTest, TheTextForNoPupilFitsItsField) {
  RunDesk([&](VMLendDlg& desk) {
    EXPECT_EQ(FieldText(desk, VMLendDlg::kAccountEdit), QString());
    Scan(desk, UserCard(kJohanna));
    EXPECT_EQ(FieldText(desk, VMLendDlg::kAccountEdit), u"0,00 €"_s);
    desk.CardComing();
    desk.CardGone();
    auto* user = qobject_cast<QLineEdit*>(desk.GetDlgItem(VMLendDlg::kUserEdit));
    EXPECT_EQ(user->text(), kNoPupil);
    EXPECT_LT(user->fontMetrics().horizontalAdvance(kNoPupil), user->contentsRect().width() - 4);
    EXPECT_EQ(FieldText(desk, VMLendDlg::kAccountEdit), QString());
  });
}

} // namespace
