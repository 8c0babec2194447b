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

  // Whether the copy is there and a sound library, so that a write-back can be promised.
  static bool IsSound(const QString& copy);

  // The temporary file a copy to target is made in.
  static QString TemporaryPath(const QString& target);

  // Copies the database source whole to target as one state of the file, unjudged: a read
  // transaction is held for the whole copy, so other holders may read meanwhile while their
  // commits wait. Throws DbException; target is then as it was.
  static void CopyDatabase(const QString& source, const QString& target);
};
