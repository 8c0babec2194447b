#include "ui/ScanEnterGuard.h"

#include "TestDlg.h"
#include "UiTest.h"
#include "data/tables/Users.h"
#include "services/CodeEntry.h"
#include "support/ProgramDatabase.h"
#include "support/gui/ScannerKeys.h"
#include "ui/VMInputDlg.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kLendingRoles = ROLE_LENDER | ROLE_ADMIN;

// A scanner ends each code with an Enter. The login ends by itself on the password's last digit,
// so the Enter behind it is left over for whatever window has the focus next.
class ScanEnterGuardTest : public UiTest {
protected:
  ScanEnterGuardTest() {
    const int32_t id = db.AddUser(815, u"Roth"_s, u"Jan"_s, ROLE_LENDER | ROLE_ADMIN);
    db.db().Execute(u"UPDATE UsersTab SET Password=? WHERE UserID=?"_s,
                    {DbValue(Users::EncodePassword(123456)), DbValue(id)});
  }

  ProgramDatabase db;
  // Made before any window, so that it follows them all.
  ScannerKeys keys;
};

// The user card and the password card scanned, each code with its Enter, as one batch in the event
// queue before the login's event loop runs: neither Enter reaches a window (the card's would beep
// in the login, which has no OK button).
TEST_F(ScanEnterGuardTest, TheEnterQueuedBehindTheCodeThatEndsTheLoginReachesNoWindow) {
  // The window the login opens over, the focus in an entry field: it records every command, and
  // Enter there would be OK.
  TestDlg below({IDOK, IDCANCEL});
  below.AddEdit(500, 0)->setFocus();
  below.show();
  dialogs.Expect<VMLoginDlg>([this](VMLoginDlg&) { keys.Post(u"+008150\r.123456\r"_s); });
  VMLoginDlg login(kLendingRoles, &below);
  EXPECT_EQ(login.DoModal(), IDOK);
  RunQueuedCalls();
  EXPECT_TRUE(below.commands.empty());
  EXPECT_TRUE(below.isVisible());
  EXPECT_TRUE(platform.beeps().empty());
  below.hide();
}

// A wrong password card: the message box it opens gets the scan's Enter at once; the box stays
// until the operator answers it.
TEST_F(ScanEnterGuardTest, TheWrongPasswordsBoxStaysUntilAKeyTypedLater) {
  unsigned long long scanEnd = 0;
  dialogs.Expect<VMLoginDlg>([&](VMLoginDlg&) { scanEnd = keys.Post(u"+008150\r.654321\r"_s); });
  dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
    EXPECT_EQ(box.DescriptiveText(), u"Falsches Paßwort !"_s);
    EXPECT_TRUE(keys.StaysUntilALaterEnter(box, scanEnd));
  });
  VMLoginDlg login(kLendingRoles, nullptr);
  EXPECT_EQ(login.DoModal(), VMLoginDlg::kWrongPassword);
}

// The next window opens before the Enter typed behind the password arrives (the date prompt that
// follows a login): the password is taken at its full length, and the Enter a hand types after it
// is dropped there; an Enter pressed after a longer pause confirms the prompt as always, and so
// does any key other than Enter first.
TEST_F(ScanEnterGuardTest, TheNextWindowGetsNoEnterOfThePasswordButALaterOne) {
  struct Case {
    const char* name;
    QString keysAfterCode;
    unsigned long long pause; // from the code's last key to the first of keysAfterCode
    QString value;            // the prompt's value when it ends with OK
    int result;
  };
  const Case cases[] = {
      {"the Enter at a scan's pace", u"\r"_s, ScannerKeys::kScanPace, {}, IDCANCEL},
      {"the Enter half a second later", u"\r"_s, 500, {}, IDCANCEL},
      {"the Enter at the longest pause of a hand",
       u"\r"_s,
       ScanEnterGuard::kTypedEnterGap,
       {},
       IDCANCEL},
      {"an Enter after a longer pause", u"\r"_s, ScanEnterGuard::kTypedEnterGap + 1, {}, IDOK},
      {"a date typed at once, then Enter", u"1\r"_s, ScannerKeys::kScanPace, u"1"_s, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned long long codeEnd = 0;
    dialogs.Expect<VMLoginDlg>([&](VMLoginDlg&) { codeEnd = keys.Post(u"+008150\r.123456"_s); });
    VMLoginDlg login(kLendingRoles, nullptr);
    ASSERT_EQ(login.DoModal(), IDOK);

    dialogs.Expect<VMInputDlg>([&](VMInputDlg& prompt) {
      keys.Post(c.keysAfterCode, codeEnd + c.pause);
      RunQueuedCalls();
      if (prompt.isVisible()) ScriptedDialogs::Press(prompt, IDCANCEL);
    });
    VMInputDlg prompt(u"Geben Sie das Abgabedatum ein:"_s, QString(), 10, nullptr);
    EXPECT_EQ(prompt.DoModal(), c.result);
    if (c.result == IDOK) {
      EXPECT_EQ(prompt.Value(), c.value);
    }
  }
}

// A code refused at its first character: the rest of its scan goes nowhere, up to its Enter; a key
// after a pause longer than a scan's, or the next scan, goes where it always went. Where the
// keyboard's reader reads, its verdict tells the scan's keys, not the guard's own gap.
TEST_F(ScanEnterGuardTest, TheRestOfAScanRefusedAtItsFirstCharacterIsDropped) {
  using KeyKinds::ScanVerdict;
  struct Case {
    const char* name;
    unsigned long long pause;  // between the refused character and the next key
    ScanVerdict verdict;       // of every key
    std::vector<bool> dropped; // of "0", "9", Enter, then "1" of the next scan
  };
  const Case cases[] = {
      {"scanned", ScannerKeys::kScanPace, ScanVerdict::Unread, {true, true, true, false}},
      {"typed by hand",
       ScanEnterGuard::kScanKeyGap + 1,
       ScanVerdict::Unread,
       {false, false, false, false}},
      {"read as a scan that reached the program late",
       ScanEnterGuard::kScanKeyGap + 1,
       ScanVerdict::Scan,
       {true, true, true, false}},
      {"read as typing, however fast",
       ScannerKeys::kScanPace,
       ScanVerdict::Typed,
       {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto press = [&c](int key, const QString& text, unsigned long long time) {
      QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
      event.setTimestamp(time);
      return ScanEnterGuard::Drops(event, c.verdict);
    };
    ScanEnterGuard::Reset();
    unsigned long long time = ScannerKeys::kScanStart;
    ASSERT_FALSE(press(Qt::Key_Plus, u"+"_s, time));
    ScanEnterGuard::CodeRefused();
    time += c.pause;
    std::vector<bool> dropped;
    dropped.push_back(press(Qt::Key_0, u"0"_s, time));
    dropped.push_back(press(Qt::Key_9, u"9"_s, time += ScannerKeys::kScanPace));
    dropped.push_back(press(Qt::Key_Return, u"\r"_s, time += ScannerKeys::kScanPace));
    dropped.push_back(press(Qt::Key_1, u"1"_s, time += ScannerKeys::kScanPace));
    EXPECT_EQ(dropped, c.dropped);
  }
  ScanEnterGuard::Reset();
}

} // namespace
