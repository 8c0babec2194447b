/*
 * Checks how confirming printed cards removes rows from the print queue in an in-memory database.
 * SetUp queues copies 1 to 30 with layout 3, copy 7 a second time and copy 1 also with layout 4,
 * giving 32 rows. Rows() counts the queued rows per (record, layout) pair, and Printed() takes the
 * first records of layout 3 the way a print run would report them. Each test builds a
 * PendingCardConfirmation for layout 3 and a list of printed records, confirms all or scans single
 * records, then compares the queue with the expected counts. FakePlatform supplies the answers to
 * any message shown.
 */
#include "print/PendingCardConfirmation.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "data/tables/Print.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Queue rows as (record, layout) -> number of rows.
using QueueRows = std::map<std::pair<int32_t, int32_t>, int>;

class PendingCardConfirmationTest : public ::testing::Test {
protected:
  // Copies 1 .. 30 queued once with label layout 3, copy 7 a second time; copy 1 also with
  // layout 4.
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    // Two layouts of the same form let the tests show that confirming layout 3 leaves the layout 4
    // row of copy 1 alone.
    m_db.Execute(u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) "
                 u"VALUES (3, 8, 'Etikett', 0)"_s);
    m_db.Execute(u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) "
                 u"VALUES (4, 8, 'Etikett klein', 0)"_s);
    Print queue(&m_db);
    for (int32_t copy = 1; copy <= 30; ++copy)
      queue.Add(copy, 3);
    queue.Add(7, 3);
    queue.Add(1, 4);
  }

  // A record queued twice with the same layout counts 2 under its key. Only rows with a LayoutID
  // above 0 are counted.
  QueueRows Rows() {
    QueueRows rows;
    Print queue(&m_db);
    queue.Select(-1, -1, -1, u"PrintTab.LayoutID>0"_s, QString());
    for (int32_t i = 0; i < queue.GetCount(); ++i) {
      queue.SetPos(i);
      ++rows[{queue.GetRecordID(), queue.GetSet()->m_LayoutID}];
    }
    return rows;
  }

  // Ordering by RecordID keeps the two rows of copy 7 next to each other. With count 17 the list
  // runs 1 to 6, 7, 7, then 8 to 16.
  std::vector<int32_t> Printed(int32_t count) {
    Print queue(&m_db);
    queue.Select(-1, 3, -1, QString(), u" ORDER BY RecordID"_s);
    return PendingCardConfirmation::FirstRecords(queue, count);
  }

  // Records every message shown and answers each from the queue of answers that a test fills
  // before the call.
  FakePlatform m_platform;
  Database m_db;
};

TEST_F(PendingCardConfirmationTest, ConfirmingAllTakesOffOneRowPerPrintedCard) {
  const std::vector<int32_t> printed = Printed(17); // 1 .. 16 and 7 twice
  ASSERT_EQ(printed.size(), 17u);
  // The expected queue is the current one with one row of layout 3 taken off per printed entry,
  // and emptied keys dropped so the map compares with Rows().
  QueueRows expected = Rows();
  for (int32_t record : printed)
    --expected[{record, 3}];
  std::erase_if(expected, [](const auto& row) { return row.second == 0; });

  PendingCardConfirmation confirmation(&m_db, 3, printed);
  EXPECT_TRUE(confirmation.ConfirmAll());
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(Rows().count({7, 3}), 0u); // queued twice, printed twice
  EXPECT_EQ(Rows().at({1, 4}), 1);     // another layout keeps its card
  Print left(&m_db);
  // Layout 3 held 31 rows (30 copies plus the second row of copy 7), and 17 were confirmed, so 14
  // remain.
  EXPECT_EQ(left.Select(-1, 3, -1, QString(), QString()), 14);
}

TEST_F(PendingCardConfirmationTest, ScanningAcceptsOnlyWhatThisRunPrinted) {
  PendingCardConfirmation confirmation(&m_db, 3, {7, 8});
  const QueueRows before = Rows();
  const struct {
    int32_t record;
    bool accepted;
  } scans[] = {{20, false}, {7, true}, {7, false}, {8, true}, {8, false}};
  for (const auto& scan : scans) {
    SCOPED_TRACE(scan.record);
    EXPECT_EQ(confirmation.ConfirmScanned(scan.record), scan.accepted);
  }
  QueueRows expected = before;
  // Copy 7 had two rows of layout 3 and was printed once, so one row stays.
  expected[{7, 3}] = 1; // queued twice, printed once
  expected.erase({8, 3});
  EXPECT_EQ(Rows(), expected);
}

TEST_F(PendingCardConfirmationTest, ARowThatCannotBeDeletedStaysQueued) {
  // The trigger aborts only the deletion of record 11, so an engine error arises in the middle of
  // a confirmation.
  m_db.Execute(u"CREATE TRIGGER KeepEleven BEFORE DELETE ON PrintTab WHEN OLD.RecordID=11 "
               u"BEGIN SELECT RAISE(ABORT, 'locked'); END"_s);
  PendingCardConfirmation confirmation(&m_db, 3, {10, 11, 12});
  QueueRows expected = Rows();
  expected.erase({10, 3});
  expected.erase({12, 3});

  // The answer closes the error message. ConfirmAll still removes 10 and 12 and reports false for
  // the run.
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(confirmation.ConfirmAll());
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(m_platform.messages().size(), 1u); // the engine error, shown once
  // While the trigger stands, a scan of 11 fails again and needs a second answer for its message.
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(confirmation.ConfirmScanned(11));
  EXPECT_EQ(Rows(), expected);

  // With the trigger gone the same confirmation object accepts 11, so a failed deletion does not
  // use up the printed record.
  m_db.Execute(u"DROP TRIGGER KeepEleven"_s);
  EXPECT_TRUE(confirmation.ConfirmScanned(11));
  expected.erase({11, 3});
  EXPECT_EQ(Rows(), expected);
}

} // namespace
