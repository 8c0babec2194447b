#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <cstdint>
#include <optional>

class Invs;
class Lends;
class QWidget;
class Users;

// The questions the lending desk asks before it writes a loan, an extension or a payment. A
// question asks with "Abbruch" first and the answer that goes on; false when the operator stops
// there (or the copy is gone). Works on the desk's own table objects.
class DeskQuestions {
public:
  DeskQuestions(Invs& invs, Lends& lends, Users& users, QWidget* parent);

  // The copy's state other than available, and a copy not to be lent; the copy stays the current
  // record of invs.
  bool CopyLendable(int32_t invId);
  // A user without the permission to borrow, and a user with the most loans allowed.
  bool UserMayBorrow(int32_t userId);
  // A copy of a title the user has already borrowed another copy of (unless switched off).
  bool SameTitle(int32_t userId, int32_t invId);
  // A due date before the loan's, or a loan extended as often as allowed; the loan is the current
  // record of lends.
  bool Extension(const OleDate& due);
  // The amount to credit to the account, asked until it reads back in its plain form ("2,5" is
  // asked again); none when cancelled.
  static std::optional<Currency> AskPayment(QWidget* parent);

private:
  Invs& m_invs;
  Lends& m_lends;
  Users& m_users;
  QWidget* m_parent;
};
