/*
 * Tests that CardSetLayouts writes its layout rows to the card set chosen by SelectCardSet. This
 * holds even when that set had no rows yet. SelectCardSet returns the number of rows found, which
 * the test uses to check each write. SetUp gives set 1 one layout and set 2 none.
 */
#include "data/tables/CardSetLayouts.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CardSetLayoutsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(
        u"INSERT INTO CardSetsTab (CardSetID, TypeID, Name) VALUES (1, 1, 'A'), (2, 1, 'B')"_s);
    m_db.Execute(
        u"INSERT INTO LayoutsTab (LayoutID, FormID, Name) VALUES (7, 1, 'Karte'), (8, 1, 'Rückseite')"_s);
    m_db.Execute(u"INSERT INTO CardSetLayoutsTab (CardSetID, LayoutID, Amount) VALUES (1, 7, 2)"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(CardSetLayoutsTest, AddWritesToTheSelectedSetEvenWhenItWasEmpty) {
  CardSetLayouts layouts(&m_db);
  // Set 2 is empty, yet the next two Adds must land in set 2, as the count of 2 afterwards shows.
  EXPECT_EQ(layouts.SelectCardSet(2), 0);
  layouts.Add(8, 3);
  layouts.Add(7, 1);
  EXPECT_EQ(layouts.SelectCardSet(2), 2);
  ASSERT_TRUE(layouts.FindLayout(8));
  EXPECT_EQ(layouts.GetCardSetID(), 2);
  EXPECT_EQ(layouts.GetAmount(), 3);

  // Edit changes the amount of the row FindLayout found, layout 8 in set 2, from 3 to 5.
  layouts.Edit(5);
  EXPECT_EQ(layouts.SelectCardSet(2), 2);
  ASSERT_TRUE(layouts.FindLayout(8));
  EXPECT_EQ(layouts.GetAmount(), 5);
  // Set 1 still has only its row from SetUp.
  EXPECT_EQ(layouts.SelectCardSet(1), 1);
  EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace
