#pragma once

#include "catalogue/PublicSearch.h"
#include "catalogue/StaffDialogs.h"
#include "common/FieldDictionary.h"
#include "common/SettingsFile.h"
#include "data/BundledDatabases.h"
#include "data/ConditionBuilders.h"
#include "data/Config.h"
#include "data/Database.h"
#include "data/DbValue.h"
#include "data/Help.h"
#include "data/Statement.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/DialogLinks.h"
#include "ui/DialogSettings.h"
#include "ui/PanelColors.h"
#include "ui/VMLoginDlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

// The demo library installed into a temporary folder (also the database folder) and opened as
// the program's database, with the recording platform, a dialog script and a recorder of the
// program's exits in place of ExitProgram. Program-wide state goes back to its start afterwards.
class DemoLibraryTest : public ::testing::Test {
protected:
  struct Exit {
    bool endWindows;
    bool restart;
    bool maintain;
    bool operator==(const Exit&) const = default;
  };

  DemoLibraryTest() {
    const QString file = QStringLiteral("tavik.db");
    EXPECT_TRUE(m_dir.writeFile(file, BundledDatabase(BundledKind::Demo)));
    m_db.Open(m_dir.filePath(file), false);
    g_pDatabase = &m_db;
    ReloadConfig();
    m_help = std::make_unique<Help>(&m_db);
    g_pHelp = m_help.get();
    g_strDatabaseFolder = m_dir.path();
    DialogLinks::SetExitProgram([this](bool endWindows, bool restart, bool maintain) {
      exits.push_back({endWindows, restart, maintain});
    });
  }
  ~DemoLibraryTest() override {
    StaffDialogs::Reset();
    DialogLinks::Reset();
    PanelColors::Reset();
    DialogSettings::Set({});
    SetConjunctionAnd();
    g_bAdminRights = false;
    g_pHelp = nullptr;
    g_pConfig = nullptr;
    g_pConfigSet = nullptr;
    g_pDatabase = nullptr;
    g_strDatabaseFolder.clear();
    ResetFieldInUse();
    ResetFieldDisplayNames();
  }

  // Writes a settings column and reads the settings row again.
  void SetConfig(const QString& column, const DbValue& value) {
    m_db.Execute(QStringLiteral("UPDATE ConfigTab SET ") + column + QStringLiteral("=?"), {value});
    ReloadConfig();
  }

  void Exec(const QString& sql) { m_db.Execute(sql); }

  // The ids a plain statement of SQLite's own dialect returns.
  std::set<int32_t> Ids(const QString& sql) {
    std::set<int32_t> ids;
    Statement query(m_db, sql, Statement::Dialect::Native);
    while (query.Step())
      ids.insert(static_cast<int32_t>(query.ColumnInt64(0)));
    return ids;
  }
  QString Text(const QString& sql) {
    Statement query(m_db, sql, Statement::Dialect::Native);
    EXPECT_TRUE(query.Step()) << sql.toStdString();
    return query.ColumnText(0);
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  std::vector<Exit> exits;

private:
  void ReloadConfig() {
    g_pConfig = nullptr;
    g_pConfigSet = nullptr;
    m_config = std::make_unique<Config>(&m_db);
    g_pConfig = m_config.get();
    g_pConfigSet = m_config->GetSet();
  }

  TempDir m_dir;
  Database m_db;
  std::unique_ptr<Config> m_config;
  std::unique_ptr<Help> m_help;
};
