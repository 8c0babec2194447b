/*
 * Tests the string helpers that build copy codes and the method menus of the copies panel. Each
 * test feeds table-driven cases to static functions and compares the returned strings.
 * FormatMarkCounter and IncrementCodeText give single values, the LastGenerated functions give the
 * last value of a series, and CopyMethodChoices turns a kind, a situation and the current method
 * into menu entries, previews and normalized field texts. No state is shared, and SCOPED_TRACE
 * names each failing input.
 */
#include "catalogue/CopyCodeGenerators.h"
#include "catalogue/CopyMethodChoices.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A decimal counter keeps its width through leading zeros, so "007" plus 4 gives "011", but at
// most four zeros stay in front. A single ASCII letter moves along the alphabet. Whatever cannot
// count on gives "#?": "x" plus 3, two letters, a non-ASCII letter, a sign, or a number past 64
// bits. An empty start stays empty.
TEST(CopyCodeGenerators, FormatMarkCounterCountsNumbersAndSingleLetters) {
  const struct {
    QString start;
    int32_t index;
    QString expected;
  } cases[] = {
      {u"007"_s, 4, u"011"_s},
      {u"1"_s, 11, u"12"_s},
      {u"0008"_s, 0, u"0008"_s},
      {u"0008"_s, 2, u"0010"_s},
      {u"9"_s, 2, u"11"_s},
      // At most four zeros stand in front.
      {u"0000001"_s, 0, u"00001"_s},
      {u"x"_s, 2, u"z"_s},
      {u"x"_s, 3, u"#?"_s},
      {u"ab"_s, 0, u"#?"_s},
      {u"B"_s, 2, u"D"_s},
      {u"ä"_s, 0, u"#?"_s},
      {u"-1"_s, 0, u"#?"_s},
      {QString(), 3, QString()},
      // Beyond 16 and 32 bits the start counts on; beyond 64 bits it cannot.
      {u"123456789012"_s, 3, u"123456789015"_s},
      {u"70000"_s, 1, u"70001"_s},
      {u"12345678901234567890"_s, 0, u"#?"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start.toStdString() + " + " + std::to_string(c.index));
    EXPECT_EQ(CopyCodeGenerators::FormatMarkCounter(c.start, c.index), c.expected);
  }
}

// Only the last run of digits changes, with carry: "AB0099X" plus 1 gives "AB0100X" and leaves the
// letters around it. A code without digits gets the number appended ("ABC" becomes "ABC1"). A
// carry out of the run widens it, so thirteen nines become fourteen digits.
TEST(CopyCodeGenerators, IncrementCodeTextAddsToTheLastDigitsWithCarry) {
  const struct {
    QString code;
    int32_t n;
    QString expected;
  } cases[] = {
      {u"-000041"_s, 2, u"-000043"_s},
      {u"AB0099X"_s, 1, u"AB0100X"_s},
      {u"ABC"_s, 1, u"ABC1"_s},
      {u"A0099"_s, 2, u"A0101"_s},
      {u"7"_s, 2, u"9"_s},
      {u"9"_s, 1, u"10"_s},
      {u"12A0009"_s, 1, u"12A0010"_s},
      // EAN-13 labels: thirteen digits count as digits, not as a clamped 32-bit number.
      {u"4006381333931"_s, 1, u"4006381333932"_s},
      {u"9999999999999"_s, 1, u"10000000000000"_s},
      {u"X-99"_s, 0, u"X-99"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    EXPECT_EQ(CopyCodeGenerators::IncrementCodeText(c.code, c.n), c.expected);
  }
}

// The last of n values is the start plus n minus 1, so "10" with 3 ends at "12". A start that is
// no number gives "#?", and so does a start whose end would pass the 32-bit range, such as
// "2147483647" with 2.
TEST(CopyCodeGenerators, LastValuesOfASeries) {
  EXPECT_EQ(CopyCodeGenerators::LastGeneratedInvNumber(u"10"_s, 3), u"12"_s);
  EXPECT_EQ(CopyCodeGenerators::LastGeneratedInvNumber(u"40000"_s, 3), u"40002"_s);
  EXPECT_EQ(CopyCodeGenerators::LastGeneratedInvNumber(QString(), 3), QString());
  EXPECT_EQ(CopyCodeGenerators::LastGeneratedInvNumber(u"1a"_s, 3), u"#?"_s);
  EXPECT_EQ(CopyCodeGenerators::LastGeneratedInvNumber(u"2147483647"_s, 2), u"#?"_s);
  EXPECT_EQ(CopyCodeGenerators::LastGeneratedInvNumber(u"99999999999"_s, 1), u"#?"_s);

  // A code whose last value would not have the stored foreign length is refused: "A0101" has five
  // characters, not 8. A leading '-' counts only when codes are printed in advance, and then only
  // the full form such as "-000010" yields a value; "-12" and "-00001x" do not.
  const struct {
    QString start;
    int16_t auxLength;
    bool inAdvance;
    QString expected;
  } codes[] = {
      {u"A0099"_s, -1, false, u"A0101"_s}, {u"A0099"_s, 8, false, u"#?"_s},
      {u"-000010"_s, -1, false, u"#?"_s},  {u"-000010"_s, -1, true, u"-000012"_s},
      {u"-00001x"_s, -1, true, u"#?"_s},   {u"-12"_s, -1, true, u"#?"_s},
      {QString(), -1, true, QString()},
  };
  for (const auto& c : codes) {
    SCOPED_TRACE(c.start.toStdString());
    EXPECT_EQ(CopyCodeGenerators::LastGeneratedMCode(c.start, 3, c.auxLength, c.inAdvance),
              c.expected);
  }
}

// Each preview ends with a blank line and "first   bis   last". The number preview puts the year
// and '/' in front of each value. The mark preview sets the counter between prefix and postfix, so
// "A" over two copies runs from Q-A/1 to Q-B/1, and a counter that overflows shows "#?" as its
// last value.
TEST(CopyMethodChoices, PreviewsShowTheFirstAndTheLastValue) {
  EXPECT_TRUE(CopyMethodChoices::InvNumberPreview(3, u"2001"_s, u"10"_s, 3)
                  .endsWith(u"\r\n\r\nVorschau:   2001/10   bis   2001/12"_s));
  EXPECT_TRUE(CopyMethodChoices::MarkPreview(u"Q-"_s, u"A"_s, u"/1"_s, 2)
                  .endsWith(u"\r\n\r\nVorschau:   Q-A/1   bis   Q-B/1"_s));
  EXPECT_TRUE(CopyMethodChoices::MarkPreview(u"Q-"_s, u"x"_s, QString(), 4)
                  .endsWith(u"Vorschau:   Q-x   bis   Q-#?"_s));
  EXPECT_EQ(CopyMethodChoices::MCodePreview(u"A0099"_s, u"A0101"_s),
            u"Hinweise zur Eingabe von 'Mediencode':\r\n\r\nDer Mediencode-Generator bildet die "
            u"Mediencodes, indem der eingegebene Wert für jedes weitere Exemplar um 1 erhöht "
            u"wird.\r\n\r\nVorschau:   A0099   bis   A0101"_s);
}

// The current method is marked ">> " and the others are indented by five spaces, each followed by
// its method number. One copy gets no choice for marks and codes (an empty list), and its manual
// number is method 1 instead of 2. A multi-edit adds "keep" (4), mark rule 2 drops one mark for
// all (1), and codes printed in advance drop automatic (0).
TEST(CopyMethodChoices, ChoosersOfferTheEntriesOfTheSituation) {
  using C = CopyMethodChoices;
  const auto texts = [](const std::vector<C::Entry>& entries) {
    QStringList list;
    for (const C::Entry& entry : entries)
      list.append(entry.text + u'=' + QString::number(entry.method));
    return list.join(u'|');
  };
  const C::Situation one{1, false, 0, false};
  const C::Situation several{3, false, 0, false};
  const C::Situation multiEdit{3, true, 0, false};
  const C::Situation rule2{3, false, 2, false};
  const C::Situation inAdvance{3, false, 0, true};
  const struct {
    C::Kind kind;
    C::Situation situation;
    int16_t current;
    QString expected;
  } cases[] = {
      {C::InvNumber, one, 0, u">> automatisch=0|     Manuelle Eingabe=1"_s},
      {C::InvNumber, several, 3,
       u"     automatisch=0|     Manuelle Eingabe=2|>> Inventarnummern-Generator=3"_s},
      {C::InvNumber, multiEdit, 4,
       u"     automatisch=0|     Manuelle Eingabe=2|     Inventarnummern-Generator=3|>> keine "
       u"Änderung (individuelle Werte beibehalten)=4"_s},
      {C::Mark, one, 0, QString()},
      {C::Mark, several, 1,
       u"     keine Signatur=0|>> Eingabe einer Signatur für alle Exemplare=1|     Eingabe einer "
       u"Signatur für jedes einzelne Exemplar=2|     Signaturen-Generator=3"_s},
      {C::Mark, rule2, 2,
       u"     keine Signatur=0|>> Eingabe einer Signatur für jedes einzelne Exemplar=2|     "
       u"Signaturen-Generator=3"_s},
      {C::MCode, one, 0, QString()},
      {C::MCode, several, 0,
       u">> automatisch=0|     Manuelle Eingabe=2|     Mediencode-Generator=3"_s},
      {C::MCode, inAdvance, 2, u">> Manuelle Eingabe=2|     Mediencode-Generator=3"_s},
      {C::MCode, multiEdit, 4,
       u"     automatisch=0|     Manuelle Eingabe=2|     Mediencode-Generator=3|>> keine "
       u"Änderung (individuelle Werte beibehalten)=4"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    EXPECT_EQ(texts(C::Entries(c.kind, c.situation, c.current)), c.expected);
  }
}

// putBack is set where the typed text gives way to the method's placeholder, or is dropped because
// rule 2 refuses one mark for all. A leftover placeholder is cleared without putBack. For one copy
// a mark or code stays as typed, while an automatic number still shows "[Automatisch]". "*" in a
// multi-edit always stays.
TEST(CopyMethodChoices, LeavingAFieldPutsBackWhatTheMethodDoesNotTake) {
  using C = CopyMethodChoices;
  const C::Situation one{1, false, 0, false};
  const C::Situation several{3, false, 0, false};
  const C::Situation multiEdit{3, true, 0, false};
  const C::Situation rule2{3, false, 2, false};
  const struct {
    C::Kind kind;
    QString text;
    int16_t method;
    C::Situation situation;
    QString expected;
    bool putBack;
  } cases[] = {
      {C::Mark, u"Kä 1"_s, 0, several, u"[Keine]"_s, true},
      {C::Mark, u"Kä 1"_s, 1, several, u"Kä 1"_s, false},
      {C::Mark, u"Kä 1"_s, 1, rule2, QString(), true},
      {C::Mark, u"Kä 1"_s, 1, one, u"Kä 1"_s, false},
      {C::Mark, u"[Keine]"_s, 0, one, QString(), false},
      {C::Mark, u"*"_s, 0, multiEdit, u"*"_s, false},
      {C::InvNumber, u"2024/3"_s, 0, one, u"[Automatisch]"_s, true},
      {C::InvNumber, u"[Einzelwerte]"_s, 1, one, QString(), false},
      {C::InvNumber, u"*"_s, 0, multiEdit, u"*"_s, false},
      {C::MCode, u"4006381333931"_s, 2, several, u"[Einzelwerte]"_s, true},
      {C::MCode, u"A0099"_s, 3, several, u"A0099"_s, false},
      {C::MCode, u"[Automatisch]"_s, 0, one, QString(), false},
      {C::MCode, u"-000012"_s, 0, one, u"-000012"_s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " method " + std::to_string(c.method));
    // Reset before every call, so a true left over from an earlier case cannot pass this one.
    bool putBack = false;
    EXPECT_EQ(C::Normalized(c.kind, c.text, c.method, c.situation, putBack), c.expected);
    EXPECT_EQ(putBack, c.putBack);
  }
}

} // namespace
