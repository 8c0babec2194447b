/*
 * Checks Layouts against an in-memory database. SelectForm sets a form and a subtype that filter
 * the selection, with subtype -1 meaning any subtype. Add tags each new row with the selected
 * form. Name searches compare whole names without regard to case.
 */
#include "data/tables/Layouts.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class LayoutsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(LayoutsTest, NewLayoutsTakeTheSelectedKind) {
  Layouts layouts(&m_db);
  // Form 3 is selected; Add stores each new layout under it with the subtype given.
  layouts.SelectForm(3, -1);
  const int32_t a = layouts.Add(u"Liste A"_s, 0);
  const int32_t b = layouts.Add(u"Liste B"_s, 2);
  layouts.SelectForm(5, -1);
  const int32_t c = layouts.Add(u"Mahnung"_s, 2);
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);

  layouts.SelectForm(3, -1);
  EXPECT_EQ(layouts.GetCount(), 2);
  // Restricting to subtype 2 narrows form 3's two layouts down to b.
  layouts.SelectForm(3, 2);
  ASSERT_EQ(layouts.GetCount(), 1);
  layouts.SetPos(0);
  EXPECT_EQ(layouts.GetLayoutID(), b);
  EXPECT_EQ(layouts.GetFormID(), 3);
  EXPECT_EQ(layouts.GetSubtypeID(), 2);

  layouts.SelectForm(5, 2);
  ASSERT_TRUE(layouts.FindID(c));
  EXPECT_EQ(layouts.GetFormID(), 5);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(LayoutsTest, NamesAreComparedWholeWithoutRegardToCase) {
  Layouts layouts(&m_db);
  layouts.SelectForm(0, -1);
  layouts.Add(u"Etikett groß"_s, 0);
  layouts.Add(u"O'Brien"_s, 0);

  EXPECT_TRUE(layouts.FindName(u"ETIKETT GROß"_s));
  EXPECT_EQ(layouts.GetName(), u"Etikett groß"_s);
  EXPECT_FALSE(layouts.FindName(u"Etikett"_s));
  ASSERT_TRUE(layouts.FindName(u"o'brien"_s));

  // Edit changes the name and subtype of the current row, which the last FindName left on the
  // apostrophe name.
  layouts.Edit(u"Karte"_s, 1);
  layouts.SelectForm(0, 1);
  ASSERT_EQ(layouts.GetCount(), 1);
  EXPECT_EQ(layouts.GetName(), u"Karte"_s);
  layouts.Delete();
  // Count gives all rows of the table, while GetCount gives only the current selection; one of the
  // two layouts is left.
  EXPECT_EQ(layouts.Count(), 1);
}

} // namespace
