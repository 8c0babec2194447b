// tavik-jetread <Access file> <database>: copies the tables of the Access (Jet) file into the
// database file, which must exist. Run by the program in a process of its own (JetReaderProcess),
// since the reader library may crash or loop on a damaged file. Exit code 0 when copied, 1 with
// the reason on standard output when the file was refused.
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/jet/JetReader.h"

#include <QFile>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("tavik-jetread <Access-Datei> <Datenbank>\n", stderr);
    return 2;
  }
  try {
    Database target;
    target.Open(QFile::decodeName(argv[2]), false);
    JetReader::CopyInto(QFile::decodeName(argv[1]), target);
    return 0;
  } catch (const DbException& error) {
    std::fputs(error.what(), stdout);
  } catch (const std::exception&) {
    // Buffer sizes the file asks for and the like: a damaged file as well.
  }
  return 1;
}
