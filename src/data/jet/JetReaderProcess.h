#pragma once

#include <QString>

#include <cstdint>

class Database;

// Reads a Jet file in a process of its own: the helper program "tavik-jetread" (beside the
// program) runs JetReader::CopyInto on the file into the target database. The reader library
// loops, overruns its buffers or exhausts memory on some damaged files; in a separate process with
// a time limit and a memory limit such a file costs nothing but a refusal, and every file stays as
// it was (the target's transaction is never committed).
class JetReaderProcess {
public:
  // As JetReader::CopyInto, for a target database with a file of its own (closed to writes of
  // this program meanwhile). A file the reader refuses raises DbException with its reason; a
  // crash, a limit or a time-out raises DbException with kDamagedText.
  static void CopyInto(const QString& jetPath, Database& target);

  // The refusal of a file that made the reader fail.
  static const QString kDamagedText;

  // The helper program: "tavik-jetread" in the program's folder, else the one of this build.
  static QString Program();
  // The limits of one read (tests shorten them).
  static void SetLimits(int timeoutMs, int64_t memoryBytes);
};
