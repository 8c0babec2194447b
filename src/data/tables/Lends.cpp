/*
 * Selects, reads and changes the open loans in LendsTab. LoanConditions turns the group selector
 * and the overdue days into WHERE terms. SelectLends passes these terms to LoanSelectionSql, while
 * ReadLendsWithTitles builds its own joins to the copies, titles and groups. GetFee reads the fee
 * settings from ConfigTab and counts the OpeningCalendar open days since the due date. Every write
 * runs inside Guarded.
 */
#include "data/tables/Lends.h"

#include "common/Conversions.h"
#include "data/engine/Statement.h"
#include "data/tables/LoanSelection.h"
#include "data/tables/OpeningCalendar.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kAllLoans = u"SELECT * FROM LendsTab"_s;

} // namespace

Lends::Lends(Database* db) : RecordTable(u"LendsTab"_s, db, kAllLoans) {}

void Lends::SelectAllLends() { Select(kAllLoans); }

QStringList Lends::LoanConditions(int32_t groupId, int16_t overdueDays) {
  QStringList conditions;
  // -2, like any negative value other than -1 and -3, adds no group condition.
  if (groupId == -3)
    conditions.append(u"IsNull(LendsTab.GroupID)=True"_s);
  else if (groupId == -1)
    conditions.append(u"IsNull(LendsTab.GroupID)=False"_s);
  else if (groupId >= 0)
    conditions.append(u"LendsTab.GroupID="_s + QString::number(groupId));
  if (overdueDays > 0) {
    // Today minus the due date, in days. With overdueDays 3, a loan due three days ago matches and
    // one due two days ago does not.
    conditions.append(u"(DateValue("_s + SqlLiterals::Quote(FormatDate(GetToday(false), 0)) +
                      u")-LendsTab.Return)>="_s + QString::number(overdueDays));
  }
  return conditions;
}

void Lends::SelectLends(int32_t userId, int32_t groupId, int32_t bookId, int16_t overdueDays,
                        const QString& order) {
  Select(LoanSelectionSql(u"LendsTab"_s, userId, bookId, LoanConditions(groupId, overdueDays),
                          order));
}

void Lends::ReadLendsWithTitles(RecordSet& rows, int32_t userId, int32_t groupId,
                                int16_t overdueDays, const QString& order) const {
  QStringList conditions = LoanConditions(groupId, overdueDays);
  // The user condition is added here because this statement does not go through LoanSelectionSql.
  if (userId >= 0) conditions.append(u"LendsTab.UserID="_s + QString::number(userId));
  QString sql = u"SELECT LendsTab.*, InvsTab.*, BooksTab.*, GroupsTab.* FROM LendsTab "
                u"LEFT JOIN InvsTab ON InvsTab.InvID=LendsTab.InvID "
                u"LEFT JOIN BooksTab ON BooksTab.BookID=InvsTab.BookID "
                u"LEFT JOIN GroupsTab ON GroupsTab.GroupID=LendsTab.GroupID"_s;
  if (!conditions.isEmpty()) sql += u" WHERE "_s + conditions.join(u" AND "_s);
  rows.Open(sql + order);
}

int32_t Lends::GetGroupID() const {
  // The NULL marker of a single loan is mapped to -1.
  return m_pSet->m_GroupID == RecordSet::kNullLong ? -1 : m_pSet->m_GroupID;
}

QString Lends::GetLentText() const { return FormatDate(m_pSet->m_Lent, 0); }

QString Lends::GetReturnText() const { return FormatDate(m_pSet->m_Return, 0); }

Currency Lends::GetFee() {
  // Group loans, and loans without a valid due date, cost nothing.
  if (m_pSet->m_GroupID != RecordSet::kNullLong || !m_pSet->m_Return.IsValid()) return Currency();
  const double overdue = GetToday(false) - m_pSet->m_Return;
  // Less than one whole day past the due date means no fee.
  if (overdue < 1.0) return Currency();
  // Clamped so that the day count fits in int32_t before the cast.
  const auto days = static_cast<int32_t>(std::min(overdue, 2147483647.0));

  Statement settings(*m_pDatabase,
                     u"SELECT Lend_FeeDays, Lend_FirstFee, Lend_DailyFee FROM ConfigTab"_s);
  // If ConfigTab has no row, there is no fee.
  if (!settings.Step()) return Currency();
  const auto feeDays = static_cast<int16_t>(settings.ColumnInt64(0));
  const Currency firstFee = Currency::FromRaw(settings.ColumnInt64(1));
  const Currency dailyFee = Currency::FromRaw(settings.ColumnInt64(2));
  settings.Reset();

  const int32_t open =
      OpeningCalendar::Load(*m_pDatabase, feeDays).CountOpenDays(m_pSet->m_Return, days);
  if (open == 0) return Currency();
  // For example, three open days with a first fee of 2.00 and a daily fee of 0.50 give 2.00 + 2 ×
  // 0.50 = 3.00.
  return firstFee + dailyFee * static_cast<int64_t>(open - 1);
}

bool Lends::Add(int32_t userId, int32_t invId, const OleDate& due, int32_t groupId) {
  return Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_UserID = userId;
    m_pSet->m_InvID = invId;
    m_pSet->m_Lent = GetToday(false);
    m_pSet->m_Return = due;
    m_pSet->m_Extensions = 0;
    // Only -1 writes NULL; any other value, including other negatives, is stored as the group id.
    if (groupId == -1)
      m_pSet->SetFieldNull(&m_pSet->m_GroupID);
    else
      m_pSet->m_GroupID = groupId;
    m_pSet->Update();
  });
}

bool Lends::Edit(const OleDate& due, int32_t groupId) {
  return Guarded([&] {
    m_pSet->Edit();
    // Only a later due date counts as an extension, and a NULL count starts from 0.
    if (m_pSet->m_Return < due) {
      const int16_t extensions = m_pSet->m_Extensions;
      m_pSet->m_Extensions =
          static_cast<int16_t>((extensions == RecordSet::kNullShort ? 0 : extensions) + 1);
    }
    m_pSet->m_Return = due;
    // Unlike Add, -2 (not -1) clears the group here; -1 and other negatives keep the current
    // group.
    if (groupId == -2)
      m_pSet->SetFieldNull(&m_pSet->m_GroupID);
    else if (groupId >= 0)
      m_pSet->m_GroupID = groupId;
    m_pSet->Update();
  });
}

bool Lends::Delete() {
  return Guarded([&] { m_pSet->Delete(); });
}
