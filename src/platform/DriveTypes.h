#pragma once

#include "platform/MountTable.h"

#include <QString>

// Windows drive types of mounted file systems: remote for network file systems, CD-ROM for disc
// file systems, removable for the mounts of removable block devices, fixed for everything else.

// The drive type of a mount; sysfsRoot is "/sys" outside tests.
unsigned DriveTypeOfMount(const MountEntry& mount, const QString& sysfsRoot);
// True when the block device (or, for a partition, the disk it is on) reports removable media.
bool IsRemovableBlockDevice(unsigned major, unsigned minor, const QString& sysfsRoot);
