#pragma once

#include <QString>

#include <cstdint>

// Whose library a file holds, judged in this one place for every door where a file takes the
// library's name or the hard-disk copy's: the start (what lies under the name, against the library
// the copy belongs to), a backup read in (against the library it replaces), the write-back (the
// copy against the damaged library), the close's refresh and every rotation (the library against
// the copy), and the files kept aside (against the library under the name).
//
// Two files that carry a library number (LibraryStamp) hold the same library when the numbers are
// equal, whatever else they hold. A file without a number (one an earlier version wrote, a bundled
// database copied by hand) is no proof of anything: it is judged by what it holds, the names of its
// school and library where both files name them, else its titles and users, which another library
// (even one begun from the same bundled database) does not hold under the same numbers. Where that
// cannot tell either, the door asks staff, naming both files (LibraryFileLabel).
class WhoseLibrary {
public:
  enum class Kin {
    Same,       // the same library, at any state
    Other,      // another library
    CannotTell, // neither numbers, names nor titles and users tell
  };
  static Kin Between(const QString& one, const QString& other);

  // What the file under the database's name is to the library the hard-disk copy belongs to.
  enum class Name {
    Its,        // that library (or the name holds no library, or the copy belongs to none)
    OlderState, // that library at an older state than the one the copy's record saw, while the
                // copy holds that state: a file copied back by hand or by a folder-syncing tool
    Another,    // another library
    CannotTell, // without a number, and what it holds does not tell
  };
  static Name UnderTheName(const QString& database, const QString& copy);

  // The number of the library the copy beside database belongs to: the one its record names
  // while that is the record of the library the copy holds or of the file under the name with its
  // library (a record of neither was left by another library: both files put there by hand, a new
  // file that took a removed one's number), else the one the copy holds; 0 when neither is known.
  static uint32_t CopyOwner(const QString& copy, const QString& database);

  // Whether the copy, about to be written back over the damaged database, holds its library. The
  // damaged file's header or rows may not be readable: the library the copy's record names stands
  // for it then.
  static Kin OfCopyForDamaged(const QString& copy, const QString& database);

  // Whether the library at path holds no title and no user: replacing it loses nothing staff
  // entered.
  static bool HoldsNothing(const QString& path);

  // How a question says what a file is to another (Other or CannotTell): "eine andere Datenbank",
  // "vielleicht eine andere Datenbank".
  static QString AnotherLibrary(Kin kin);
};
