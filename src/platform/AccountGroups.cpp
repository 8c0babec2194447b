/*
 * Looks up group names and the running account's group membership through the system's group
 * calls. It tells system groups from ordinary ones by the GID_MIN of /etc/login.defs.
 */
#include "platform/AccountGroups.h"

#include <QFile>
#include <QRegularExpression>

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

QString AccountGroups::Name(gid_t group) {
  struct group entry {};
  struct group* found = nullptr;
  // A group entry larger than this 16 KiB buffer makes the lookup fail, and the group's number is
  // returned instead.
  std::vector<char> buffer(16 * 1024);
  if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return QString::fromLocal8Bit(found->gr_name);
  return QString::number(group);
}

bool AccountGroups::Includes(gid_t group) {
  if (::getegid() == group) return true;
  // The first call only counts the further groups; the second call may return fewer, so the list
  // is cut to what it got.
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  const int got = ::getgroups(count, groups.data());
  if (got < 0) return false;
  groups.resize(static_cast<size_t>(got));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

namespace {

// The first id of the ordinary groups the system gives out.
gid_t FirstOrdinaryGroup() {
  constexpr gid_t kDefault = 1000;
  QFile defs(QStringLiteral("/etc/login.defs"));
  if (!defs.open(QIODevice::ReadOnly | QIODevice::Text)) return kDefault;
  // The pattern is anchored, so a commented-out "# GID_MIN" line does not match. The first
  // matching line wins, and the file is read anew on each call.
  static const QRegularExpression line(QStringLiteral("^\\s*GID_MIN\\s+(\\d+)\\s*$"));
  while (!defs.atEnd()) {
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(defs.readLine()));
    bool ok = false;
    const uint id = match.hasMatch() ? match.captured(1).toUInt(&ok) : 0;
    if (ok) return static_cast<gid_t>(id);
  }
  return kDefault;
}

} // namespace

// With the default of 1000, root's group 0 and a group 999 are system groups, while 1000 is not.
bool AccountGroups::IsSystemGroup(gid_t group) { return group < FirstOrdinaryGroup(); }
