#pragma once

#include <QString>

// Why this account may not open a folder or read a file of another account's group: "no access"
// is no "missing", and the operator must learn which folder or file it is and which group the
// account must join, or, for one of a system group (root's), that it must be opened to the
// library's group.
class AccessRefusal {
public:
  // German sentences naming the first folder on the way to path that this account may not
  // search, or else path itself when this account may not read it, and the group to join; ""
  // when nothing refuses access (also when something on the way is missing).
  static QString For(const QString& path);
};
