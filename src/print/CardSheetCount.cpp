/*
 * Keeps the card-print dialog's counts consistent. Each setter clamps its input, then Recalculate
 * or ClampPages derives the sheets needed and the jobs and sheets printed now from the grid, the
 * start cell and the job count. Cells count row by row from the top left, so a later start leaves
 * fewer cells on the first sheet. With whole sheets only, the jobs printed now are cut to full
 * sheets. Any operation that cannot fill them clears the flag and returns false.
 */
#include "print/CardSheetCount.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void CardSheetCount::SetGrid(int32_t columns, int32_t rows) {
  m_Columns = std::max(columns, 0);
  m_Rows = std::max(rows, 0);
  m_StartColumn = 0;
  m_StartRow = 0;
  Recalculate(true);
}

void CardSheetCount::SetJobs(int32_t jobCount) {
  m_JobCount = std::max(jobCount, 0);
  Recalculate(true);
}

bool CardSheetCount::SetStart(int32_t column, int32_t row) {
  // With an empty grid the upper bound is 0, so the start stays at the first cell.
  m_StartColumn = std::clamp(column, 0, std::max(m_Columns - 1, 0));
  m_StartRow = std::clamp(row, 0, std::max(m_Rows - 1, 0));
  return Recalculate(false);
}

QString CardSheetCount::StartText() const {
  return QString::number(m_StartColumn + 1) + u","_s + QString::number(m_StartRow + 1);
}

int32_t CardSheetCount::SheetsFor(int64_t cells) const {
  const int64_t perSheet = CellsPerSheet();
  // Ceiling division; e.g. 25 cells on 12-cell sheets give (25 + 11) / 12 = 3. Callers first rule
  // out 0 cells per sheet via CountsNothing.
  return static_cast<int32_t>((cells + perSheet - 1) / perSheet);
}

bool CardSheetCount::LeavesPartSheet(int64_t cells) const { return cells % CellsPerSheet() != 0; }

bool CardSheetCount::CountsNothing() const { return m_JobCount == 0 || CellsPerSheet() == 0; }

int32_t CardSheetCount::JobsOnPages(int32_t pages) const {
  // The cells of the pages minus those before the start; e.g. 2 sheets of 12 cells from start cell
  // 5 hold 19 jobs.
  const int64_t jobs = static_cast<int64_t>(pages) * CellsPerSheet() - StartCell();
  return static_cast<int32_t>(std::min<int64_t>(jobs, m_JobCount));
}

bool CardSheetCount::Recalculate(bool reset) {
  if (CountsNothing()) {
    m_JobsNow = 0;
    m_PagesNeeded = 0;
    m_PagesNow = 0;
    if (reset) m_NoRemainder = false;
    return true;
  }
  if (reset) {
    m_StartColumn = 0;
    m_StartRow = 0;
    m_PagesNeeded = SheetsFor(m_JobCount);
    m_JobsNow = m_JobCount;
    m_PagesNow = m_PagesNeeded;
    m_NoRemainder = false;
    return true;
  }
  m_PagesNeeded = SheetsFor(TotalCells());
  // The jobs printed now are kept, and only the sheet counts follow the new start.
  const int64_t cells = static_cast<int64_t>(StartCell()) + m_JobsNow;
  m_PagesNow = SheetsFor(cells);
  if (!m_NoRemainder) return true;
  // Drops a partly filled last sheet but keeps at least one; e.g. 12-cell sheets, start 5 and 20
  // jobs give 3 sheets, cut to 2, holding 19 jobs.
  if (m_PagesNow > 1 && LeavesPartSheet(cells)) --m_PagesNow;
  const int64_t whole = static_cast<int64_t>(m_PagesNow) * CellsPerSheet() - StartCell();
  // Even one whole sheet needs more jobs than are available, so the flag is cleared and every job
  // is printed.
  if (whole > m_JobCount) {
    m_NoRemainder = false;
    m_JobsNow = m_JobCount;
    return false;
  }
  m_JobsNow = static_cast<int32_t>(whole);
  return true;
}

void CardSheetCount::SetPagesNow(int32_t pages) {
  m_PagesNow = pages;
  ClampPages();
}

void CardSheetCount::ClampPages() {
  if (CountsNothing()) return;
  m_PagesNow = std::clamp(m_PagesNow, 1, std::max(m_PagesNeeded, 1));
  m_JobsNow = JobsOnPages(m_PagesNow);
  const int64_t cells = static_cast<int64_t>(StartCell()) + m_JobsNow;
  m_PagesNow = SheetsFor(cells);
  // With whole sheets only, a partly filled last sheet is given back, and the jobs are counted
  // again for the sheets left.
  if (m_NoRemainder && LeavesPartSheet(cells)) --m_PagesNow;
  m_PagesNow = std::max(m_PagesNow, 1);
  m_JobsNow = JobsOnPages(m_PagesNow);
}

void CardSheetCount::StepPages(bool up) {
  if (CountsNothing()) return;
  SetPagesNow(up ? m_PagesNow + 1 : m_PagesNow - 1);
}

void CardSheetCount::StepJobs(bool up) {
  if (CountsNothing()) return;
  const int32_t perSheet = CellsPerSheet();
  if (m_NoRemainder) {
    // Whole sheets move one sheet of jobs at a time. Going up needs enough jobs, and going down
    // must still fill the first sheet from the start.
    if (up && static_cast<int64_t>(m_JobsNow) + perSheet <= m_JobCount) m_JobsNow += perSheet;
    if (!up && m_JobsNow - perSheet >= perSheet - StartCell()) m_JobsNow -= perSheet;
  } else {
    // Otherwise one job at a time, within 1 up to the jobs available.
    m_JobsNow = std::clamp(up ? m_JobsNow + 1 : m_JobsNow - 1, 1, m_JobCount);
  }
  m_PagesNow = SheetsFor(static_cast<int64_t>(StartCell()) + m_JobsNow);
}

bool CardSheetCount::SetNoRemainder(bool on) {
  if (!on) {
    m_NoRemainder = false;
    return true;
  }
  if (CountsNothing()) {
    m_NoRemainder = false;
    return false;
  }
  m_NoRemainder = true;
  const int32_t perSheet = CellsPerSheet();
  int64_t cells = static_cast<int64_t>(StartCell()) + m_JobsNow;
  // Too few cells for one sheet: the jobs are raised to fill it, even beyond the jobs available,
  // which the check below refuses.
  if (cells < perSheet) {
    m_JobsNow = perSheet - StartCell();
    cells = perSheet;
  }
  // The sheet count from the last count loses its partly filled sheet; from 1 this reaches 0,
  // which is refused below.
  if (LeavesPartSheet(cells)) --m_PagesNow;
  if (m_PagesNow == 0) {
    m_NoRemainder = false;
    m_PagesNow = 1;
    m_JobsNow = JobsOnPages(1);
    return false;
  }
  const int64_t whole = static_cast<int64_t>(perSheet) * m_PagesNow - StartCell();
  if (whole > m_JobCount) {
    m_NoRemainder = false;
    m_JobsNow = m_JobCount;
    return false;
  }
  m_JobsNow = static_cast<int32_t>(whole);
  return true;
}
