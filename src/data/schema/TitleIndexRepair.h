#pragma once

#include <QString>

#include <optional>

class DbException;

// What a search or a write of a title does when it meets the title index damaged while the
// program runs (damage since the open's checks): instead of the engine's English the operator
// reads that the index is built anew and the search or the change is to be repeated, and the
// index is rebuilt (TitleIndex::Ensure) as soon as no transaction of the program's database is
// open, so that the rollback of the write that met the damage does not undo it. Damage of the
// titles themselves is not the index's: the guard tells it as damage of the library. The one place for every search and title write: the error guard asks it about each
// engine error (ErrorGuard::InstallDerivedDataRepair) while the program's database is open.
class TitleIndexRepair {
public:
  static void Install();
  static void Uninstall();

  // The guard's question about error on the program's database (g_pDatabase): the text to show
  // when the title index is damaged, nothing when error is not the index's.
  static std::optional<QString> After(const DbException& error);

  static QString DamagedText();
  static QString FailedText();
};
