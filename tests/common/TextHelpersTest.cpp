/*
 * Checks the text helpers: replacing characters and substrings, trimming, splitting, recognising
 * integers and splitting off a trailing number. It also checks date input, ParseDateInput's result
 * codes and CheckDateInput's messages, and the checks on group designations. The date tests fix
 * the current time with FixedClock, so past, future and the ten-year limit are measured from 7
 * March 2024. Checks that show a message run on a FakePlatform. Each expected message box gets
 * IDOK queued beforehand, and the recorded messages are cleared between cases so that each case
 * sees only its own.
 */
#include "common/TextHelpers.h"
#include "common/Clock.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextHelpersTest, ReplaceChars) {
  QString text = u"1,50"_s;
  EXPECT_TRUE(ReplaceChars(text, u",", u"."));
  EXPECT_EQ(text, u"1.50"_s);
  // Replacing '.' by '.' leaves the text as it was, and that counts as no replacement.
  EXPECT_FALSE(ReplaceChars(text, u".", u"."));
  EXPECT_EQ(text, u"1.50"_s);
  text = u"a'b\"c"_s;
  // Each character of the set is replaced by the whole replacement; an empty replacement deletes
  // them.
  EXPECT_TRUE(ReplaceChars(text, kQuoteCharacters, u""));
  EXPECT_EQ(text, u"abc"_s);
  // An empty set of characters replaces nothing.
  EXPECT_FALSE(ReplaceChars(text, u"", u"x"));
}

TEST(TextHelpersTest, ReplaceAllSearchesFromTheFrontAndRefusesEndlessArguments) {
  const struct {
    QString text, find, replacement, expected;
    bool ok;
  } cases[] = {
      {u"aaa"_s, u"aa"_s, u"a"_s, u"a"_s, true},
      {u"aaaa"_s, u"aa"_s, u"a"_s, u"a"_s, true},
      {u"a\r\nb\r\n"_s, u"\r\n"_s, u" / "_s, u"a / b / "_s, true},
      {u"xabby"_s, u"ab"_s, u"b"_s, u"xbby"_s, true},
      {u"aab"_s, u"ab"_s, u"b"_s, u"b"_s, true}, // the replacement completes an earlier one
      {u"abc"_s, u"b"_s, u"b"_s, u"abc"_s, true},
      {u"abc"_s, u""_s, u"x"_s, u"abc"_s, false},
      {u"abc"_s, u"b"_s, u"bb"_s, u"abc"_s, false}, // would grow forever
  };
  // Taken by value because ReplaceAll changes the text it is given.
  for (auto c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " / " + c.find.toStdString());
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.ok);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(TextHelpersTest, TrimmedTrimsInPlace) {
  QString text = u" \t ab c \r\n"_s;
  EXPECT_EQ(Trimmed(text), u"ab c"_s);
  // Trimmed returns the trimmed text and also stores it in its argument.
  EXPECT_EQ(text, u"ab c"_s);
}

TEST(TextHelpersTest, SplitString) {
  const struct {
    QString text, separator;
    int16_t maxParts;
    bool charSet;
    QStringList expected;
  } cases[] = {
      {u"a;b;c"_s, u";"_s, 3, true, {u"a"_s, u"b"_s, u"c"_s}},
      {u"a;b;c"_s, u";"_s, 2, true, {u"a"_s, u"b;c"_s}},
      {u"a;b;c"_s, u";"_s, 1, true, {u"a"_s}},
      {u"a;b;c"_s, u";"_s, 0, true, {}},
      {u" a ; b ;  c d  "_s, u";"_s, 5, true, {u"a"_s, u"b"_s, u"c d"_s}},
      // The last part takes the rest with its leading blanks.
      {u"a ; b ;  c"_s, u";"_s, 2, true, {u"a"_s, u" b ;  c"_s}},
      {u"a,b;c"_s, u",;"_s, 5, true, {u"a"_s, u"b"_s, u"c"_s}},
      {u"a--b-c"_s, u"--"_s, 5, false, {u"a"_s, u"b-c"_s}},
      {u"1h100,2s50,"_s, u","_s, 145, true, {u"1h100"_s, u"2s50"_s}},
      {u"a;;b"_s, u";"_s, 5, true, {u"a"_s, u""_s, u"b"_s}},
      {u"   "_s, u";"_s, 5, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " max " + std::to_string(c.maxParts));
    QStringList parts;
    // The count returned is the number of parts the text filled.
    EXPECT_EQ(SplitString(c.text, &parts, c.separator, c.maxParts, c.charSet), c.expected.size());
    EXPECT_EQ(parts, c.expected);
  }
}

// Parts the text does not fill keep what they held: a short text overwrites only the front.
TEST(TextHelpersTest, SplitStringKeepsUnfilledParts) {
  QStringList parts{u"old 1"_s, u"old 2"_s, u"old 3"_s, u"old 4"_s};
  // The trailing "_@_" adds no third part, so only the first two entries are overwritten.
  EXPECT_EQ(SplitString(u"Programm 1_@_a_@_"_s, &parts, u"_@_", 12, false), 2);
  EXPECT_EQ(parts, (QStringList{u"Programm 1"_s, u"a"_s, u"old 3"_s, u"old 4"_s}));
  // Blank text fills nothing and removes nothing from the list.
  EXPECT_EQ(SplitString(u"  "_s, &parts, u"_@_", 12, false), 0);
  EXPECT_EQ(parts.size(), 4);
}

TEST(TextHelpersTest, IsInteger) {
  // The second argument allows a leading minus.
  EXPECT_TRUE(IsInteger(u"-12", true));
  EXPECT_FALSE(IsInteger(u"-12", false));
  // A sign alone, a decimal point and empty text are no integers; leading zeros are allowed.
  EXPECT_FALSE(IsInteger(u"+", true));
  EXPECT_FALSE(IsInteger(u"1.5", true));
  EXPECT_FALSE(IsInteger(u"", true));
  EXPECT_TRUE(IsInteger(u"007", false));
}

TEST(TextHelpersTest, SplitTrailingNumber) {
  const struct {
    QString text;
    bool allowMinus;
    bool ok;
    QString prefix;
    int32_t number;
    QString suffix;
  } cases[] = {
      {u"Band 12a"_s, false, true, u"Band "_s, 12, u"a"_s},
      {u"ohne Ziffer"_s, false, false, u"ohne Ziffer"_s, 0, u""_s},
      {u"Nr-5"_s, true, true, u"Nr"_s, -5, u""_s},
      {u"Nr-5"_s, false, true, u"Nr-"_s, 5, u""_s},
      {u"1 von 2"_s, false, true, u"1 von "_s, 2, u""_s},
      {u"x99999999999"_s, false, true, u"x"_s, 2147483647, u""_s},
      {u""_s, false, false, u""_s, 0, u""_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // Starting values differ from every expected result, so each output is shown to be written.
    QString prefix = u"p"_s, suffix = u"s"_s;
    int32_t number = 7;
    EXPECT_EQ(SplitTrailingNumber(c.text, prefix, number, suffix, c.allowMinus), c.ok);
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(suffix, c.suffix);
  }
}

TEST(TextHelpersTest, ParseDateInputCodes) {
  // The clock is set in the afternoon, so today's date must count as today and not as past.
  FixedClock clock(OleDate(2024, 3, 7, 15, 30, 0));
  const OleDate today(2024, 3, 7);
  // 3650 days ahead is the last date accepted; one day more is too far.
  const QString in3650 = (today + 3650).Format(u"%d.%m.%Y"_s);
  const QString in3651 = (today + 3651).Format(u"%d.%m.%Y"_s);
  const struct {
    QString text;
    bool notPast, notFuture;
    int16_t code;
  } cases[] = {
      {u"2.9.2000"_s, false, false, DATE_OK},
      {u"02.09.2000"_s, false, false, DATE_OK},
      {u"02.09.00"_s, false, false, DATE_FORMAT},
      {u"2.9.00"_s, false, false, DATE_FORMAT},
      {u"2.9.200"_s, false, false, DATE_FORMAT},
      {u"31.02.2024"_s, false, false, DATE_FORMAT},
      // Slashes, hyphens and blanks behind the points read day first, as German settings do.
      {u"2/9/2000"_s, false, false, DATE_OK},
      {u"02-09-2000"_s, false, false, DATE_OK},
      {u"2. 9. 2000"_s, false, false, DATE_OK},
      {u"2/9/00"_s, false, false, DATE_FORMAT},
      {u"02/09/00"_s, false, false, DATE_FORMAT},
      {u"2 9 2000"_s, false, false, DATE_FORMAT},
      {u"31/02/2024"_s, false, false, DATE_FORMAT},
      {u"2000-09-02"_s, false, false, DATE_FORMAT},
      {u"02.09.2000."_s, false, false, DATE_FORMAT},
      {u"1.1.2000"_s, true, false, DATE_PAST},
      {u"1.1.2000"_s, false, true, DATE_OK},
      {u"7.3.2024"_s, true, true, DATE_OK}, // today is neither past nor future
      {u"8.3.2024"_s, false, true, DATE_FUTURE},
      {u"6.3.2024"_s, true, false, DATE_PAST},
      {in3650, false, false, DATE_OK},
      {in3651, false, false, DATE_TOO_FAR},
      {in3651, false, true, DATE_FUTURE}, // the flags are tested first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ParseDateInput(c.text, c.notPast, c.notFuture), c.code);
  }
  for (const QString& text : {u"2.9.2000"_s, u"2/9/2000"_s, u"2-9-2000"_s, u"2. 9. 2000"_s}) {
    OleDate date;
    ASSERT_EQ(ParseDateInput(text, false, false, &date), DATE_OK) << text.toStdString();
    EXPECT_EQ(date, OleDate(2000, 9, 2)) << text.toStdString();
  }
  OleDate date;
  // A failed parse leaves the output date as it was.
  date = OleDate(1.0);
  EXPECT_EQ(ParseDateInput(u"32.1.2000"_s, false, false, &date), DATE_FORMAT);
  EXPECT_EQ(date, OleDate(1.0));
}

// Every date field takes kDateInputLength characters: the longest date the reader takes has that
// many, and a blank more anywhere inside it is refused.
TEST(TextHelpersTest, TheLongestDateFillsTheDateFields) {
  FixedClock clock(OleDate(2024, 3, 7));
  const QString longest = u"13 . 04 . 2012"_s;
  // "13 . 04 . 2012" has 14 characters, two-digit day and month with a blank on each side of both
  // points.
  EXPECT_EQ(longest.size(), kDateInputLength);
  OleDate date;
  ASSERT_EQ(ParseDateInput(longest, false, false, &date), DATE_OK);
  EXPECT_EQ(date, OleDate(2012, 4, 13));
  // One blank inserted at any inner position makes the text longer than any accepted date and is
  // refused.
  for (qsizetype at = 1; at < longest.size(); ++at) {
    const QString longer = QString(longest).insert(at, u' ');
    EXPECT_EQ(ParseDateInput(longer, false, false), DATE_FORMAT) << longer.toStdString();
  }
  // Blanks before and after the date are no part of it.
  EXPECT_EQ(ParseDateInput(u"  "_s + longest + u"  "_s, false, false), DATE_OK);
}

TEST(TextHelpersTest, CheckDateInputMessages) {
  FakePlatform fake;
  FixedClock clock(OleDate(2024, 3, 7));
  const std::pair<QString, QString> cases[] = {
      {u"2.9.00"_s,
       u"Bitte geben Sie ein Datum in dem Format TT.MM.JJJJ ein. Zum Beispiel: 02.09.2000 oder 2.9.2000."_s},
      {u"1.1.2000"_s,
       u"Dieses Datum liegt in der Vergangenheit ! Bitte korrigieren Sie Ihre Eingabe."_s},
      {u"1.1.2025"_s, u"Dieses Datum liegt in der Zukunft ! Bitte korrigieren Sie Ihre Eingabe."_s},
  };
  for (const auto& [text, message] : cases) {
    fake.clearRecords();
    // notPast is set only for the past date; the other two cases use notFuture, and the two-digit
    // year fails as a format error before either flag applies.
    const bool notPast = text == u"1.1.2000"_s;
    fake.queueMessageAnswer(IDOK);
    EXPECT_FALSE(CheckDateInput(text, notPast, !notPast));
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0].text, message);
  }
  fake.clearRecords();
  fake.queueMessageAnswer(IDOK);
  // 1.1.2040 lies more than 3650 days after 7.3.2024, so it is too far even with neither flag set.
  EXPECT_FALSE(CheckDateInput(u"1.1.2040"_s, false, false));
  ASSERT_EQ(fake.messages().size(), 1u);
  EXPECT_EQ(
      fake.messages()[0].text,
      u"Dieses Datum liegt um 10 oder mehr Jahre in der Zukunft ! Bitte korrigieren Sie Ihre Eingabe."_s);
  fake.clearRecords();
  // 1.1.2030 lies within the limit, so it passes without any message.
  EXPECT_TRUE(CheckDateInput(u"1.1.2030"_s, false, false));
  EXPECT_TRUE(fake.messages().empty());
}

TEST(TextHelpersTest, CheckDesignation) {
  FakePlatform fake;
  const struct {
    QString text;
    bool allowEmpty;
    bool ok;
    QString message;
  } cases[] = {
      {u"  Klasse 5a  "_s, false, true, u""_s},
      {u"   "_s, false, false, u"Sie haben keine Bezeichnung eingegeben !"_s},
      {u"   "_s, true, true, u""_s},
      {QString(51, u'x'), false, false,
       u"Geben Sie für Bezeichnungen von Gruppen nicht mehr als 50 Zeichen ein."_s},
      {QString(50, u'x'), false, true, u""_s},
      {u"O'Brien"_s, false, false,
       u"Geben Sie in Bezeichnungen von Gruppen keine einfachen oder doppelten Anführungszeichen ein."_s},
      {u"\"Ab\""_s, false, false,
       u"Geben Sie in Bezeichnungen von Gruppen keine einfachen oder doppelten Anführungszeichen ein."_s},
  };
  // Taken by value because CheckDesignation trims the text in place when it succeeds.
  for (auto c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    fake.clearRecords();
    // An answer is queued only where a message box is expected.
    if (!c.ok) fake.queueMessageAnswer(IDOK);
    EXPECT_EQ(CheckDesignation(c.text, 50, c.allowEmpty, kQuoteCharacters, kQuoteCharactersName,
                               u"von Gruppen"),
              c.ok);
    if (c.ok) {
      EXPECT_TRUE(fake.messages().empty());
      // A designation that passes has been stored trimmed.
      EXPECT_EQ(c.text, c.text.trimmed());
    } else {
      ASSERT_EQ(fake.messages().size(), 1u);
      EXPECT_EQ(fake.messages()[0].text, c.message);
    }
  }
  // An empty qualifier leaves its two blanks.
  fake.clearRecords();
  QString name = QString(3, u'x');
  fake.queueMessageAnswer(IDOK);
  // The qualifier is inserted between two blanks in the message, so an empty qualifier leaves a
  // double blank and the limit of 2 appears as given.
  EXPECT_FALSE(CheckDesignation(name, 2, false, kQuoteCharacters, kQuoteCharactersName, u""));
  ASSERT_EQ(fake.messages().size(), 1u);
  EXPECT_EQ(fake.messages()[0].text,
            u"Geben Sie für Bezeichnungen  nicht mehr als 2 Zeichen ein."_s);
}
