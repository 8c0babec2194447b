/*
 * Answers group lending's questions from the loans and copies tables and hands each write to the
 * lending service. Each query selects into the shared Lends or Invs object and reads its first
 * row, which leaves that object on its own selection. CheckReturn supplies the lendId that
 * TakeBack then passes on.
 */
#include "lending/GroupLending.h"

#include "data/lending/LendingService.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// Status of a copy in stock.
constexpr int16_t kGroupLendInStock = 1;
// Group selector of Lends::SelectLends: loans of any group and single loans.
constexpr int32_t kGroupLendAnyLoan = -2;

} // namespace

GroupLending::GroupLending(LendingService& service, Lends& lends, Invs& invs)
    : m_service(service), m_lends(lends), m_invs(invs) {}

std::optional<OleDate> GroupLending::GroupDue(int32_t groupId, int32_t bookId) {
  // User -1 takes any participant's loan, and the first row found gives the group's due date for
  // the title.
  m_lends.SelectLends(-1, groupId, bookId, -1, QString());
  if (m_lends.GetCount() <= 0) return std::nullopt;
  m_lends.SetPos(0);
  return m_lends.GetReturn();
}

GroupLending::HeldLoan GroupLending::Held(int32_t userId, int32_t bookId, int32_t groupId,
                                          const OleDate& groupDue, int32_t& heldInvId) {
  m_lends.SelectLends(userId, kGroupLendAnyLoan, bookId, -1, QString());
  if (m_lends.GetCount() <= 0) return HeldLoan::None;
  m_lends.SetPos(0);
  heldInvId = m_lends.GetInvID();
  // The group is compared before the dates, so a loan already in this group is InThisGroup
  // whatever its due date.
  if (m_lends.GetGroupID() == groupId) return HeldLoan::InThisGroup;
  // Example: a held loan due on the 10th against a group date of the 15th gives DueEarlier; due on
  // the 15th or later gives DueLaterOrSame.
  return m_lends.GetReturn() < groupDue ? HeldLoan::DueEarlier : HeldLoan::DueLaterOrSame;
}

bool GroupLending::MoveIntoGroup(int32_t heldInvId, int32_t groupId, const OleDate& groupDue) {
  return m_service.MoveToGroup(heldInvId, groupDue, groupId);
}

GroupLending::CopyCheck GroupLending::CheckCopy(int32_t invId, int32_t bookId,
                                                bool notLendableIgnored) {
  // An InvID that finds no copy is reported as OtherTitle too, just like a copy of another BookID.
  if (m_invs.Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) <= 0 ||
      m_invs.GetBookID() != bookId)
    return CopyCheck::OtherTitle;
  // With notLendableIgnored both the lendable flag and the in-stock status are passed over; the
  // open-loan check below still applies.
  if (!notLendableIgnored && (!m_invs.GetLendable() || m_invs.GetStatus() != kGroupLendInStock))
    return CopyCheck::NotLendable;
  m_lends.SelectAllLends();
  return m_lends.FindInv(invId) ? CopyCheck::StillLent : CopyCheck::Fits;
}

bool GroupLending::Lend(int32_t userId, int32_t invId, int32_t groupId, const OleDate& groupDue) {
  return m_service.Lend(userId, invId, groupDue, groupId);
}

int32_t GroupLending::ExtendGroup(const std::vector<int32_t>& userIds, int32_t groupId,
                                  int32_t bookId, const OleDate& due) {
  int32_t extended = 0;
  // Participants with no loan of the title in the group are skipped, and only extensions the
  // service confirms are counted.
  for (const int32_t userId : userIds) {
    m_lends.SelectLends(userId, groupId, bookId, -1, QString());
    if (m_lends.GetCount() <= 0) continue;
    m_lends.SetPos(0);
    // Group loans cost no fee, so nothing is taken from an account.
    if (m_service.Extend(m_lends.GetInvID(), due, LendingService::FeeBooking::PenaltyOnly,
                         m_lends.GetLendID()))
      ++extended;
  }
  return extended;
}

GroupLending::ReturnCheck GroupLending::CheckReturn(int32_t invId, int32_t groupId,
                                                    int32_t& lendId) {
  m_lends.SelectAllLends();
  if (!m_lends.FindInv(invId)) return ReturnCheck::NotLent;
  lendId = m_lends.GetLendID();
  const int32_t loanGroup = m_lends.GetGroupID();
  // A single loan (negative group) is reported before the group comparison, whatever groupId is.
  if (loanGroup < 0) return ReturnCheck::SingleLoan;
  if (groupId >= 0 && loanGroup != groupId) return ReturnCheck::OtherGroup;
  return ReturnCheck::Free;
}

bool GroupLending::TakeBack(int32_t invId, int32_t shownLendId) {
  return m_service.TakeBack(invId, LendingService::FeeBooking::PenaltyOnly, shownLendId);
}
