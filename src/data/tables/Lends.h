#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/LendRecords.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The open loans (LendsTab): the loan selections of the lending desk, group lending, the loans
// overview, reminders, printing and start-up, and the overdue fee of a loan.
//
// Group selector of SelectLends: -2 all loans, -3 single loans only, -1 group loans of any
// group, 0 or more the loans booked to that group.
class Lends : public RecordTable<LendRecords> {
public:
  explicit Lends(Database* db);

  // All loans; the caller reads GetCount. Errors are shown.
  void SelectAllLends();
  // The loans of userId (>= 0), of the group selector groupId, of copies of bookId (>= 0), due
  // at least overdueDays (> 0) days before today, in order (an ORDER BY clause or empty). Loans
  // of copies without a location stay in a list sorted by location. The caller reads GetCount;
  // errors are shown.
  void SelectLends(int32_t userId, int32_t groupId, int32_t bookId, int16_t overdueDays,
                   const QString& order);

  // The loans that SelectLends(userId, groupId, -1, overdueDays, order) selects, each beside its
  // copy, the copy's title and its group (NULL columns where one is missing), read at once into
  // rows: a read-only set whose rows the table objects take with TakeJoinedRow. Engine errors
  // reach the caller.
  void ReadLendsWithTitles(RecordSet& rows, int32_t userId, int32_t groupId, int16_t overdueDays,
                           const QString& order) const;

  bool FindID(int32_t lendId) { return FindKey(QStringLiteral("LendID"), lendId); }
  bool FindInv(int32_t invId) { return FindKey(QStringLiteral("InvID"), invId); }
  bool FindUser(int32_t userId) { return FindKey(QStringLiteral("UserID"), userId); }

  int32_t GetLendID() const { return m_pSet->m_LendID; }
  int32_t GetUserID() const { return m_pSet->m_UserID; }
  int32_t GetInvID() const { return m_pSet->m_InvID; }
  OleDate GetLent() const { return m_pSet->m_Lent; }
  OleDate GetReturn() const { return m_pSet->m_Return; }
  int16_t GetExtensions() const { return m_pSet->m_Extensions; }
  // -1 for a single loan.
  int32_t GetGroupID() const;
  QString GetLentText() const;
  QString GetReturnText() const;

  // The overdue fee of the current loan: the first fee for the first overdue opening day and the
  // daily fee for each further one, counting from the due date up to yesterday; open days are
  // those of OpeningCalendar. A group loan costs nothing. Engine errors reach the caller.
  Currency GetFee();

  // A loan from today to due; groupId -1 makes a single loan. The row that was current stays
  // current. False, with nothing written, after an error (shown).
  bool Add(int32_t userId, int32_t invId, const OleDate& due, int32_t groupId);
  // New due date of the current loan (a later one counts as an extension); groupId -2 makes it a
  // single loan, >= 0 books it to that group, any other value keeps its group. False, with
  // nothing written, after an error (shown).
  bool Edit(const OleDate& due, int32_t groupId);
  // Deletes the current loan; false after an error (shown).
  bool Delete();

private:
  // The conditions of the group selector and the overdue days.
  static QStringList LoanConditions(int32_t groupId, int16_t overdueDays);
};
