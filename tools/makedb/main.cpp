// tavik_makedb OUTPUT SCRIPT...
//
// Builds a database file of the program: the structure of version 15 with the rows every new
// database needs, then the rows of the SQL scripts in the order given, and the search forms of the
// titles. The build makes the demo and the start database with it, which are then compiled into
// the program. The file appears only when everything succeeded.

#include "SearchColumns.h"
#include "SqlScript.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Transaction.h"
#include "data/schema/Schema.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool BuildDatabase(const QString& path, const QStringList& scripts, QString* error) {
  Database db;
  try {
    db.Open(path);
    CreateSchema(db);
    Transaction transaction(db);
    for (const QString& script : scripts) {
      if (!RunSqlScript(db, script, error)) return false;
    }
    FillSearchColumns(db);
    transaction.Commit();
  } catch (const DbException& e) {
    *error = e.Description();
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: tavik_makedb OUTPUT SCRIPT...\n", stderr);
    return 2;
  }
  const QString output = QFile::decodeName(argv[1]);
  QStringList scripts;
  for (int i = 2; i < argc; ++i)
    scripts << QFile::decodeName(argv[i]);

  // Built under another name, so that a failed run leaves no file the build would take as done.
  const QString building = output + u".part"_s;
  QFile::remove(building);
  QString error;
  const bool built = BuildDatabase(building, scripts, &error);
  if (built && (!QFile::exists(output) || QFile::remove(output)) && QFile::rename(building, output))
    return 0;
  if (built) error = u"cannot write "_s + output;
  QFile::remove(building);
  std::fprintf(stderr, "tavik_makedb: %s\n", error.toLocal8Bit().constData());
  return 1;
}
