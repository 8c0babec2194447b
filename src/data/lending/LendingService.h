#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <cstdint>

class Database;
class Groups;
class Invs;
class Lends;
class Returns;
class Users;

// The writes of lending: lend, extend, take back and pay, for the lending desk and for group
// lending. Each action runs in one transaction and either happens whole or not at all: no loan
// without its copy's counters, no fee without its return row, no return row without the loan
// deleted. An engine error is shown once, after the rollback (never while the write transaction
// is open). The service works on its caller's table objects, so that no second set of them is
// opened: each action selects what it needs itself, and their selections and current rows have
// changed afterwards (after a rolled-back action too), so the caller selects again what it reads.
//
// Another desk may have acted on the copy since the caller looked at it: each action checks again,
// inside its write transaction, that the copy is still free (lend) or that its loan still exists
// and is the one the caller showed (extend, take back). When not, nothing is written and a German
// message says what the other desk did; the caller shows the copy's state anew.
class LendingService {
public:
  // Whether an overdue fee is taken from the borrower's account. Group lending keeps the fee of
  // a single loan only as the return row's penalty.
  enum class FeeBooking { ToAccount, PenaltyOnly };

  LendingService(Database& db, Lends& lends, Invs& invs, Users& users, Returns& returns,
                 Groups& groups);
  LendingService(const LendingService&) = delete;
  LendingService& operator=(const LendingService&) = delete;

  // A loan of the copy to the user from today until due; groupId -1 makes a single loan, else
  // the loan is booked to that group. The copy's LendTimes and LendSince rise by one.
  bool Lend(int32_t userId, int32_t invId, const OleDate& due, int32_t groupId);
  // The copy's loan gets the due date due; a later date counts as an extension and, with
  // ToAccount, first takes the fee run up so far from the borrower's account. shownLendId: the
  // loan the caller showed (-1: whichever loan the copy has).
  bool Extend(int32_t invId, const OleDate& due, FeeBooking booking, int32_t shownLendId = -1);
  // The copy's loan is booked to the group groupId with the due date due (a later date counts as
  // an extension); no fee is taken, the loan becomes a group loan that costs none.
  bool MoveToGroup(int32_t invId, const OleDate& due, int32_t groupId);
  // Takes the copy back: the fee is computed once, taken from the account with ToAccount, kept
  // as the penalty of the return row with the borrower's snapshot, and the loan is deleted.
  // shownLendId as for Extend.
  bool TakeBack(int32_t invId, FeeBooking booking, int32_t shownLendId = -1);
  // Adds amount (negative: takes it) to the user's account.
  bool Pay(int32_t userId, const Currency& amount);

private:
  // The copy's loan becomes current in m_lends; false when the copy is not lent.
  bool FindLoan(int32_t invId);
  // FindLoan for the loan the caller showed; false (with the message of what another desk did)
  // when the copy's loan is gone or another one.
  bool FindShownLoan(int32_t invId, int32_t shownLendId);
  // Whether the copy has a loan now.
  bool IsLent(int32_t invId);
  // The account of the current user in m_users changes by amount.
  bool ChangeAccount(const Currency& amount);

  Database& m_db;
  Lends& m_lends;
  Invs& m_invs;
  Users& m_users;
  Returns& m_returns;
  Groups& m_groups;
};
