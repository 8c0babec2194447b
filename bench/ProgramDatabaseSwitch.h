#pragma once

#include "common/SettingsFile.h"
#include "data/connection/OpenedLibrary.h"
#include "data/engine/Database.h"
#include "data/tables/Config.h"

#include <QFileInfo>
#include <QString>

// Makes a benchmark's library, its engine and its settings, the program's database while it
// lives, and gives the previous one back at its end. Its file is watched as the program's open
// watches it (OpenedLibrary: the library's stamp read from the open file before every commit),
// so that every commit a benchmark measures makes that check. Its folder is the program's
// database and program folder meanwhile, so that a file the program writes beside its library
// (the settings file) is written there as at a school, and counted (FileCounts.h).
class ProgramDatabaseSwitch {
public:
  ProgramDatabaseSwitch(Database& engine, Config& config)
      : m_database(g_pDatabase), m_config(g_pConfig), m_configSet(g_pConfigSet),
        m_databaseFolder(g_strDatabaseFolder), m_programFolder(g_strProgramFolder) {
    g_strDatabaseFolder = QFileInfo(engine.Path()).absolutePath();
    g_strProgramFolder = g_strDatabaseFolder;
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
    g_strDatabaseFolder = m_databaseFolder;
    g_strProgramFolder = m_programFolder;
  }
  ProgramDatabaseSwitch(const ProgramDatabaseSwitch&) = delete;
  ProgramDatabaseSwitch& operator=(const ProgramDatabaseSwitch&) = delete;

private:
  Database* m_database;
  Config* m_config;
  ConfigRecords* m_configSet;
  QString m_databaseFolder;
  QString m_programFolder;
};
