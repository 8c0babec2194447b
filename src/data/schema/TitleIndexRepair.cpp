#include "data/schema/TitleIndexRepair.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/schema/TitleIndex.h"
#include "platform/Platform.h"

#include <sqlite3.h>

#include <new>

using namespace Qt::StringLiterals;

namespace {

// The errors a damaged index raises: its own texts ("invalid fts5 file format", "vtable
// constructor failed", "SQL logic error" for a lost table), damaged pages, and the plain
// "constraint failed" of a structure it cannot read. Others (a duplicate value, a lock, a full
// disk) are never looked into.
bool MayComeFromTheIndex(const DbException& error) {
  const int primary = error.Code() & 0xFF;
  return primary == SQLITE_ERROR || primary == SQLITE_CORRUPT || error.Code() == SQLITE_CONSTRAINT;
}

void RebuildIndex(Database& db) {
  std::optional<QString> failure;
  try {
    TitleIndex::Ensure(db, TitleIndex::Check::Thorough);
  } catch (const DbException& error) {
    failure = ErrorGuard::OperatorMessage(error);
  } catch (const std::bad_alloc&) {
    failure = ErrorGuard::MemoryMessage();
  }
  // Shown at once: the guard's text promised the rebuild, and no transaction is open here.
  if (failure)
    Platform::Instance().SystemMessageBox(TitleIndexRepair::FailedText() + u"\n\n"_s + *failure,
                                          MB_OK);
}

} // namespace

void TitleIndexRepair::Install() { ErrorGuard::InstallDerivedDataRepair(&TitleIndexRepair::After); }

void TitleIndexRepair::Uninstall() { ErrorGuard::InstallDerivedDataRepair({}); }

std::optional<QString> TitleIndexRepair::After(const DbException& error) {
  Database* db = g_pDatabase;
  if (!db || !db->IsOpen() || error.EndedTransaction() || !MayComeFromTheIndex(error))
    return std::nullopt;
  try {
    if (TitleIndex::IsSound(*db, TitleIndex::Check::Thorough)) return std::nullopt;
  } catch (const DbException&) {
    // The index could not be looked at (a lock held too long): the error is told as it is.
    return std::nullopt;
  }
  db->RunOutsideTransactions([db] { RebuildIndex(*db); });
  return DamagedText();
}

QString TitleIndexRepair::DamagedText() {
  return u"Das Suchverzeichnis der Medientitel war beschädigt und wird neu aufgebaut. Die Suche "
         u"oder die Änderung des Medientitels wurde deshalb nicht ausgeführt; bitte wiederholen "
         u"Sie sie."_s;
}

QString TitleIndexRepair::FailedText() {
  return u"Das Suchverzeichnis der Medientitel konnte nicht neu aufgebaut werden. Bitte beenden "
         u"Sie TAVIK und starten Sie es neu: beim Start wird es geprüft und neu aufgebaut."_s;
}
