#include "data/connection/DatabaseFileOpener.h"

#include "data/connection/DatabasePassword.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPasswordPrefix = u";PWD="_s;

} // namespace

void DatabaseFileOpener::Open(Database& db, const QString& path, const QString& connectString) {
  // SQLite takes an empty file for a new, empty database; here it is a file whose contents are
  // lost, not a database.
  const QFileInfo file(path);
  if (file.isFile() && file.size() == 0)
    throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)), SQLITE_NOTADB);
  db.Open(path, false);
  try {
    Statement(db, u"SELECT count(*) FROM sqlite_master"_s, Statement::Dialect::Native).Step();
    if (!DatabasePassword::Matches(db, PasswordOf(connectString)))
      throw DbException(u"Kein gültiges Kennwort."_s, DatabasePassword::kInvalidPasswordCode);
  } catch (...) {
    db.Close();
    throw;
  }
}

QString DatabaseFileOpener::PasswordOf(const QString& connectString) {
  return connectString.startsWith(kPasswordPrefix) ? connectString.mid(kPasswordPrefix.size())
                                                   : QString();
}

bool DatabaseFileOpener::IsDamage(const DbException& error) {
  const int primary = error.Code() & 0xFF;
  return error.Code() != DatabasePassword::kInvalidPasswordCode &&
         (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}
