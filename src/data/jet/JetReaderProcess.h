#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class Database;

// Every read of a Jet file runs in a process of its own: the helper program "tavik-jetread"
// (beside the program) runs JetReader on the file and writes what it read into a database file.
// The reader library loops, overruns its buffers or exhausts memory on some damaged files; in a
// separate process with a limit of processor time and one of memory such a file costs nothing but
// a refusal, and every file stays as it was. The limit counts the reader's own processor time, so
// a busy computer does not make an intact file look damaged. What the helper writes to standard
// error (the library warns once for each row of a damaged table) is read as it comes and only its
// last lines are kept.
class JetReaderProcess {
public:
  // As JetReader::CopyInto, for a target database with a file of its own (closed to writes of
  // this program meanwhile; the target's transaction is never committed on a failure). A file
  // the reader refuses raises DbException with its reason; a crash or a limit raises
  // DbException with a text that begins with kDamagedText.
  static void CopyInto(const QString& jetPath, Database& target);
  // As JetReader::ListTablesInto and JetReader::CopyTableInto, into a new database file at
  // targetPath; errors as CopyInto.
  static void ListTablesInto(const QString& jetPath, const QString& targetPath);
  static void CopyTableInto(const QString& jetPath, const QString& table,
                            const QString& targetPath);

  // The refusal of a file that made the reader fail; the last lines the reader wrote follow it.
  static const QString kDamagedText;

  // The helper program: "tavik-jetread" in the program's folder, else the one of this build.
  static QString Program();
  // The limits of one read (tests shorten them): seconds of processor time and resident bytes.
  static void SetLimits(int cpuSeconds, int64_t memoryBytes);
  // The processor time the read of a file of fileBytes may take: the limit, cut for a small
  // file, which an intact reader finishes in a moment (10 s for each MiB begun).
  static int CpuSecondsLimit(int64_t fileBytes);
  // Tests put another program in the helper's place; an empty name takes the helper again.
  static void SetProgram(const QString& program);

private:
  static void Run(const QStringList& arguments, const QString& jetPath);
};
