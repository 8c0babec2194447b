#include "data/jet/JetDatabaseConversion.h"

#include "common/MessageQuestion.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/jet/JetReader.h"
#include "data/jet/JetReaderProcess.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/UpgradeSteps.h"
#include "platform/FileMoves.h"
#include "platform/SystemServices.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>

#include <sqlite3.h>

#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// InfoTab.Version as the Windows program stored it; nullopt when the file has none.
std::optional<int32_t> StoredVersion(Database& db) {
  if (!SchemaConformer(db).HasColumn(u"InfoTab"_s, u"Version"_s)) return std::nullopt;
  Statement read(db, u"SELECT Version FROM InfoTab"_s, Statement::Dialect::Native);
  if (!read.Step() || read.IsNull(0)) return std::nullopt;
  return static_cast<int32_t>(read.ColumnInt64(0));
}

// The Windows program transformed the users' passwords with its own mask from the time it
// created ConfigTab.Misc_Execute; before, they were plain numbers that the upgrade transforms.
bool HasMaskedPasswords(Database& db) {
  SchemaConformer conformer(db);
  if (!conformer.HasColumn(u"ConfigTab"_s, u"Misc_Execute"_s) ||
      !conformer.HasColumn(u"UsersTab"_s, u"Password"_s))
    return false;
  Statement read(db, u"SELECT 1 FROM UsersTab WHERE Password IS NOT NULL LIMIT 1"_s,
                 Statement::Dialect::Native);
  return read.Step();
}

} // namespace

JetDatabaseConversion::JetDatabaseConversion(Copier copier)
    : m_copier(copier ? std::move(copier) : Copier(&JetReaderProcess::CopyInto)) {}

int JetDatabaseConversion::Convert(const QString& path) const {
  if (!JetReader::IsJetFile(path)) {
    AfxMessageBox(u"Die Datei '"_s + path +
                  u"' ist keine TAVIK-Datenbank im Access-Format und wird nicht umgewandelt."_s);
    return kResultSettingsFailed;
  }
  const QString intro =
      u"Die Datenbank '"_s + path + u"' ist eine TAVIK-Datenbank im Access-Format"_s;
  const QString kept = KeptPath(path);
  if (!MoveDatabaseFile(path, kept)) {
    AfxMessageBox(intro + u" und kann nicht umgewandelt werden, weil sie nicht in '"_s + kept +
                  u"' umbenannt werden kann. Die Datenbank bleibt unverändert."_s);
    return kResultSettingsFailed;
  }
  const QString keptNote = u"Die Datenbank liegt jetzt unverändert unter '"_s + kept + u"'."_s;
  bool newPasswords = false;
  QStringList dropped;
  try {
    newPasswords = CopyToNewFile(kept, path, &dropped);
  } catch (const DbException& error) {
    const QString where =
        MoveDatabaseFile(kept, path) ? u"Die Datenbank bleibt unverändert."_s : keptNote;
    AfxMessageBox(intro + u" und konnte nicht umgewandelt werden:\n"_s + error.Description() +
                  u"\n"_s + where);
    return kResultSettingsFailed;
  } catch (...) {
    // Out of memory and the like: the open reports it; the Jet file still goes back.
    if (!MoveDatabaseFile(kept, path)) AfxMessageBox(keptNote);
    throw;
  }
  if (newPasswords) TellNewPasswordsNeeded();
  TellDroppedColumns(dropped, u"in der alten Datei, die unverändert neben der Datenbank liegt"_s);
  return kResultDone;
}

bool JetDatabaseConversion::CopyToNewFile(const QString& jetPath, const QString& target,
                                          QStringList* droppedColumns) const {
  // Only a file made here may be removed again.
  if (DatabaseFileExists(target))
    throw DbException(u"Die Datei '"_s + target + u"' ist bereits vorhanden."_s);
  try {
    // The engine would make the file with what the umask gives: it is made empty first, with the
    // group and permissions of the database beside it.
    if (!WholeFileWriter::WriteFile(target, QByteArray(), false, DatabaseBeside(target)))
      throw DbException(u"Die Datei '"_s + target + u"' konnte nicht angelegt werden."_s,
                        SQLITE_CANTOPEN);
    Database db;
    db.Open(target, false);
    // Conforming rebuilds tables; no row may cascade away while a table is dropped.
    db.ExecuteNative(u"PRAGMA foreign_keys=OFF"_s);
    m_copier(jetPath, db);
    const std::optional<int32_t> version = StoredVersion(db);
    const bool newPasswords = HasMaskedPasswords(db);
    // The upgrade brings older files to the program's structure; one of the current version
    // gets no upgrade and is conformed here.
    if (version == kStructureVersion) {
      Transaction transaction(db);
      const QStringList dropped = SchemaConformer(db).ConformAll({});
      transaction.Commit();
      if (droppedColumns) *droppedColumns = dropped;
    }
    return newPasswords;
  } catch (...) {
    RemoveDatabaseFile(target);
    throw;
  }
}

void JetDatabaseConversion::TellNewPasswordsNeeded() {
  MessageQuestion::Ask(u"Die Datenbank im Access-Format wurde übernommen. Benutzer aus der "
                       u"alten Datenbank müssen neue Paßwörter erhalten, bevor sie sich anmelden "
                       u"können."_s,
                       u"OK"_s);
}

void JetDatabaseConversion::TellDroppedColumns(const QStringList& columns,
                                               const QString& keptWhere) {
  if (columns.isEmpty()) return;
  MessageQuestion::Ask(u"Die Datenbank im Access-Format wurde übernommen.\n\n"_s +
                           UpgradeSteps::DroppedColumnsParagraph(columns, keptWhere),
                       u"OK"_s);
}

QString JetDatabaseConversion::KeptPath(const QString& databasePath) {
  return databasePath + u".jet"_s;
}
