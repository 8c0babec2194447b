/*
 * Checks the entries GroupLendScript::Write gives for a group, each flattened to its opcode and
 * operand. The fixture builds two users, the group and another group, three titles with four
 * copies, loans to both groups and two returns of the group. It then calls Write with a fixed
 * ordering by surname and the date 05.09.2026. One test compares the full list for each kind
 * against literal pairs. The other lends one title to 4000 participants and checks the list's
 * length and its last entries.
 */
#include "lending/GroupLendScript.h"

#include "common/Clock.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "support/LibraryRows.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using ScriptRows = std::vector<std::pair<uint16_t, int32_t>>;

// Keeps only opcode and operand, so whole lists compare with EXPECT_EQ against literal pairs.
ScriptRows GroupLendRows(const std::vector<JobScriptEntry>& script) {
  ScriptRows rows;
  for (const JobScriptEntry& entry : script)
    rows.emplace_back(entry.opcode, entry.operand);
  return rows;
}

// A class with two titles lent, one title lent to another group only, and returns of the class.
class GroupLendScriptTest : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // Created after LibraryTest::SetUp, because the table objects need the database opened there.
    m_lends = std::make_unique<Lends>(&m_db);
    m_returns = std::make_unique<Returns>(&m_db);
    m_anna = AddUser(1, u"Anna"_s);
    m_bert = AddUser(2, u"Bert"_s);
    m_group = AddGroup(u"5b"_s, m_anna);
    m_otherGroup = AddGroup(u"5a"_s, m_anna);
    m_brueckeTitle = AddTitle(u"Die Brücke"_s);
    m_emilTitle = AddTitle(u"Emil"_s);
    m_faustTitle = AddTitle(u"Faust"_s);
    m_bruecke1 = AddCopy(m_brueckeTitle, 101);
    m_bruecke2 = AddCopy(m_brueckeTitle, 102);
    m_emil1 = AddCopy(m_emilTitle, 201);
    m_faust1 = AddCopy(m_faustTitle, 301);
    // Both Brücke copies and the Emil copy go to the group; the Faust copy goes only to the other
    // group.
    m_loanBruecke1 = AddLoan(m_bruecke1, m_anna, OleDate(2026, 10, 2), m_group);
    m_loanBruecke2 = AddLoan(m_bruecke2, m_bert, OleDate(2026, 10, 2), m_group);
    m_loanEmil1 = AddLoan(m_emil1, m_bert, OleDate(2026, 10, 2), m_group);
    AddLoan(m_faust1, m_bert, OleDate(2026, 10, 2), m_otherGroup);
    // Returned 10.9.2026, after the 05.09.2026 passed to Write. The next return, of 1.9.2026, lies
    // before it and is left out of the return receipt.
    m_returnEmil = AddReturn(m_emil1, m_anna, m_group, OleDate(2026, 9, 10));
    AddReturn(m_emil1, m_bert, m_group, OleDate(2026, 9, 1));
  }

  // Lent is 20 days and Return 5 days before returned. For 10.9.2026 that gives a loan of
  // 21.8.2026 due 5.9.2026.
  int32_t AddReturn(int32_t invId, int32_t userId, int32_t groupId, const OleDate& returned) {
    return Insert(u"INSERT INTO ReturnsTab (InvID, UserID, Lent, \"Return\", Extensions, "
                  u"GroupID, Returned, Penalty) VALUES (?, ?, ?, ?, 0, ?, ?, 0)"_s,
                  {DbValue(invId), DbValue(userId), DbValue(returned - 20.0),
                   DbValue(returned - 5.0), DbValue(groupId), DbValue(returned)});
  }

  ScriptRows Script(GroupLendScript::Kind kind, const std::vector<int32_t>& bookIds, bool detail) {
    return GroupLendRows(GroupLendScript::Write(kind, m_group, bookIds, detail,
                                                u" ORDER BY UsersTab.Surname"_s, u"05.09.2026"_s,
                                                *m_lends, *m_returns));
  }

  // Pins the current time to Monday 14.9.2026 11:20 for the whole fixture.
  FixedClock m_clock{OleDate(2026, 9, 14, 11, 20)};
  // Opened once the database is.
  std::unique_ptr<Lends> m_lends;
  std::unique_ptr<Returns> m_returns;
  int32_t m_anna = 0, m_bert = 0, m_group = 0, m_otherGroup = 0;
  int32_t m_brueckeTitle = 0, m_emilTitle = 0, m_faustTitle = 0;
  int32_t m_bruecke1 = 0, m_bruecke2 = 0, m_emil1 = 0, m_faust1 = 0;
  int32_t m_loanBruecke1 = 0, m_loanBruecke2 = 0, m_loanEmil1 = 0, m_returnEmil = 0;
};

TEST_F(GroupLendScriptTest, EveryKindGivesTheGroupItsTitlesAndWithADetailListTheirBorrowers) {
  struct ScriptCase {
    const char* name;
    GroupLendScript::Kind kind;
    bool detail;
    ScriptRows expected;
  };
  const std::vector<int32_t> lentTitles{m_brueckeTitle, m_emilTitle, m_faustTitle};
  // Faust gives no entries, since its only loan belongs to the other group. Each title with group
  // loans names only its first loan (m_loanBruecke1, not m_loanBruecke2). With detail, each
  // borrower in surname order adds three entries: copy, user and (17, -1). Anna's Brücke copy
  // comes before Bert's.
  const ScriptCase cases[] = {
      {"loan receipt",
       GroupLendScript::kLoanReceipt,
       false,
       {{6, m_group},
        {17, -1},
        {8, m_loanBruecke1},
        {3, -1},
        {1, -1},
        {17, -1},
        {8, m_loanEmil1},
        {3, -1},
        {1, -1},
        {17, -1},
        {20, -1}}},
      {"distribution list with its detail list",
       GroupLendScript::kDistributionList,
       true,
       {{6, m_group},    {17, -1},         {8, m_loanBruecke1},
        {3, -1},         {1, -1},          {17, -1},
        {2, m_bruecke1}, {4, m_anna},      {17, -1},
        {2, m_bruecke2}, {4, m_bert},      {17, -1},
        {18, -1},        {8, m_loanEmil1}, {3, -1},
        {1, -1},         {17, -1},         {2, m_emil1},
        {4, m_bert},     {17, -1},         {18, -1},
        {20, -1}}},
      {"return receipt: the returns since the date",
       GroupLendScript::kReturnReceipt,
       true,
       {{6, m_group},
        {17, -1},
        {10, m_returnEmil},
        {12, -1},
        {1, -1},
        {17, -1},
        {2, m_emil1},
        {4, m_anna},
        {17, -1},
        {18, -1},
        {20, -1}}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int32_t> titles =
        c.kind == GroupLendScript::kReturnReceipt ? std::vector<int32_t>{m_emilTitle} : lentTitles;
    EXPECT_EQ(Script(c.kind, titles, c.detail), c.expected);
  }
}

TEST_F(GroupLendScriptTest, ATitleLentToFourThousandParticipantsGivesEveryEntry) {
  constexpr int32_t kParticipants = 4000;
  const int32_t title = AddTitle(u"Lesebuch"_s);
  // One transaction around the 8000 inserts, committed once.
  m_db.Execute(u"BEGIN"_s);
  for (int32_t i = 0; i < kParticipants; ++i)
    AddLoan(AddCopy(title, 10000 + i), AddUser(10000 + i, u"Kind"_s), OleDate(2026, 10, 2),
            m_group);
  m_db.Execute(u"COMMIT"_s);
  const ScriptRows rows = Script(GroupLendScript::kDistributionList, {title}, true);
  // The pattern of the detail case gives 2 leading entries and 4 for the title. Each borrower adds
  // 3, and 1 entry closes the title and 1 the list: 2 + 4 + 12000 + 1 + 1 = 12008.
  ASSERT_EQ(rows.size(), 2u + 4u + 3u * kParticipants + 1u + 1u);
  // The title's entry follows directly after the two leading entries.
  EXPECT_EQ(rows[2].first, 8);
  EXPECT_EQ(rows[rows.size() - 3], (std::pair<uint16_t, int32_t>{17, -1}));
  EXPECT_EQ(rows[rows.size() - 2], (std::pair<uint16_t, int32_t>{18, -1}));
  EXPECT_EQ(rows.back(), (std::pair<uint16_t, int32_t>{20, -1}));
}

} // namespace
