#pragma once

#include <QString>

#include <cstdint>

// Whose library a file holds, and what a step that puts one file in another's place would lose,
// judged in this one place for every door: the start (what lies under the name, against the
// hard-disk copy), a backup read in, an install, the move, the merge's copy back, the write-back,
// the close's refresh and every rotation, and the files kept aside.
//
// What a step loses is a fact, read from the histories each file carries (LibraryHistory): a file
// whose history passes through the other's last state holds everything the other held. Library
// numbers, names and shared rows (the demo's, an imported title list) describe a file to staff;
// they never decide alone that nothing is lost. A file without a history (one an earlier version
// wrote last, a file copied by hand) may hold rows no other file holds, unless the copy's record
// that the earlier version's close wrote shows the file under the name continues the copy.
class WhoseLibrary {
public:
  enum class Kin {
    Same,       // the same library, at any state
    Other,      // another library
    CannotTell, // no history nor number tells
  };
  static Kin Between(const QString& one, const QString& other);

  // What the file that goes would lose were the file that comes put in its place.
  enum class Loss {
    Nothing,      // the file that comes holds everything it held, or it holds nothing at all
    OlderState,   // the file that comes is an older state of the same library
    Branch,       // both went on from one state of the library, each with changes of its own
    OtherLibrary, // another library
    Unknown,      // a file without a history: it may hold rows no other file holds
  };
  static Loss Replacing(const QString& goes, const QString& comes);

  // What the file under the database's name is to the hard-disk copy.
  enum class Name {
    Its,        // it continues the copy (or the name holds no library, or the copy none)
    OlderState, // an older state of the copy's library: a file copied back by hand or by a
                // folder-syncing tool
    Branch,     // a state of the copy's library that lacks changes the copy holds
    Another,    // another library
    CannotTell, // a file without a history: nothing tells whether it holds the copy's rows
  };
  static Name UnderTheName(const QString& database, const QString& copy);
  // What the copy would lose were the file under the name put in its place.
  static Loss LossOf(Name name);

  // The number of the library the copy beside database belongs to: the one its record names
  // while that is the record of the library the copy holds or of the file under the name with its
  // library, else the one the copy holds; 0 when neither is known.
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
  // How a question says what the file that comes is to the one that goes (any loss but Nothing),
  // as the subject's complement ("ist ein älterer Stand …") or as the object ("enthält einen
  // älteren Stand …").
  enum class Case { Nominative, Accusative };
  static QString Described(Loss loss, Case grammaticalCase = Case::Nominative);
};
