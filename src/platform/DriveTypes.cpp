/*
 * Finds the drive type of a mount from its file-system type first: a fixed set of network types is
 * remote, and iso9660 or udf is CD-ROM. Only then is sysfs asked whether the block device is
 * removable. The /dev/block link is followed to the device folder, and when that folder has no
 * removable attribute, its parent is asked instead. Everything else is fixed.
 */
#include "platform/DriveTypes.h"

#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

bool IsRemoteFileSystem(const QString& type) {
  static const QSet<QString> remote = {
      u"nfs"_s,         u"nfs4"_s,      u"cifs"_s,       u"smb3"_s,
      u"smbfs"_s,       u"sshfs"_s,     u"9p"_s,         u"ceph"_s,
      u"glusterfs"_s,   u"afs"_s,       u"ncpfs"_s,      u"coda"_s,
      u"lustre"_s,      u"davfs"_s,     u"fuse.sshfs"_s, u"fuse.glusterfs"_s,
      u"fuse.davfs2"_s, u"fuse.ceph"_s, u"fuse.s3fs"_s,  u"fuse.rclone"_s,
  };
  return remote.contains(type);
}

// The "removable" attribute file in a sysfs device folder: 1 = removable, 0 = not, -1 = absent.
int ReadRemovable(const QString& deviceFolder) {
  QFile file(deviceFolder + u"/removable"_s);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // Any content other than "1" after trimming, an empty file included, counts as not removable.
  return file.readAll().trimmed() == "1" ? 1 : 0;
}

} // namespace

bool IsRemovableBlockDevice(unsigned major, unsigned minor, const QString& sysfsRoot) {
  // /sys/dev/block/MAJ:MIN links to the device's folder; a partition's folder lies inside the
  // folder of its disk, which carries the attribute.
  const QString link =
      sysfsRoot + u"/dev/block/"_s + QString::number(major) + u':' + QString::number(minor);
  const QString folder = QFileInfo(link).canonicalFilePath();
  // An empty canonical path means the link does not resolve, so the device counts as not
  // removable.
  if (folder.isEmpty()) return false;
  const int own = ReadRemovable(folder);
  // Only a missing attribute (-1) moves the lookup to the parent folder. For example, a folder
  // ".../sda/sda1" without the file falls back to ".../sda".
  if (own >= 0) return own == 1;
  return ReadRemovable(QFileInfo(folder).path()) == 1;
}

unsigned DriveTypeOfMount(const MountEntry& mount, const QString& sysfsRoot) {
  if (IsRemoteFileSystem(mount.fileSystem)) return DRIVE_REMOTE;
  if (mount.fileSystem == u"iso9660"_s || mount.fileSystem == u"udf"_s) return DRIVE_CDROM;
  // A major number of 0 is never looked up in sysfs.
  if (mount.major != 0 && IsRemovableBlockDevice(mount.major, mount.minor, sysfsRoot))
    return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}
