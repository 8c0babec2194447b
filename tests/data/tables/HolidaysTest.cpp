/*
 * Checks that Holidays keeps its periods ordered by start date, whatever order they were added or
 * edited in. It also finds a period by id, deletes the current one, and answers -1 with one
 * message when the engine refuses a new row.
 */
#include "data/tables/Holidays.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HolidaysTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
  }

  // The start dates of the selection, in its order.
  static std::vector<OleDate> Starts(Holidays& holidays) {
    std::vector<OleDate> starts;
    for (int32_t i = 0; i < holidays.GetCount(); ++i) {
      holidays.SetPos(i);
      starts.push_back(holidays.GetFrom());
    }
    return starts;
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(HolidaysTest, PeriodsStayInStartOrderAfterAddAndEdit) {
  const OleDate summer(2024, 7, 1), autumn(2024, 10, 14), easter(2024, 3, 25), winter(2024, 12, 23);
  Holidays holidays(&m_db);
  const int32_t summerId = holidays.Add(summer, OleDate(2024, 8, 9), u"Sommerferien"_s);
  const int32_t autumnId = holidays.Add(autumn, OleDate(2024, 10, 25), u"Herbstferien"_s);
  const int32_t easterId = holidays.Add(easter, OleDate(2024, 4, 5), u"Osterferien"_s);
  EXPECT_GT(summerId, 0);
  EXPECT_NE(summerId, autumnId);
  EXPECT_NE(autumnId, easterId);
  // The periods were added as summer, autumn and Easter, but they are read back starting with
  // Easter.
  EXPECT_EQ(Starts(holidays), (std::vector<OleDate>{easter, summer, autumn}));

  ASSERT_TRUE(holidays.FindID(easterId));
  EXPECT_EQ(holidays.GetComment(), u"Osterferien"_s);
  EXPECT_EQ(holidays.GetUntil(), OleDate(2024, 4, 5));

  // Editing the Easter row into the Christmas period moves it to the end of the order; it keeps
  // its id, so FindID still finds it.
  holidays.Edit(winter, OleDate(2025, 1, 3), u"Weihnachtsferien"_s);
  EXPECT_EQ(Starts(holidays), (std::vector<OleDate>{summer, autumn, winter}));
  ASSERT_TRUE(holidays.FindID(easterId));
  EXPECT_EQ(holidays.GetComment(), u"Weihnachtsferien"_s);

  // Deletes the current row, which is the edited one; a fresh object then counts the two rows
  // left.
  holidays.Delete();
  const Holidays reread(&m_db);
  EXPECT_EQ(reread.GetCount(), 2);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(HolidaysTest, AFailedAddAnswersMinusOne) {
  Holidays holidays(&m_db);
  // Supplies the answer to the message shown when the 300-character comment is refused.
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(holidays.Add(OleDate(2024, 1, 1), OleDate(2024, 1, 2), QString(300, u'x')), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(holidays.Count(), 0);
}

} // namespace
