#pragma once

#include "common/SettingsFile.h"
#include "data/engine/Database.h"

#include <QString>

// The program's database and its database and program folder, a benchmark's while it lives: the
// previous ones come back at its end.
class ProgramFolders {
public:
  ProgramFolders(Database* database, const QString& folder)
      : m_database(g_pDatabase), m_databaseFolder(g_strDatabaseFolder),
        m_programFolder(g_strProgramFolder) {
    g_pDatabase = database;
    g_strDatabaseFolder = folder;
    g_strProgramFolder = folder;
  }
  ~ProgramFolders() {
    g_pDatabase = m_database;
    g_strDatabaseFolder = m_databaseFolder;
    g_strProgramFolder = m_programFolder;
  }
  ProgramFolders(const ProgramFolders&) = delete;
  ProgramFolders& operator=(const ProgramFolders&) = delete;

private:
  Database* m_database;
  QString m_databaseFolder;
  QString m_programFolder;
};
