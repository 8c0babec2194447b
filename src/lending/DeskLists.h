#pragma once

#include "common/OleDate.h"
#include "lending/LendingTables.h"
#include "lending/LoanRowCells.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class ResultList;

// The two lists of the lending desk: the selected user's loans and the user's returns since a
// date, each row under its copy's InvID, with the columns the desk has chosen. Works on the
// desk's own table objects.
class DeskLists {
public:
  DeskLists(const LendingTables& tables, ResultList& loans, ResultList& returns,
            const LoanRowCells& cells);

  // Both lists for the user in one read; an error is shown once the read has ended.
  void Fill(int32_t userId, const OleDate& returnsSince);
  // Both lists empty, for no user.
  void Clear();

private:
  void FillLoans(int32_t userId);
  void FillReturns(int32_t userId, const OleDate& since);
  // The copies (an SQL selection of InvIDs) and their titles, selected once for a list's rows.
  void SelectListCopies(const QString& copies);
  // The texts of the current loan's (or return's) row; its copy and title from the list's
  // selection.
  QStringList RowTexts(bool returns);

  LendingTables m_tables;
  ResultList& m_loans;
  ResultList& m_returns;
  LoanRowCells m_cells;
  // Rows of the copies and titles selected for the list being filled (-1 after an error).
  int32_t m_nListCopies = 0;
  int32_t m_nListTitles = 0;
};
