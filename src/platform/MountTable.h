#pragma once

#include <QString>

#include <vector>

// One mounted file system as /proc/self/mountinfo lists it.
struct MountEntry {
  QString mountPoint;
  QString fileSystem; // "ext4", "nfs4", "fuse.sshfs", ...
  QString source;     // "/dev/sda1", "server:/export", ...
  unsigned major = 0; // device numbers of the mounted file system
  unsigned minor = 0;
};

// The mount table of /proc/self/mountinfo (or a text in that format), with the look-up of the
// mount that holds a path.
class MountTable {
public:
  // Parses mountinfo text; malformed lines are skipped.
  explicit MountTable(const QString& mountinfo);
  // The table of this process; empty when /proc/self/mountinfo cannot be read.
  static MountTable ReadSystem();

  const std::vector<MountEntry>& Entries() const { return m_entries; }
  // The mount holding the absolute, clean path: the longest mount point that is the path or one
  // of its parent folders; of equal ones the last mounted (the one on top). Null when none.
  const MountEntry* FindMount(const QString& absolutePath) const;

  // Undoes the kernel's octal escapes ("\040" for a blank, "\134" for a backslash).
  static QString DecodeField(const QString& field);

private:
  std::vector<MountEntry> m_entries;
};
