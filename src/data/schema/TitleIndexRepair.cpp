#include "data/schema/TitleIndexRepair.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/schema/TitleIndex.h"
#include "platform/Platform.h"

#include <sqlite3.h>

#include <new>

using namespace Qt::StringLiterals;

namespace {

// The bare "constraint failed" of a write into the index's own tables that its damaged
// structure misplaces (the program's own rows name their column), and damage a virtual table
// reports: the title index is the library's only one.
bool OnlyTheIndexRaises(const DbException& error) {
  return error.Code() == SQLITE_CORRUPT_VTAB ||
         ((error.Code() & 0xFF) == SQLITE_CONSTRAINT &&
          error.Description() == QString::fromUtf8(sqlite3_errstr(SQLITE_CONSTRAINT)));
}

// The errors a damaged index raises: those above, its own texts ("invalid fts5 file format",
// "vtable constructor failed", "SQL logic error" for a lost table) and damaged pages. Others (a
// value already stored, a lock, a full disk) are never looked into.
bool MayComeFromTheIndex(const DbException& error) {
  const int primary = error.Code() & 0xFF;
  return primary == SQLITE_ERROR || primary == SQLITE_CORRUPT || OnlyTheIndexRaises(error);
}

// Whether the titles' own table and its indexes pass the engine's integrity check. The index's
// checks read the titles too: damage of theirs would fail them without being the index's.
bool TitlesAreWhole(Database& db) {
  Statement check(db, u"PRAGMA integrity_check(BooksTab)"_s, Statement::Dialect::Native);
  return check.Step() && check.ColumnText(0) == u"ok"_s && !check.Step();
}

// Whether error came from the damaged index: the index is looked at, unless the error made the
// engine leave the program's transaction (nothing can be read until that has ended); then only
// an error no other part of the library raises counts. The index is blamed only when its own
// checks fail over whole titles.
bool IndexIsDamaged(Database& db, const DbException& error) {
  if (error.EndedTransaction()) return OnlyTheIndexRaises(error);
  try {
    return TitlesAreWhole(db) && !TitleIndex::IsSound(db);
  } catch (const DbException&) {
    // The index could not be looked at (a lock held too long): the error is told as it is.
    return false;
  }
}

void RebuildIndex(Database& db) {
  std::optional<QString> failure;
  try {
    TitleIndex::Ensure(db);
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
  if (!db || !db->IsOpen() || !MayComeFromTheIndex(error) || !IndexIsDamaged(*db, error))
    return std::nullopt;
  // The rebuild looks at the index again first.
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
