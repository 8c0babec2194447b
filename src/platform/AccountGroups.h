#pragma once

#include <QString>

#include <sys/types.h>

// The groups of the computer as the account the program runs under sees them.
class AccountGroups {
public:
  // The group's name; its number when the system knows no name for it.
  static QString Name(gid_t group);
  // True when this account belongs to the group (its own group or one of its further groups).
  static bool Includes(gid_t group);
};
