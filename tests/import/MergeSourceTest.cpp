#include "import/MergeSource.h"

#include "common/ConfigStrings.h"
#include "support/FakePlatform.h"
#include "support/FileOwnership.h"
#include "support/ProgramDatabase.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The working copy of a merge source lies beside the database: it takes the database's group and
// permissions, whatever the umask of the account says.
TEST(MergeSourceTest, TheWorkingCopyTakesTheDatabasesGroupAndPermissions) {
  FakePlatform platform;
  ProgramDatabase own;
  TempDir folder;
  TempDir sources;
  const QString database = folder.filePath(ConfigString(ConfigRole::DatabaseFile));
  ASSERT_TRUE(folder.writeFile(ConfigString(ConfigRole::DatabaseFile), "Datenbank"));
  ASSERT_TRUE(GiveOwnership(database, OtherOwnership(0660)));
  ASSERT_TRUE(sources.writeFile(u"laptop.db"_s, "Quelle"));
  const QString workingCopy = folder.filePath(ConfigString(ConfigRole::WorkingCopyFile));
  MergeSource source(own.db());
  {
    const ScopedUmask umask(077);
    ASSERT_TRUE(source.MakeWorkingCopy(sources.filePath(u"laptop.db"_s), workingCopy));
  }
  EXPECT_EQ(OwnershipOf(workingCopy), OwnershipOf(database));
  EXPECT_EQ(folder.readFile(ConfigString(ConfigRole::WorkingCopyFile)), "Quelle");
}
