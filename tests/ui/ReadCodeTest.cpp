#include "ui/ReadCode.h"

#include "UiTest.h"
#include "data/tables/Users.h"
#include "services/CodeEntry.h"
#include "services/QuickEntry.h"
#include "support/ProgramDatabase.h"
#include "ui/CodeEntryDialogs.h"
#include "ui/VMUserChoiceDlg.h"

#include <QTreeWidget>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int16_t kDesk = CODE_USER | CODE_USERNAME | CODE_MEDIA | CODE_COMMAND;
constexpr int16_t kLogin = ROLE_LENDER | ROLE_ADMIN | CODE_USER | CODE_USERNAME;
constexpr uint32_t kJansPassword = 123456;

const QString kNoUserWithCode = u"Es gibt keinen Benutzer mit diesem Code !"_s;
const QString kNoMedium = u"Es gibt kein Medium mit diesem Code !"_s;
const QString kNoForeignCopy = u"Es gibt kein Medienexemplar mit diesem Code !"_s;
const QString kNoSuchCommand = u"Es gibt keinen solchen Steuerungscode !"_s;
const QString kWrongPassword = u"Falsches Paßwort !"_s;
const QString kNotCataloguedYet =
    u"Das den eingegebenen/eingescannten Mediencode tragende Medienexemplar wurde bislang nicht "
    u"in der Datenbank erfaßt!"_s;

// What ReadCode left behind.
struct Outcome {
  bool read = false;
  QString input;
  QString text;
  int32_t id = 0;
  int16_t kinds = 0;
};

class ReadCodeTest : public UiTest {
protected:
  ReadCodeTest() {
    eva = db.AddUser(4711, u"Muster"_s, u"Eva"_s, ROLE_READER, 2);
    jan = db.AddUser(815, u"Roth"_s, u"Jan"_s, ROLE_LENDER | ROLE_ADMIN, 0);
    db.db().Execute(u"UPDATE UsersTab SET Password=? WHERE UserID=?"_s,
                    {DbValue(Users::EncodePassword(kJansPassword)), DbValue(jan)});
    // A card number at the very top of the 32-bit range.
    top = db.AddUser(214748364, u"Ende"_s, u"Ida"_s, ROLE_READER, 7);
    book = db.AddTitle(u"Emil und die Detektive"_s);
    own = db.AddCopy(book, 1, u"-000042"_s);
  }
  ~ReadCodeTest() override {
    CodeEntryDialogs::InstallAssignCode({});
    CodeEntryDialogs::InstallQuickEntry({});
  }

  static Outcome Read(const QString& input, int16_t kinds,
                      CodeEntryMode mode = CodeEntryMode::Staff, int32_t id = 0,
                      const QString& text = u"vorher"_s) {
    Outcome o{false, input, text, id, kinds};
    o.read = ReadCode(&o.input, &o.text, &o.id, &o.kinds, mode);
    return o;
  }
  // The text ended by the operator's Enter.
  static Outcome ReadEnded(const QString& input, int16_t kinds, int32_t id = 0) {
    Outcome o{false, input, u"vorher"_s, id, kinds};
    o.read = ReadEndedCode(&o.input, &o.text, &o.id, &o.kinds, CodeEntryMode::Staff);
    return o;
  }
  // Pre-printed media codes below 100 were handed out for labels.
  void PrintLabelsInAdvance() {
    db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
    db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t{100}));
    db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{500}));
  }

  ProgramDatabase db;
  int32_t eva = -1;
  int32_t jan = -1;
  int32_t top = -1;
  int32_t book = -1;
  int32_t own = -1;
};

struct Case {
  QString input;
  int16_t kinds;
  int32_t id;      // in
  QString message; // shown, or empty
  bool read;
  QString inputAfter;
  QString textAfter;
  int32_t idAfter;
  int16_t kindsAfter;
};

void Check(ScriptedDialogs& dialogs, const Case& c, const Outcome& o) {
  const std::string label = c.input.toStdString();
  EXPECT_EQ(o.read, c.read) << label;
  EXPECT_EQ(o.input, c.inputAfter) << label;
  EXPECT_EQ(o.text, c.textAfter) << label;
  EXPECT_EQ(o.id, c.idAfter) << label;
  EXPECT_EQ(o.kinds, c.kindsAfter) << label;
  EXPECT_EQ(dialogs.Pending(), 0u) << label;
}

TEST_F(ReadCodeTest, EachKindIsReadOrRefusedWithItsMessage) {
  const QString before = u"vorher"_s;
  const int16_t reader = ROLE_READER | CODE_USER;
  const Case cases[] = {
      // Not complete yet: nothing happens.
      {u"+04711"_s, kDesk, 0, {}, false, u"+04711"_s, before, 0, kDesk},
      {u"-00004"_s, kDesk, 0, {}, false, u"-00004"_s, before, 0, kDesk},
      {u"Must"_s, kDesk, 0, {}, false, u"Must"_s, before, 0, kDesk},
      // User codes with the card digit; ten digits read the same number.
      {u"+047112"_s, kDesk, 0, {}, true, {}, u"Eva Muster"_s, eva, reader},
      {u"+0000047112"_s, kDesk, 0, {}, true, {}, u"Eva Muster"_s, eva, reader},
      {u"+047113"_s, kDesk, 0, u"Dieser Benutzerausweis ist ungültig !"_s, false, {}, {}, 0, kDesk},
      {u"+099990"_s, kDesk, 0, kNoUserWithCode, false, {}, {}, 0, kDesk},
      {u"+2147483647"_s, kDesk, 0, {}, true, {}, u"Ida Ende"_s, top, reader},
      // Beyond the 32-bit range a number is refused, never wrapped or cut to the top user.
      {u"+2147483648"_s, kDesk, 0, kNoUserWithCode, false, {}, {}, 0, kDesk},
      {u"+99999999999"_s, kDesk, 0, kNoUserWithCode, false, {}, {}, 0, kDesk},
      // A user found by name.
      {u"Must "_s, kDesk, 0, {}, true, {}, u"Eva Muster"_s, eva, reader},
      {u"eva "_s, kDesk, 0, {}, true, {}, u"Eva Muster"_s, eva, reader},
      {u"Xaver "_s, kDesk, 0, u"Es gibt keinen solchen Benutzer!"_s, false, {}, {}, 0, kDesk},
      // A LIKE wildcard typed in a name matches only itself.
      {u"M* "_s, kDesk, 0, u"Es gibt keinen solchen Benutzer!"_s, false, {}, {}, 0, kDesk},
      // Own media codes.
      {u"-000042"_s, kDesk, 0, {}, true, {}, u"Emil und die Detektive"_s, own, CODE_MEDIA},
      {u"-000043"_s, kDesk, 0, kNoMedium, false, {}, {}, 0, kDesk},
      {u"-9999999999"_s, kDesk, 0, kNoMedium, false, {}, {}, 0, kDesk},
      // Barcode commands 0 to 5 and 1 with five digits; seven digits are the caller's.
      {u"$000000"_s, kDesk, 0, {}, true, {}, {}, 0, CODE_COMMAND},
      {u"$000005"_s, kDesk, 0, {}, true, {}, {}, 5, CODE_COMMAND},
      {u"$100014"_s, kDesk, 0, {}, true, {}, {}, 100014, CODE_COMMAND},
      {u"$1234567"_s, kDesk, 0, {}, true, {}, {}, 1234567, CODE_COMMAND},
      {u"$000006"_s, kDesk, 0, kNoSuchCommand, false, {}, before, 0, kDesk},
      {u"$200000"_s, kDesk, 0, kNoSuchCommand, false, {}, before, 0, kDesk},
      {u"$99999999999"_s, kDesk, 0, kNoSuchCommand, false, {}, before, 0, kDesk},
      // Passwords against the expected one.
      {u".123456"_s, CODE_PASSWORD, 123456, {}, true, {}, {}, 123456, CODE_PASSWORD},
      {u".12345"_s, CODE_PASSWORD, 123456, {}, false, u".12345"_s, before, 123456, CODE_PASSWORD},
      {u".123457"_s, CODE_PASSWORD, 123456, kWrongPassword, false, {}, before, -3, CODE_PASSWORD},
      {u".4294967296"_s, CODE_PASSWORD, 0, kWrongPassword, false, {}, before, -3, CODE_PASSWORD},
      // Kinds the field does not accept.
      {u"4711"_s,
       kDesk,
       0,
       u"Bitte geben Sie hier nur Benutzercodes, Benutzernamen, Medien-Codes, Barcode-Kommandos "
       u"ein.\n\nBeachten Sie bitte bei manueller Eingabe: Benutzercodes beginnen mit einem "
       u"Pluszeichen, Medien-Codes mit einem Bindestrich und Paßwörter mit einem Punkt."_s,
       false,
       {},
       before,
       0,
       kDesk},
      {u"+047112"_s,
       CODE_MEDIA,
       0,
       u"Bitte geben Sie hier nur Medien-Codes ein.\n\nBeachten Sie bitte bei manueller Eingabe: "
       u"Benutzercodes beginnen mit einem Pluszeichen, Medien-Codes mit einem Bindestrich und "
       u"Paßwörter mit einem Punkt."_s,
       false,
       {},
       before,
       0,
       CODE_MEDIA},
      // Roles: the user needs one of them; the id is then the user's password.
      {u"+047112"_s,
       kLogin,
       0,
       u"Sie haben zu dieser Funktion keinen Zugang !"_s,
       false,
       {},
       {},
       0,
       kLogin},
      {u"+008150"_s,
       kLogin,
       0,
       {},
       true,
       u"Jan Roth"_s,
       u"Jan Roth"_s,
       int32_t{kJansPassword},
       ROLE_LENDER | ROLE_ADMIN | CODE_USER},
  };
  for (const Case& c : cases) {
    if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, 1);
    Check(dialogs, c, Read(c.input, c.kinds, CodeEntryMode::Staff, c.id));
  }
}

// Enter ends the text: it is the whole code. A name is looked up as it stands; a code too short for
// its kind is refused with that kind's message and the field emptied, never left unsaid.
TEST_F(ReadCodeTest, ATextEndedByEnterIsTakenOrRefusedAsTheWholeCode) {
  const QString before = u"vorher"_s;
  const int16_t reader = ROLE_READER | CODE_USER;
  const Case cases[] = {
      {u"Must"_s, kDesk, 0, {}, true, {}, u"Eva Muster"_s, eva, reader},
      {u"Xa"_s, kDesk, 0, u"Es gibt keinen solchen Benutzer!"_s, false, {}, {}, 0, kDesk},
      {u"+04711"_s, kDesk, 0, kNoUserWithCode, false, {}, {}, 0, kDesk},
      {u"+"_s, kDesk, 0, kNoUserWithCode, false, {}, {}, 0, kDesk},
      {u"-00004"_s, kDesk, 0, kNoMedium, false, {}, {}, 0, kDesk},
      {u"$1"_s, kDesk, 0, kNoSuchCommand, false, {}, before, 0, kDesk},
      {u".12345"_s, CODE_PASSWORD, 123456, kWrongPassword, false, {}, before, -3, CODE_PASSWORD},
      // Complete codes are read as they are without the Enter.
      {u"+047112"_s, kDesk, 0, {}, true, {}, u"Eva Muster"_s, eva, reader},
  };
  for (const Case& c : cases) {
    if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, 1);
    Check(dialogs, c, ReadEnded(c.input, c.kinds, c.id));
  }
  // Where codes end with a blank, Enter ends them as well.
  g_bTerminatingSpace = true;
  const Outcome withoutBlank = ReadEnded(u"+047112"_s, kDesk);
  EXPECT_TRUE(withoutBlank.read);
  EXPECT_EQ(withoutBlank.id, eva);
}

TEST_F(ReadCodeTest, TheTerminatingBlankEndsEveryCodeButAName) {
  g_bTerminatingSpace = true;
  EXPECT_FALSE(Read(u"+047112"_s, kDesk).read);
  const Outcome withBlank = Read(u"+047112 "_s, kDesk);
  EXPECT_TRUE(withBlank.read);
  EXPECT_EQ(withBlank.id, eva);
  EXPECT_TRUE(Read(u"Muster "_s, kDesk).read);
}

TEST_F(ReadCodeTest, WhileReplacementCardsPrintTheNextCardDigitIsRead) {
  g_ReplacementCardPrinting = true;
  const Outcome next = Read(u"+047113"_s, kDesk);
  EXPECT_TRUE(next.read);
  EXPECT_EQ(next.id, eva);
  dialogs.ExpectMessage(u"Dieser Benutzerausweis ist ungültig !"_s, 1);
  EXPECT_FALSE(Read(u"+047112"_s, kDesk).read);
}

TEST_F(ReadCodeTest, ANameOfSeveralUsersOpensTheChoice) {
  const int32_t anna = db.AddUser(1001, u"Müller"_s, u"Anna"_s);
  const int32_t ben = db.AddUser(1002, u"Müller"_s, u"Ben"_s);
  dialogs.Expect<VMUserChoiceDlg>([](VMUserChoiceDlg& choice) {
    auto* list = qobject_cast<QTreeWidget*>(choice.GetDlgItem(VMUserChoiceDlg::kList));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QList<QTreeWidgetItem*> bens = list->findItems(u"Ben"_s, Qt::MatchExactly, 1);
    ASSERT_EQ(bens.size(), 1);
    list->setCurrentItem(bens.first());
    ScriptedDialogs::Press(choice, IDOK);
  });
  const Outcome chosen = Read(u"Mül "_s, kDesk);
  EXPECT_TRUE(chosen.read);
  EXPECT_EQ(chosen.text, u"Ben Müller"_s);
  EXPECT_EQ(chosen.id, ben);

  dialogs.Expect<VMUserChoiceDlg>(
      [](VMUserChoiceDlg& choice) { ScriptedDialogs::Press(choice, IDCANCEL); });
  const Outcome cancelled = Read(u"Mül "_s, kDesk);
  EXPECT_FALSE(cancelled.read);
  EXPECT_TRUE(cancelled.input.isEmpty());
  EXPECT_TRUE(cancelled.text.isEmpty());
  EXPECT_NE(anna, ben);
}

TEST_F(ReadCodeTest, ForeignCodesAreCompleteAtTheLengthOfTheStoredOnes) {
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  // No foreign code stored yet: none is ever complete...
  EXPECT_FALSE(Read(u"AB123456"_s, kDesk).read);
  // ...until one is stored, without a restart.
  const int32_t foreignCopy = db.AddCopy(book, 2, u"AB123456"_s);
  EXPECT_FALSE(Read(u"AB12345"_s, kDesk).read);
  const Outcome found = Read(u"AB123456"_s, kDesk);
  EXPECT_TRUE(found.read);
  EXPECT_EQ(found.id, foreignCopy);
  EXPECT_EQ(found.text, u"Emil und die Detektive"_s);

  dialogs.ExpectMessage(kNoForeignCopy, 1);
  EXPECT_FALSE(Read(u"AB123457"_s, kDesk).read);
  // Letters only: a name where names are accepted, a code where they are not.
  EXPECT_FALSE(Read(u"ABCDEFGH"_s, kDesk).read);
  dialogs.ExpectMessage(kNoForeignCopy, 1);
  EXPECT_FALSE(Read(u"ABCDEFGH"_s, CODE_MEDIA).read);
  // Own codes are still read.
  EXPECT_TRUE(Read(u"-000042"_s, kDesk).read);
  // Ended by Enter at another length, a foreign code is no copy's.
  dialogs.ExpectMessage(kNoForeignCopy, 1);
  const Outcome shorter = ReadEnded(u"AB12345"_s, kDesk);
  EXPECT_FALSE(shorter.read);
  EXPECT_TRUE(shorter.input.isEmpty());
  // A burst of keys could be a foreign code only at the length of the stored ones.
  EXPECT_TRUE(CouldBeCode(u"CD987654"_s));
  EXPECT_FALSE(CouldBeCode(u"CD98765"_s));
  EXPECT_FALSE(CouldBeCode(u"12.12.26"_s));
}

// Foreign codes of two lengths holding "-", "/" and ".": a code is complete by itself at the
// longest length (a shorter one could go on), at a shorter one once ended by Enter; a burst of
// keys could be one where it is written in their characters at one of their lengths.
TEST_F(ReadCodeTest, ForeignCodesOfSeveralLengthsAndMarksAreReadAsStored) {
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  const int32_t longer = db.AddCopy(book, 2, u"AB-1234/5"_s);
  const int32_t shorter = db.AddCopy(book, 3, u"12.345-6"_s);
  EXPECT_FALSE(Read(u"12.345-6"_s, kDesk).read);
  const Outcome ended = ReadEnded(u"12.345-6"_s, kDesk);
  EXPECT_TRUE(ended.read);
  EXPECT_EQ(ended.id, shorter);
  const Outcome whole = Read(u"AB-1234/5"_s, kDesk);
  EXPECT_TRUE(whole.read);
  EXPECT_EQ(whole.id, longer);
  EXPECT_TRUE(CouldBeCode(u"CD-9876/1"_s));
  EXPECT_TRUE(CouldBeCode(u"98.765-4"_s));
  EXPECT_FALSE(CouldBeCode(u"98.765,4"_s));
  EXPECT_FALSE(CouldBeCode(u"CD-9876/12"_s));
  // A series of its own length.
  EXPECT_TRUE(CouldBeCode(u"CD-9876/12"_s, 10));
}

TEST_F(ReadCodeTest, CodesForCopiesWithoutCodeAreAssignedByStaffOnly) {
  const int32_t uncoded = db.AddCopy(book, 2, u""_s);
  std::vector<QString> asked;
  CodeEntryDialogs::InstallAssignCode([&](const QString& code) {
    asked.push_back(code);
    db.db().Execute(u"UPDATE InvsTab SET MCode=? WHERE InvID=?"_s,
                    {DbValue(code), DbValue(uncoded)});
  });
  dialogs.ExpectMessage(kNoMedium, 1);
  EXPECT_FALSE(Read(u"-000077"_s, kDesk).read);
  EXPECT_TRUE(asked.empty()) << "only while copies without code exist";

  g_bCopiesWithoutCode = true;
  dialogs.ExpectMessage(kNoMedium, 1);
  EXPECT_FALSE(Read(u"-000077"_s, kDesk, CodeEntryMode::Public).read);
  EXPECT_TRUE(asked.empty()) << "never at the public terminal";

  const Outcome assigned = Read(u"-000077"_s, kDesk);
  EXPECT_TRUE(assigned.read);
  EXPECT_EQ(assigned.id, uncoded);
  EXPECT_EQ(asked, std::vector<QString>{u"-000077"_s});
}

TEST_F(ReadCodeTest, PrePrintedCodesAreCataloguedOnlyWhereAllowed) {
  PrintLabelsInAdvance();
  dialogs.ExpectMessage(kNotCataloguedYet, 1);
  EXPECT_FALSE(Read(u"-000050"_s, kDesk).read);
  // A number not handed out yet is simply unknown.
  dialogs.ExpectMessage(kNoMedium, 1);
  EXPECT_FALSE(Read(u"-000150"_s, kDesk, CodeEntryMode::StaffWithQuickEntry).read);
  // The public terminal never catalogues.
  CodeEntryDialogs::InstallQuickEntry([](const QString&, QWidget*) {
    ADD_FAILURE() << "quick capture at the public terminal";
    return IDCANCEL;
  });
  dialogs.ExpectMessage(kNoMedium, 1);
  EXPECT_FALSE(Read(u"-000050"_s, kDesk, CodeEntryMode::Public).read);
}

TEST_F(ReadCodeTest, TheQuickCaptureDialogCataloguesTheCopy) {
  PrintLabelsInAdvance();
  // Until the catalogue installs the dialog, the copy counts as not catalogued.
  dialogs.ExpectMessage(kNotCataloguedYet, 1);
  EXPECT_FALSE(Read(u"-000050"_s, kDesk, CodeEntryMode::StaffWithQuickEntry).read);

  std::vector<QString> captured;
  int answer = IDCANCEL;
  CodeEntryDialogs::InstallQuickEntry([&](const QString& code, QWidget*) {
    captured.push_back(code);
    if (answer == IDOK) QuickEntry(book, code);
    return answer;
  });
  dialogs.ExpectMessage(u"Das Medienexemplar wurde nicht erfaßt!"_s, 1);
  EXPECT_FALSE(Read(u"-000050"_s, kDesk, CodeEntryMode::StaffWithQuickEntry).read);
  EXPECT_FALSE(g_bQuickEntryDone);

  answer = IDOK;
  const Outcome caught = Read(u"-000050"_s, kDesk, CodeEntryMode::StaffWithQuickEntry);
  EXPECT_TRUE(caught.read);
  EXPECT_EQ(caught.text, u"Emil und die Detektive"_s);
  EXPECT_TRUE(g_bQuickEntryDone);
  EXPECT_EQ(captured, (std::vector<QString>{u"-000050"_s, u"-000050"_s}));
}

TEST_F(ReadCodeTest, GroupLendingCataloguesFurtherCopiesOfItsTitleAtOnce) {
  PrintLabelsInAdvance();
  g_bQuickEntrySameTitle = true;
  g_lLastQuickEntryTitle = book;
  const Outcome caught = Read(u"-000051"_s, kDesk, CodeEntryMode::StaffWithQuickEntry);
  EXPECT_TRUE(caught.read);
  EXPECT_EQ(db.Scalar(u"SELECT BookID FROM InvsTab WHERE MCode='-000051'"_s), book);
  EXPECT_EQ(caught.id, db.Scalar(u"SELECT InvID FROM InvsTab WHERE MCode='-000051'"_s));
  EXPECT_FALSE(g_bQuickEntryDone);
}

// Group lending's capture of a further copy of its title that stores nothing says so, after the
// engine's own message, and does not call the code unknown.
TEST_F(ReadCodeTest, AFurtherCopyThatWasNotStoredIsSaidToBeNotCatalogued) {
  PrintLabelsInAdvance();
  g_bQuickEntrySameTitle = true;
  g_lLastQuickEntryTitle = book + 100; // deleted meanwhile: the copy's relation refuses it
  platform.queueMessageAnswer(IDOK);
  dialogs.ExpectMessage(u"Das Medienexemplar wurde nicht erfaßt!"_s, 1);
  EXPECT_FALSE(Read(u"-000051"_s, kDesk, CodeEntryMode::StaffWithQuickEntry).read);
  EXPECT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE MCode='-000051'"_s), 0);
  EXPECT_EQ(dialogs.Pending(), 0u);
}

} // namespace
