#pragma once

#include <QString>

#include <cstdint>

class Database;

// Reads a Jet file in a process of its own: the helper program "tavik-jetread" (beside the
// program) runs JetReader::CopyInto on the file into the target database. The reader library
// loops, overruns its buffers or exhausts memory on some damaged files; in a separate process with
// a limit of processor time and one of memory such a file costs nothing but a refusal, and every
// file stays as it was (the target's transaction is never committed). The limit counts the
// reader's own processor time, so a busy computer does not make an intact file look damaged.
class JetReaderProcess {
public:
  // As JetReader::CopyInto, for a target database with a file of its own (closed to writes of
  // this program meanwhile). A file the reader refuses raises DbException with its reason; a
  // crash or a limit raises DbException with kDamagedText.
  static void CopyInto(const QString& jetPath, Database& target);

  // The refusal of a file that made the reader fail.
  static const QString kDamagedText;

  // The helper program: "tavik-jetread" in the program's folder, else the one of this build.
  static QString Program();
  // The limits of one read (tests shorten them): seconds of processor time and resident bytes.
  static void SetLimits(int cpuSeconds, int64_t memoryBytes);
};
