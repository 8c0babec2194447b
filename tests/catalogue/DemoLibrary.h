#pragma once

#include "catalogue/PublicSearch.h"
#include "catalogue/StaffDialogs.h"
#include "common/FieldDictionary.h"
#include "common/SettingsFile.h"
#include "data/connection/BundledDatabases.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/tables/Config.h"
#include "data/tables/Help.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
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
// program's exits in place of ExitProgram. Program-wide state goes back to its start after each
// test (support/guard/StartStateGuard.cpp).
class DemoLibraryTest : public ::testing::Test {
protected:
  struct Exit {
    bool endWindows;
    bool restart;
    bool maintain;
    bool operator==(const Exit&) const = default;
  };

  DemoLibraryTest() {
    DialogLinks::SetExitProgram([this](bool endWindows, bool restart, bool maintain) {
      exits.push_back({endWindows, restart, maintain});
    });
  }
  void SetConfig(const QString& column, const DbValue& value) {
    m_library.SetConfig(column, value);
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

  ProgramDatabase& library() { return m_library; }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  std::vector<Exit> exits;

private:
  ProgramDatabase m_library{BundledDatabase(BundledKind::Demo)};
  Database& m_db = m_library.db();
};
