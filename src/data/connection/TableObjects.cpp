/*
 * Holds this program's holder slot of the database file and tears down the program-wide table
 * objects. TakeDatabaseSlot remembers the path only when the platform grants the slot.
 * DeleteTableObjects frees the objects in a fixed order and ends by deleting the database and
 * giving back any remembered slot.
 */
#include "data/connection/TableObjects.h"

#include "common/Conversions.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/OpenedLibrary.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/schema/TitleIndexRepair.h"
#include "data/tables/Config.h"
#include "data/tables/Help.h"
#include "data/tables/Info.h"
#include "data/tables/Text.h"
#include "platform/DatabaseLockFile.h"
#include "platform/Platform.h"
#include "platform/SystemServices.h"

using namespace Qt::StringLiterals;

namespace {

// The database file whose holder slot this program has; "" while it has none.
QString& SlotPath() {
  static QString path;
  return path;
}

} // namespace

void TakeDatabaseSlot(const QString& path) {
  if (Platform::Instance().AcquireDatabaseSlot(path)) {
    SlotPath() = path;
    return;
  }
  const QString lockFile = DatabaseLockFile::LockPathFor(path);
  // A lock file that IsPlanted reports gets its own text; both failures carry kLockFileUnusable.
  if (DatabaseLockFile::IsPlanted(path))
    throw DbException(u"Die Sperrdatei '"_s + lockFile +
                          u"' ist keine gewöhnliche Datei (zum Beispiel eine Verknüpfung) und wird "
                          u"deshalb nicht benutzt. Bitte lassen Sie sie entfernen."_s,
                      DbException::kLockFileUnusable);
  throw DbException(u"Die Sperrdatei '"_s + lockFile + u"' konnte nicht angelegt werden."_s,
                    DbException::kLockFileUnusable);
}

std::unique_ptr<WholeCheckBesideWork>& CheckBesideWork() {
  static std::unique_ptr<WholeCheckBesideWork> check;
  return check;
}

bool IsDatabaseOpen(bool recordsNeeded) {
  if (!g_pDatabase || !g_pDatabase->IsOpen()) return false;
  return !recordsNeeded || (g_pConfigSet && g_pInfoSet);
}

void DeleteTableObjects() {
  // The check goes first: it keeps a pointer to g_pDatabase and its destructor calls it while
  // ending the thread, so it must go before the database is deleted.
  CheckBesideWork().reset();
  TitleIndexRepair::Uninstall();
  OpenedLibrary::Forget();
  delete g_pHelp;
  g_pHelp = nullptr;
  delete g_pText;
  g_pText = nullptr;
  delete g_pInfo;
  g_pInfo = nullptr;
  g_pInfoSet = nullptr;
  SetStoredCurrencySymbol(QString());
  delete g_pConfig;
  g_pConfig = nullptr;
  g_pConfigSet = nullptr;
  delete g_pDatabase;
  g_pDatabase = nullptr;
  // Only a slot actually taken is released, so a second call, or one after a failed
  // TakeDatabaseSlot, releases nothing.
  if (!SlotPath().isEmpty()) {
    Platform::Instance().ReleaseDatabaseSlot(SlotPath());
    SlotPath().clear();
  }
}

int16_t CountCurrentDatabaseUsers() {
  return CountDatabaseUsers(DatabaseFolderFile(ConfigRole::DatabaseFile));
}
