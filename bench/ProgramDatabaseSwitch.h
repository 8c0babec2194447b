#pragma once

#include "data/connection/OpenedLibrary.h"
#include "data/engine/Database.h"
#include "data/tables/Config.h"

// Makes a benchmark's library, its engine and its settings, the program's database while it
// lives, and gives the previous one back at its end. Its file is watched as the program's open
// watches it (OpenedLibrary: the library's stamp read from the open file before every commit),
// so that every commit a benchmark measures makes that check.
class ProgramDatabaseSwitch {
public:
  ProgramDatabaseSwitch(Database& engine, Config& config)
      : m_database(g_pDatabase), m_config(g_pConfig), m_configSet(g_pConfigSet) {
    g_pDatabase = &engine;
    g_pConfig = &config;
    g_pConfigSet = config.GetSet();
    OpenedLibrary::Remember(engine, engine.Path());
  }
  ~ProgramDatabaseSwitch() {
    OpenedLibrary::Forget();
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
