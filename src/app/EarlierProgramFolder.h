#pragma once

#include "app/MoveManifest.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class MoveStaging;

// Earlier versions kept the settings file, the database, its hard-disk copy and the location
// picture beside the executable, where a rebuild or a new installation wipes them. At the first
// start of this version they move once into the program folder (the user's data folder).
//
// One program moves at a time (MoveLock). The files are copied into a staging folder inside the
// data folder and checked (MoveStaging), then take their places; a marker written last says that
// the move is done, and only then are the originals removed. A hot journal is rolled back in the
// earlier folder before anything is copied. A start that finds a move cut off finishes it when
// the staged copies are complete and the originals unchanged, and otherwise starts again from the
// originals; copies an earlier version of this move left in the data folder (files equal to the
// originals) count as such a start, never as a library of the data folder. A data folder whose
// disk lacks the room for the library moves nothing. A move done leaves a note in the earlier
// folder (MoveNote) that tells the other accounts of the computer where the library went.
class EarlierProgramFolder {
public:
  enum class Result {
    NothingToMove,    // nothing in the earlier folder the data folder lacks
    Moved,            // the data folder holds the library now; Reason() names originals kept
    BothHoldALibrary, // both folders hold a database: the data folder's is used, the other stays
    Failed,           // the earlier folder holds everything as before; the reason is in Reason()
    Busy,             // another program kept the folders for the whole wait; nothing was done
  };

  EarlierProgramFolder(QString earlierFolder, QString programFolder);

  Result Move();
  // Why the move failed, or which originals were kept after it: a German sentence.
  const QString& Reason() const { return m_reason; }
  // The message after a move, or after a failed one (the earlier folder then serves this run).
  QString MovedMessage() const;
  QString FailedMessage() const;
  // The message when both folders hold a database (the data folder's is used).
  QString BothHoldALibraryMessage() const;
  // The message when another program kept the folders too long (the start ends).
  QString BusyMessage() const;

  // The names of the files that move, when the earlier folder holds them: each journal before
  // its database, so that a database never stands in place without it.
  static QStringList FileNames();
  // The marker in the data folder that a move is done and its originals may go.
  static QString MarkerPath(const QString& programFolder);

private:
  Result MoveLocked();
  // Puts the staged files in place, writes the marker and removes the originals.
  Result Finish(const MoveManifest& manifest, MoveStaging& staging);
  // Leaves the note of where the library went (MoveNote) in the earlier folder and removes the
  // originals.
  Result RemoveOriginals(const MoveManifest& manifest);
  // Why the data folder's disk cannot take the named files, the journal of the database's first
  // writes and the settings' rewrite with a margin: a German sentence; "" when it can (or its
  // free space is unknown).
  QString RoomShortage(const QStringList& names) const;
  // Removes the data folder's files that equal the earlier folder's: copies of a move cut off.
  void RemoveLeftovers();
  // True when each original the manifest names is either gone or as it was copied.
  bool OriginalsUnchanged(const MoveManifest& manifest) const;
  // The names of FileNames() and the option markers that the earlier folder holds.
  QStringList EarlierNames() const;
  QString EarlierFile(const QString& name) const;
  QString ProgramFile(const QString& name) const;
  Result Fail(const QString& reason);

  QString m_earlier;
  QString m_program;
  QString m_reason;
  // Holders of the earlier folder's database, counted once the move holds both folders.
  int16_t m_earlierHolders = 0;
};
