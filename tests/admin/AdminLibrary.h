#pragma once

#include "app/GuiHooks.h"
#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "data/connection/BundledDatabases.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FirstRunInstall.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "support/BackupFolder.h"
#include "support/TempDir.h"
#include "support/gui/ScriptedDialogs.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// The demo library in a temporary database folder, opened as the program's database through the
// checked open, with the gui's hooks, the backup platform (drive types, free space) and the
// bundled databases withheld unless a test offers them. Nothing listens on the server port, so
// releasing the database only counts this program as its holder.
class AdminLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform.setSleepsSkipped(true);
    g_strProgramFolder = folder.Dir().path();
    g_strServerComputer = QStringLiteral("127.0.0.1");
    g_lServerPort = 1;
    g_strDatabasePassword.clear();
    g_bNetworkFolder = false;
    ASSERT_TRUE(WriteIniFile());
    // The holders are those of the lock file.
    BackupHooks::InstallHolderCount({});
    FirstRunInstall::SetSource(
        [this](BundledKind kind) { return kind == BundledKind::Demo ? demoBytes : startBytes; });
    ASSERT_TRUE(folder.Dir().writeFile(ConfigString(ConfigRole::DatabaseFile),
                                       BundledDatabase(BundledKind::Demo)));
    GuiHooks::Install();
    ASSERT_EQ(OpenDatabaseChecked(), 0);
  }
  void TearDown() override {
    DeleteTableObjects();
    GuiHooks::Uninstall();
    FirstRunInstall::SetSource({});
    g_bNetworkFolder = false;
  }

  static QString Db() { return DatabaseFolderFile(ConfigRole::DatabaseFile); }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The settings row of the open database as stored, every column as text.
  static QString StoredSettings() {
    Statement row(*g_pDatabase, QStringLiteral("SELECT * FROM ConfigTab"),
                  Statement::Dialect::Native);
    QString text;
    if (row.Step()) {
      for (int column = 0; column < row.ColumnCount(); ++column)
        text += row.ColumnText(column) + u'|';
    }
    return text;
  }
  // One value of the database file at path (a query returning one text).
  static QString Query(const QString& path, const QString& sql) {
    Database db;
    db.Open(path, false);
    Statement query(db, sql, Statement::Dialect::Native);
    return query.Step() ? query.ColumnText(0) : QString();
  }

  BackupPlatform platform;
  BackupFolder folder;
  ScriptedDialogs dialogs;
  QByteArray demoBytes;
  QByteArray startBytes;
};
