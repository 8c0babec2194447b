/*
 * Checks the code tables that turn stored numeric codes into fixed German texts: chosen codes give
 * their texts, each table has its expected size, and a code below zero or at the size gives an
 * empty text.
 */
#include "common/CodeTables.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CodeTablesTest, StoredCodesGiveTheirTexts) {
  EXPECT_EQ(CodeText(UserRoleNames, 2), u"Verleiher"_s);
  // In UserRoleNames, code 3 is stored as the text "3", so a number-like result can still be a
  // real entry.
  EXPECT_EQ(CodeText(UserRoleNames, 3), u"3"_s);
  EXPECT_EQ(CodeText(CopyStatusNames, 2), u"gelöscht"_s);
  EXPECT_EQ(CodeText(DismissalNames, 4), u"Verlust"_s);
  EXPECT_EQ(CodeText(YesNoNames, 1), u"ja"_s);
  EXPECT_EQ(CodeText(LayoutKindNames, 10), u"Medienexemplarliste"_s);
  EXPECT_EQ(CodeText(LetterKindNames, 5), u"Verteilliste"_s);
  EXPECT_EQ(CodeText(HelpTopicNames, 44), u"Message"_s);
  EXPECT_EQ(CodeText(HelpTopicNames, 53), u"Mediencode-Nacherfassung"_s);
  // Help topic 23 lies inside the table but holds an empty text, so an empty result alone does not
  // show a code was out of range.
  EXPECT_EQ(CodeText(HelpTopicNames, 23), u""_s);
}

TEST(CodeTablesTest, TablesHaveTheirSizesAndCodesOutsideGiveEmptyText) {
  const std::pair<CodeTable, size_t> tables[] = {
      {UserRoleNames, 5},    {CopyStatusNames, 3}, {AcquisitionNames, 4},
      {DismissalNames, 5},   {YesNoNames, 2},      {SalutationNames, 2},
      {LayoutKindNames, 11}, {LetterKindNames, 6}, {HelpTopicNames, 54},
  };
  for (const auto& [table, size] : tables) {
    EXPECT_EQ(table.size(), size);
    EXPECT_EQ(CodeText(table, -1), u""_s);
    // The size is the first code past the end. HelpTopicNames has 54 entries, so code 53 still
    // gives "Mediencode-Nacherfassung" while 54 gives an empty text.
    EXPECT_EQ(CodeText(table, static_cast<int64_t>(size)), u""_s);
  }
}
