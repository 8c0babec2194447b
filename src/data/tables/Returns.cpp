/*
 * Selects and writes the rows of ReturnsTab. SelectReturns turns the group selector and the since
 * date into conditions, and LoanSelectionSql adds the user and title filters and the order. Add
 * fills a new record with the loan, the return moment and the borrower snapshot, then makes it
 * current.
 */
#include "data/tables/Returns.h"

#include "common/Conversions.h"
#include "data/tables/LoanSelection.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAllReturns = u"SELECT * FROM ReturnsTab"_s;

} // namespace

Returns::Returns(Database* db) : RecordTable(u"ReturnsTab"_s, db, kAllReturns) {}

void Returns::SelectAll() { Select(kAllReturns); }

void Returns::SelectReturns(int32_t userId, int32_t groupId, int32_t bookId, const QString& since,
                            const QString& order) {
  QStringList conditions;
  // -3 selects single loans only, -1 selects every group loan, and 0 or above selects one group.
  // Any other value adds no group condition.
  if (groupId == -3)
    conditions.append(u"ReturnsTab.GroupID=-1"_s);
  else if (groupId == -1)
    conditions.append(u"ReturnsTab.GroupID>=0"_s);
  else if (groupId >= 0)
    conditions.append(u"ReturnsTab.GroupID="_s + QString::number(groupId));
  // Returned carries the time of day, so a return on the day itself qualifies.
  if (!since.isEmpty())
    conditions.append(u"ReturnsTab.Returned>=DateValue("_s + SqlLiterals::Quote(since) + u')');
  Select(LoanSelectionSql(u"ReturnsTab"_s, userId, bookId, conditions, order));
}

int32_t Returns::Add(int32_t invId, int32_t userId, const OleDate& lent, const OleDate& due,
                     int16_t extensions, int32_t groupId, const Currency& penalty,
                     const QString& userName, const QString& userGender, int16_t userYOB,
                     const QString& className, const QString& groupName) {
  int32_t written = -1;
  Guarded([&] {
    ReturnRecords& r = *m_pSet;
    r.AddNew();
    r.m_InvID = invId;
    r.m_UserID = userId;
    r.m_Lent = lent;
    r.m_Return = due;
    r.m_Extensions = extensions;
    r.m_GroupID = groupId;
    // Returned is the moment given by GetToday(true). The due date goes to Return.
    r.m_Returned = GetToday(true);
    r.m_Penalty = penalty;
    // The cuts are 100, 1, 50 and 50 characters.
    r.m_UserName = userName.left(100);
    r.m_UserGender = userGender.left(1);
    r.m_UserYOB = userYOB;
    r.m_ClassName = className.left(50);
    r.m_GroupName = groupName.left(50);
    // The id is read before Update while the new record still holds it. written stays -1 if any
    // step throws.
    const int32_t returnId = r.m_ReturnID;
    r.Update();
    // Moving to the last modified bookmark makes the new row current for the getters.
    r.SetBookmark(r.GetLastModifiedBookmark());
    written = returnId;
  });
  return written;
}
