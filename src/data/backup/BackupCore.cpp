#include "data/backup/BackupCore.h"

#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/backup/BackupHooks.h"
#include "data/backup/GzFile.h"
#include "data/backup/RestoreCheck.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LeftoverFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/WhoseLibrary.h"
#include "data/engine/DbException.h"
#include "data/jet/JetDatabaseConversion.h"
#include "data/jet/JetReader.h"
#include "platform/FileMoves.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kKeptText = u" Die aktuelle Datenbank bleibt unverändert."_s;

// The reason a backup is refused, as the operator reads it.
QString RefusalText(RestoreVerdict verdict) {
  switch (verdict) {
    case RestoreVerdict::Foreign:
      return u"Die gewählte Datei ist keine Datenbanksicherung von TAVIK."_s + kKeptText;
    case RestoreVerdict::Newer:
      return u"Die gewählte Sicherung stammt von einer neueren Version von TAVIK und kann nicht "
             u"eingelesen werden."_s +
             kKeptText;
    case RestoreVerdict::NoRoom:
      return u"Im Datenbankverzeichnis ist nicht genug Speicherplatz vorhanden, um die Sicherung "
             u"einzulesen."_s +
             kKeptText;
    case RestoreVerdict::NoKeysLeft:
      return u"Die gewählte Sicherung kann nicht eingelesen werden: In ihr ist die größte "
             u"mögliche Nummer eines Eintrags (2147483647) schon vergeben, so dass keine neuen "
             u"Einträge mehr angelegt werden könnten. Bitte wählen Sie eine andere Sicherung."_s +
             kKeptText;
    case RestoreVerdict::Damaged:
    case RestoreVerdict::Usable:
      break;
  }
  return u"Die gewählte Sicherung ist beschädigt und kann nicht eingelesen werden."_s + kKeptText;
}

// "neuer Versuch" lets the operator choose another file.
int AskChooseAgain(const QString& text) {
  return MessageQuestion::Ask(text, u"Abbruch"_s, u"neuer Versuch"_s) == 2 ? kResultChooseAgain
                                                                           : kResultRestoreFailed;
}

// A Jet file of the Windows program is read into a new database at target; false when it cannot
// be read (no file is left at target then). newPasswords: users taken over need new passwords;
// dropped: the columns whose values the structure has no place for.
bool ConvertJetFile(const QString& jetFile, const QString& target, bool& newPasswords,
                    QStringList& dropped) {
  try {
    newPasswords = JetDatabaseConversion().CopyToNewFile(jetFile, target, &dropped);
    return true;
  } catch (const std::exception&) {
    // A refusal, or sizes the damaged file asks for: either way it cannot be read.
    return false;
  }
}

// What becomes of the library the backup replaces: a backup that does not hold everything the
// library holds (an older backup of this library, another library, or one of which nothing tells)
// is read in only when staff choose so, naming both, and the library it replaces is then kept
// aside (DatabaseInstaller::Decide); a backup that continues the library puts it in the copy's
// place where the copy may take it (CopyTakeover). Nothing when staff keep their library.
std::optional<DatabaseInstaller::Rotation>
DecideRotation(const QString& candidate, const QString& backupFile, const QString& database) {
  const QString copy = DatabaseFolderFile(ConfigRole::HardDiskCopyFile);
  const WhoseLibrary::Loss loss = WhoseLibrary::Replacing(database, candidate);
  if (loss != WhoseLibrary::Loss::Nothing &&
      MessageQuestion::Ask(
          u"Die Sicherung "_s + LibraryFileLabel::Of(candidate, backupFile) + u" enthält "_s +
              WhoseLibrary::Described(loss, WhoseLibrary::Case::Accusative) +
              u" als die bisherige Datenbank "_s + LibraryFileLabel::Of(database) +
              u". Mit 'Ja, einlesen' tritt die Datenbank der Sicherung an ihre Stelle; die "
              u"bisherige Datenbank wird unverändert als '"_s +
              KeptAsideFiles::FreeName(database, KeptAsideFiles::Kind::Replaced) +
              u"' aufbewahrt, und Sie finden sie in der Systemverwaltung unter 'Aufbewahrte "
              u"Dateien'. Mit 'Abbruch' bleibt alles, wie es ist."_s,
          u"Abbruch"_s, u"Ja, einlesen"_s, QString(), MessageQuestion::Escape::FirstAnswer) != 2)
    return std::nullopt;
  return DatabaseInstaller::Decide(candidate, database, copy,
                                   u"Die Sicherung wird in jedem Fall eingelesen."_s);
}

void TellHeld() {
  MessageQuestion::Ask(u"Die Datenbank wird von einem anderen Arbeitsplatz benutzt."_s + kKeptText,
                       u"OK"_s);
}

} // namespace

void WriteBackupCopy(const QString& database, const QString& target) {
  try {
    HardDiskCopy::CopyDatabase(database, target);
    // Checked as the restore will check it, so that no backup is made that would be refused.
    switch (CheckBackupDatabase(target)) {
      case RestoreVerdict::Usable:
      case RestoreVerdict::NoKeysLeft:
        return;
      case RestoreVerdict::NoRoom:
        throw DbException(u"Im Datenbankverzeichnis ist nicht genug Speicherplatz vorhanden, um "
                          u"die Kopie der Datenbank zu prüfen."_s,
                          SQLITE_FULL);
      case RestoreVerdict::Damaged:
      case RestoreVerdict::Foreign:
      case RestoreVerdict::Newer:
        break;
    }
    throw DbException(u"Die Datenbank ist beschädigt: eine Sicherung von ihr könnte nicht wieder "
                      u"eingelesen werden."_s,
                      SQLITE_CORRUPT);
  } catch (const DbException&) {
    RemoveDatabaseFile(target);
    throw;
  }
}

bool MayCompactForBackup() { return BackupHooks::CountHolders() == 0; }

int RunBackupDialog() {
  // Besides this program nobody; an unknown count is no proof of that.
  const int16_t holders = BackupHooks::CountHolders();
  if (holders < 0 || holders > 1) {
    MessageQuestion::Ask((holders < 0 ? u"Es kann nicht geprüft werden, ob andere Arbeitsplätze "
                                        u"die Datenbank benutzen."_s
                                      : u"Die Datenbank wird von einem anderen Arbeitsplatz "
                                        u"benutzt."_s) +
                             u" Die Datensicherung wurde deshalb nicht erstellt."_s,
                         u"OK"_s);
    return kResultHeld;
  }
  return BackupHooks::RunDialog(QString()) == 2 ? kResultTargetFailed : kResultDone;
}

int ChooseBackupFile(const QString& startFolder) {
  const int16_t holders = BackupHooks::CountHolders();
  if (holders < 0) DatabaseClaim::TellUnknown();
  if (holders != 0) return kResultHeld;
  for (;;) {
    const QString file =
        BackupHooks::ChooseFile(u"Datenbanksicherung auswählen:"_s, u"Datenbanksicherungen (.gz)"_s,
                                u"*.gz"_s, startFolder);
    if (file.isEmpty()) return kResultCancelled;
    const int result = RestoreBackup(file);
    if (result != kResultChooseAgain) return result;
  }
}

namespace {

int RestoreBackupFile(const QString& backupFile) {
  // Read in only in the place of the library the program closed.
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) return kResultLibraryLeft;
  const QString database = DatabaseFolderFile(ConfigRole::DatabaseFile);
  // Nobody may open the database from the count to the swap.
  const DatabaseClaim claim(database);
  if (claim.Result() != DatabaseClaim::State::Claimed) {
    if (claim.Result() == DatabaseClaim::State::Unknown)
      DatabaseClaim::TellUnknown();
    else
      TellHeld();
    return kResultRestoreFailed;
  }
  // What an earlier restore or backup left when its program was killed goes first.
  LeftoverFiles::RemoveCopies();
  ProgressDisplay progress(u"Datenbank wird eingelesen..."_s, 2);
  progress.Step();

  const QString workingCopy = DatabaseFolderFile(ConfigRole::WorkingCopyFile);
  const QString converted = ConvertedCopyPath();
  // A journal left from an earlier run would be rolled into the expanded file when it is opened.
  if (!LeftoverFiles::RemoveWorkingCopies() || ExpandGzToFile(backupFile, workingCopy) <= 0) {
    progress.Close();
    RemoveDatabaseFile(workingCopy);
    return AskChooseAgain(u"Es ist ein Fehler beim Einlesen der Datenbank aufgetreten."_s);
  }

  QString candidate = workingCopy;
  RestoreVerdict verdict = RestoreVerdict::Damaged;
  bool newPasswords = false;
  QStringList dropped;
  if (!JetReader::IsJetFile(workingCopy)) {
    verdict = CheckRestoredDatabase(workingCopy);
  } else if (ConvertJetFile(workingCopy, converted, newPasswords, dropped)) {
    RemoveDatabaseFile(workingCopy);
    candidate = converted;
    verdict = CheckRestoredDatabase(converted);
  }
  if (verdict != RestoreVerdict::Usable) {
    progress.Close();
    LeftoverFiles::RemoveWorkingCopies();
    return AskChooseAgain(RefusalText(verdict));
  }

  // Whose library comes in, and what becomes of the one it replaces, is settled before anything
  // moves.
  progress.Step();
  progress.Close();
  const std::optional<DatabaseInstaller::Rotation> rotation =
      DecideRotation(candidate, backupFile, database);
  if (!rotation) {
    LeftoverFiles::RemoveWorkingCopies();
    return kResultCancelled;
  }
  if (!claim.StillAlone()) {
    RemoveDatabaseFile(candidate);
    TellHeld();
    return kResultRestoreFailed;
  }
  const DatabaseInstaller::Result installed = DatabaseInstaller().Install(
      candidate, database, DatabaseFolderFile(ConfigRole::HardDiskCopyFile), *rotation);

  switch (installed) {
    case DatabaseInstaller::Result::Installed:
      MessageQuestion::Ask(u"Datenbank erfolgreich eingelesen."_s +
                               (rotation->told.isEmpty() ? QString() : u' ' + rotation->told),
                           u"OK"_s);
      if (newPasswords) JetDatabaseConversion::TellNewPasswordsNeeded();
      JetDatabaseConversion::TellDroppedColumns(dropped, u"in der gewählten Sicherung"_s);
      return kResultDone;
    case DatabaseInstaller::Result::OldKept:
      RemoveDatabaseFile(candidate);
      MessageQuestion::Ask(u"Fehler beim Umkopieren der eingelesenen Datenbank. Die alte Datenbank "
                           u"wird weiter benutzt."_s,
                           u"OK"_s);
      break;
    case DatabaseInstaller::Result::OldLost:
      // The restored file stays: it is the operator's only database now.
      MessageQuestion::Ask(u"Fehler beim Umkopieren der eingelesenen Datenbank. Auf die alte "
                           u"Datenbank kann nicht mehr zugegriffen werden."_s,
                           u"OK"_s);
      break;
  }
  return kResultRestoreFailed;
}

} // namespace

int RestoreBackup(const QString& backupFile) {
  try {
    return RestoreBackupFile(backupFile);
  } catch (const std::exception&) {
    // Nothing may escape the restore: the working files go, the database stays as it was.
    LeftoverFiles::RemoveWorkingCopies();
    return AskChooseAgain(u"Es ist ein Fehler beim Einlesen der Datenbank aufgetreten."_s +
                          kKeptText);
  }
}
