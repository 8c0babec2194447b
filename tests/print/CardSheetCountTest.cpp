/*
 * Tests CardSheetCount, which works out how many sheets of a columns by rows grid a number of jobs
 * needs when printing begins at a chosen start cell. It also works out how many jobs and sheets
 * print now when "no remainder" cuts the jobs down to whole sheets. A table of cases sets the grid
 * and the jobs, applies the operator's actions, and checks every read-out. Two further tests step
 * the jobs and pages spinners and check the bounds they stop at.
 */
#include "print/CardSheetCount.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One row per case: the grid, the job count, an action, and every value expected afterwards.
struct SheetCountCase {
  const char* name;
  int32_t columns;
  int32_t rows;
  int32_t jobs;
  // What the operator does after the jobs are counted; false when the count refused (a beep).
  std::function<bool(CardSheetCount&)> act;
  // What act is expected to return. A refused setter returns false.
  bool accepted;
  // The start cell as 1-based "column,row", while startCell is its 0-based index row * columns +
  // column.
  QString startText;
  int32_t startCell;
  // The sheets needed for all jobs from the start cell, for example 30 jobs from cell 7 on 24
  // cells: 37 cells, so 2 sheets.
  int32_t pagesNeeded;
  // The jobs printed now. With whole sheets from cell 7, only the first sheet's 24 - 7 = 17 cells
  // fill, so 17 jobs on 1 sheet.
  int32_t jobsNow;
  int32_t pagesNow;
  bool noRemainder;
};

TEST(CardSheetCountTest, CountsJobsAndSheetsFromTheStartCell) {
  // An action that changes nothing and counts as accepted.
  const auto nothing = [](CardSheetCount&) { return true; };
  // Among the cases, 5 jobs cannot fill one sheet of 24, so whole sheets are refused. 40000 jobs
  // need 1667 sheets, a count larger than 16 bits hold.
  const SheetCountCase cases[] = {
      {"30 jobs on 3 x 8", 3, 8, 30, nothing, true, u"1,1"_s, 0, 2, 30, 2, false},
      {"start at column 2, row 3", 3, 8, 30, [](CardSheetCount& c) { return c.SetStart(1, 2); },
       true, u"2,3"_s, 7, 2, 30, 2, false},
      {"whole sheets from 2,3", 3, 8, 30,
       [](CardSheetCount& c) { return c.SetStart(1, 2) && c.SetNoRemainder(true); }, true, u"2,3"_s,
       7, 2, 17, 1, true},
      {"whole sheets with 5 jobs", 3, 8, 5,
       [](CardSheetCount& c) { return c.SetNoRemainder(true); }, false, u"1,1"_s, 0, 1, 5, 1,
       false},
      {"whole sheets with 60 jobs", 3, 8, 60,
       [](CardSheetCount& c) { return c.SetNoRemainder(true); }, true, u"1,1"_s, 0, 3, 48, 2, true},
      {"no jobs", 3, 8, 0, [](CardSheetCount& c) { return c.SetStart(2, 7); }, true, u"3,8"_s, 23,
       0, 0, 0, false},
      {"whole sheets with no jobs", 3, 8, 0,
       [](CardSheetCount& c) { return c.SetNoRemainder(true); }, false, u"1,1"_s, 0, 0, 0, 0,
       false},
      {"a reset goes back to 1,1", 3, 8, 30,
       [](CardSheetCount& c) {
         c.SetStart(2, 5);
         c.SetNoRemainder(true);
         // Recalculate(true) drops both the moved start and the whole-sheet setting and returns to
         // 1,1.
         return c.Recalculate(true);
       },
       true, u"1,1"_s, 0, 2, 30, 2, false},
      {"0 cells per sheet", 0, 8, 30,
       [](CardSheetCount& c) { return c.SetStart(1, 1) && !c.SetNoRemainder(true); }, true,
       u"1,2"_s, 0, 0, 0, 0, false},
      {"moving the start keeps whole sheets", 3, 8, 60,
       [](CardSheetCount& c) { return c.SetNoRemainder(true) && c.SetStart(0, 1); }, true, u"1,2"_s,
       3, 3, 45, 2, true},
      {"a queue beyond 16 bits", 3, 8, 40000, nothing, true, u"1,1"_s, 0, 1667, 40000, 1667, false},
  };
  for (const SheetCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    CardSheetCount count;
    // The grid is set before the jobs, and the action runs only after both.
    count.SetGrid(c.columns, c.rows);
    count.SetJobs(c.jobs);
    EXPECT_EQ(c.act(count), c.accepted);
    EXPECT_EQ(count.StartText(), c.startText);
    EXPECT_EQ(count.StartCell(), c.startCell);
    // The total job count stays as set, whatever the action did to the jobs printed now.
    EXPECT_EQ(count.JobCount(), c.jobs);
    EXPECT_EQ(count.PagesNeeded(), c.pagesNeeded);
    EXPECT_EQ(count.JobsNow(), c.jobsNow);
    EXPECT_EQ(count.PagesNow(), c.pagesNow);
    EXPECT_EQ(count.NoRemainder(), c.noRemainder);
  }
}

// With 60 jobs on 24 cells and whole sheets on, the jobs spin moves by 24 between one sheet and
// the two full sheets, and stops at both ends.
TEST(CardSheetCountTest, TheJobsSpinMovesByWholeSheetsWithinTheJobs) {
  CardSheetCount count;
  count.SetGrid(3, 8);
  count.SetJobs(60);
  ASSERT_TRUE(count.SetNoRemainder(true));
  const struct {
    bool up;
    int32_t jobsNow;
    int32_t pagesNow;
  } steps[] = {{false, 24, 1}, {false, 24, 1}, {true, 48, 2}, {true, 48, 2}};
  for (const auto& step : steps) {
    count.StepJobs(step.up);
    EXPECT_EQ(count.JobsNow(), step.jobsNow);
    EXPECT_EQ(count.PagesNow(), step.pagesNow);
  }

  // With whole sheets off, the spin moves by single jobs: 49 jobs no longer fit 2 sheets, so 3 are
  // needed.
  ASSERT_TRUE(count.SetNoRemainder(false));
  count.StepJobs(true);
  EXPECT_EQ(count.JobsNow(), 49);
  EXPECT_EQ(count.PagesNow(), 3);
}

// Starting at cell 7, 60 jobs span 67 cells on 3 sheets. One sheet fewer leaves 48 - 7 = 41 jobs
// and two fewer leave 17. The spin stops at 1 sheet and at the full 60 jobs.
TEST(CardSheetCountTest, ThePagesSpinKeepsTheSheetsWithinTheNeed) {
  CardSheetCount count;
  count.SetGrid(3, 8);
  count.SetJobs(60);
  count.SetStart(1, 2); // 7 cells empty: 67 cells on 3 sheets
  const struct {
    bool up;
    int32_t jobsNow;
    int32_t pagesNow;
  } steps[] = {{false, 41, 2}, {false, 17, 1}, {false, 17, 1},
               {true, 41, 2},  {true, 60, 3},  {true, 60, 3}};
  for (const auto& step : steps) {
    count.StepPages(step.up);
    EXPECT_EQ(count.JobsNow(), step.jobsNow);
    EXPECT_EQ(count.PagesNow(), step.pagesNow);
  }

  // With no jobs set, neither spinner moves off zero.
  CardSheetCount idle;
  idle.SetGrid(3, 8);
  idle.StepPages(true);
  idle.StepJobs(true);
  EXPECT_EQ(idle.PagesNow(), 0);
  EXPECT_EQ(idle.JobsNow(), 0);
}

} // namespace
