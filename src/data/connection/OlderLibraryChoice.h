#pragma once

#include <QString>

// A library under the database's name that is an older state of the one the hard-disk copy holds
// (CopyRecord::SawLaterState: copied back by hand or by a folder-syncing tool) is not opened
// without a word, and its close would overwrite the newer copy: staff choose which of the two
// files is the library, each named with the time it was last changed. The other one is kept
// aside unchanged under "<folder>/tavik_nicht_gewaehlt.db", numbered before its extension when
// taken, never removed.
class OlderLibraryChoice {
public:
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
