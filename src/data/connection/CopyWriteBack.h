#pragma once

#include "data/connection/WhoseLibrary.h"
#include "data/engine/DbException.h"
#include "platform/FileIdentity.h"

#include <QString>

#include <functional>
#include <optional>

// The hard-disk copy written back in the place of a damaged or missing database file: at the open,
// at the start after a close promised it (WriteBackMark), and when staff choose the copy over an
// older state of the library under the name.
class CopyWriteBack {
public:
  enum class Result {
    WrittenBack,
    NoCopy,       // the copy is missing or empty
    CopyDamaged,  // the copy is not a sound library: nothing was moved
    Failed,       // a step failed: the database file is where it was
    Replaced,     // the name no longer holds the file the caller met: nothing was moved
    OtherLibrary, // the copy holds another library, and it was not chosen: nothing was moved
  };
  struct Outcome {
    Result result = Result::Failed;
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
  // (WhoseLibrary::OfCopyForDamaged), or one of which nothing tells whether it is, takes its
  // place only when chooseOtherLibrary, asked with that judgement once the copy passed its trial,
  // says so. The copy's record is renewed for the file written back. A database file that could not
  // be set aside stays where it is and is never overwritten, and one whose copy could not follow is
  // moved back.
  using ChooseOtherLibrary = std::function<bool(WhoseLibrary::Kin)>;
  static Outcome Run(const QString& database, const QString& copy, const QString& setAside,
                     std::optional<FileIdentity> met,
                     const ChooseOtherLibrary& chooseOtherLibrary = {});
};
