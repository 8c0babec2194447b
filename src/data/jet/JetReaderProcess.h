#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class Database;

// Every read of a Jet file or a Paradox table runs in a process of its own: the helper program
// "tavik-jetread" (beside the program) runs JetReader on an Access file, or the import's Paradox
// reader on a table, and writes what it read into a database file. The reader libraries loop,
// overrun their buffers or exhaust memory on some damaged files; in a separate process with a
// limit of processor time and one of memory such a file costs nothing but a refusal, and every
// file stays as it was. The limit counts the reader's own processor time, so a busy computer does
// not make an intact file look damaged. Both limits are the helper's own (kept by the kernel), and
// the helper ends when the program that started it ends (a shutdown, a crash), so that nothing
// runs on when nobody waits for it. What the helper writes to standard error (the library warns
// once for each row of a damaged table) is read as it comes and only its last lines are kept.
class JetReaderProcess {
public:
  // As JetReader::CopyInto, for a target database with a file of its own (closed to writes of
  // this program meanwhile; the target's transaction is never committed on a failure). A file
  // the reader refuses raises DbException with its reason; a crash, a limit or a file whose
  // content breaks the target's rules (a column name twice, say) raises DbException with a text
  // that begins with kDamagedText; a full target folder raises DbException with the code
  // SQLITE_FULL and a text naming the folder.
  static void CopyInto(const QString& jetPath, Database& target);
  // As JetReader::ListTablesInto and JetReader::CopyTableInto, into a new database file at
  // targetPath; errors as CopyInto.
  static void ListTablesInto(const QString& jetPath, const QString& targetPath);
  static void CopyTableInto(const QString& jetPath, const QString& table,
                            const QString& targetPath);
  // The Paradox table (with its memo file beside it) into the hand-over tables (HandOverTables)
  // of a new database file at targetPath; a refusal's reason names the table. Errors as
  // CopyInto.
  static void CopyParadoxTableInto(const QString& paradoxPath, const QString& targetPath);

  // How the helper program ends: read; refused, with the reason on standard output; called
  // wrongly; its target's disk full; the file's content broke a rule of the target.
  enum Exit : int { kRead = 0, kRefused = 1, kUsage = 2, kTargetFull = 3, kDamaged = 4 };

  // The refusal of a file that made the reader fail; the last lines the reader wrote follow it.
  static const QString kDamagedText;

  // The helper's memory limit in bytes: given in this environment variable, else kMemoryBytes.
  // The helper's writable memory may grow by that much beyond what it holds at its start.
  static constexpr const char* kMemoryVariable = "TAVIK_JETREAD_MEMORY";
  static constexpr int64_t kMemoryBytes = int64_t{2} << 30;

  // The helper program: "tavik-jetread" in the program's folder, else the one of this build.
  static QString Program();
  // The limits of one read (tests shorten them): seconds of processor time and bytes of memory.
  static void SetLimits(int cpuSeconds, int64_t memoryBytes);
  // The processor time the read of a file of fileBytes may take: the limit, cut for a small
  // file, which an intact reader finishes in a moment (10 s for each MiB begun).
  static int CpuSecondsLimit(int64_t fileBytes);
  // Tests put another program in the helper's place; an empty name takes the helper again.
  static void SetProgram(const QString& program);

private:
  static void Run(const QStringList& arguments, const QString& sourcePath,
                  const QString& targetPath);
};
