#include "services/PickListMoves.h"

#include "data/tables/KeyTree.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keywords 1 (the root of a new database) > 2 > 3 > 4, and 5 and 6, each the other's father: a
// damaged part.
class PickListMovesTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (int id = 2; id <= 6; ++id)
      db.Insert(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (?, ?)"_s,
                {DbValue(id), DbValue(u"S"_s + QString::number(id))});
    for (const auto& [id, father] : {std::pair{2, 1}, {3, 2}, {4, 3}, {5, 6}, {6, 5}})
      db.Insert(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?, ?)"_s,
                {DbValue(id), DbValue(father)});
  }

  FakePlatform platform;
  ProgramDatabase db;
};

TEST_F(PickListMovesTest, ATargetInsideTheSourcesSubtreeIsFoundAndACycleEndsTheClimb) {
  KeyTree tree(g_pDatabase);
  const struct {
    int32_t source;
    int32_t target;
    bool inside;
  } cases[] = {
      {2, 4, true},  {2, 3, true},  {3, 3, true},  // below it, or itself
      {3, 2, false}, {4, 1, false}, {2, 1, false}, // its father, the root
      {2, 5, false}, // the climb from 5 circles between 5 and 6 and ends
  };
  for (const auto& c : cases)
    EXPECT_EQ(PickListMoves::InsideSubtree(tree, c.source, c.target), c.inside)
        << c.source << " -> " << c.target;
}

} // namespace
