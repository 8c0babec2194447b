
/*
 * Converts between QString and Windows-1252 bytes in both directions, checked by fixed text, by
 * all 256 byte values, and by characters the code page cannot hold.
 */
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Windows1252, UmlautsAndTheEuroSignRoundTrip) {
  const QString text = u"Grüße aus Köln: ÄÖÜ äöü ß – 5 € „Zitat“"_s;
  const QByteArray bytes = ToWindows1252(text);

  EXPECT_EQ(bytes, QByteArray("Gr\xFC\xDF"
                              "e aus K\xF6ln: \xC4\xD6\xDC \xE4\xF6\xFC \xDF \x96 5 \x80 "
                              "\x84Zitat\x93"));
  EXPECT_EQ(FromWindows1252(bytes), text);
}

// Every byte maps to exactly one character, 256 in, 256 out. Byte 0x80 becomes U+20AC rather than
// U+0080, and bytes the code page leaves undefined keep their own value, so the conversion back is
// exact.
TEST(Windows1252, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b)
    all.append(char(b));

  const QString text = FromWindows1252(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(text.at(0x80), QChar(0x20AC));
  EXPECT_EQ(text.at(0x81), QChar(0x0081)); // undefined in the code page: kept as a control
  EXPECT_EQ(ToWindows1252(text), all);
}

// The character beyond the Basic Multilingual Plane spans two UTF-16 units yet yields a single
// "?".
TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(ToWindows1252(u"a\u0100b\u65E5c\U0001F600d"_s), QByteArray("a?b?c?d"));
}

} // namespace
