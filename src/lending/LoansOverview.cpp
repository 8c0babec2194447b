#include "lending/LoansOverview.h"

#include "catalogue/CopyCellTexts.h"
#include "catalogue/TitleTexts.h"
#include "common/Conversions.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/ReadSnapshot.h"
#include "data/engine/RecordSet.h"
#include "data/tables/Books.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// A counter column left empty reads as 0.
QString LoanCounterText(int16_t value) {
  return QString::number(value == RecordSet::kNullShort ? 0 : value);
}

} // namespace

int32_t LoansOverview::LoanKindSelector(int16_t category) {
  switch (category) {
    case kSingleLoans:
      return -3;
    case kGroupLoans:
      return -1;
    default:
      return -2;
  }
}

int16_t LoansOverview::OverdueDays(int16_t weeks) { return static_cast<int16_t>(7 * weeks); }

void LoansOverview::MakeLoanRecordsCurrent() {
  // One copy by its key: a find in the selection of every copy would walk all of them.
  m_tables.invs.Find(u" AND InvsTab.InvID="_s + QString::number(m_tables.lends.GetInvID()), -1,
                     QString());
  m_tables.books.SelectByID(m_tables.invs.GetBookID());
  m_tables.groups.FindID(m_tables.lends.GetGroupID());
}

void LoansOverview::TakeLoanRecords(const RecordSet& loans) {
  m_tables.invs.TakeJoinedRow(loans);
  m_tables.books.TakeJoinedRow(loans);
  m_tables.groups.TakeJoinedRow(loans);
}

void LoansOverview::WalkLoanRows(RecordSet& loans, LoanOverviewCounts& counts,
                                 const std::function<void()>& row) {
  const int32_t count = loans.GetRecordCount();
  for (int32_t i = 0; i < count; ++i) {
    loans.SetAbsolutePosition(i);
    m_tables.lends.TakeJoinedRow(loans);
    TakeLoanRecords(loans);
    ++counts.media;
    row();
  }
}

void LoansOverview::WalkBorrowers(int16_t category, int16_t overdueDays, LoanOverviewCounts& counts,
                                  const std::function<void()>& row) {
  // The users with loans and the loans of the kind, both in the order of UserID, are walked side
  // by side: two selections in place of one per borrower. Each loan comes with its copy, title
  // and group in one statement.
  const int32_t users = m_tables.users.Find(
      u"SELECT * FROM UsersTab WHERE UserID IN (SELECT DISTINCT UserID FROM LendsTab) ORDER BY "
      u"UserID"_s,
      4, -1);
  RecordSet loans(m_tables.lends.GetDatabase());
  m_tables.lends.ReadLendsWithTitles(loans, -1, LoanKindSelector(category), overdueDays,
                                     u" ORDER BY LendsTab.UserID, LendsTab.LendID"_s);
  const int32_t count = loans.GetRecordCount();
  // The position of the current user, -1 before the first. Moving a record set only forward by
  // one keeps the rows it read ahead; any other move reads them again.
  int32_t user = -1;
  int32_t borrower = -1;
  bool listed = false;
  for (int32_t i = 0; i < count; ++i) {
    loans.SetAbsolutePosition(i);
    m_tables.lends.TakeJoinedRow(loans);
    if (i == 0 || m_tables.lends.GetUserID() != borrower) {
      borrower = m_tables.lends.GetUserID();
      while ((user < 0 || m_tables.users.GetUserID() < borrower) && user + 1 < users)
        m_tables.users.SetPos(++user);
      listed = user >= 0 && m_tables.users.GetUserID() == borrower;
      if (listed) ++counts.borrowers;
    }
    // Only the loans of listed users are rows, as when each user's loans are selected.
    if (!listed) continue;
    TakeLoanRecords(loans);
    ++counts.media;
    row();
  }
}

LoanOverviewCounts LoansOverview::Walk(int16_t category, int16_t weeks,
                                       const std::function<void()>& row) {
  // One read of the whole list; an error is shown once the read has ended.
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*m_tables.lends.GetDatabase());
  m_feeTexts.clear();
  LoanOverviewCounts counts;
  const int16_t overdue = OverdueDays(weeks);
  if (category >= kSingleLoans && category <= kGroupLoans) {
    WalkBorrowers(category, overdue, counts, row);
  } else if (category == kGroupSummary) {
    m_tables.groups.Requery();
    const int32_t groups = m_tables.groups.GetCount();
    for (int32_t g = 0; g < groups; ++g) {
      m_tables.groups.SetPos(g);
      const int32_t groupId = m_tables.groups.GetGroupID();
      m_tables.books.SelectGroup(groupId, QString());
      const int32_t titles = m_tables.books.GetCount();
      if (titles <= 0) continue;
      // Every group with lent titles and every such title count, whatever the weeks show.
      ++counts.borrowers;
      counts.media += titles;
      for (int32_t t = 0; t < titles; ++t) {
        m_tables.books.SetPos(t);
        m_tables.lends.SelectLends(-1, groupId, m_tables.books.GetBookID(), overdue, QString());
        if (m_tables.lends.GetCount() <= 0) continue;
        m_tables.lends.SetPos(0);
        row();
      }
    }
  }
  m_feeTexts.clear();
  return counts;
}

LoanOverviewCounts LoansOverview::WalkBorrower(int32_t userId, const std::function<void()>& row) {
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*m_tables.lends.GetDatabase());
  m_feeTexts.clear();
  LoanOverviewCounts counts;
  RecordSet loans(m_tables.lends.GetDatabase());
  // In the order of the loans' keys, as the selection of the user's loans gives them.
  m_tables.lends.ReadLendsWithTitles(loans, userId, -2, 0, u" ORDER BY LendsTab.LendID"_s);
  m_tables.users.SelectByID(userId);
  counts.borrowers = 1;
  WalkLoanRows(loans, counts, row);
  m_feeTexts.clear();
  return counts;
}

QString LoansOverview::CellText(int16_t field) {
  const Invs& invs = m_tables.invs;
  const Users& users = m_tables.users;
  Lends& lends = m_tables.lends;
  switch (field) {
    case 35:
    case 37:
    case 66:
    case 42:
    case 43:
    case 46:
    case 54:
    case 55:
      // The overview offers no address or location column.
      return CopyCellTexts(nullptr, nullptr).Text(field, invs);
    case 57:
      return LoanCounterText(invs.GetLendTimes());
    case 70:
      return users.GetSurname();
    case 71:
      return users.GetName();
    case 72:
      return users.GetIdentifier();
    case 78:
      return users.GetGroup();
    case 129:
      return m_tables.groups.GetName();
    case 130:
      return m_tables.users.SelectByID(m_tables.groups.GetUserID())
                 ? m_tables.users.GetDisplayName(true)
                 : QString();
    case 103:
      return QString::number(lends.GetCount());
    case 109:
      return lends.GetLentText();
    case 110:
      return lends.GetReturnText();
    case 111:
      return LoanCounterText(lends.GetExtensions());
    case 112: {
      // A group loan costs nothing, whatever its due date.
      if (lends.GetGroupID() >= 0) return CurrencyToStr(lends.GetFee(), true);
      const double due = lends.GetReturn().value();
      auto fee = m_feeTexts.constFind(due);
      if (fee == m_feeTexts.cend())
        fee = m_feeTexts.insert(due, CurrencyToStr(lends.GetFee(), true));
      return *fee;
    }
    default:
      return TitleCellText(field, m_tables.books, &m_tables.media);
  }
}
