/*
 * Checks how CardSets adds a set to the type it has selected and which rows that selection then
 * holds, and that an empty name is refused with one message and no new row. The fixture's
 * in-memory database starts with set 1 of type 1 and set 2 of type 0.
 */
#include "data/tables/CardSets.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CardSetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(
        u"INSERT INTO CardSetsTab (CardSetID, TypeID, Name) VALUES (1, 1, 'Karten A'), (2, 0, 'Etiketten')"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(CardSetsTest, AddReturnsTheNewIdAndLeavesTheNewRowCurrent) {
  CardSets sets(&m_db);
  ASSERT_EQ(sets.SelectType(1), 1);
  const int32_t id = sets.Add(1, u"Karten B"_s);
  // Ids 1 and 2 are taken by the fixture, so the new set gets 3, and the type-1 selection then
  // holds it and set 1.
  EXPECT_EQ(id, 3);
  EXPECT_EQ(sets.GetCardSetID(), id);
  EXPECT_EQ(sets.GetName(), u"Karten B"_s);
  EXPECT_EQ(sets.GetTypeID(), 1);
  EXPECT_EQ(sets.GetCount(), 2);

  // The selection keeps only its type once it is opened again.
  EXPECT_EQ(sets.SelectType(0), 1);
  EXPECT_TRUE(sets.FindName(u"etiketten"_s, true));
  EXPECT_FALSE(sets.FindID(id));
}

TEST_F(CardSetsTest, AnEmptyNameIsRefusedWithTheEngineError) {
  CardSets sets(&m_db);
  // Supplies the answer to the single message the refused Add shows; Count covers the whole table,
  // so 2 means only the fixture rows remain.
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(sets.Add(1, u""_s), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(sets.Count(), 2);
}

} // namespace
