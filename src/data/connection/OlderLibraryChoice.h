#pragma once

#include "data/engine/DbException.h"

#include <QString>

#include <optional>

// A library under the database's name that is an older state of the one the hard-disk copy holds
// (CopyRecord::SawLaterState: copied back by hand or by a folder-syncing tool) is not opened
// without a word, and its close would overwrite the newer copy: staff choose which of the two
// files is the library, told which holds the later changes by the record (never by the files'
// times, which a copy made by hand or by a folder-syncing tool gives the older state). The other
// one is kept aside unchanged under "<folder>/tavik_nicht_gewaehlt.db", numbered before its
// extension when taken, never removed, and the notice after the choice names it.
class OlderLibraryChoice {
public:
  // What came of it before the open.
  struct Settled {
    bool open = true; // false: the open gives up, staff told why (or they chose to end)
    // The copy chosen could not take the library's place: staff are told why and that both
    // stay as they are.
    QString why;
    std::optional<DbException> failure;
  };
  // Asks staff when the library at database is an older state of the one its hard-disk copy
  // holds, and does what they chose. Only while no other program holds the database: whoever
  // opened it was asked.
  static Settled Settle(const QString& database, const QString& copy);

  enum class Choice {
    End,      // nothing is changed; the next start asks again
    Copy,     // the hard-disk copy takes the library's place
    Database, // the older library stays the library; the copy is kept aside
  };
  // Asks staff; aside is where the file not chosen goes.
  static Choice Ask(const QString& database, const QString& copy, const QString& aside);
  // Where the file not chosen is kept, before it is numbered (FreeAsideName).
  static QString AsideName(const QString& database);
  // Moves the hard-disk copy aside and forgets its record, so that the older library is the
  // library from now on; false (staff told why) when the copy could not be moved.
  static bool KeepCopyAside(const QString& copy, const QString& aside);
};
