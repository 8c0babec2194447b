// The helper program that reads Access (Jet) files and Paradox tables for the program, in a
// process of its own (JetReaderProcess), since the reader libraries may crash, loop or exhaust
// memory on a damaged file:
//   tavik-jetread <Access file> <database>                 copies every table (JetReader::CopyInto)
//   tavik-jetread --tables <Access file> <database>        the user tables' names
//   tavik-jetread --table <name> <Access file> <database>  one table for the import
//   tavik-jetread --paradox <Paradox table> <database>     the Paradox table for the import
// The database must exist for the first form; the others create it. The exit code is one of
// JetReaderProcess::Exit, a refusal's reason on standard output. What the reader libraries write
// goes to standard error, standard output included, so that the reason stays apart. The memory
// the program may take is its own limit (JetReaderProcess::kMemoryVariable).
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/jet/HandOverTables.h"
#include "data/jet/JetReader.h"
#include "data/jet/JetReaderProcess.h"
#include "import/ImportSourceError.h"
#include "import/ParadoxTable.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The writable memory this process holds (VmData: its heap and private writable mappings); 0
// when it cannot be read.
int64_t DataBytes() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (!status) return 0;
  long long kib = 0;
  char line[256];
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmData: %lld kB", &kib) == 1) break;
  std::fclose(status);
  return int64_t{kib} * 1024;
}

// A damaged file cannot make the reader fill the computer's memory, also when the program that
// started it no longer watches: the kernel refuses the reader's writable memory beyond the limit
// (an allocation fails, and the read ends as damaged). The limit counts from what the process
// holds at its start, as a build with AddressSanitizer has reserved terabytes of shadow memory by
// then, which a limit of the whole address space or data size would refuse.
void LimitOwnMemory() {
  const char* given = std::getenv(JetReaderProcess::kMemoryVariable);
  char* end = nullptr;
  const long long bytes = given ? std::strtoll(given, &end, 10) : 0;
  const int64_t allowed =
      given && *given && *end == '\0' && bytes >= 0 ? bytes : JetReaderProcess::kMemoryBytes;
  const auto limit = static_cast<rlim_t>(DataBytes() + allowed);
  const rlimit data{limit, limit};
  setrlimit(RLIMIT_DATA, &data);
}

// The records of a source table into the hand-over tables, one row after the other, in one
// transaction.
void HandOver(SourceTable& table, Database& target) {
  std::vector<HandOverTables::Column> columns;
  for (const SourceColumn& column : table.Columns())
    columns.push_back({column.name, column.type, column.size});
  Transaction transaction(target);
  HandOverTables::Create(target, columns);
  Statement insert(target, HandOverTables::RowInsertSql(columns.size()),
                   Statement::Dialect::Native);
  for (int32_t r = 0; r < table.RecordCount(); ++r) {
    insert.BindAll(table.Record(r));
    insert.Step();
    insert.Reset();
  }
  transaction.Commit();
}

// False when the arguments are none of the forms.
bool Run(int argc, char** argv) {
  Database target;
  const QString option = QString::fromUtf8(argv[1]);
  if (argc == 4 && option == QStringLiteral("--tables")) {
    target.Open(QFile::decodeName(argv[3]), true);
    JetReader::ListTablesInto(QFile::decodeName(argv[2]), target);
  } else if (argc == 5 && option == QStringLiteral("--table")) {
    target.Open(QFile::decodeName(argv[4]), true);
    JetReader::CopyTableInto(QFile::decodeName(argv[3]), QString::fromUtf8(argv[2]), target);
  } else if (argc == 4 && option == QStringLiteral("--paradox")) {
    ParadoxTable table(QFile::decodeName(argv[2]));
    target.Open(QFile::decodeName(argv[3]), true);
    HandOver(table, target);
  } else if (argc == 3) {
    target.Open(QFile::decodeName(argv[2]), false);
    JetReader::CopyInto(QFile::decodeName(argv[1]), target);
  } else {
    return false;
  }
  return true;
}

// An engine error of the target, which this program made new: no room for it, or a rule of the
// target that the file's content broke (a column name twice, a text beyond its column's size, a
// key twice), which an intact file never does. The engine's memory ends at the reader's own limit,
// as a failed allocation of the reader's does: the file asked for more than an intact file needs.
int EngineErrorExit(const DbException& error) {
  // SQLite calls a full disk SQLITE_FULL; a quota or the largest file size allowed refuses a
  // write.
  if (error.Code() == SQLITE_IOERR_WRITE) return JetReaderProcess::kTargetFull;
  switch (error.Code() & 0xff) {
    case SQLITE_FULL:
      return JetReaderProcess::kTargetFull;
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_NOMEM:
      return JetReaderProcess::kDamaged;
    default:
      return JetReaderProcess::kRefused;
  }
}

int Refuse(int reasonFd, const char* reason) {
  if (write(reasonFd, reason, std::strlen(reason)) < 0) return JetReaderProcess::kUsage;
  return JetReaderProcess::kRefused;
}

} // namespace

int main(int argc, char** argv) {
  LimitOwnMemory();
  const int reasonFd = dup(STDOUT_FILENO);
  if (reasonFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return JetReaderProcess::kUsage;
  try {
    if (argc >= 3 && Run(argc, argv)) return JetReaderProcess::kRead;
    std::fputs("tavik-jetread [--tables | --table <Tabelle>] <Access-Datei> <Datenbank>\n"
               "tavik-jetread --paradox <Paradox-Tabelle> <Datenbank>\n",
               stderr);
    return JetReaderProcess::kUsage;
  } catch (const DbException& error) {
    // The reader's own refusals carry no engine code; the engine's errors are the target's.
    if (error.Code() == 0) return Refuse(reasonFd, error.what());
    const int exit = EngineErrorExit(error);
    if (exit != JetReaderProcess::kRefused) return exit;
    const QByteArray reason = "Die Datenbank '" + QByteArray(argv[argc - 1]) +
                              "', in die gelesen wird, konnte nicht geschrieben werden (Meldung "
                              "der Datenbank: " +
                              QByteArray(error.what()) + ").";
    return Refuse(reasonFd, reason.constData());
  } catch (const ImportSourceError& error) {
    return Refuse(reasonFd, error.what());
  } catch (const std::exception&) {
    // Buffer sizes the file asks for and the like: a damaged file as well.
  }
  return JetReaderProcess::kDamaged;
}
