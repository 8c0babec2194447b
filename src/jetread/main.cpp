// The helper program that reads Access (Jet) files for the program, in a process of its own
// (JetReaderProcess), since the reader library may crash, loop or exhaust memory on a damaged
// file:
//   tavik-jetread <Access file> <database>                 copies every table (JetReader::CopyInto)
//   tavik-jetread --tables <Access file> <database>        the user tables' names
//   tavik-jetread --table <name> <Access file> <database>  one table for the import
// The database must exist for the first form; the other two create it. Exit code 0 when done, 1
// with the reason on standard output when the file was refused. What the reader library writes
// goes to standard error, standard output included, so that the reason stays apart.
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/jet/JetReader.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <exception>

#include <unistd.h>

namespace {

// False when the arguments are none of the three forms.
bool Run(int argc, char** argv) {
  Database target;
  const QString option = QString::fromUtf8(argv[1]);
  if (argc == 4 && option == QStringLiteral("--tables")) {
    target.Open(QFile::decodeName(argv[3]), true);
    JetReader::ListTablesInto(QFile::decodeName(argv[2]), target);
  } else if (argc == 5 && option == QStringLiteral("--table")) {
    target.Open(QFile::decodeName(argv[4]), true);
    JetReader::CopyTableInto(QFile::decodeName(argv[3]), QString::fromUtf8(argv[2]), target);
  } else if (argc == 3) {
    target.Open(QFile::decodeName(argv[2]), false);
    JetReader::CopyInto(QFile::decodeName(argv[1]), target);
  } else {
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  const int reasonFd = dup(STDOUT_FILENO);
  if (reasonFd < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 2;
  try {
    if (argc >= 3 && Run(argc, argv)) return 0;
    std::fputs("tavik-jetread [--tables | --table <Tabelle>] <Access-Datei> <Datenbank>\n", stderr);
    return 2;
  } catch (const DbException& error) {
    const char* reason = error.what();
    if (write(reasonFd, reason, std::strlen(reason)) < 0) return 2;
  } catch (const std::exception&) {
    // Buffer sizes the file asks for and the like: a damaged file as well.
  }
  return 1;
}
