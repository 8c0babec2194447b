#pragma once

#include "app/DayTimer.h"
#include "app/GuiHooks.h"
#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "data/connection/BundledDatabases.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseHooks.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "net/ServerConnection.h"
#include "support/FakePlatform.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/DialogLinks.h"
#include "ui/DialogSettings.h"
#include "ui/PanelColors.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// The fixture of the application tests: the recording platform with its temporary program folder
// (which is also the database folder), the program's dialogs behind the core's hooks and a dialog
// script of the test's own. A database made here gets the schema of a new database; rows come from
// plain SQL. Everything the program keeps program-wide goes back to its start value afterwards.
class AppTest : public ::testing::Test {
protected:
  AppTest() {
    GuiHooks::Install();
    // Nothing listens there: the server connection fails at once.
    platform.setComputerName(QStringLiteral("127.0.0.1"));
    platform.setSleepsSkipped(true);
    ResetServerConnection();
    g_bTerminalMode = false;
    g_bNetworkFolder = false;
  }
  ~AppTest() override {
    KillDayTimer();
    DeleteTableObjects();
    ResetServerConnection();
    GuiHooks::Uninstall();
    DatabaseHooks::Reset();
  }

  QString Folder() { return platform.ProgramFolder(); }
  QString FileOf(ConfigRole role) { return Folder() + u'/' + ConfigString(role); }
  QString DatabaseFile() { return FileOf(ConfigRole::DatabaseFile); }
  bool HasHardDiskCopy() { return QFileInfo::exists(FileOf(ConfigRole::HardDiskCopyFile)); }

  // The database of a new library in the program folder, then each statement (SQLite's dialect).
  void MakeDatabase(const QStringList& statements = {}) {
    Database db;
    db.Open(DatabaseFile());
    CreateSchema(db);
    for (const QString& sql : statements)
      db.Execute(sql);
  }

  // Opens the database as the start-up does: the settings file of the program folder, then the
  // checked open. The program-wide table objects exist afterwards.
  void OpenProgramDatabase() {
    g_strProgramFolder = Folder();
    ASSERT_TRUE(ReadIniFile(true, g_strProgramFolder, true));
    ASSERT_EQ(OpenDatabaseChecked(), 0);
  }

  // The demo library open as the program's, with the desk and group lending on and no password
  // asked before them.
  void OpenDemoForLending() {
    QFile file(DatabaseFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BundledDatabase(BundledKind::Demo));
    file.close();
    OpenProgramDatabase();
    g_pConfigSet->m_Run_PWordAtSystem = false;
    g_pConfigSet->m_Run_SingleLends = true;
    g_pConfigSet->m_Run_GroupLends = true;
  }

  // Reads the first column of the first row, through the open database or a connection of its own.
  void Read(const QString& sql, const std::function<void(Statement&)>& reader) {
    Database own;
    if (g_pDatabase == nullptr) own.Open(DatabaseFile(), false);
    Statement statement(g_pDatabase != nullptr ? *g_pDatabase : own, sql,
                        Statement::Dialect::Native);
    ASSERT_TRUE(statement.Step()) << sql.toStdString();
    reader(statement);
  }
  QString ReadText(const QString& sql) {
    QString text;
    Read(sql, [&](Statement& s) { text = s.ColumnText(0); });
    return text;
  }
  int64_t ReadNumber(const QString& sql) {
    int64_t number = -1;
    Read(sql, [&](Statement& s) { number = s.ColumnInt64(0); });
    return number;
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
};
