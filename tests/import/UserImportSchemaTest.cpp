/*
 * Round-trips UserImportSchema through its stored text. ToScheme writes one line per entry: its
 * update flag as 0 or 1, then a comma and blank and its rule, each line ended by a line feed and a
 * carriage return. FromScheme reads such text back, including text that is cut short.
 */
#include "import/UserImportSchema.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(UserImportSchemaTest, RulesWithCommasBlanksAndQuotesSurviveTheStoredText) {
  UserImportSchema schema = UserImportSchema::Defaults();
  // A rule holding commas, blanks and a quoted ", " must come back whole, not split into further
  // fields.
  schema.rules[1] = u"TRIM(LEFT(X0, 5)) + \", \" + X1"_s;
  schema.rules[9] = u" X3 "_s;
  schema.update[9] = false;
  schema.update[16] = true;
  const QString stored = schema.ToScheme();
  // Entry 0 keeps its default "ja" with flag 0, and entry 1's rule is written exactly as given.
  EXPECT_TRUE(stored.startsWith(u"0, ja\n\r0, TRIM(LEFT(X0, 5)) + \", \" + X1\n\r"_s));
  const UserImportSchema read = UserImportSchema::FromScheme(stored);
  EXPECT_EQ(read.rules, schema.rules);
  EXPECT_EQ(read.update, schema.update);
}

TEST(UserImportSchemaTest, TheDefaultsAndAnEmptySchema) {
  // The empty schema writes all 17 of its entries as an empty rule with flag 0.
  EXPECT_EQ(UserImportSchema().ToScheme(), u"0, \n\r"_s.repeated(17));
  const UserImportSchema defaults = UserImportSchema::Defaults();
  EXPECT_EQ(defaults.rules[0], u"ja"_s);
  EXPECT_EQ(defaults.rules[16], u"cur(0)"_s);
  EXPECT_FALSE(defaults.update[3]);
  EXPECT_TRUE(defaults.update[4]);
  EXPECT_TRUE(defaults.update[12]);
  EXPECT_FALSE(defaults.update[13]);
}

// Stored texts cut short load what they hold; the rest stays empty and clear.
TEST(UserImportSchemaTest, ACutTextLoadsItsEntries) {
  const QString full = UserImportSchema::Defaults().ToScheme();
  // Each text is paired with how many leading entries it fully holds; the first case is the first
  // entry alone, cut just after its line ending.
  const struct {
    QString text;
    int entries;
  } cases[] = {
      {full.left(full.indexOf(u"\n\r"_s) + 2), 1},
      {u"0, ja\n\r1, X0\n\r1, X1\n\r0, X2\n\r1, X3\n\r"_s, 5},
      {u"0, ja\n\r1, X0\n\r1, X1\n"_s, 2}, // the third entry lacks its pair
      {u"1"_s, 0},
      {QString(), 0},
  };
  for (const auto& c : cases) {
    const UserImportSchema read = UserImportSchema::FromScheme(c.text);
    // Every entry past those the text holds comes back with an empty rule and a cleared flag.
    for (int i = c.entries; i < kUserImportEntries; ++i) {
      EXPECT_TRUE(read.rules[size_t(i)].isEmpty()) << c.text.toStdString() << " " << i;
      EXPECT_FALSE(read.update[size_t(i)]) << c.text.toStdString() << " " << i;
    }
    if (c.entries > 0) {
      EXPECT_EQ(read.rules[0], u"ja"_s);
    }
  }
  // Entry 4 of the five-entry text keeps its rule X3 and its set flag.
  EXPECT_EQ(UserImportSchema::FromScheme(cases[1].text).rules[4], u"X3"_s);
  EXPECT_TRUE(UserImportSchema::FromScheme(cases[1].text).update[4]);
}

} // namespace
