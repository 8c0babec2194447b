#pragma once

#include "data/connection/HardDiskCopy.h"
#include "platform/FileIdentity.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

// What the maintained close recorded of the library when it refreshed the hard-disk copy from it,
// the library judged whole and sound just before and the copy once written (by the verdict of
// that generation, LibraryVerdict::kGeneration): the library's file (device and inode), the stamp
// of its header (the library's number and the change counter, which every commit of the engine
// changes), its size and a digest of its bytes, which the copy holds as well. Kept beside the
// copy ("<copy>.geprueft"). It also names the library the copy belongs to: an install of the
// program's own renews it for the file it put under the name (Renew).
//
// A start that finds the same file with the same stamp (nothing committed to it since) reads the
// library once and compares it with the record: the same bytes are the library judged sound at
// the close, which needs no second judgement (reading the file for its digest costs about a third
// of the quick check, and spares the judgement and the check beside the work); other bytes
// changed without a commit, which only damage does (a failing disk, a program other than the
// engine writing into the file): the copy, which holds every committed row, is written back.
// Everything else (no record, another file, a commit since) is judged as usual.
class CopyRecord {
public:
  static QString PathFor(const QString& copy);

  // Before the copy is refreshed: a record outliving its copy would vouch for bytes the copy no
  // longer holds.
  static void Forget(const QString& copy);
  // Records the library, the file library at the database's name, as copied to the copy; nothing
  // is kept when the record cannot be written.
  static void Keep(const QString& copy, const FileIdentity& library,
                   const HardDiskCopy::Contents& copied);

  enum class Library {
    Unknown,            // no record of this file as it is now: judge it
    AsJudged,           // the bytes the last close judged sound
    ChangedUncommitted, // other bytes, with nothing committed since the close: damage
  };
  // Compares the library at path with the record beside its copy. Engine errors while the file
  // is read pass as DbException.
  static Library Compare(const QString& path, const QString& copy);
  // The state of the library the last close recorded as copied; nothing without a record.
  static std::optional<LibraryStamp> Recorded(const QString& copy);
  // The file the record names beside its state; nothing without a record.
  static std::optional<FileIdentity> RecordedFile(const QString& copy);
  // Whether the file at database is the one the record names, gone on from the recorded state by
  // its history (the state's mark the close or the install wrote into the record): the library
  // the program itself last left under the name.
  static bool LeftUnderTheName(const QString& database, const QString& copy);
  // Before a file the program made takes the database's name (a rescue, a write-back, every
  // install): the file continues the state of its library the record saw and each of states
  // (the library it was made from, the file it replaces), so that no later start calls a file the
  // program wrote an older state. Where its count cannot be written, the record is forgotten: it
  // then asks nothing of the file.
  static void CarryOn(const QString& file, const QString& copy,
                      std::initializer_list<std::optional<LibraryStamp>> states = {});
  // After the program itself put a file under the database's name (an install, a rescue taken, a
  // write-back): the copy belongs to that file's library from now on, at the state it has, so that
  // the next close makes the copy that library's without a question and no start takes the file
  // for an older state. The renewed record vouches for no bytes: the next open judges the file.
  // Without a readable file the record is forgotten.
  static void Renew(const QString& copy, const QString& library);
};
