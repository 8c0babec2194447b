#include "data/connection/DatabaseConnection.h"
#include "data/connection/CopyWriteBack.h"

#include "common/ConfigStrings.h"
#include "common/Conversions.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "common/ShellSetting.h"
#include "common/TextHelpers.h"
#include "data/connection/CopyTakeover.h"
#include "data/connection/DamagedFilesAside.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFileOpener.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabaseHooks.h"
#include "data/connection/DatabaseMove.h"
#include "data/connection/DatabasePassword.h"
#include "data/connection/FileFailure.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/FoundRescue.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/LastSeenNote.h"
#include "data/connection/LeftoverFiles.h"
#include "data/connection/LibraryChoice.h"
#include "data/connection/LibraryClose.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/OpenRefusal.h"
#include "data/connection/OpenedLibrary.h"
#include "data/connection/OtherWorkstationWrite.h"
#include "data/connection/WhoseLibrary.h"
#include "data/connection/WriteBackMark.h"
#include "data/connection/WriteBackNotices.h"
#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/jet/JetReader.h"
#include "data/schema/DataChecks.h"
#include "data/schema/TitleIndexRepair.h"
#include "data/tables/Config.h"
#include "data/tables/Help.h"
#include "data/tables/Info.h"
#include "data/tables/Invs.h"
#include "data/tables/Text.h"
#include "net/ServerConnection.h"
#include "platform/DatabaseLockFile.h"
#include "platform/FileIdentity.h"
#include "platform/FileMoves.h"
#include "platform/SystemServices.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

bool g_bTerminalMode = false;
bool g_bNetworkFolder = false;

namespace {

constexpr int kPasswordPromptLength = 14;

QString DatabasePath() { return DatabaseFolderFile(ConfigRole::DatabaseFile); }
QString HardDiskCopyPath() { return DatabaseFolderFile(ConfigRole::HardDiskCopyFile); }

// The flags of one OpenDatabase call.
struct OpenState {
  bool withoutPassword = true;
  bool writePasswordBack = false;
  bool numericTried = false;
  bool copyRestored = false;
  // Staff kept the damaged library rather than take a hard-disk copy of another library.
  bool otherLibraryRefused = false;
  // Where the write-back set the damaged file aside ("" when the name held none).
  QString setAside;
  // Where the program last saw the library that was missing, as the notice says it.
  QString lastSeen;
  // The copy was written back for damage the check beside the work found after the last start.
  bool foundAfterTheStart = false;
  bool jetConverted = false;
  // The file the last pass met under the database's name (nothing when there was none): a
  // write-back sets aside only that file.
  std::optional<FileIdentity> met;
};

// A file of the Windows program is handed to its reader once per call, with the file closed.
int ConvertJetDatabase(OpenState& state, const QString& path) {
  DeleteTableObjects();
  if (state.jetConverted) return kResultSettingsFailed;
  state.jetConverted = true;
  const int result = DatabaseHooks::RunConvertJetDatabase(path);
  return result == kResultDone ? kResultChooseAgain : result;
}

// What an engine's or the framework's report at the open is shown inside.
QString OpenFailedText() { return u"Beim Öffnen der Datenbank ist ein Fehler aufgetreten."_s; }

int RefuseHeldDatabase() {
  MessageQuestion::Ask(u"Die Datenbank ist bereits von einer anderen Anwendung geöffnet !"_s,
                       u"OK"_s);
  return kResultHeldByOther;
}

// The program writes its database at every start (the data checks) and needs its folder for the
// journal; read-only use would fail at the first write with an engine message.
bool IsWriteProtected(const QString& path) {
  Platform& platform = Platform::Instance();
  return platform.IsFileReadOnly(path) || platform.IsFolderReadOnly(g_strDatabaseFolder);
}

int RefuseWriteProtected(const QString& path) {
  MessageQuestion::Ask(u"Die Datenbank '"_s + path +
                           u"' ist schreibgeschützt: TAVIK kann sie so nicht benutzen. Bitte "
                           u"lassen Sie den Schreibschutz der Datei und ihres Verzeichnisses "
                           u"aufheben."_s,
                       u"OK"_s);
  return kResultGaveUp;
}

// The engine keeps a database's journal under one name beside it: a folder there makes every
// read fail with "disk I/O error".
int RefuseJournalFolder(const QString& path) {
  MessageQuestion::Ask(u"Neben der Datenbank '"_s + path + u"' liegt ein Ordner namens '"_s +
                           JournalPath(path) +
                           u"'. Unter diesem Namen legt die Datenbank das Protokoll ihrer "
                           u"Änderungen an; solange der Ordner dort liegt, kann TAVIK sie nicht "
                           u"öffnen. Bitte lassen Sie den Ordner entfernen oder umbenennen."_s,
                       u"OK"_s);
  return kResultGaveUp;
}

// What the judgement of the library mended that staff must learn of, said once no transaction is
// open.
void TellMended(const QStringList& lines) {
  if (!lines.isEmpty())
    MessageQuestion::Ask(DataChecks::CheckedAtOpenText(lines.join(u"\n\n"_s)), u"OK"_s);
}

// One pass of the open loop: opens the file with the current password and creates the table
// objects. Engine errors leave as DbException.
int OpenPass(OpenState& state) {
  const QString path = DatabasePath();
  if (IsWriteProtected(path)) return RefuseWriteProtected(path);
  if (QFileInfo(JournalPath(path)).isDir()) return RefuseJournalFolder(path);
  state.met = FileIdentity::Of(path);
  g_pDatabase = new Database;
  TakeDatabaseSlot(path);
  // Taken after the slot, so that a swap that claims the file now sees this holder.
  if (Platform::Instance().IsDatabaseClaimed(path)) {
    DeleteTableObjects();
    return RefuseHeldDatabase();
  }
  if (JetReader::IsJetFile(path)) return ConvertJetDatabase(state, path);
  QStringList mended;
  const DatabaseFileOpener::Judged judged = DatabaseFileOpener::Open(
      *g_pDatabase, path, state.withoutPassword ? QString() : BuildConnectString(true),
      HardDiskCopyPath(), &mended);
  TellMended(mended);
  if (state.withoutPassword && !g_strDatabasePassword.isEmpty()) {
    // The file has no password: the stored one is stale.
    g_strDatabasePassword.clear();
    state.writePasswordBack = true;
  }
  const int result = DatabaseHooks::RunUpdateDb();
  if (result != kResultDone) return result;
  OpenedLibrary::Remember(*g_pDatabase, path);
  if (state.writePasswordBack) WritePasswordToIni();
  g_pConfig = new Config(g_pDatabase);
  g_pInfo = new Info(g_pDatabase, false);
  g_pText = new Text(g_pDatabase);
  g_pHelp = new Help(g_pDatabase);
  g_pConfigSet = g_pConfig->GetSet();
  g_pInfoSet = g_pInfo->GetSet();
  SetStoredCurrencySymbol(g_pInfoSet->m_Misc_CurSymbol);
  TitleIndexRepair::Install();
  // Once the open's own writes are done: staff's work goes on beside it.
  if (judged == DatabaseFileOpener::Judged::AtOpen)
    CheckBesideWork() = std::make_unique<WholeCheckBesideWork>(path, *g_pDatabase);
  return kResultDone;
}

// The password ladder after a refused password: the stored password after the attempt without
// one, then its numeric conversion, the default password and the operator's entry. Each new
// password is written to the settings file before it is tried.
int NextPassword(OpenState& state) {
  if (state.withoutPassword) {
    state.withoutPassword = false;
    return kResultChooseAgain;
  }
  const QString& stored = g_strDatabasePassword;
  std::optional<QString> next;
  if (!state.numericTried && IsInteger(stored, true)) {
    state.numericTried = true;
    next = DatabasePassword::NumericConversion(stored);
  } else if (stored != ConfigString(ConfigRole::DefaultPassword)) {
    next = ConfigString(ConfigRole::DefaultPassword);
  } else {
    next = DatabaseHooks::RunPasswordPrompt(
        u"Die Datenbank konnte nicht geöffnet werden. Bitte geben Sie das Datenbankpaßwort ein."_s,
        kPasswordPromptLength);
  }
  if (!next) return kResultPasswordRefused;
  g_strDatabasePassword = *next;
  return WritePasswordToIni() ? kResultChooseAgain : kResultPasswordRefused;
}

// Neither a database nor a hard-disk copy: at the account's first start in its own data folder
// the bundled demo or start database; otherwise, or without them, the operator picks another
// folder or reads a backup.
int FirstRun() {
  const QString path = DatabasePath();
  // A library last seen elsewhere (its folder renamed with the program folder in it) is not
  // followed by a new one unasked: staff can choose its folder.
  const std::optional<LastSeenNote> seen = LastSeenNote::Read();
  const bool firstStart = FirstRunInstall::IsFirstStartFolder(g_strDatabaseFolder) &&
                          !(seen && seen->StillThere(path));
  // The folder is named: a TAVIK_DATA_DIR that is not where the library was meant to be shows.
  const QString where = u" wurde im Ordner '"_s + g_strDatabaseFolder + u"' installiert, welche "_s;
  if (firstStart && FirstRunInstall::Install(BundledKind::Demo, path)) {
    MessageQuestion::Ask(
        u"Sie starten TAVIK zum ersten Mal. Die 'Demo-Datenbank'"_s + where +
            u"bereits einige Demo-Daten enthält, so daß Sie TAVIK auf bequeme Weise kennenlernen "
            u"können. Wenn Sie anfangen möchten, Ihre eigenen Daten einzugeben oder eine "
            u"gesicherte Datenbank einlesen möchten, rufen Sie im Dialog 'Systemverwaltung' die "
            u"Funktion 'Datenbank einlesen' auf, dort finden Sie weitere Erläuterungen."_s,
        u"OK"_s);
    return kResultChooseAgain;
  }
  if (firstStart && FirstRunInstall::Install(BundledKind::Start, path)) {
    MessageQuestion::Ask(
        u"Sie starten TAVIK zum ersten Mal. Die 'Start-Datenbank'"_s + where +
            u"keine Daten enthält, so daß Sie anfangen können, Ihre eigenen Daten einzugeben. Wenn "
            u"Sie eine gesicherte Datenbank einlesen möchten, rufen Sie im Dialog "
            u"'Systemverwaltung' die Funktion 'Datenbank einlesen' auf, dort finden Sie weitere "
            u"Erläuterungen."_s,
        u"OK"_s);
    return kResultChooseAgain;
  }
  const int answer = MessageQuestion::Ask(
      u"Die Datenbank konnte nicht geöffnet werden (im Verzeichnis "_s + g_strDatabaseFolder +
          u")."_s + (seen ? seen->Sentence() : QString()) +
          u" Sie können ein anderes Verzeichnis auswählen oder eine Datenbank-Sicherung "
          u"einlesen."_s,
      u"TAVIK beenden"_s, u"anderes Verzeichnis"_s, u"Sicherung einlesen"_s);
  if (answer == 2) {
    QString folder = BrowseForFolder(u"Verzeichnis der gewünschten Datenbank auswählen:"_s);
    if (!folder.isEmpty()) {
      if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
      g_bNetworkFolder = GetPathDriveType(folder) == DRIVE_REMOTE;
      g_strDatabaseFolder = folder;
    }
    return kResultChooseAgain;
  }
  if (answer == 3) {
    // No database is open, so no stored backup path is known: the chooser opens at home.
    ChooseBackupFile(QString());
    return kResultChooseAgain;
  }
  return kResultGaveUp;
}

// The offer to read a backup over what the open cannot use (question asks it): 1 after staff
// chose to read one (ChooseBackupFile has said its outcome), else 2 (the start ends).
int OfferBackup(const QString& question) {
  if (MessageQuestion::Ask(question, u"Nein"_s, u"Ja"_s) == 2) {
    ChooseBackupFile(QString());
    return kResultChooseAgain;
  }
  return kResultGaveUp;
}

// The question to read a backup over a library the open cannot use.
QString ReadABackupQuestion() {
  return u"Die Datenbank konnte nicht geöffnet werden. Möchten Sie eine gesicherte Datenbank "
         u"einlesen ?"_s;
}

// The question before a hard-disk copy of another library takes the place of the damaged library
// (why says what happened to it), naming both files: true when staff choose the copy. A "Nein"
// holds for the rest of the open: the damaged library is not offered the copy again.
bool ChooseCopyOfAnotherLibrary(OpenState& state, const QString& why, WhoseLibrary::Kin kin) {
  const QString aside = FreeAsideName(DatabaseFolderFile(ConfigRole::SetAsideFile));
  state.otherLibraryRefused =
      MessageQuestion::Ask(
          why + u" Die Festplattensicherung "_s + LibraryFileLabel::Of(HardDiskCopyPath()) +
              u" enthält jedoch "_s + WhoseLibrary::AnotherLibrary(kin) +
              u" als die beschädigte "_s + LibraryFileLabel::Of(DatabasePath()) +
              u". Soll TAVIK die Festplattensicherung trotzdem an die Stelle der Datenbank "
              u"setzen? Mit 'Ja' wird die beschädigte Datenbank unverändert als '"_s +
              aside +
              u"' aufbewahrt, und TAVIK arbeitet mit der Datenbank der Festplattensicherung. Mit "
              u"'Nein' bleiben beide Dateien, wie sie sind, und Sie können eine gesicherte "
              u"Datenbank einlesen."_s,
          u"Nein"_s, u"Ja"_s) != 2;
  return !state.otherLibraryRefused;
}

// Before the hard-disk copy takes the place of a missing library that the program last saw whole
// elsewhere (its file moved away while the program held it, or saved into a folder staff chose):
// that file holds what was stored after the copy, so staff are asked first. "Übernehmen" copies
// that file back under the name; "TAVIK beenden", Escape and the close box leave both files as
// they are. GoOn when the copy may be written back, Again when the file was copied back (the next
// pass opens it), GaveUp when the start ends.
enum class SeenElsewhere { GoOn, Again, GaveUp };
SeenElsewhere AskAboutALibraryElsewhere(OpenState& state) {
  const std::optional<LastSeenNote> seen = LastSeenNote::Read();
  if (!seen) return SeenElsewhere::GoOn;
  state.lastSeen = seen->Sentence();
  const QString path = DatabasePath();
  if (!seen->StillThere(path)) return SeenElsewhere::GoOn;
  const int answer = MessageQuestion::Ask(
      u"Die Datenbank '"_s + path + u"' fehlt."_s + state.lastSeen +
          u" Mit 'Übernehmen' kopiert TAVIK diese Datei wieder unter '"_s + path +
          u"' und arbeitet mit ihr weiter. Mit 'Zurückschreiben' tritt stattdessen die "
          u"Festplattensicherung an ihre Stelle, die die Datenbank enthält, wie sie beim letzten "
          u"ordnungsgemäßen Beenden war; was danach gespeichert wurde, ist dann nur in '"_s +
          seen->Where() + u"' enthalten."_s,
      u"TAVIK beenden"_s, u"Übernehmen"_s, u"Zurückschreiben"_s,
      MessageQuestion::Escape::FirstAnswer);
  if (answer == 3) return SeenElsewhere::GoOn;
  if (answer != 2) return SeenElsewhere::GaveUp;
  QString why;
  if (DatabaseMove::CopyBack(seen->Where(), &why)) return SeenElsewhere::Again;
  MessageQuestion::Ask(u"Die Datei '"_s + seen->Where() + u"' konnte nicht übernommen werden. "_s +
                           why + u" Sie bleibt, wie sie ist."_s,
                       u"OK"_s);
  return SeenElsewhere::GaveUp;
}

// What a failed pass leads to: the first run, the password ladder, the hard-disk copy (only for
// a damaged or missing file, once per call, and only a sound copy of this library unless staff
// choose another library's), or the offer to read a backup. A damaged library whose copy is
// damaged too is kept aside with it.
int Recover(const DbException& error, OpenState& state) {
  DeleteTableObjects();
  const QString path = DatabasePath();
  const QString copy = HardDiskCopyPath();
  if (FirstRunInstall::IsFirstRun(path, copy)) return FirstRun();
  if (error.Code() == DatabasePassword::kInvalidPasswordCode) return NextPassword(state);
  const bool missing = !QFileInfo::exists(path);
  if ((error.IsDamage() || missing) && !state.copyRestored && !state.otherLibraryRefused) {
    if (missing) {
      const SeenElsewhere seen = AskAboutALibraryElsewhere(state);
      if (seen == SeenElsewhere::GaveUp) return kResultGaveUp;
      if (seen == SeenElsewhere::Again) return kResultChooseAgain;
    }
    const CopyWriteBack::Outcome back =
        CopyWriteBack::Run(path, copy, DatabaseFolderFile(ConfigRole::SetAsideFile), state.met,
                           [&state, &path](WhoseLibrary::Kin kin) {
                             return ChooseCopyOfAnotherLibrary(
                                 state, u"Die Datenbank '"_s + path + u"' ist beschädigt."_s, kin);
                           });
    switch (back.result) {
      case CopyWriteBack::Result::WrittenBack:
        state.copyRestored = true;
        state.setAside = back.setAside;
        return kResultChooseAgain;
      case CopyWriteBack::Result::Replaced:
        // Another file took the name meanwhile: the next pass judges it.
        return kResultChooseAgain;
      case CopyWriteBack::Result::CopyDamaged:
        if (error.IsDamage()) {
          const QStringList kept = DamagedFilesAside::SetAside({path, copy});
          if (!kept.isEmpty()) return OfferBackup(DamagedFilesAside::Question(kept));
        }
        break;
      case CopyWriteBack::Result::Failed:
        WriteBackNotices::TellFailed(u"Die Datenbank '"_s + path +
                                         (missing ? u"' fehlt."_s : u"' ist beschädigt."_s),
                                     *back.failure);
        return kResultGaveUp;
      case CopyWriteBack::Result::NoCopy:
      case CopyWriteBack::Result::OtherLibrary:
        break;
    }
  }
  if (missing) {
    if (const QStringList kept = DamagedFilesAside::Kept({path, copy}); !kept.isEmpty())
      return OfferBackup(DamagedFilesAside::Question(kept));
  }
  // A full disk (the open's judgement could not mend what it found), or another workstation's
  // write that outlasted the wait: a backup read in over the library would need the room too, or
  // meet the same write, and is no advice for a library that may be whole.
  if ((error.Code() & 0xFF) == SQLITE_FULL || error.IsBusy()) {
    const FileFailure failure(error, path);
    MessageQuestion::Ask(u"Die Datenbank konnte nicht geöffnet werden"_s + failure.Because() +
                             u". Sie bleibt unverändert. "_s +
                             (error.IsBusy() ? u"Bitte starten Sie TAVIK in einem Augenblick neu."_s
                                             : failure.Advice() +
                                                   u" Starten Sie TAVIK danach neu."_s),
                         u"OK"_s);
    return kResultGaveUp;
  }
  // Every refusal names its reason before the question: damage in German of its own, since the
  // engine's report of it says nothing the operator can use; another program's file, and values a
  // table's rules refuse, by their German texts.
  if (!error.IsDamage() || error.Code() == DbException::kForeignDatabase ||
      error.Code() == DbException::kRefusedValues)
    ErrorGuard::ShowDbError(error, OpenFailedText());
  else
    ErrorGuard::ShowMessage(
        OpenRefusal::DamageReason(path, copy, state.copyRestored, state.setAside));
  return OfferBackup(ReadABackupQuestion());
}

// A close that found the database damaged promised that this start writes the hard-disk copy
// back. It does so only while no other program holds the database (they work on that file); the
// promise then waits for a start that has it alone. A write-back that cannot be made is said,
// and the start ends: the library the close found damaged is not worked on. A copy that is not
// sound or that the open cannot take is kept aside with it, and staff are asked for a backup.
int KeepWriteBackPromise(OpenState& state) {
  const QString path = DatabasePath();
  if (!WriteBackMark::IsSet(path)) return kResultDone;
  const DatabaseClaim claim(path);
  if (claim.Result() != DatabaseClaim::State::Claimed) return kResultDone;
  const bool foundAfterTheStart =
      WriteBackMark::WhereFound(path) == WriteBackMark::Found::AfterTheStart;
  const QString why = u"Beim letzten Beenden von TAVIK wurde die Datenbank '"_s + path +
                      u"' beschädigt gefunden."_s;
  const CopyWriteBack::Outcome back =
      CopyWriteBack::Run(path, HardDiskCopyPath(), DatabaseFolderFile(ConfigRole::SetAsideFile),
                         FileIdentity::Of(path), [&state, &why](WhoseLibrary::Kin kin) {
                           return ChooseCopyOfAnotherLibrary(state, why, kin);
                         });
  switch (back.result) {
    case CopyWriteBack::Result::WrittenBack:
      state.copyRestored = true;
      state.setAside = back.setAside;
      state.foundAfterTheStart = foundAfterTheStart;
      break;
    case CopyWriteBack::Result::CopyDamaged:
      if (const QStringList kept = DamagedFilesAside::SetAside({path, HardDiskCopyPath()});
          !kept.isEmpty()) {
        WriteBackMark::Clear(path);
        return OfferBackup(DamagedFilesAside::Question(kept));
      }
      break;
    case CopyWriteBack::Result::OtherLibrary:
      // Staff kept the damaged library rather than take another library's copy: the promise
      // stands for the next start, unless a backup read in now took the library's place (its
      // install drops the mark).
      ErrorGuard::ShowMessage(OpenRefusal::DamageReason(path, HardDiskCopyPath(), false, {}));
      if (OfferBackup(ReadABackupQuestion()) == kResultChooseAgain && !WriteBackMark::IsSet(path))
        return kResultChooseAgain;
      return kResultGaveUp;
    case CopyWriteBack::Result::NoCopy:
      // The promise cannot be kept: the open judges the library itself.
    case CopyWriteBack::Result::Replaced:
      // Another file has taken the damaged file's place since.
      break;
    case CopyWriteBack::Result::Failed:
      WriteBackNotices::TellFailed(why, *back.failure);
      return kResultGaveUp;
  }
  WriteBackMark::Clear(path);
  return kResultDone;
}

// A file under the name that is not the library the hard-disk copy belongs to (an older state of
// it, another library) is not opened without a word (LibraryChoice).
int SettleLibraryUnderTheName() {
  const LibraryChoice::Settled settled = LibraryChoice::Settle(DatabasePath(), HardDiskCopyPath());
  if (settled.failure) {
    WriteBackNotices::TellFailed(settled.why, *settled.failure);
    return kResultGaveUp;
  }
  return settled.open ? kResultDone : kResultGaveUp;
}

} // namespace

int OpenDatabaseChecked() {
  // The program's own connection would count as another holder: a step that was to close it
  // failed before it did (a dialog whose start could not read), and it stays as it is.
  if (IsDatabaseOpen(true)) return kResultDone;
  SetDatabaseUserCounter(&CountCurrentDatabaseUsers);
  const int16_t holders = CountCurrentDatabaseUsers();
  if (holders >= 2) return RefuseHeldDatabase();
  if (holders == 1) {
    if (!SendServerCommand(10)) return RefuseHeldDatabase();
    DisconnectFromServer();
  }
  const int result = OpenDatabase();
  if (result != kResultDone) return result;
  // The setting is the library's, which every account of the computer may share; only the
  // account whose own shell setting names the program is the terminal.
  g_bTerminalMode = g_pConfigSet->m_Run_DeactivateWindows &&
                    Platform::Instance().IsTerminalModeAvailable() && IsProgramTheShell();
  DatabaseHooks::RunSetVariableFieldLabels();
  g_bCustomerRule = g_pInfoSet->m_Per_Institution.contains(u"Kestrel-Schule"_s, Qt::CaseSensitive);
  return kResultDone;
}

int OpenDatabase() {
  HeldLibrary::Release();
  // A folder or library this account may not open (another owner, a group it left) is neither
  // write-protected nor missing: which one it is and the group it needs, as the start says.
  if (const QString refusal = LibraryAccessRefusal(g_strDatabaseFolder); !refusal.isEmpty()) {
    MessageQuestion::Ask(refusal, u"OK"_s);
    return kResultGaveUp;
  }
  if (bool notWritten = false; !ReadIniFile(false, g_strDatabaseFolder, false, &notWritten)) {
    const std::optional<LastSeenNote> seen = LastSeenNote::Read();
    MessageQuestion::Ask(notWritten ? SettingsNotWrittenMessage()
                                    : u"Die Datei 'tavik.ini' konnte im Datenbankverzeichnis nicht "
                                      u"gelesen werden."_s +
                                          (seen ? seen->Sentence() : QString()),
                         u"OK"_s);
    return kResultSettingsFailed;
  }
  LeftoverFiles::RemoveCopies();
  LeftoverFiles::RemoveKilledWorkingCopies();
  // A file staff have just put under the name themselves is the library they chose.
  const bool chosenByStaff = FoundRescue::Offer(DatabasePath(), HardDiskCopyPath());
  OpenState state;
  int result = KeepWriteBackPromise(state);
  // A backup read in for the damaged files kept aside is opened as every library is.
  if (result == kResultChooseAgain) result = kResultDone;
  if (result == kResultDone && !chosenByStaff) result = SettleLibraryUnderTheName();
  while (result == kResultDone) {
    DeleteTableObjects();
    std::optional<DbException> failure;
    try {
      result = OpenPass(state);
    } catch (const DbException& error) {
      failure = error;
    } catch (const std::bad_alloc&) {
      ErrorGuard::ShowMemoryError();
      result = kResultOutOfMemory;
    } catch (const std::exception& error) {
      AfxMessageBox(OpenFailedText() + u"\n\n("_s + QString::fromLocal8Bit(error.what()) + u')');
      result = kResultSettingsFailed;
    }
    if (failure) result = Recover(*failure, state);
    if (result != kResultChooseAgain) break;
    result = kResultDone;
  }

  if (result == kResultDone) {
    if (!WriteIniFile()) {
      MessageQuestion::Ask(SettingsNotWrittenMessage(), u"OK"_s);
      return kResultSettingsFailed;
    }
    // A library is open again: where the last one was seen has been said.
    LastSeenNote::Drop();
    if (state.copyRestored)
      MessageQuestion::Ask(WriteBackNotices::CopyWrittenBack(
                               state.setAside, state.foundAfterTheStart, state.lastSeen),
                           u"OK"_s);
    return kResultDone;
  }
  DeleteTableObjects();
  if (g_bTerminalMode &&
      MessageQuestion::Ask(u"Soll die Arbeitsoberfläche (Desktop) reaktiviert werden ?"_s,
                           u"Nein"_s, u"Ja"_s) == 2) {
    DatabaseHooks::RunReactivateWindows();
    return kResultWindowsReactivated;
  }
  return result;
}

ClosedLibrary CloseDatabase(bool maintain) {
  return CloseDatabase(maintain ? LibraryClose::Steps::Maintain : LibraryClose::Steps::Plain);
}

ClosedLibrary CloseDatabase(LibraryClose::Steps steps) {
  if (!IsDatabaseOpen(false)) return ClosedLibrary::UnderItsName;
  // The close judges the library whole itself: the check beside the work ends where it is. Damage
  // it found is said at the next start's write-back.
  const WriteBackMark::Found found = CheckBesideWork() && CheckBesideWork()->FoundDamage()
                                         ? WriteBackMark::Found::AfterTheStart
                                         : WriteBackMark::Found::AtTheClose;
  CheckBesideWork().reset();
  return LibraryClose::Run(steps, found);
}

WholeCheckBesideWork::Outcome WaitForLibraryCheck() {
  return CheckBesideWork() ? CheckBesideWork()->Wait() : WholeCheckBesideWork::Outcome::NotDue;
}

int CompactDatabase() {
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) return kResultLibraryLeft;
  // The compaction moves the library into the copy's place: a copy that may not take it keeps the
  // library as it is, uncompacted.
  if (!CopyTakeover::Allowed(DatabasePath(), HardDiskCopyPath(),
                             {CopyTakeover::Step::Refresh, {}, {}, true}))
    return kResultDone;
  const int compacted = LibraryClose::Compact();
  // The compacted file is the library's from now on.
  if (compacted == kResultDone) HeldLibrary::FollowRenewed();
  return compacted;
}

PasswordChange ChangeDatabasePassword(const QString& newPassword) {
  // A long write of another workstation stops the change while the library is still open.
  if (OtherWorkstationWrite::Outlasts()) return {false, kResultDone, QString()};
  const QString oldPassword = g_strDatabasePassword;
  const QString oldConnect = BuildConnectString(true);
  g_strDatabasePassword = newPassword;
  if (!WritePasswordToIni()) {
    g_strDatabasePassword = oldPassword;
    return {false, kResultDone, QString()};
  }
  PasswordChange change{true, kResultDone, QString()};
  // The password goes only into the library the program had open.
  if (CloseDatabase(false) == ClosedLibrary::Elsewhere) {
    g_strDatabasePassword = oldPassword;
    WritePasswordToIni();
    return {false, kResultGaveUp, QString()};
  }
  QStringList mended;
  {
    // The change needs the file to itself until it is done, and waits for another workstation's
    // write once for all its statements.
    const DatabaseClaim claim(DatabasePath());
    const BusyWait::Step oneWait;
    try {
      if (claim.Result() == DatabaseClaim::State::Unknown) {
        DatabaseClaim::TellUnknown();
        change.changed = false;
      } else if (claim.Result() == DatabaseClaim::State::Held) {
        change.why = u"Die Datenbank wird von einem anderen Arbeitsplatz benutzt."_s;
        change.changed = false;
      } else {
        Database db;
        DatabaseFileOpener::Open(db, DatabasePath(), oldConnect, HardDiskCopyPath(), &mended);
        Statement(db, u"PRAGMA locking_mode=EXCLUSIVE"_s, Statement::Dialect::Native).Step();
        DatabasePassword::Set(db, newPassword);
      }
    } catch (const DbException& error) {
      change.why = FileFailure(error, DatabasePath())
                       .Sentence(u"Das Paßwort konnte nicht in der Datenbank gespeichert werden"_s);
      change.changed = false;
    } catch (const std::exception&) {
      change.changed = false;
    }
    if (!change.changed) {
      g_strDatabasePassword = oldPassword;
      WritePasswordToIni();
    }
  }
  TellMended(mended);
  change.reopen = OpenDatabase();
  return change;
}

bool WritePasswordToIni() { return WriteIniPassword(); }

QString SettingsNotWrittenMessage() {
  // The program and the database folder may each have one: the operator learns which.
  const QString file = UnwrittenSettingsFile();
  return u"Die Datei '"_s + (file.isEmpty() ? u"tavik.ini"_s : file) +
         u"' konnte nicht geschrieben werden. Bitte prüfen Sie, ob der Datenträger voll oder die "
         u"Datei oder ihr Verzeichnis schreibgeschützt ist."_s;
}

QString BuildConnectString(bool withPrefix) {
  if (g_strDatabasePassword.isEmpty()) return QString();
  return withPrefix ? u";PWD="_s + g_strDatabasePassword : g_strDatabasePassword;
}
