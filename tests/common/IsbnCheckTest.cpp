/*
 * Tests IsbnCheck::Check, which sorts a typed number into ISBN-10, ISBN-13, ISSN or invalid. It
 * gives back the number's normalized text and reports separately whether the check digit matches,
 * so a misprint keeps its kind.
 */
#include "common/IsbnCheck.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Case {
  QString input;
  IsbnCheck::Kind kind;
  QString text;
  bool ok;
};

TEST(IsbnCheckTest, NumbersOfRealBooksAndJournalsAndTheirMisprints) {
  using K = IsbnCheck::Kind;
  // Normalizing drops hyphens, blanks and a trailing point and turns a lowercase x into X. An ISSN
  // gets the prefix "ISSN", which may also be typed, whereas a typed "ISBN " prefix makes the
  // input invalid.
  const Case cases[] = {
      // ISBN-10 (ISO 2108), typed with hyphens and blanks.
      {u"0-306-40615-2"_s, K::Isbn10, u"0306406152"_s, true},
      {u" 0 306 40615 3 "_s, K::Isbn10, u"0306406153"_s, false},
      {u"3-16-148410-X"_s, K::Isbn10, u"316148410X"_s, true},
      {u"3-16-148410-x."_s, K::Isbn10, u"316148410X"_s, true},
      {u"3-16-148410-9"_s, K::Isbn10, u"3161484109"_s, false},
      // ISBN-13 with the EAN-13 check digit.
      {u"978-3-16-148410-0"_s, K::Isbn13, u"9783161484100"_s, true},
      {u"978-3-16-148410-5"_s, K::Isbn13, u"9783161484105"_s, false},
      {u"978-0-306-40615-7"_s, K::Isbn13, u"9780306406157"_s, true},
      // ISSN (ISO 3297); a weighted sum divisible by 11 gives the check digit 0.
      {u"ISSN 0317-8471"_s, K::Issn, u"ISSN03178471"_s, true},
      {u"0317-8472"_s, K::Issn, u"ISSN03178472"_s, false},
      {u"2049-3630"_s, K::Issn, u"ISSN20493630"_s, true},
      {u"1050-124X"_s, K::Issn, u"ISSN1050124X"_s, true},
      // Not a number of either kind.
      {u"X-306-40615-2"_s, K::Invalid, {}, false},
      {u"03064061"_s.left(7), K::Invalid, {}, false},
      {u"123-4-56-789012-3"_s, K::Invalid, {}, false},
      {u"978316148410X"_s, K::Invalid, {}, false},
      {u"ISBN 0-306-40615-2"_s, K::Invalid, {}, false},
  };
  for (const Case& c : cases) {
    const IsbnCheck::Result result = IsbnCheck::Check(c.input);
    EXPECT_EQ(result.kind, c.kind) << c.input.toStdString();
    // For invalid input only the kind is checked, since text and checkDigitOk are not compared.
    if (c.kind == K::Invalid) continue;
    EXPECT_EQ(result.text, c.text) << c.input.toStdString();
    EXPECT_EQ(result.checkDigitOk, c.ok) << c.input.toStdString();
  }
}

} // namespace
