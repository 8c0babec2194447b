/*
 * Each public action puts its steps in a lambda given to AtomicWrite::Run, and every failed step
 * returns false out of that lambda. The helpers make the rows current in the caller's shared table
 * objects before the later steps read or edit them: FindLoan makes the copy's loan current in
 * m_lends, and SelectByID makes the borrower current in m_users. ChangeAccount depends on that
 * order, because it edits whichever user is current.
 */
#include "data/lending/LendingService.h"

#include "common/Conversions.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/RecordSet.h"
#include "data/engine/Statement.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// A loan counter one higher; a counter never written counts as 0.
int16_t RaisedLendingCounter(int16_t counter) {
  // The result is cast back to 16 bits. A counter that was never written becomes 1, and a counter
  // of 5 becomes 6.
  return static_cast<int16_t>((counter == RecordSet::kNullShort ? 0 : counter) + 1);
}

// What another desk did since the caller looked at the copy.
const QString kLentElsewhere =
    u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz ausgeliehen worden. Die "
    u"Ausleihe wurde nicht ausgeführt."_s;
const QString kTakenBackElsewhere =
    u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen worden. "
    u"Die Aktion wurde nicht ausgeführt."_s;
const QString kLentAnewElsewhere =
    u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen und neu "
    u"ausgeliehen worden. Die Aktion wurde nicht ausgeführt."_s;

} // namespace

LendingService::LendingService(Database& db, Lends& lends, Invs& invs, Users& users,
                               Returns& returns, Groups& groups)
    : m_db(db), m_lends(lends), m_invs(invs), m_users(users), m_returns(returns), m_groups(groups) {
}

bool LendingService::FindLoan(int32_t invId) {
  // Selecting all loans first makes FindInv search every loan, not whatever selection the caller
  // left in m_lends.
  m_lends.SelectAllLends();
  return m_lends.FindInv(invId);
}

bool LendingService::FindShownLoan(int32_t invId, int32_t shownLendId) {
  // Shown after the rollback, as the guard's errors are.
  if (!FindLoan(invId)) {
    ErrorGuard::ShowMessage(kTakenBackElsewhere);
    return false;
  }
  // A negative shownLendId skips the comparison. If the caller showed loan 12 and the copy's loan
  // is now 15, the action stops with the message.
  if (shownLendId >= 0 && m_lends.GetLendID() != shownLendId) {
    ErrorGuard::ShowMessage(kLentAnewElsewhere);
    return false;
  }
  return true;
}

bool LendingService::IsLent(int32_t invId) {
  // The statement runs inside the write transaction, so it sees what other desks committed. It
  // leaves m_lends' selection and current row alone, and Step is true only when a row exists.
  Statement loan(m_db, u"SELECT 1 FROM LendsTab WHERE InvID=?1 LIMIT 1"_s,
                 Statement::Dialect::Native);
  loan.Bind(1, DbValue(invId));
  return loan.Step();
}

bool LendingService::ChangeAccount(const Currency& amount) {
  // An account never written holds nothing yet; a fee or payment must not vanish into it.
  const Currency account = m_users.GetAccount().IsNull() ? Currency() : m_users.GetAccount();
  // The old account is read before Edit. A null account plus an amount of -2.50 is stored as
  // -2.50.
  if (!m_users.Edit()) return false;
  m_users.SetAccount(account + amount);
  return m_users.Update();
}

bool LendingService::Lend(int32_t userId, int32_t invId, const OleDate& due, int32_t groupId) {
  return AtomicWrite::Run(m_db, [&] {
    // The desk's look at the copy came before the write lock.
    if (IsLent(invId)) {
      ErrorGuard::ShowMessage(kLentElsewhere);
      return false;
    }
    // The loan table is selected before Add, as every action here selects what it needs itself.
    m_lends.SelectAllLends();
    if (!m_lends.Add(userId, invId, due, groupId)) return false;
    // A result of 0 or less means the copy's row was not found. Without that row its counters
    // could not be raised, and the loan is not kept.
    if (m_invs.Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) <= 0 ||
        !m_invs.Edit())
      return false;
    m_invs.SetLendTimes(RaisedLendingCounter(m_invs.GetLendTimes()));
    m_invs.SetLendSince(RaisedLendingCounter(m_invs.GetLendSince()));
    // Update reports a failure as a negative number.
    return m_invs.Update() >= 0;
  });
}

bool LendingService::Extend(int32_t invId, const OleDate& due, FeeBooking booking,
                            int32_t shownLendId) {
  return AtomicWrite::Run(m_db, [&] {
    if (!FindShownLoan(invId, shownLendId)) return false;
    // Only a later due date charges the days run up so far; they are not counted again later.
    if (booking == FeeBooking::ToAccount && m_lends.GetReturn() < due) {
      const Currency fee = m_lends.GetFee();
      // A zero fee skips selecting the borrower, so the account is not touched.
      if (fee != Currency() && (!m_users.SelectByID(m_lends.GetUserID()) || !ChangeAccount(-fee)))
        return false;
    }
    return m_lends.Edit(due, -1);
  });
}

bool LendingService::MoveToGroup(int32_t invId, const OleDate& due, int32_t groupId) {
  // No shown loan is checked here. A copy whose loan is gone just gives false, without a message.
  return AtomicWrite::Run(m_db, [&] { return FindLoan(invId) && m_lends.Edit(due, groupId); });
}

bool LendingService::TakeBack(int32_t invId, FeeBooking booking, int32_t shownLendId) {
  return AtomicWrite::Run(m_db, [&] {
    if (!FindShownLoan(invId, shownLendId)) return false;
    const int32_t userId = m_lends.GetUserID();
    // The borrower must be current before the fee is booked and before the snapshot is taken for
    // the return row.
    if (!m_users.SelectByID(userId)) return false;
    const Currency fee = m_lends.GetFee();
    if (booking == FeeBooking::ToAccount && fee != Currency() && !ChangeAccount(-fee)) return false;

    const int32_t groupId = m_lends.GetGroupID();
    QString groupName;
    // A negative group id marks a single loan. The group name then stays empty, and it also stays
    // empty when the group is no longer found.
    if (groupId >= 0) {
      m_groups.Requery();
      if (m_groups.FindID(groupId)) groupName = m_groups.GetName();
    }
    const OleDate birthday = m_users.GetBirthday();
    // -1 stands for an unknown year, so statistics over the returns count one value for it.
    const int16_t yearOfBirth =
        birthday.IsValid() ? static_cast<int16_t>(birthday.GetYear()) : int16_t{-1};
    // The return table is selected before Add, as the loan table is in Lend.
    m_returns.SelectReturns(userId, -2, -1, FormatDate(GetToday(false), 0), QString());
    if (m_returns.Add(invId, userId, m_lends.GetLent(), m_lends.GetReturn(),
                      m_lends.GetExtensions(), groupId, fee, m_users.GetDisplayName(false),
                      m_users.GetSex(), yearOfBirth, m_users.GetGroup(), groupName) < 0)
      return false;
    // The loan is deleted last, so a failed return row leaves the loan in place.
    return m_lends.Delete();
  });
}

bool LendingService::Pay(int32_t userId, const Currency& amount) {
  // If no user has this id, SelectByID fails and no account changes.
  return AtomicWrite::Run(m_db,
                          [&] { return m_users.SelectByID(userId) && ChangeAccount(amount); });
}
