/*
 * Fills the group's loans list and returns list from the dialog's tables, one row per title that
 * has at least one loan or return in the group. Each row is built by AddTitleRow from the records
 * the Fill loop has just positioned, the title and its first loan or return, together with the
 * number selected.
 */
#include "lending/GroupTitleLists.h"

#include "catalogue/TitleTexts.h"
#include "common/Conversions.h"
#include "data/tables/Books.h"
#include "data/tables/Lends.h"
#include "data/tables/Media.h"
#include "data/tables/Returns.h"
#include "lending/LoanRowCells.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace {

// The user selector of the loan and return selections: any participant.
constexpr int32_t kTitleListsAnyUser = -1;

} // namespace

GroupTitleLists::GroupTitleLists(const LendingTables& tables, ResultList& loans,
                                 ResultList& returns, const LoanRowCells& cells)
    : m_tables(tables), m_loans(loans), m_returns(returns), m_cells(cells) {}

void GroupTitleLists::Fill(int32_t groupId, const OleDate& returnsSince, ColumnSortKind kind) {
  Books& books = m_tables.books;
  m_loans.Model()->Clear();
  books.SelectGroup(groupId, QString());
  for (int32_t i = 0; i < books.GetCount(); ++i) {
    books.SetPos(i);
    // User -1 takes any participant, and the size of this selection becomes the row's count.
    m_tables.lends.SelectLends(kTitleListsAnyUser, groupId, books.GetBookID(), -1, QString());
    if (m_tables.lends.GetCount() <= 0) continue;
    m_tables.lends.SetPos(0);
    AddTitleRow(false);
  }

  m_returns.Model()->Clear();
  // The same formatted date limits both the titles selected and their returns.
  const QString since = FormatDate(returnsSince, 0);
  books.SelectGroup(groupId, since);
  for (int32_t i = 0; i < books.GetCount(); ++i) {
    books.SetPos(i);
    m_tables.returns.SelectReturns(kTitleListsAnyUser, groupId, books.GetBookID(), since,
                                   QString());
    if (m_tables.returns.GetCount() <= 0) continue;
    m_tables.returns.SetPos(0);
    AddTitleRow(true);
  }
  // Sorting comes after all rows are added, so it orders the complete lists.
  m_loans.Model()->SortByColumn(0, kind);
  m_returns.Model()->SortByColumn(0, kind);
}

void GroupTitleLists::AddTitleRow(bool returns) {
  const Lends& lends = m_tables.lends;
  const Returns& returned = m_tables.returns;
  const int32_t count = returns ? returned.GetCount() : lends.GetCount();
  QStringList cells = m_cells.Row([&](int16_t field) {
    switch (field) {
      case 103:
        return QString::number(count);
      case 109:
      case 111:
        return LoanRowCells::LoanCell(field, lends, returns ? &returned : nullptr);
      case 110:
        // The returns list shows the return date in parentheses, and the loans list shows the due
        // date plain.
        return returns ? u'(' + FormatDate(returned.GetReturn(), 0) + u')'
                       : FormatDate(lends.GetReturn(), 0);
      default:
        return TitleCellText(field, m_tables.books, &m_tables.media);
    }
  });
  (returns ? m_returns : m_loans).Model()->AddRow(m_tables.books.GetBookID(), std::move(cells));
}
