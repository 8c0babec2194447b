#pragma once

#include "common/OleDate.h"

#include <cstdint>
#include <optional>
#include <vector>

class Invs;
class LendingService;
class Lends;

// The decisions and writes of group lending that need no window: the group's due date of a
// title, what to do with a loan a participant already holds, the checks of a copy scanned for a
// participant, extending the group's loans and what taking a copy back has to ask. Every write
// goes through the lending service, one transaction per loan or return.
class GroupLending {
public:
  // A loan of the title the participant already holds.
  enum class HeldLoan {
    None,          // no loan of the title: a copy is scanned for the participant
    InThisGroup,   // passed over silently
    DueEarlier,    // a single or other group's loan due before the group's date: moved in
    DueLaterOrSame // kept as it is
  };
  // The first failed check of a copy scanned for a participant, in the order they are made.
  enum class CopyCheck { Fits, OtherTitle, NotLendable, StillLent };
  // What taking a copy back has to ask before the return is written.
  enum class ReturnCheck { NotLent, SingleLoan, OtherGroup, Free };

  GroupLending(LendingService& service, Lends& lends, Invs& invs);

  // The due date of the group's first loan of the title; none when the group has no loan of it.
  std::optional<OleDate> GroupDue(int32_t groupId, int32_t bookId);
  // The participant's loan of the title, in this group or any other or none, against the group's
  // due date; heldInvId receives the copy of that loan.
  HeldLoan Held(int32_t userId, int32_t bookId, int32_t groupId, const OleDate& groupDue,
                int32_t& heldInvId);
  // Moves a held loan into the group with the group's due date (a later date counts as one more
  // extension).
  bool MoveIntoGroup(int32_t heldInvId, int32_t groupId, const OleDate& groupDue);
  // notLendableIgnored: the operator chose to lend a copy marked not lendable anyway.
  CopyCheck CheckCopy(int32_t invId, int32_t bookId, bool notLendableIgnored);
  // The loan of a participant's copy, booked to the group.
  bool Lend(int32_t userId, int32_t invId, int32_t groupId, const OleDate& groupDue);
  // Gives every participant's loan of the title in the group the due date due; an earlier date
  // counts no extension. Returns the number of loans rewritten.
  int32_t ExtendGroup(const std::vector<int32_t>& userIds, int32_t groupId, int32_t bookId,
                      const OleDate& due);
  // groupId -1: no group chosen, loans of any group are taken back without a question. lendId
  // receives the copy's loan (unchanged when it is not lent), for TakeBack.
  ReturnCheck CheckReturn(int32_t invId, int32_t groupId, int32_t& lendId);
  // Takes the copy back: the fee of a single loan is kept as the penalty, the account unchanged.
  // shownLendId: the loan CheckReturn found; when another desk has taken it back (and perhaps lent
  // the copy anew) meanwhile, nothing is written and the desk's message says so.
  bool TakeBack(int32_t invId, int32_t shownLendId);

private:
  LendingService& m_service;
  Lends& m_lends;
  Invs& m_invs;
};
