#pragma once

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"

#include <QString>

// Databases told apart by their institution name. Backup and restore look at nothing but the
// information record, so that is all they hold.
inline void MakeDatabase(const QString& path, const QString& institution,
                         int32_t version = kStructureVersion) {
  Database db;
  db.Open(path);
  db.Execute(QStringLiteral("CREATE TABLE InfoTab (Version INTEGER, Per_Institution TEXT)"));
  db.Execute(QStringLiteral("INSERT INTO InfoTab VALUES (?, ?)"), {version, institution});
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
