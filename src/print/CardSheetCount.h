#pragma once

#include <QString>

#include <cstdint>

// The arithmetic of the card-print dialog: the cell of the first sheet printing starts at, the
// jobs available and the sheets they need, how many jobs and sheets are printed now, and the
// choice to print whole sheets only ("kein Rest"). Every count is 32-bit, so a queue of any size
// counts. A grid of 0 cells per sheet counts nothing. Operations that return false refused the
// operator's wish; the dialog answers that with the exclamation sound.
class CardSheetCount {
public:
  // A new grid; the start goes back to the top left cell.
  void SetGrid(int32_t columns, int32_t rows);
  // New jobs available (a new selection or replacement list); counts them with a reset.
  void SetJobs(int32_t jobCount);
  // Printing starts at the zero-based column and row of the first sheet; counts again keeping
  // the jobs printed now.
  bool SetStart(int32_t column, int32_t row);
  // Counts the sheets needed; with reset the start returns to the top left cell, every job is
  // printed now and whole sheets only is off.
  bool Recalculate(bool reset);
  // Keeps the sheets printed now within 1 .. the sheets needed and the jobs printed now in step.
  void ClampPages();
  void SetPagesNow(int32_t pages);
  // The spin controls beside the jobs and the sheets printed now; nothing while no jobs wait.
  void StepJobs(bool up);
  void StepPages(bool up);
  // The check box "kein Rest"; checking is refused (and undone) when whole sheets cannot be
  // filled with the jobs available.
  bool SetNoRemainder(bool on);

  int32_t Columns() const { return m_Columns; }
  int32_t Rows() const { return m_Rows; }
  int32_t CellsPerSheet() const { return m_Columns * m_Rows; }
  int32_t StartColumn() const { return m_StartColumn; }
  int32_t StartRow() const { return m_StartRow; }
  int32_t StartCell() const { return m_StartColumn + m_Columns * m_StartRow; }
  // Column and row counted from 1, "1,1" for the top left cell.
  QString StartText() const;
  int32_t JobCount() const { return m_JobCount; }
  int32_t TotalCells() const { return StartCell() + m_JobCount; }
  int32_t PagesNeeded() const { return m_PagesNeeded; }
  int32_t JobsNow() const { return m_JobsNow; }
  int32_t PagesNow() const { return m_PagesNow; }
  bool NoRemainder() const { return m_NoRemainder; }

private:
  // Sheets for cells, rounded up.
  int32_t SheetsFor(int64_t cells) const;
  bool LeavesPartSheet(int64_t cells) const;
  bool CountsNothing() const;
  // The jobs printed now filling pages sheets from the start, at most the jobs available.
  int32_t JobsOnPages(int32_t pages) const;

  int32_t m_Columns = 0;
  int32_t m_Rows = 0;
  int32_t m_StartColumn = 0;
  int32_t m_StartRow = 0;
  int32_t m_JobCount = 0;
  int32_t m_PagesNeeded = 0;
  int32_t m_JobsNow = 0;
  int32_t m_PagesNow = 0;
  bool m_NoRemainder = false;
};
