// The printers every test program compares with (tests/support/Printers.h): a failing comparison
// of two texts must show where they differ, also where the difference cannot be seen.

#include <QChar>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

TEST(PrintersTest, TextsShowWhatCannotBeSeen) {
  const struct {
    QString text;
    std::string printed;
  } cases[] = {
      {u"Müller, Straße 5 €"_s, "\"Müller, Straße 5 €\""},
      {u"Müller "_s, "\"Müller \""},
      {u"Müller\u00A0"_s, "\"Müller\\u00A0\""}, // a no-break space beside a blank
      {u"a\tb"_s, "\"a\\tb\""},
      {u"a \r\nb\n"_s, "\"a \\r\\nb\\n\""}, // the blank before the line's end shows
      {u"say \"hi\" C:\\x"_s, "\"say \\\"hi\\\" C:\\\\x\""},
      {QString(QChar(u'\0')) + u"\x1B\x7F\u0085"_s, "\"\\u0000\\u001B\\u007F\\u0085\""},
      // Zero-width and narrow spaces, the soft hyphen, the byte order mark, a line separator.
      {u"a\u200Bb\u202Fc\u00ADd\uFEFFe\u2028"_s, "\"a\\u200Bb\\u202Fc\\u00ADd\\uFEFFe\\u2028\""},
      // A letter with a combining accent looks like the precomposed one.
      {u"Mu\u0308ller"_s, "\"Mu\\u0308ller\""},
      {u"Buch 📚"_s, "\"Buch 📚\""},
      {u"a"_s + QChar(0xD800) + u"b"_s, "\"a\\uD800b\""},
      {u"\U000E0001"_s, "\"\\U000E0001\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(testing::PrintToString(c.text), c.printed);
  }
  EXPECT_EQ(testing::PrintToString(QStringList{u"a "_s, u"a\u00A0"_s}),
            "{ \"a \", \"a\\u00A0\" }");
  EXPECT_EQ(testing::PrintToString(u"a"_s + u"\t"_s), "\"a\\t\"");
}

TEST(PrintersTest, CharactersShowWhatCannotBeSeen) {
  const struct {
    QChar c;
    std::string printed;
  } cases[] = {
      {u'ä', "'ä' (U+00E4)"},
      {u' ', "' ' (U+0020)"},
      {u'\t', "'\\t' (U+0009)"},
      {QChar(0x00A0), "'\\u00A0' (U+00A0)"},
      {u'\'', "'\\'' (U+0027)"},
      {u'\\', "'\\\\' (U+005C)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(testing::PrintToString(c.c), c.printed);
  }
}
