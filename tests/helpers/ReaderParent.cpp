// A program that reads a Paradox table through the reader program, as the user import does, and
// that tests kill meanwhile, as a shutdown or a crash ends the program:
//
//   tavik-test-reader-parent <reader program> <Paradox table> <database>

#include "data/engine/DbException.h"
#include "data/jet/JetReaderProcess.h"

#include <QFile>

#include <cstdint>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  JetReaderProcess::SetProgram(QFile::decodeName(argv[1]));
  // Far beyond any test's patience: the reader does not end by its own limit meanwhile.
  JetReaderProcess::SetLimits(3600, int64_t{1} << 30);
  try {
    JetReaderProcess::CopyParadoxTableInto(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]));
  } catch (const DbException&) {
    return 1;
  }
  return 0;
}
