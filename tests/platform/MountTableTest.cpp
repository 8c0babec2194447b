/*
 * Checks MountTable, which parses text in the kernel's mountinfo layout and finds the mount
 * holding a path. DriveTypeOfMount is then mapped against a fake sysfs tree. GetPathRoot,
 * GetPathDriveType and GetDiskFree are tried on this machine's real mounts. FakeMountinfo feeds
 * the parsing and lookup tests. It has eight well-formed lines and one malformed line.
 */
#include "platform/MountTable.h"
#include "platform/DriveTypes.h"
#include "platform/SystemServices.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each line holds the mount id, the parent id, major:minor, the root, the mount point, the options
// and any optional tags up to " - ", then the file system type and the source. /mnt/schule is
// mounted twice, and /mnt/schul differs from it only by its last letter.
const QString FakeMountinfo = uR"(22 28 0:21 / /proc rw,relatime - proc proc rw
28 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw
40 28 8:17 / /media/usb\040stick rw,nosuid shared:7 master:2 - vfat /dev/sdb1 rw
41 28 0:50 / /mnt/schule rw - nfs4 server:/export/schule rw
42 28 11:0 / /media/cdrom ro - iso9660 /dev/sr0 ro
43 28 0:51 / /mnt/net rw - fuse.sshfs user@host:/data rw
44 28 0:52 / /mnt/schul rw - tmpfs tmpfs rw
45 41 8:1 / /mnt/schule rw - ext4 /dev/sda1 rw
malformed line without separator
)"_s;

} // namespace

TEST(MountTableTest, ParsesFieldsOptionalTagsAndEscapes) {
  const MountTable table(FakeMountinfo);
  // Eight entries: the line without the " - " separator is dropped.
  ASSERT_EQ(table.Entries().size(), 8u);
  // Index 2 is the vfat line: its "\040" becomes a space, and both optional tags are skipped
  // before the file system type.
  const MountEntry& usb = table.Entries()[2];
  EXPECT_EQ(usb.mountPoint, u"/media/usb stick"_s);
  EXPECT_EQ(usb.fileSystem, u"vfat"_s);
  EXPECT_EQ(usb.source, u"/dev/sdb1"_s);
  EXPECT_EQ(usb.major, 8u);
  EXPECT_EQ(usb.minor, 17u);
  // A backslash with three octal digits gives that byte: \134 is a backslash, \011 a tab, \012 a
  // newline. "\0" with too few digits stays as it is.
  EXPECT_EQ(MountTable::DecodeField(uR"(a\134b\011c\012d\0)"_s), u"a\\b\tc\nd\\0"_s);
  // Decoded bytes are read as UTF-8, so \303\274 joins into one ü.
  EXPECT_EQ(MountTable::DecodeField(u"Sch\\303\\274ler"_s), u"Schüler"_s);
}

// A mount matches only at a whole folder, and the longest such mount point wins.
TEST(MountTableTest, FindsLongestMountAtFolderBoundaries) {
  const MountTable table(FakeMountinfo);
  const struct {
    const char16_t* path;
    const char16_t* mountPoint;
  } cases[] = {
      {u"/", u"/"},
      {u"/home/bib/daten", u"/"},
      {u"/proc", u"/proc"},
      {u"/processes", u"/"}, // a name that only starts like a mount point
      {u"/media/usb stick/sicherung", u"/media/usb stick"},
      {u"/mnt/schul", u"/mnt/schul"},
      {u"/mnt/schule/daten", u"/mnt/schule"},
  };
  for (const auto& c : cases) {
    const MountEntry* mount = table.FindMount(QString::fromUtf16(c.path));
    ASSERT_NE(mount, nullptr) << QString::fromUtf16(c.path).toStdString();
    EXPECT_EQ(mount->mountPoint, QString::fromUtf16(c.mountPoint))
        << QString::fromUtf16(c.path).toStdString();
  }
  // Two mounts on one point: the later one is on top.
  EXPECT_EQ(table.FindMount(u"/mnt/schule/x"_s)->fileSystem, u"ext4"_s);
  // An empty table finds nothing, not even for "/".
  EXPECT_EQ(MountTable(QString()).FindMount(u"/"_s), nullptr);
}

TEST(MountTableTest, MapsFileSystemsAndRemovableDevicesToDriveTypes) {
  // A sysfs tree as the kernel lays it out: /sys/dev/block/MAJ:MIN links to the device folder,
  // a partition's folder lies inside its disk's folder, which carries "removable".
  TempDir sys;
  // makeDisk lays out devices/<disk>/<disk>1 with the "removable" flag written in the disk's
  // folder.
  const auto makeDisk = [&](const QString& disk, const QByteArray& removable) {
    ASSERT_TRUE(QDir().mkpath(sys.filePath(u"devices/"_s + disk + u'/' + disk + u'1')));
    ASSERT_TRUE(sys.writeFile(u"devices/"_s + disk + u"/removable"_s, removable));
  };
  makeDisk(u"sda"_s, "0\n");
  makeDisk(u"sdb"_s, "1\n");
  ASSERT_TRUE(QDir().mkpath(sys.filePath(u"dev/block"_s)));
  // 8:1 and 8:17 link to partitions, 8:16 to the whole sdb disk, and 8:99 gets no link at all.
  ASSERT_TRUE(QFile::link(sys.filePath(u"devices/sda/sda1"_s), sys.filePath(u"dev/block/8:1"_s)));
  ASSERT_TRUE(QFile::link(sys.filePath(u"devices/sdb/sdb1"_s), sys.filePath(u"dev/block/8:17"_s)));
  ASSERT_TRUE(QFile::link(sys.filePath(u"devices/sdb"_s), sys.filePath(u"dev/block/8:16"_s)));

  const struct {
    const char16_t* fileSystem;
    unsigned major;
    unsigned minor;
    unsigned expected;
  } cases[] = {
      {u"ext4", 8, 1, DRIVE_FIXED},         {u"vfat", 8, 17, DRIVE_REMOVABLE},
      {u"vfat", 8, 16, DRIVE_REMOVABLE},    {u"ext4", 8, 99, DRIVE_FIXED},
      {u"nfs", 0, 50, DRIVE_REMOTE},        {u"nfs4", 0, 50, DRIVE_REMOTE},
      {u"cifs", 0, 50, DRIVE_REMOTE},       {u"smb3", 0, 50, DRIVE_REMOTE},
      {u"fuse.sshfs", 0, 51, DRIVE_REMOTE}, {u"9p", 0, 52, DRIVE_REMOTE},
      {u"iso9660", 11, 0, DRIVE_CDROM},     {u"udf", 11, 0, DRIVE_CDROM},
      {u"tmpfs", 0, 52, DRIVE_FIXED},       {u"proc", 0, 21, DRIVE_FIXED},
  };
  // Network file systems, fuse.sshfs and 9p read as remote, and iso9660 and udf as CD. A block
  // device is removable when its disk says "1", whether the link names a partition or the disk. An
  // unlinked device, tmpfs and proc read as fixed.
  for (const auto& c : cases) {
    MountEntry mount;
    mount.mountPoint = u"/x"_s;
    mount.fileSystem = QString::fromUtf16(c.fileSystem);
    mount.major = c.major;
    mount.minor = c.minor;
    EXPECT_EQ(DriveTypeOfMount(mount, sys.path()), c.expected)
        << mount.fileSystem.toStdString() << ' ' << c.major << ':' << c.minor;
  }
}

TEST(MountTableTest, RootsAndDriveTypesOfThisMachine) {
  FakePlatform fake; // the file-system services stay the real ones
  EXPECT_EQ(GetPathRoot(u"/"_s), u"/"_s);
  // A trailing slash and a path through a plain file still resolve to "/".
  EXPECT_EQ(GetPathRoot(u"/etc/passwd/"_s), u"/"_s);
  EXPECT_EQ(GetPathDriveType(u"/"_s), DRIVE_FIXED);
  EXPECT_EQ(GetPathRoot(u"/proc"_s), u"/proc"_s);
  EXPECT_EQ(GetPathRoot(u"/proc/self/status"_s), u"/proc"_s);
  EXPECT_EQ(GetPathDriveType(u"/proc"_s), DRIVE_FIXED);
  // A relative path is taken from the current folder.
  EXPECT_EQ(GetPathRoot(u"gibt/es/nicht"_s), GetPathRoot(QDir::currentPath()));

  // Looks for a tmpfs mounted exactly at /dev/shm or /run on this machine, checks the first one
  // found and skips when there is none.
  const MountTable system = MountTable::ReadSystem();
  for (const char16_t* candidate : {u"/dev/shm", u"/run"}) {
    const QString folder = QString::fromUtf16(candidate);
    const MountEntry* mount = system.FindMount(folder);
    if (mount == nullptr || mount->mountPoint != folder || mount->fileSystem != u"tmpfs"_s)
      continue;
    // The path need not exist: its root is still the mount point above it.
    EXPECT_EQ(GetPathRoot(folder + u"/nicht/vorhanden"_s), folder);
    EXPECT_EQ(GetPathDriveType(folder), DRIVE_FIXED);
    return;
  }
  GTEST_SKIP() << "no tmpfs on /dev/shm or /run";
}

TEST(MountTableTest, DiskFreeOfRealAndMissingPaths) {
  FakePlatform fake;
  // -5 shows whether total was written.
  int64_t total = -5;
  const int64_t free = GetDiskFree(u"/"_s, &total);
  EXPECT_GT(free, 0);
  EXPECT_GE(total, free);
  EXPECT_GT(GetDiskFree(u"/"_s), 0);
  total = -5;
  // A missing path gives -1 and leaves total unwritten.
  EXPECT_EQ(GetDiskFree(u"/gibt/es/nicht"_s, &total), -1);
  EXPECT_EQ(total, -5);
}
