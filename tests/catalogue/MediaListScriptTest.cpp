/*
 * Tests MediaListScript::Write, which turns a list of title or copy ids into a job script of
 * (opcode, operand) entries. The fixture adds two titles and four copies, some of them not
 * lendable. A table-driven test compares the written entries for copy mode, for title mode with
 * and without details, for a filter condition and for an empty list, and also counts the per-row
 * callback. A second test checks that a title with over twelve thousand copies yields an entry for
 * each copy.
 */
#include "catalogue/MediaListScript.h"
#include "data/engine/DbValue.h"
#include "data/tables/Invs.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The entries as (opcode, operand) pairs, which the test compares and prints.
using Script = std::vector<std::pair<int, int32_t>>;

// Keeps only opcode and operand, so gtest can compare and print the result.
Script ScriptPairs(const std::vector<JobScriptEntry>& entries) {
  Script pairs;
  for (const JobScriptEntry& entry : entries)
    pairs.emplace_back(entry.opcode, entry.operand);
  return pairs;
}

// Two titles: "Eins" with copies 1 (not lendable), 2 and 3; "Zwei" with copy 4 (not lendable).
class MediaListScriptTest : public ::testing::Test {
protected:
  MediaListScriptTest() {
    one = library.AddTitle(u"Eins"_s);
    two = library.AddTitle(u"Zwei"_s);
    // Numbers and codes follow insertion order: copies[i] gets InvNumber i + 1 and an MCode of
    // "-00000" followed by i + 1.
    for (const auto& [book, lendable] :
         {std::pair{one, false}, std::pair{one, true}, std::pair{one, true}, std::pair{two, false}})
      copies.push_back(library.Insert(
          u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status) VALUES (?, ?, ?, ?, "
          u"1)"_s,
          {DbValue(book), DbValue(int32_t(copies.size() + 1)),
           DbValue(u"-00000%1"_s.arg(copies.size() + 1)), DbValue(lendable)}));
  }

  FakePlatform platform;
  ProgramDatabase library;
  int32_t one = -1;
  int32_t two = -1;
  std::vector<int32_t> copies;
};

TEST_F(MediaListScriptTest, WritesTheEntriesOfEachMode) {
  Invs invs(&library.db());
  const QString lendable = u" AND Lendable=True"_s;
  const QString newestFirst = u" ORDER BY InvNumber DESC"_s;
  const int32_t c1 = copies[0], c2 = copies[1], c3 = copies[2], c4 = copies[3];
  // In copy mode each given id is written as a copy, between entries 17 and 1. With details each
  // title is followed by its copies, highest InvNumber first, with 18 after them. The Lendable
  // condition keeps c2 and c3 and drops c1 and c4, so Zwei gets only its 17 and 18.
  const struct {
    const char* name;
    bool copiesMode;
    std::vector<int32_t> rows;
    QString condition;
    bool detailList;
    Script expected;
  } cases[] = {
      {"Copies",
       true,
       {c4, c1},
       {},
       false,
       {{17, -1}, {2, c4}, {1, -1}, {17, -1}, {2, c1}, {1, -1}, {17, -1}, {20, -1}}},
      {"TitlesWithoutDetails",
       false,
       {two, one},
       {},
       false,
       {{17, -1}, {0, two}, {17, -1}, {0, one}, {17, -1}, {20, -1}}},
      {"TitlesWithTheirCopiesInTheDetailOrder",
       false,
       {one},
       {},
       true,
       {{17, -1},
        {0, one},
        {17, -1},
        {2, c3},
        {17, -1},
        {2, c2},
        {17, -1},
        {2, c1},
        {17, -1},
        {18, -1},
        {20, -1}}},
      {"OnlyTheCopiesMeetingTheCondition",
       false,
       {one, two},
       lendable,
       true,
       {{17, -1},
        {0, one},
        {17, -1},
        {2, c3},
        {17, -1},
        {2, c2},
        {17, -1},
        {18, -1},
        {0, two},
        {17, -1},
        {18, -1},
        {20, -1}}},
      {"NoRows", false, {}, {}, true, {{17, -1}, {20, -1}}},
  };
  for (const auto& c : cases) {
    int steps = 0;
    EXPECT_EQ(ScriptPairs(MediaListScript::Write(c.copiesMode, c.rows, invs, c.condition,
                                                 c.detailList, newestFirst, [&] { ++steps; })),
              c.expected)
        << c.name;
    // The callback runs once per row passed in; the copies written under a title do not add steps.
    EXPECT_EQ(steps, static_cast<int>(c.rows.size())) << c.name;
  }
}

TEST_F(MediaListScriptTest, ATitleOfTwelveThousandCopiesGivesEveryEntry) {
  // Adds 12000 copies to Zwei with InvNumbers 101 to 12100; together with copy 4 it has 12001.
  library.db().ExecuteNative(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<12000) "
      u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status) "
      u"SELECT %1, 100+i, 'X'||i, 1, 1 FROM n"_s.arg(two));
  Invs invs(&library.db());
  const std::vector<int32_t> rows{two};
  const Script script = ScriptPairs(MediaListScript::Write(false, rows, invs, {}, true, {}));
  // The leading 17, the title's 0 and 17, two entries for each of the 12001 copies, then 18 and
  // 20: 24007 entries in all.
  ASSERT_EQ(script.size(), size_t(1 + 2 + 2 * 12001 + 1 + 1));
  EXPECT_EQ(script[script.size() - 2], (std::pair<int, int32_t>{18, -1}));
  EXPECT_EQ(script.back(), (std::pair<int, int32_t>{20, -1}));
}

} // namespace
