#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/backup/BackupTarget.h"
#include "data/backup/GzFile.h"
#include "data/connection/BundledDatabases.h"
#include "data/connection/Compaction.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/HardDiskCopy.h"
#include "data/engine/Database.h"
#include "data/jet/JetDatabaseConversion.h"
#include "support/FakePlatform.h"
#include "support/FileOwnership.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString FolderFile(ConfigRole role) { return DatabaseFolderFile(role); }

// A small database file at path, made before the umask of the test applies.
void MakeSmallDatabase(const QString& path) {
  Database db;
  db.Open(path, true);
  db.Execute(u"CREATE TABLE InfoTab (Misc_CurSymbol TEXT)"_s);
  db.Execute(u"INSERT INTO InfoTab VALUES ('DM')"_s);
}

// The start library written into the database file in place (keeping its group and
// permissions): what is judged as a library (a copy, a compaction, a backup) needs one.
void WriteStartLibrary() {
  QFile file(FolderFile(ConfigRole::DatabaseFile));
  const QByteArray library = BundledDatabase(BundledKind::Start);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(library), library.size());
}

QByteArray SmallDatabaseBytes() {
  TempDir scratch;
  MakeSmallDatabase(scratch.filePath(u"klein.db"_s));
  return scratch.readFile(u"klein.db"_s);
}

} // namespace

// Every file the data layer makes beside a shared database takes the database file's group and
// permissions (and as root its owner), whatever the umask of the account says: the copies and the
// files of backup and restore, and the files that later take the database's place.
TEST(FilesBesideTheDatabaseTest, TakeTheDatabasesGroupAndPermissions) {
  const FileOwnership database = OtherOwnership(0660);
  struct Case {
    const char* name;
    std::function<void(const TempDir& dir)> make;
    ConfigRole made;
  };
  const Case cases[] = {
      {"hard-disk copy",
       [](const TempDir&) {
         WriteStartLibrary();
         HardDiskCopy::Refresh(FolderFile(ConfigRole::DatabaseFile),
                               FolderFile(ConfigRole::HardDiskCopyFile));
       },
       ConfigRole::HardDiskCopyFile},
      {"working copy of a backup",
       [](const TempDir&) {
         // The backup's copy is checked as a restore checks it.
         WriteStartLibrary();
         WriteBackupCopy(FolderFile(ConfigRole::DatabaseFile),
                         FolderFile(ConfigRole::WorkingCopyFile));
       },
       ConfigRole::WorkingCopyFile},
      {"compressed backup",
       [](const TempDir&) {
         ASSERT_GT(CompressFileToGz(FolderFile(ConfigRole::DatabaseFile),
                                    FolderFile(ConfigRole::BackupFile)),
                   0);
       },
       ConfigRole::BackupFile},
      {"backup copied into a database's folder",
       [](const TempDir& dir) {
         // The backup of another database folder; its own folder as a target copies nothing.
         TempDir other;
         ASSERT_TRUE(other.writeFile(ConfigString(ConfigRole::BackupFile), "Sicherung"));
         g_strDatabaseFolder = other.path();
         const int result = CheckBackupTarget(0, dir.path() + u'/');
         g_strDatabaseFolder = dir.path();
         ASSERT_EQ(result, kResultDone);
       },
       ConfigRole::BackupFile},
      {"working copy of a restore",
       [](const TempDir&) {
         TempDir elsewhere;
         const QString backup = elsewhere.filePath(u"sicherung.gz"_s);
         ASSERT_GT(CompressFileToGz(FolderFile(ConfigRole::DatabaseFile), backup), 0);
         ASSERT_GT(ExpandGzToFile(backup, FolderFile(ConfigRole::WorkingCopyFile)), 0);
       },
       ConfigRole::WorkingCopyFile},
      {"compacted database",
       [](const TempDir&) {
         WriteStartLibrary();
         ASSERT_EQ(Compaction::Run(FolderFile(ConfigRole::DatabaseFile),
                                   FolderFile(ConfigRole::CompactionFile),
                                   FolderFile(ConfigRole::HardDiskCopyFile), [] { return true; }),
                   0);
       },
       ConfigRole::DatabaseFile},
      {"database converted from an Access file",
       [](const TempDir& dir) {
         ASSERT_TRUE(dir.writeFile(u"alt.mdb"_s, "Access"));
         JetDatabaseConversion([](const QString&, Database& target) {
           target.Execute(u"CREATE TABLE BooksTab (BookID INTEGER)"_s);
         }).CopyToNewFile(dir.filePath(u"alt.mdb"_s), FolderFile(ConfigRole::WorkingCopyFile));
       },
       ConfigRole::WorkingCopyFile},
      {"database of a first start",
       [](const TempDir&) {
         // A first start meets the empty file the administrator made.
         ASSERT_TRUE(QFile::resize(FolderFile(ConfigRole::DatabaseFile), 0));
         FirstRunInstall::SetSource([](BundledKind) { return SmallDatabaseBytes(); });
         const bool installed =
             FirstRunInstall::Install(BundledKind::Start, FolderFile(ConfigRole::DatabaseFile));
         FirstRunInstall::SetSource({});
         ASSERT_TRUE(installed);
       },
       ConfigRole::DatabaseFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform;
    TempDir dir;
    g_strDatabaseFolder = dir.path();
    MakeSmallDatabase(FolderFile(ConfigRole::DatabaseFile));
    ASSERT_TRUE(GiveOwnership(FolderFile(ConfigRole::DatabaseFile), database));
    {
      const ScopedUmask umask(077);
      c.make(dir);
    }
    EXPECT_EQ(OwnershipOf(FolderFile(c.made)), database);
    EXPECT_TRUE(platform.messages().empty());
  }
}
