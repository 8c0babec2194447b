#pragma once

#include "data/engine/Database.h"
#include "data/tables/Config.h"

// Makes a benchmark's library, its engine and its settings, the program's database while it
// lives, and gives the previous one back at its end.
class ProgramDatabaseSwitch {
public:
  ProgramDatabaseSwitch(Database& engine, Config& config)
      : m_database(g_pDatabase), m_config(g_pConfig), m_configSet(g_pConfigSet) {
    g_pDatabase = &engine;
    g_pConfig = &config;
    g_pConfigSet = config.GetSet();
  }
  ~ProgramDatabaseSwitch() {
    g_pDatabase = m_database;
    g_pConfig = m_config;
    g_pConfigSet = m_configSet;
  }
  ProgramDatabaseSwitch(const ProgramDatabaseSwitch&) = delete;
  ProgramDatabaseSwitch& operator=(const ProgramDatabaseSwitch&) = delete;

private:
  Database* m_database;
  Config* m_config;
  ConfigRecords* m_configSet;
};
