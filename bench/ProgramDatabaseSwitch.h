#pragma once

#include "ProgramFolders.h"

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
      : m_folders(&engine, QFileInfo(engine.Path()).absolutePath()), m_config(g_pConfig),
        m_configSet(g_pConfigSet) {
    g_pConfig = &config;
    g_pConfigSet = config.GetSet();
    OpenedLibrary::Remember(engine, engine.Path());
  }
  ~ProgramDatabaseSwitch() {
    OpenedLibrary::Forget();
    g_pConfig = m_config;
    g_pConfigSet = m_configSet;
  }
  ProgramDatabaseSwitch(const ProgramDatabaseSwitch&) = delete;
  ProgramDatabaseSwitch& operator=(const ProgramDatabaseSwitch&) = delete;

private:
  ProgramFolders m_folders;
  Config* m_config;
  ConfigRecords* m_configSet;
};
