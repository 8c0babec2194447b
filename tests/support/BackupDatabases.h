#pragma once

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/TempDir.h"

#include <QFile>
#include <QString>

// Databases of the program's structure told apart by their institution name; a restore checks
// that the open could take the whole structure, and backup and restore look at nothing else.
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
