#pragma once

#include "data/connection/LibraryStamp.h"
#include "data/engine/DbException.h"
#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The hard-disk copy: a copy of the database file beside it, refreshed at every maintained close
// and written back when the database file later turns out damaged or missing. It only ever holds
// a sound library: a copy is made into a temporary file, judged (LibraryVerdict) and only then
// takes its name, so a copy is never half written or damaged, and a database with an interrupted
// write is copied as its journal restores it. Moves of a database file never replace a file, and
// a database file always moves together with its "-journal".
class HardDiskCopy {
public:
  // What a database file held as one state of the file, read whole: the stamp of its header
  // (its library's number and change counter, which every commit changes), its size and a digest
  // of its bytes.
  struct Contents {
    LibraryStamp stamp;
    int64_t size = 0;
    QByteArray digest;
  };

  // Replaces the copy by a fresh one of the database, which the caller has judged sound, and
  // returns what it copied. Throws DbException (a damaged database or a copy that is not sound
  // once written: IsDamage(); an engine error; a write that failed, a full disk said as such); the
  // older copy then stays as it was. stillTheFile, when given, is asked before the copy is made
  // and again before it takes the copy's name: when the database's name no longer holds the file
  // the caller judged, nothing takes the copy's name and nothing is returned.
  static std::optional<Contents> Refresh(const QString& database, const QString& copy,
                                         const std::function<bool()>& stillTheFile = {});
  // What the database file holds, read as a copy reads it (a hot journal rolled back first),
  // without writing it anywhere. Throws DbException.
  static Contents ReadContents(const QString& database);

  enum class WriteBackResult {
    WrittenBack,
    NoCopy,       // the copy is missing or empty
    CopyDamaged,  // the copy is not a sound library: nothing was moved
    Failed,       // a step failed: the database file is where it was
    Replaced,     // the name no longer holds the file the caller met: nothing was moved
    OtherLibrary, // the copy holds another library, and it was not chosen: nothing was moved
  };
  struct WriteBackOutcome {
    WriteBackResult result = WriteBackResult::Failed;
    // Why a step failed (Failed).
    std::optional<DbException> failure;
    // Where the database file was set aside (WrittenBack; "" when there was none).
    QString setAside;
  };
  // Moves the database file (with its journal) aside and puts a copy of the hard-disk copy in its
  // place, once that copy is judged sound (derived damage mended in it) and the open's own steps
  // take it on trial: a copy the next open could not use is CopyDamaged. The file goes to setAside,
  // or where a file set aside earlier lies there, to the first free name numbered before its
  // extension ("tavik_defekt2.db"): nothing set aside is ever removed. met is the file the caller
  // judged (nothing for a missing one); when the name holds another by the time the database
  // would be set aside, nothing moves. A copy of another library than the database file's
  // (CopyRecord::HoldsAnotherLibraryThan) takes its place only when chooseOtherLibrary, asked once
  // the copy passed its trial, says so. The copy's record is renewed for the file written back. A database file that could not be set aside stays where it
  // is and is never overwritten, and one whose copy could not follow is moved back.
  static WriteBackOutcome WriteBack(const QString& database, const QString& copy,
                                    const QString& setAside, std::optional<FileIdentity> met,
                                    const std::function<bool()>& chooseOtherLibrary = {});
  // Whether the copy is there and a sound library, so that a write-back can be promised.
  static bool IsSound(const QString& copy);

  // The temporary file a copy to target is made in.
  static QString TemporaryPath(const QString& target);

  // Copies the database source whole to target as one state of the file, unjudged: a read
  // transaction is held for the whole copy, so other holders may read meanwhile while their
  // commits wait. Throws DbException; target is then as it was.
  static void CopyDatabase(const QString& source, const QString& target);
};
