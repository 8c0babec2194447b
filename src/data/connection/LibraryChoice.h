#pragma once

#include "data/connection/WhoseLibrary.h"
#include "data/engine/DbException.h"

#include <QString>

#include <optional>

// At the start, before anything is written to the file under the database's name, that file is
// compared with the library the hard-disk copy belongs to (WhoseLibrary::UnderTheName). An older
// state of it (copied back by hand or by a folder-syncing tool) is not opened without a word, and
// neither is another library (copied or moved over the name between two starts) or a file of which
// nothing tells whether it is one, while the copy holds the library as TAVIK last closed it (the
// state its record names): staff choose which file is the library, the one under the name or the
// hard-disk copy. Which holds the later changes is the record's word, never the files' times. The
// file not chosen is kept aside unchanged under "<folder>/tavik_nicht_gewaehlt.db"
// (KeptAsideFiles), never removed, and every start names it until staff decide about it.
class LibraryChoice {
public:
  // What came of it before the open.
  struct Settled {
    bool open = true; // false: the open gives up, staff told why (or they chose to end)
    // The copy chosen could not take the library's place: staff are told why and that both
    // stay as they are.
    QString why;
    std::optional<DbException> failure;
  };
  // Asks staff when the file at database is not the library its hard-disk copy belongs to, and
  // does what they chose. Only while no other program holds the database: whoever opened it was
  // asked.
  static Settled Settle(const QString& database, const QString& copy);

  enum class Choice {
    End,      // nothing is changed; the next start asks again
    Copy,     // the hard-disk copy takes the library's place
    Database, // the file under the name stays the library; the copy is kept aside
  };
  // Asks staff about the file under the name (name: what it is to the copy's library); aside is
  // where the file not chosen goes.
  static Choice Ask(const QString& database, const QString& copy, const QString& aside,
                    WhoseLibrary::Name name);
  // Moves the hard-disk copy aside and forgets its record, so that the file under the name is the
  // library from now on; false (staff told why) when the copy could not be moved.
  static bool KeepCopyAside(const QString& copy, const QString& aside);
};
