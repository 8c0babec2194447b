/*
 * Checks the job script that UserListScript::Write builds from a list of user IDs. The script
 * opens with an opcode-17 entry, has an opcode-4 entry carrying each user ID followed by another
 * opcode-17 entry, and closes with an opcode-20 entry; operand -1 marks entries that carry no
 * user. A table covers lists of three users, one user and no users, and a list of ten thousand
 * users checks every position.
 */
#include "lending/UserListScript.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Turns each entry into an opcode/operand pair, so a whole script compares in one EXPECT_EQ and a
// failure prints readably.
std::vector<std::pair<int, int>> Entries(const QList<int32_t>& userIds) {
  std::vector<std::pair<int, int>> entries;
  for (const JobScriptEntry& entry : UserListScript::Write(userIds))
    entries.emplace_back(entry.opcode, entry.operand);
  return entries;
}

TEST(UserListScriptTest, HeadEveryUserAndEnd) {
  const std::pair<QList<int32_t>, std::vector<std::pair<int, int>>> cases[] = {
      // All rows of a list of three.
      {{12, 5, 40}, {{17, -1}, {4, 12}, {17, -1}, {4, 5}, {17, -1}, {4, 40}, {17, -1}, {20, -1}}},
      // The marked rows only.
      {{5}, {{17, -1}, {4, 5}, {17, -1}, {20, -1}}},
      {{}, {{17, -1}, {20, -1}}},
  };
  for (const auto& [ids, expected] : cases)
    EXPECT_EQ(Entries(ids), expected);
}

TEST(UserListScriptTest, TenThousandRowsGiveEveryEntry) {
  QList<int32_t> ids;
  for (int32_t id = 1; id <= 10'000; ++id)
    ids.append(id);
  const std::vector<JobScriptEntry> script = UserListScript::Write(ids);
  // 2n + 2 entries for n = 10000 users: the leading 17, a 4 and a 17 for each user, and the
  // closing 20.
  ASSERT_EQ(script.size(), 20'002u);
  for (int32_t i = 0; i < 10'000; ++i) {
    // User i (counting from 0) sits at index 1 + 2i, so i = 9999 is at 19999, its 17 at 20000 and
    // the 20 at 20001.
    ASSERT_EQ(script[static_cast<size_t>(1 + 2 * i)].opcode, 4);
    ASSERT_EQ(script[static_cast<size_t>(1 + 2 * i)].operand, i + 1);
    ASSERT_EQ(script[static_cast<size_t>(2 + 2 * i)].opcode, 17);
  }
  EXPECT_EQ(script.back().opcode, 20);
}

} // namespace
