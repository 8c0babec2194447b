#include "services/CodeEntry.h"

#include "common/CodeEntryState.h"

#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Step = ParsedCode::Step;

constexpr int16_t kDesk = CODE_USER | CODE_USERNAME | CODE_MEDIA;
const QString kPrefixHint = u"\n\nBeachten Sie bitte bei manueller Eingabe: Benutzercodes beginnen "
                            u"mit einem Pluszeichen, Medien-Codes mit einem Bindestrich und "
                            u"Paßwörter mit einem Punkt."_s;

struct ParseCase {
  QString input;
  int16_t accepted;
  CodeEntryOptions options;
  Step step;
  int16_t kind;
  QString inputAfter;
  std::optional<int32_t> number;
  bool beep;
};

TEST(CodeEntryTest, ParseClassifiesAndWaitsForCompleteCodes) {
  const CodeEntryOptions plain{};
  const CodeEntryOptions foreign{true, false};
  const CodeEntryOptions blankEnds{false, true};
  const CodeEntryOptions ended{.ended = true};
  const CodeEntryOptions endedBlankEnds{.terminatingSpace = true, .ended = true};
  const ParseCase cases[] = {
      // Prefixed codes are complete with six digits.
      {u"+04711"_s, kDesk, plain, Step::Unfinished, CODE_USER, u"+04711"_s, {}, false},
      {u"+047112"_s, kDesk, plain, Step::Number, CODE_USER, u"+047112"_s, 47112, false},
      {u"+"_s, kDesk, plain, Step::Unfinished, CODE_USER, u"+"_s, {}, false},
      {u"+04a"_s, kDesk, plain, Step::Unfinished, CODE_USER, u"+04"_s, {}, true},
      {u"-000042"_s, CODE_MEDIA, plain, Step::Number, CODE_MEDIA, u"-000042"_s, 42, false},
      // With foreign codes an own code still drops a letter, by the digit check of the number.
      {u"-04a"_s, CODE_MEDIA, foreign, Step::Unfinished, CODE_MEDIA, u"-04"_s, {}, true},
      {u".123456"_s, CODE_PASSWORD, plain, Step::Number, CODE_PASSWORD, u".123456"_s, 123456,
       false},
      {u"$000003"_s, CODE_COMMAND, plain, Step::Number, CODE_COMMAND, u"$000003"_s, 3, false},
      // Ten digits and more: the value, or nothing beyond the 32-bit range (never wrapped).
      {u"+0000047112"_s, kDesk, plain, Step::Number, CODE_USER, u"+0000047112"_s, 47112, false},
      {u"+2147483647"_s, kDesk, plain, Step::Number, CODE_USER, u"+2147483647"_s, 2147483647,
       false},
      {u"+2147483648"_s, kDesk, plain, Step::Number, CODE_USER, u"+2147483648"_s, {}, false},
      {u"$99999999999999999999"_s,
       CODE_COMMAND,
       plain,
       Step::Number,
       CODE_COMMAND,
       u"$99999999999999999999"_s,
       {},
       false},
      // A name is looked up once a blank follows it.
      {u"Mül"_s, kDesk, plain, Step::Unfinished, CODE_USERNAME, u"Mül"_s, {}, false},
      {u"Mül "_s, kDesk, plain, Step::UserName, CODE_USERNAME, u"Mül "_s, {}, false},
      {u"Élise "_s, kDesk, plain, Step::UserName, CODE_USERNAME, u"Élise "_s, {}, false},
      // Foreign codes: a text with a digit, or any text where no names are accepted.
      {u"4711"_s, kDesk, foreign, Step::ForeignMedia, CODE_MEDIA, u"4711"_s, {}, false},
      {u"AB12"_s, kDesk, foreign, Step::ForeignMedia, CODE_MEDIA, u"AB12"_s, {}, false},
      {u"ABC"_s, CODE_MEDIA, foreign, Step::ForeignMedia, CODE_MEDIA, u"ABC"_s, {}, false},
      {u"ABC"_s, kDesk, foreign, Step::Unfinished, CODE_USERNAME, u"ABC"_s, {}, false},
      // The terminating blank: needed by every kind but a name, and removed.
      {u"+047112"_s, kDesk, blankEnds, Step::Unfinished, CODE_USER, u"+047112"_s, {}, false},
      {u"+047112 "_s, kDesk, blankEnds, Step::Number, CODE_USER, u"+047112"_s, 47112, false},
      {u"Mül "_s, kDesk, blankEnds, Step::UserName, CODE_USERNAME, u"Mül "_s, {}, false},
      // Ended by Enter: a name and a code without its blank are complete; a short number is not.
      {u"Mül"_s, kDesk, ended, Step::UserName, CODE_USERNAME, u"Mül"_s, {}, false},
      {u"+047112"_s, kDesk, endedBlankEnds, Step::Number, CODE_USER, u"+047112"_s, 47112, false},
      {u"+04711"_s, kDesk, ended, Step::Unfinished, CODE_USER, u"+04711"_s, {}, false},
  };
  for (const ParseCase& c : cases) {
    FakePlatform platform;
    QString input = c.input;
    const ParsedCode parsed = ParseCode(input, c.accepted, c.options);
    const std::string label = c.input.toStdString();
    EXPECT_EQ(parsed.step, c.step) << label;
    EXPECT_EQ(parsed.kind, c.kind) << label;
    EXPECT_EQ(input, c.inputAfter) << label;
    if (c.step == Step::Number) {
      EXPECT_EQ(parsed.number, c.number) << label;
    }
    EXPECT_EQ(platform.beeps(),
              c.beep ? std::vector<unsigned>{MB_ICONEXCLAMATION} : std::vector<unsigned>{})
        << label;
  }
  QString name = u"Mül "_s;
  EXPECT_EQ(ParseCode(name, kDesk, plain).name, u"Mül"_s);
  QString endedName = u"Mül"_s;
  EXPECT_EQ(ParseCode(endedName, kDesk, ended).name, u"Mül"_s);
  QString media = u"-000042"_s;
  EXPECT_EQ(ParseCode(media, CODE_MEDIA, plain).digits, u"000042"_s);
}

TEST(CodeEntryTest, KindsTheFieldDoesNotAcceptAreRefusedByName) {
  struct Case {
    QString input;
    int16_t accepted;
    CodeEntryOptions options;
    QString kinds;
  };
  const Case cases[] = {
      // A plain number is never accepted without foreign codes.
      {u"4711"_s,
       kDesk | CODE_COMMAND,
       {},
       u"Benutzercodes, Benutzernamen, Medien-Codes, Barcode-Kommandos"_s},
      {u" +047112"_s, kDesk, {}, u"Benutzercodes, Benutzernamen, Medien-Codes"_s},
      {u"+047112"_s, CODE_MEDIA, {}, u"Medien-Codes"_s},
      {u"Mül "_s, CODE_PASSWORD, {}, u"Paßwörter"_s},
      // Names are named only where user codes are accepted too.
      {u"-000042"_s, CODE_USERNAME | CODE_PASSWORD, {}, u"Paßwörter"_s},
      // Refused at once, even before the terminating blank.
      {u"$"_s, CODE_USER | CODE_USERNAME, {false, true}, u"Benutzercodes, Benutzernamen"_s},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    QString input = c.input;
    const ParsedCode parsed = ParseCode(input, c.accepted, c.options);
    EXPECT_EQ(parsed.step, Step::Refused) << c.input.toStdString();
    EXPECT_TRUE(input.isEmpty());
    EXPECT_EQ(parsed.message, u"Bitte geben Sie hier nur "_s + c.kinds + u" ein."_s + kPrefixHint);
  }
}

// A burst of keys is a scan only where it could be a code: a code's prefix with its six digits or
// more, or a foreign code of the form the library's stored ones have, its characters ("-", "/",
// "." where they hold them) at one of their lengths. An amount (a negative one too), a date or a
// name typed however fast never is, unless the library's foreign codes are written so.
TEST(CodeEntryTest, OnlyKeysOfACodesFormCouldBeAScan) {
  const CodeEntryOptions plain{};
  const CodeEntryOptions foreign{.foreignCodes = true};
  const CodeEntryOptions foreignBlankEnds{.foreignCodes = true, .terminatingSpace = true};
  const auto learnt = [](std::initializer_list<QStringView> codes) {
    ForeignCodeForm form;
    for (QStringView code : codes)
      form.Learn(code);
    return form;
  };
  const ForeignCodeForm none;
  const ForeignCodeForm ten = learnt({u"4006381333"});
  // Codes of other systems with a hyphen, a slash and a point, at two lengths.
  const ForeignCodeForm marked = learnt({u"AB-1234/5", u"12.345-6"});
  // A series of labels of one length, none stored yet: letters and digits.
  const ForeignCodeForm series = none.AtLength(10);
  struct Case {
    QString keys;
    CodeEntryOptions options;
    const ForeignCodeForm& form;
    bool code;
  };
  const Case cases[] = {
      {u"+000090"_s, plain, none, true},
      {u"-000042"_s, plain, none, true},
      {u"$000003"_s, plain, none, true},
      {u".123456"_s, plain, none, true},
      {u"+000090 "_s, plain, none, true},
      {u"+"_s, plain, none, false},
      {u"+00009"_s, plain, none, false},
      {u"2,50"_s, plain, none, false},
      {u"-2,50"_s, plain, none, false},
      {u"-100"_s, plain, none, false},
      {u"01.12.2026"_s, plain, none, false},
      {u"Müller"_s, plain, none, false},
      {u"4006381333"_s, plain, ten, false},
      {u"4006381333"_s, foreign, ten, true},
      {u"AB12345678"_s, foreign, ten, false},
      {u"AB12345678"_s, foreign, learnt({u"XY98765432"}), true},
      {u"40063813"_s, foreign, ten, false},
      {u"4006381333"_s, foreign, none, false},
      {u"AB12345678"_s, foreign, series, true},
      {u"AB-1234/56"_s, foreign, series, false},
      {u"ABCDEFGHIJ"_s, foreign, ten, false},
      {u"01.12.2026"_s, foreign, ten, false},
      {u"1234,56789"_s, foreign, ten, false},
      {u"AB-1234/5"_s, foreign, marked, true},
      {u"CD-9876/1"_s, foreign, marked, true},
      {u"98.765-4"_s, foreign, marked, true},
      {u"98.765-432"_s, foreign, marked, false},
      {u"01.12.2026"_s, foreign, marked, false},
      {u"1.12.2026"_s, foreign, marked, true},
      {u"AB-1234,5"_s, foreign, marked, false},
      {u"AB-1234/5"_s, foreign, ten, false},
      {u"AB-CDEF/G"_s, foreign, marked, false},
      {u"4711 "_s, foreignBlankEnds, none, true},
      {u"2,50 "_s, foreignBlankEnds, none, false},
      {u"AB-12 "_s, foreignBlankEnds, marked, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HasCodeForm(c.keys, c.options, c.form), c.code)
        << c.keys.toStdString() << " foreign " << c.options.foreignCodes << " longest "
        << c.form.Longest();
}

TEST(CodeEntryTest, BarcodeCommandNumbers) {
  for (int32_t n : {0, 1, 5, 100000, 100014, 199999, 1000000, 2147483647})
    EXPECT_TRUE(IsValidCommandNumber(n)) << n;
  for (int32_t n : {6, 99999, 200000, 999999})
    EXPECT_FALSE(IsValidCommandNumber(n)) << n;
}

class FormatNumberTest : public ::testing::Test {
protected:
  FakePlatform platform;
  ProgramDatabase db;
};

TEST_F(FormatNumberTest, EveryKindInDisplayAndBarcodeForm) {
  const int32_t user = db.AddUser(4711, u"Muster"_s, u"Eva"_s, 1, 2);
  const int32_t book = db.AddTitle(u"Emil"_s);
  const int32_t own = db.AddCopy(book, 1, u"-000042"_s);
  const int32_t foreignCopy = db.AddCopy(book, 2, u"AB12"_s);

  EXPECT_EQ(FormatNumber(user, CODE_USER, false), u"+047112"_s);
  EXPECT_EQ(FormatNumber(user, CODE_USER, true), u"*+047112*"_s);
  EXPECT_EQ(FormatNumber(own, CODE_MEDIA, false), u"-000042"_s);
  EXPECT_EQ(FormatNumber(own, CODE_MEDIA, true), u"*-000042*"_s);
  // A stored code comes back exactly as stored: no zeros in front of a short foreign code.
  EXPECT_EQ(FormatNumber(foreignCopy, CODE_MEDIA, false), u"AB12"_s);
  EXPECT_EQ(FormatNumber(42, CODE_NEWMEDIA, false), u"-000042"_s);
  EXPECT_EQ(FormatNumber(1234567, CODE_NEWMEDIA, true), u"*-1234567*"_s);
  EXPECT_EQ(FormatNumber(4711, CODE_PASSWORD, false), u".004711"_s);
  EXPECT_EQ(FormatNumber(3, CODE_COMMAND, true), u"*$000003*"_s);
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(FormatNumberTest, ReplacementCardsCarryTheNextCardDigit) {
  const int32_t second = db.AddUser(4711, u"Muster"_s, u"Eva"_s, 1, 2);
  const int32_t tenth = db.AddUser(815, u"Roth"_s, u"Jan"_s, 1, 9);
  g_ReplacementCardPrinting = true;
  EXPECT_EQ(FormatNumber(second, CODE_USER, false), u"+047113"_s);
  EXPECT_EQ(FormatNumber(tenth, CODE_USER, false), u"+008150"_s);
}

TEST_F(FormatNumberTest, UnknownIdsGiveNoCode) {
  platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(FormatNumber(99, CODE_USER, false), QString());
  EXPECT_EQ(FormatNumber(42, CODE_MEDIA, false), u"-000042"_s);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text,
            u"Interner Fehler: Falsche InvID in Prozedur FormatNumber()"_s);
}

// The form of the foreign codes is learnt from every code stored that no own prefix begins, and
// learnt again while there is none.
TEST_F(FormatNumberTest, TheForeignCodesFormIsLearntFromTheStoredCodes) {
  const int32_t book = db.AddTitle(u"Emil"_s);
  db.AddCopy(book, 1, u"-000042"_s);
  EXPECT_FALSE(LibraryForeignCodeForm(&db.db()).Known());
  db.AddCopy(book, 2, u"X2345678"_s);
  db.AddCopy(book, 3, u"AB-12/3"_s);
  db.AddCopy(book, 4, u"+1234567"_s);
  const ForeignCodeForm form = LibraryForeignCodeForm(&db.db());
  EXPECT_TRUE(form.HasLength(8));
  EXPECT_TRUE(form.HasLength(7));
  EXPECT_EQ(form.Longest(), 8);
  EXPECT_TRUE(form.Writes(u"CD-98/7"));
  EXPECT_FALSE(form.Writes(u"CD.98,7"));
  // Once learnt it is kept for the run.
  db.db().Execute(u"DELETE FROM InvsTab WHERE MCode='X2345678'"_s);
  EXPECT_EQ(LibraryForeignCodeForm(&db.db()), form);
}

} // namespace
