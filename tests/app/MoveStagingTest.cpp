#include "app/MoveStaging.h"

#include "support/FakePlatform.h"
#include "support/FileOwnership.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

// A data folder its group shares (set-group-id, writable by the group): the staging folder and
// the files staged in it belong to the group and let it read and write them, whatever the umask
// of the account that moves says, so that another account of the group can finish the move.
TEST(MoveStagingTest, TheStagingFolderOfASharedDataFolderBelongsToItsGroup) {
  FakePlatform platform;
  TempDir earlier;
  TempDir data;
  ASSERT_TRUE(earlier.writeFile(u"tavik.ini"_s, "[TAVIK]\n"));
  const FileOwnership shared = OtherOwnership(S_ISGID | 0770);
  ASSERT_TRUE(GiveOwnership(data.path(), shared));
  MoveStaging staging(data.path());
  std::optional<MoveManifest> manifest;
  {
    const ScopedUmask umask(077);
    manifest = staging.Stage(earlier.path(), {u"tavik.ini"_s});
  }
  ASSERT_TRUE(manifest) << staging.Error().toStdString();
  const std::optional<FileOwnership> folder = OwnershipOf(staging.Folder());
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->group, shared.group);
  EXPECT_EQ(folder->mode, S_ISGID | 0770u);
  for (const QString& name : QDir(staging.Folder()).entryList(QDir::Files)) {
    SCOPED_TRACE(name.toStdString());
    const std::optional<FileOwnership> file = OwnershipOf(QDir(staging.Folder()).filePath(name));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->group, shared.group);
    EXPECT_EQ(file->mode, 0660u);
  }
}
