#include "platform/AccountGroups.h"

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

QString AccountGroups::Name(gid_t group) {
  struct group entry {};
  struct group* found = nullptr;
  std::vector<char> buffer(16 * 1024);
  if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return QString::fromLocal8Bit(found->gr_name);
  return QString::number(group);
}

bool AccountGroups::Includes(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = ::getgroups(count, groups.data());
  if (got < 0) return false;
  groups.resize(static_cast<size_t>(got));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}
