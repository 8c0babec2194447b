#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The hard-disk copy: a copy of the database file beside it, refreshed at every maintained close
// and written back when the database file later turns out damaged or missing. It only ever holds
// a sound library: a copy is made into a temporary file, judged (LibraryVerdict) and only then
// takes its name, so a copy is never half written or damaged, and a database with an interrupted
// write is copied as its journal restores it. Moves of a database file never replace a file, and
// a database file always moves together with its "-journal".
class HardDiskCopy {
public:
  // What a database file held as one state of the file, read whole: the change counter of its
  // header (bytes 24..27, which every commit changes), its size and a digest of its bytes.
  // Where the file format keeps the change counter.
  static constexpr int kChangeCounterOffset = 24;
  struct Contents {
    uint32_t changeCounter = 0;
    int64_t size = 0;
    QByteArray digest;
  };

  // Replaces the copy by a fresh one of the database, which the caller has judged sound, and
  // returns what it copied. Throws DbException (a damaged database or a copy that is not sound
  // once written: IsDamage(); an engine error; a write that failed); the older copy then stays as
  // it was.
  static Contents Refresh(const QString& database, const QString& copy);
  // What the database file holds, read as a copy reads it (a hot journal rolled back first),
  // without writing it anywhere. Throws DbException.
  static Contents ReadContents(const QString& database);

  enum class WriteBackResult {
    WrittenBack,
    NoCopy,      // the copy is missing or empty
    CopyDamaged, // the copy is not a sound library: nothing was moved
    Failed,      // a step failed: the database file is where it was
  };
  // Moves the database file (with its journal; an older set-aside file goes first) to setAside
  // and puts a copy of the hard-disk copy in its place, once that copy is judged sound (derived
  // damage mended in it). A database file that could not be set aside stays where it is and is
  // never overwritten, and one whose copy could not follow is moved back.
  static WriteBackResult WriteBack(const QString& database, const QString& copy,
                                   const QString& setAside);
  // Whether the copy is there and a sound library, so that a write-back can be promised.
  static bool IsSound(const QString& copy);

  // The temporary file a copy to target is made in.
  static QString TemporaryPath(const QString& target);

  // Copies the database source whole to target as one state of the file, unjudged: a read
  // transaction is held for the whole copy, so other holders may read meanwhile while their
  // commits wait. Throws DbException; target is then as it was.
  static void CopyDatabase(const QString& source, const QString& target);
};
