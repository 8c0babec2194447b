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
  // True for a group of the system (root's, or any below the first group id the system gives
  // to ordinary groups: GID_MIN of /etc/login.defs, else 1000), which no library's accounts
  // should be put in.
  static bool IsSystemGroup(gid_t group);
};
