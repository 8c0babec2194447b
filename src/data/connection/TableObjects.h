#pragma once

#include "data/connection/WholeCheckBesideWork.h"

#include <QString>

#include <cstdint>
#include <memory>

// The program's one connection to its database and the table objects that live as long as it
// (g_pDatabase, g_pConfig/g_pConfigSet, g_pInfo/g_pInfoSet, g_pText, g_pHelp), with this program's
// holder slot in the lock file and the rest of the open library's whole judgement while it runs
// beside the work. The open (DatabaseConnection) makes them; the close (LibraryClose) and every
// failed open delete them here.

// True while the database is open; with recordsNeeded also its settings and information records.
bool IsDatabaseOpen(bool recordsNeeded);
// Deletes the table objects, closes the database and gives back this program's holder slot; every
// program-wide pointer is null afterwards. Harmless while closed.
void DeleteTableObjects();
// Holders of the database file (this program counts while it has the database open); -1 unknown.
int16_t CountCurrentDatabaseUsers();
// Takes this program's holder slot of the database file at path; throws DbException (the lock
// file cannot be made or used).
void TakeDatabaseSlot(const QString& path);
// The rest of the open library's whole judgement, while it is due beside the work.
std::unique_ptr<WholeCheckBesideWork>& CheckBesideWork();
