#pragma once

#include "common/SettingsFile.h"
#include "data/backup/GzFile.h"
#include "data/connection/BundledDatabases.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/Database.h"
#include "support/BackupDatabases.h"
#include "support/BackupFolder.h"
#include "support/DamagedSchemas.h"
#include "support/TempDir.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// A library folder the program starts on as it does at every start (OpenDatabaseChecked, then
// the maintained close): the database folder is a temporary folder with the settings file a
// start reads, the server cannot be reached, waits return at once. The recording platform and
// the folder's holder count (0) are BackupFolder's; tests script the questions themselves.
class StartedLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_strProgramFolder = folder.Dir().path();
    g_strServerComputer = QStringLiteral("127.0.0.1");
    g_lServerPort = 1; // nothing listens there
    platform.setSleepsSkipped(true);
    ASSERT_TRUE(WriteIniFile());
  }
  void TearDown() override { DeleteTableObjects(); }

  QString DatabasePath() const { return folder.File(ConfigRole::DatabaseFile); }
  QString HardDiskCopyPath() const { return folder.File(ConfigRole::HardDiskCopyFile); }

  // The start database with change made to it (on a connection that may write the schema
  // table), in a file outside the database folder: a state of the library under the name, whose
  // number it carries (kTestLibraryNumber while that has none).
  QString StartDatabaseWith(const std::function<void(Database&)>& change) {
    const QString path = sources.filePath(QStringLiteral("bibliothek.db"));
    EXPECT_TRUE(
        sources.writeFile(QStringLiteral("bibliothek.db"), BundledDatabase(BundledKind::Start)));
    const std::optional<LibraryStamp> library = LibraryStamp::OfFile(DatabasePath());
    Database db;
    db.Open(path, false);
    db.ExecuteNative(
        QStringLiteral("PRAGMA application_id = ") +
        QString::number(int32_t(library && library->library != 0 ? library->library
                                                                 : uint32_t(kTestLibraryNumber))));
    change(db);
    return path;
  }
  // The library under the name made anew, as the folder holds it before its first start: the
  // program holds no library of an earlier close, and the copy no record of one.
  void MakeLibrary(const QString& institution) {
    HeldLibrary::Release();
    CopyRecord::Forget(HardDiskCopyPath());
    MakeDatabase(DatabasePath(), institution);
  }
  // A backup file of that database.
  QString BackupOf(const QString& database) {
    const QString gz =
        sources.filePath(QStringLiteral("sicherung") + QString::number(++m_backups) + u".gz");
    EXPECT_GE(CompressFileToGz(database, gz), 0);
    return gz;
  }
  // Starts the program on the library and closes it again, twice (the next start and the one
  // after it), looking at the open database with check each time.
  void StartTwice(const std::function<void(Database&)>& check) {
    for (const char* start : {"next start", "the start after it"}) {
      SCOPED_TRACE(start);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      check(*g_pDatabase);
      CloseDatabase(true);
    }
  }

  BackupPlatform platform;
  BackupFolder folder;
  TempDir sources;

private:
  int m_backups = 0;
};
