#pragma once

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/TempDir.h"

#include <QFile>
#include <QString>

// The number every database made here carries: they are states of one library (the open, the
// backup and the restore tell another library by another number).
inline constexpr int32_t kTestLibraryNumber = 0x7E57;

// The number another school's library made here carries.
inline constexpr int32_t kOtherLibraryNumber = 4242;

// Gives the database at path a library's number: number tells whose library it is, whatever its
// information row names.
inline void NumberAsLibrary(const QString& path, int32_t number) {
  Database db;
  db.Open(path, false);
  db.ExecuteNative(QStringLiteral("PRAGMA application_id = ") + QString::number(number));
}
inline void NumberAsTestLibrary(const QString& path) { NumberAsLibrary(path, kTestLibraryNumber); }
// The database at path as an earlier version left it: without the states the program notes as it
// opens a library.
inline void ForgetHistory(const QString& path) {
  Database db;
  db.Open(path, false);
  db.ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS LibraryStates"));
}

// Databases of the program's structure, states of one library told apart by their institution
// name; a restore checks that the open could take the whole structure, and backup and restore
// look at nothing else.
inline void MakeDatabase(const QString& path, const QString& institution,
                         int32_t version = kStructureVersion) {
  // The schema is made once; every database starts as a copy of it.
  static const QByteArray schema = [] {
    TempDir scratch;
    {
      Database db;
      db.Open(scratch.filePath(QStringLiteral("schema.db")));
      CreateSchema(db);
    }
    return scratch.readFile(QStringLiteral("schema.db"));
  }();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(schema) != schema.size())
    throw DbException(QStringLiteral("Die Testdatenbank konnte nicht geschrieben werden."));
  file.close();
  Database db;
  db.Open(path, false);
  db.Execute(QStringLiteral("UPDATE InfoTab SET Version=?, Per_Institution=?"),
             {version, institution});
  db.Close();
  NumberAsTestLibrary(path);
}

// The institution name of the database at path; "" when it cannot be read.
inline QString InstitutionOf(const QString& path) {
  try {
    Database db;
    db.Open(path, false);
    Statement info(db, QStringLiteral("SELECT Per_Institution FROM InfoTab"),
                   Statement::Dialect::Native);
    return info.Step() ? info.ColumnText(0) : QString();
  } catch (...) {
    return {};
  }
}
