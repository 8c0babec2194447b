#pragma once

#include "lending/LendingTables.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

class RecordSet;

// What the loans overview lists: no choice yet, single loans, single and group loans, group
// loans, or group loans summarised by group and title.
enum LoanCategory : int16_t {
  kNoLoanCategory = 0,
  kSingleLoans = 1,
  kSingleAndGroupLoans = 2,
  kGroupLoans = 3,
  kGroupSummary = 4,
};

// "Benutzer / Gruppen:" and "Medien:" of one filling.
struct LoanOverviewCounts {
  int32_t borrowers = 0;
  int32_t media = 0;
  bool operator==(const LoanOverviewCounts&) const = default;
};

// The rows of the loans overview without any display: the walks make the records of each row
// current and call row, which reads them.
//
// For a row of categories 1 to 3 the loan, its copy, the copy's title, the borrower and the
// loan's group (none for a single loan) are current; for category 4 the group, one of its titles
// and the first of the group's loans of that title (the loan selection holds all of them).
// Categories 1 to 3 and a borrower's loans read each loan with its copy, title and group in one
// statement: the loans, copies, titles and groups objects hold the row's records while their
// selections stay without a current row.
class LoansOverview {
public:
  // Loans overdue by at least this many weeks count (0: every open loan).
  static constexpr int16_t kMaxWeeks = 52;

  explicit LoansOverview(const LendingTables& tables) : m_tables(tables) {}

  // Every row of the category (1 to 4) with loans due at least 7 x weeks days before today.
  // Categories 1 to 3 count the borrowers and loans shown; category 4 counts every group with
  // lent titles and every such title, also those that the weeks hide.
  LoanOverviewCounts Walk(int16_t category, int16_t weeks, const std::function<void()>& row);
  // Every open loan of the user, of any kind and however due, one row each.
  LoanOverviewCounts WalkBorrower(int32_t userId, const std::function<void()>& row);

  // The group selector of Lends::SelectLends for categories 1 to 3.
  static int32_t LoanKindSelector(int16_t category);
  // The overdue days of the weeks filter.
  static int16_t OverdueDays(int16_t weeks);

  // Makes the copy, its title and the group of the current loan current (the group finds
  // nothing for a single loan).
  void MakeLoanRecordsCurrent();

  // The cell of a list column (a field of the field dictionary) for the current records. The
  // group leader (field 130) is looked up with the users object, so it is offered only where no
  // user walk is under way (category 4).
  QString CellText(int16_t field);

private:
  // Categories 1 to 3: every user with loans of the kind overdue by overdueDays.
  void WalkBorrowers(int16_t category, int16_t overdueDays, LoanOverviewCounts& counts,
                     const std::function<void()>& row);
  // Makes the copy, title and group of the current row of loans (Lends::ReadLendsWithTitles)
  // current.
  void TakeLoanRecords(const RecordSet& loans);
  // Walks the rows of loans; one row and one medium each.
  void WalkLoanRows(RecordSet& loans, LoanOverviewCounts& counts, const std::function<void()>& row);

  LendingTables m_tables;
  // The fee texts of single loans by due date while a walk lasts: the fee depends only on the due
  // date then (today, the fee settings and the opening days are the same for every row).
  QHash<double, QString> m_feeTexts;
};
