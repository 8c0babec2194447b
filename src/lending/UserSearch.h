#pragma once

#include "common/OleDate.h"

#include <QString>

#include <cstdint>

class Users;

// The criteria of the user search and the condition they give. The three yes/no properties
// and the loan state take 1 (yes), 0 (no) or 2 (either, no condition).
struct UserSearchCriteria {
  QString surname;
  QString firstName;
  QString className;
  // 0 every status, else 1 reader, 2 lender, 4 system administrator.
  int16_t status = 0;
  int16_t teacher = 2;
  int16_t permission = 2;
  // 1 users with loans, 0 users without, 2 all users (Users::Find's loan mode).
  int16_t loans = 2;
  // -1 every group.
  int32_t groupId = -1;
  // Updated on or after from, on or before to; a date that is not valid sets no bound.
  OleDate from = OleDate::MakeNull();
  OleDate to = OleDate::MakeNull();
  // The criteria are alternatives ("Oder-verknüpft") instead of all being required.
  bool orJoined = false;
};

namespace UserSearch {

// The conditions of the criteria, each beginning with the conjunction, which also becomes the
// program-wide one (the loan and group tests of Users::Find join with it). Typed names and classes
// enter the statement as quoted literals, quotes kept, so "O'Brien" is found as she is written.
QString Condition(const UserSearchCriteria& criteria);

// Selects the users of the criteria in users; their number, 0 without any criterion.
int32_t Find(Users& users, const UserSearchCriteria& criteria);

} // namespace UserSearch
