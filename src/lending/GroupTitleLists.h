#pragma once

#include "common/OleDate.h"
#include "lending/LendingTables.h"
#include "lending/LoanRowCells.h"
#include "ui/ColumnSortKey.h"

#include <cstdint>

class ResultList;

// The two title lists of group lending: the titles a group has lent, with the number of copies
// out and the first loan's dates, and the titles it has returned since a date; each row under
// its BookID, with the columns the dialog has chosen. Works on the dialog's own table objects.
class GroupTitleLists {
public:
  GroupTitleLists(const LendingTables& tables, ResultList& loans, ResultList& returns,
                  const LoanRowCells& cells);

  // Both lists for the group, each sorted by its first column (of kind).
  void Fill(int32_t groupId, const OleDate& returnsSince, ColumnSortKind kind);

private:
  // Adds the current title with its current loan (or return) and the number selected.
  void AddTitleRow(bool returns);

  LendingTables m_tables;
  ResultList& m_loans;
  ResultList& m_returns;
  LoanRowCells m_cells;
};
