/*
 * Fills the lending desk's loan list and return list for one user. Fill holds back errors and
 * opens a read snapshot, then runs FillLoans and FillReturns inside it, so both lists come from
 * one state of the database. Each fill first selects, in one query each, the copies and titles its
 * rows refer to (SelectListCopies). It then walks its loans or returns, and RowTexts finds each
 * row's copy and title within that selection. PutDeskRows replaces a list's rows with the new
 * ones.
 */
#include "lending/DeskLists.h"

#include "catalogue/CopyCellTexts.h"
#include "catalogue/TitleTexts.h"
#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/ReadSnapshot.h"
#include "data/engine/RecordSet.h"
#include "data/tables/Books.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Media.h"
#include "data/tables/Returns.h"
#include "lending/LoanRowCells.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Each row goes to the top of the list: the last loan (or return) of the selection stands first.
void PutDeskRows(ResultList& list, std::vector<ResultListModel::Row> rows) {
  std::reverse(rows.begin(), rows.end());
  // The list is cleared before the rows are added, so it holds only this fill's rows and none of
  // the previous user's.
  list.Model()->Clear();
  list.Model()->AddRows(std::move(rows));
}

} // namespace

DeskLists::DeskLists(const LendingTables& tables, ResultList& loans, ResultList& returns,
                     const LoanRowCells& cells)
    : m_tables(tables), m_loans(loans), m_returns(returns), m_cells(cells) {}

// Both guard objects are declared before the two fills, so they live until both have run.
void DeskLists::Fill(int32_t userId, const OleDate& returnsSince) {
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*g_pDatabase);
  FillLoans(userId);
  FillReturns(userId, returnsSince);
}

void DeskLists::Clear() {
  m_loans.Model()->Clear();
  m_returns.Model()->Clear();
}

void DeskLists::SelectListCopies(const QString& copies) {
  // copies is put into the SQL as a subquery, for example "SELECT InvID FROM LendsTab WHERE
  // UserID=12". RowTexts looks a copy or title up only when the matching count is above zero.
  m_nListCopies = m_tables.invs.Find(u" AND InvsTab.InvID IN ("_s + copies + u')', -1, QString());
  m_nListTitles = m_tables.books.Find(
      u" AND BooksTab.BookID IN (SELECT BookID FROM InvsTab WHERE InvID IN ("_s + copies + u"))"_s,
      2);
}

void DeskLists::FillLoans(int32_t userId) {
  Lends& lends = m_tables.lends;
  // The groups are requeried only here; Fill runs FillReturns right after this, so the return rows
  // use the same group rows.
  m_tables.groups.Requery();
  SelectListCopies(u"SELECT InvID FROM LendsTab WHERE UserID="_s + QString::number(userId));
  lends.SelectLends(userId, -2, -1, -1, QString());
  std::vector<ResultListModel::Row> rows;
  for (int32_t i = 0; i < lends.GetCount(); ++i) {
    // SetPos makes the loan current, because RowTexts reads the current record of lends.
    lends.SetPos(i);
    rows.push_back({lends.GetInvID(), RowTexts(false)});
  }
  PutDeskRows(m_loans, std::move(rows));
}

void DeskLists::FillReturns(int32_t userId, const OleDate& since) {
  Returns& returns = m_tables.returns;
  SelectListCopies(u"SELECT InvID FROM ReturnsTab WHERE UserID="_s + QString::number(userId));
  returns.SelectReturns(userId, -2, -1, FormatDate(since, 0), QString());
  std::vector<ResultListModel::Row> rows;
  for (int32_t i = 0; i < returns.GetCount(); ++i) {
    returns.SetPos(i);
    // The current return is what RowTexts reads through its returns branch.
    rows.push_back({returns.GetInvID(), RowTexts(true)});
  }
  PutDeskRows(m_returns, std::move(rows));
}

QStringList DeskLists::RowTexts(bool returns) {
  Lends& lends = m_tables.lends;
  Returns& returned = m_tables.returns;
  Invs& invs = m_tables.invs;
  Books& books = m_tables.books;
  const int32_t invId = returns ? returned.GetInvID() : lends.GetInvID();
  // A returned copy may have been deleted since: its fields stay empty.
  const bool copy = m_nListCopies > 0 && invs.FindID(invId);
  // The title depends on the copy, because its BookID comes from the copy just found in invs.
  const bool title = copy && m_nListTitles > 0 &&
                     books.GetSet()->FindFirst(u"BookID="_s + QString::number(invs.GetBookID()));
  const int32_t groupId = returns ? returned.GetGroupID() : lends.GetGroupID();
  QString groupName;
  // A return's stored group name comes first. Only when it is empty (and always for a loan) is the
  // group looked up by its ID. A negative ID leaves the cell empty.
  if (returns) groupName = returned.GetGroupName();
  if (groupName.isEmpty() && groupId >= 0 && m_tables.groups.FindID(groupId))
    groupName = m_tables.groups.GetName();

  CopyCellTexts copyCells(nullptr, nullptr);
  // Row gets the text of each field code from this callback.
  return m_cells.Row([&](int16_t field) -> QString {
    switch (field) {
      case 129:
        return groupName;
      case 109:
      case 111:
        // A null return pointer tells LoanCell that the row is a loan.
        return LoanRowCells::LoanCell(field, lends, returns ? &returned : nullptr);
      case 110:
        // A return shows its due date and then, in parentheses, the date it actually came back.
        return returns ? FormatDate(returned.GetReturn(), 0) + u"  ("_s +
                             FormatDate(returned.GetReturned(), 0) + u')'
                       : FormatDate(lends.GetReturn(), 0);
      case 112:
        return CurrencyToStr(returns ? returned.GetPenalty() : lends.GetFee(), false);
      case 57:
        // A deleted copy leaves its counter cell empty, like its other copy cells.
        return copy ? LoanRowCells::Counter(invs.GetLendTimes()) : QString();
      default:
        // The title's fields come before the copy's in the field dictionary.
        if (field < 35) return title ? TitleCellText(field, books, &m_tables.media) : QString();
        return copy ? copyCells.Text(field, invs) : QString();
    }
  });
}
