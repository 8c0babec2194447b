#include "print/LayoutColumns.h"

#include "print/LayoutFieldLists.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(LayoutColumnsTest, StoredColumnsComeBackInFieldListOrderNumberedFromOne) {
  // A title list offers 124, 1-3, ...: the stored order of 3 before 124 does not count.
  LayoutColumns columns(LayoutFieldLists::ListFields(3));
  columns.Load(u"3:Haupttitel@1w80.5s2.0;_124:Nr.@2w10.0s1.0;_66:Code@3w20s0;_"_s);
  std::vector<LayoutColumns::Slot>& columnSlots = columns.Slots();
  ASSERT_EQ(columnSlots[0].field, 124);
  EXPECT_TRUE(columnSlots[0].shown);
  EXPECT_EQ(columnSlots[0].heading, u"Nr."_s);
  EXPECT_EQ(columnSlots[3].field, 3);
  EXPECT_TRUE(columnSlots[3].shown);
  EXPECT_DOUBLE_EQ(columnSlots[3].width, 80.5);
  // Field 66 is not offered in a title list: dropped. The others are off with width 5.
  EXPECT_FALSE(columnSlots[1].shown);
  EXPECT_DOUBLE_EQ(columnSlots[1].width, 5.0);
  EXPECT_EQ(columnSlots[1].heading, u"Medienart"_s);

  columnSlots[1].shown = true;
  EXPECT_EQ(columns.Text(),
            u"124:Nr.@1w10.0s1.0;_1:Medienart@2w5.0s0.0;_3:Haupttitel@3w80.5s2.0;_"_s);
}

TEST(LayoutColumnsTest, HeadingsWithTheSeparatorsOfTheStoredFormAreNotStorable) {
  EXPECT_TRUE(LayoutColumns::IsStorableHeading(u"Titel; Untertitel_"_s));
  EXPECT_FALSE(LayoutColumns::IsStorableHeading(u"Mail@Schule"_s));
  EXPECT_FALSE(LayoutColumns::IsStorableHeading(u"a;_b"_s));
}

} // namespace
