#include "app/EarlierProgramFolder.h"

#include "app/MoveLock.h"
#include "app/MoveNote.h"
#include "app/MoveStaging.h"
#include "catalogue/LocationPicture.h"
#include "common/ConfigStrings.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseInstaller.h"
#include "platform/FileMoves.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kMarkerName = u"tavik-move.done"_s;

// Room beyond the library, its journal and the settings' rewrite: the first writes of the run.
constexpr int64_t kRoomMargin = 1024 * 1024;
constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = 1024 * 1024;

// A size for the operator: below a megabyte in kilobytes, else in megabytes with one decimal;
// rounded up or down.
QString SizeText(int64_t bytes, bool roundUp) {
  const auto scaled = [roundUp](int64_t value, int64_t unit) {
    return roundUp ? (value + unit - 1) / unit : value / unit;
  };
  if (bytes < kMegabyte) return QString::number(scaled(bytes, kKilobyte)) + u" KB"_s;
  const int64_t tenths = scaled(bytes, kMegabyte / 10);
  return ProgramLocale().toString(static_cast<double>(tenths) / 10.0, 'f', 1) + u" MB"_s;
}

QString SettingsFileName() { return QFileInfo(SettingsFilePath(u"."_s)).fileName(); }
QString DatabaseName() { return ConfigString(ConfigRole::DatabaseFile); }
QString HardDiskCopyName() { return ConfigString(ConfigRole::HardDiskCopyFile); }

bool SameFolder(const QString& a, const QString& b) {
  return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// A database or its hard-disk copy, either of them with or without its journal.
bool HoldsLibrary(const QString& folder) {
  return DatabaseFileExists(QDir(folder).filePath(DatabaseName())) ||
         DatabaseFileExists(QDir(folder).filePath(HardDiskCopyName()));
}

bool IsDatabaseFile(const QString& name) {
  for (const QString& database : {DatabaseName(), HardDiskCopyName()})
    if (name == database || name == JournalPath(database)) return true;
  return false;
}

// True when the two files have the same bytes.
bool SameFile(const QString& a, const QString& b) {
  const std::optional<MoveManifest::Entry> entry = MoveManifest::Describe(a, QString());
  return entry && MoveManifest::Matches(b, *entry);
}

} // namespace

EarlierProgramFolder::EarlierProgramFolder(QString earlierFolder, QString programFolder)
    : m_earlier(std::move(earlierFolder)), m_program(std::move(programFolder)) {}

QStringList EarlierProgramFolder::FileNames() {
  return {SettingsFileName(), JournalPath(DatabaseName()),
          DatabaseName(),     JournalPath(HardDiskCopyName()),
          HardDiskCopyName(), LocationPicture::kFileName};
}

QString EarlierProgramFolder::MarkerPath(const QString& programFolder) {
  return QDir(programFolder).filePath(kMarkerName);
}

QString EarlierProgramFolder::EarlierFile(const QString& name) const {
  return QDir(m_earlier).filePath(name);
}

QString EarlierProgramFolder::ProgramFile(const QString& name) const {
  return QDir(m_program).filePath(name);
}

QStringList EarlierProgramFolder::EarlierNames() const {
  QStringList names;
  for (const QString& name : FileNames())
    if (QFileInfo::exists(EarlierFile(name))) names.append(name);
  // The option markers of the database folder go along.
  names += QDir(m_earlier).entryList({u"*.tavoption"_s}, QDir::Files);
  return names;
}

EarlierProgramFolder::Result EarlierProgramFolder::Fail(const QString& reason) {
  m_reason = reason;
  return Result::Failed;
}

EarlierProgramFolder::Result EarlierProgramFolder::Move() {
  if (m_earlier.isEmpty() || !QFileInfo(m_earlier).isDir() || SameFolder(m_earlier, m_program))
    return Result::NothingToMove;
  // A first look without the lock spares every later start the wait for it.
  const bool work = QFileInfo::exists(MarkerPath(m_program)) || MoveStaging(m_program).Exists() ||
                    HoldsLibrary(m_earlier) ||
                    (QFileInfo::exists(EarlierFile(SettingsFileName())) &&
                     !QFileInfo::exists(ProgramFile(SettingsFileName())));
  if (!work) return Result::NothingToMove;
  if (!QDir().mkpath(m_program))
    return Fail(u"Der Ordner '"_s + m_program + u"' konnte nicht angelegt werden."_s);
  MoveLock lock(ProgramFile(DatabaseName()), EarlierFile(DatabaseName()));
  if (!lock.Take()) return Result::Busy;
  return MoveLocked();
}

EarlierProgramFolder::Result EarlierProgramFolder::MoveLocked() {
  const QString earlierDatabase = EarlierFile(DatabaseName());
  m_earlierHolders = DatabaseFileExists(earlierDatabase)
                         ? Platform::Instance().CountDatabaseUsers(earlierDatabase)
                         : int16_t{0};
  // The move was done, only its originals were not all removed yet.
  if (QFileInfo::exists(MarkerPath(m_program)))
    return RemoveOriginals(MoveManifest::Read(MarkerPath(m_program)).value_or(MoveManifest()));

  MoveStaging staging(m_program);
  if (m_earlierHolders != 0) {
    // A program works on the earlier database: nothing may be taken from under it.
    if (HoldsLibrary(m_program) && !staging.Exists()) return Result::BothHoldALibrary;
    return Fail(u"Die Datenbank wird gerade von einem anderen Programm benutzt."_s);
  }
  if (staging.Exists()) {
    const std::optional<MoveManifest> manifest = MoveManifest::Read(staging.ListPath());
    if (manifest && staging.CanPlace(*manifest) && OriginalsUnchanged(*manifest))
      return Finish(*manifest, staging);
    // Cut off while copying, or the originals changed since: again from the originals.
    staging.Discard(manifest, m_earlier);
  }
  RemoveLeftovers();
  if (HoldsLibrary(m_program))
    return HoldsLibrary(m_earlier) ? Result::BothHoldALibrary : Result::NothingToMove;
  if (!DatabaseFileExists(earlierDatabase) && !QFileInfo::exists(EarlierFile(SettingsFileName())))
    return Result::NothingToMove;

  // A write cut off in the earlier folder is rolled back there first; a journal the engine
  // cannot roll back moves with its database.
  const DatabaseInstaller::FileOps ops = DatabaseInstaller::SystemFileOps();
  ops.settle(earlierDatabase);
  ops.settle(EarlierFile(HardDiskCopyName()));
  QStringList names;
  for (const QString& name : EarlierNames())
    if (!QFileInfo::exists(ProgramFile(name))) names.append(name);
  if (const QString shortage = RoomShortage(names); !shortage.isEmpty()) return Fail(shortage);
  const std::optional<MoveManifest> manifest = staging.Stage(m_earlier, names);
  if (!manifest) return Fail(staging.Error());
  return Finish(*manifest, staging);
}

EarlierProgramFolder::Result EarlierProgramFolder::Finish(const MoveManifest& manifest,
                                                          MoveStaging& staging) {
  if (!staging.Place(manifest)) return Fail(staging.Error());
  if (!MoveFileNoReplace(staging.ListPath(), MarkerPath(m_program)))
    return Fail(u"Der Abschluss des Verschiebens konnte nicht vermerkt werden."_s);
  // The marker stands: from here on the data folder holds the library, whatever happens.
  SyncFolder(m_program);
  QDir(staging.Folder()).removeRecursively();
  return RemoveOriginals(manifest);
}

QString EarlierProgramFolder::RoomShortage(const QStringList& names) const {
  // The copies, then the journal of the first writes (up to the database's size) and the
  // settings file written anew beside the old one.
  int64_t needed = 0;
  for (const QString& name : names)
    needed += QFileInfo(EarlierFile(name)).size();
  needed += QFileInfo(EarlierFile(DatabaseName())).size() +
            QFileInfo(EarlierFile(SettingsFileName())).size();
  needed += needed / 10 + kRoomMargin;
  const int64_t free = Platform::Instance().GetDiskFree(m_program, nullptr);
  if (free < 0 || free >= needed) return QString();
  return u"Auf dem Datenträger des Datenordners sind nur "_s + SizeText(free, false) +
         u" frei; die Datenbank, ihr Journal und die Einstellungen brauchen dort mit einer "
         u"Reserve "_s +
         SizeText(needed, true) + u'.';
}

EarlierProgramFolder::Result EarlierProgramFolder::RemoveOriginals(const MoveManifest& manifest) {
  // The note says where the library went to every account that meets the earlier folder
  // without one of its own.
  const bool noted =
      MoveNote(m_program, Platform::Instance().AccountName(), FormatDate(GetToday(false)))
          .Write(m_earlier);
  QStringList kept;
  QList<MoveManifest::Entry> entries = manifest.Entries();
  // Each database before its journal: a database left without its journal would be read as if
  // its cut-off write had finished.
  std::reverse(entries.begin(), entries.end());
  for (const MoveManifest::Entry& entry : std::as_const(entries)) {
    const QString original = EarlierFile(entry.name);
    if (!QFileInfo::exists(original)) continue;
    // A file that changed since it was copied, a database another program holds, and the
    // journal of a database that stays, stay.
    const bool journalOfKept =
        IsDatabaseFile(entry.name) && !kept.isEmpty() && JournalPath(kept.first()) == entry.name;
    const bool removable = (m_earlierHolders == 0 || !IsDatabaseFile(entry.name)) &&
                           !journalOfKept && MoveManifest::Matches(original, entry);
    if (!removable || !QFile::remove(original)) kept.prepend(entry.name);
  }
  QFile::remove(MarkerPath(m_program));
  QDir(MoveStaging(m_program).Folder()).removeRecursively();
  if (!kept.isEmpty())
    m_reason = u"Am bisherigen Ort konnten nicht gelöscht werden: "_s + kept.join(u", "_s) + u'.';
  if (!noted) {
    if (!m_reason.isEmpty()) m_reason += u' ';
    m_reason += u"Der Hinweis für die anderen Benutzerkonten, wohin die Datenbank verschoben "
                u"wurde, konnte nicht in '"_s +
                MoveNote::PathIn(m_earlier) + u"' geschrieben werden."_s;
  }
  return Result::Moved;
}

void EarlierProgramFolder::RemoveLeftovers() {
  const QString database = ProgramFile(DatabaseName());
  // A program working on the data folder's database makes it the data folder's own.
  if (Platform::Instance().CountDatabaseUsers(database) != 0) return;
  QStringList names = EarlierNames();
  // Each database before its journal, which decides whether the database is a leftover.
  std::reverse(names.begin(), names.end());
  for (const QString& name : std::as_const(names)) {
    const QString copy = ProgramFile(name);
    if (!QFileInfo::exists(copy) || !SameFile(EarlierFile(name), copy)) continue;
    // A database whose journal differs from the original's is the data folder's own.
    const QString journal = JournalPath(name);
    if (IsDatabaseFile(journal) && QFileInfo::exists(ProgramFile(journal)) &&
        !SameFile(EarlierFile(journal), ProgramFile(journal)))
      continue;
    QFile::remove(copy);
  }
}

bool EarlierProgramFolder::OriginalsUnchanged(const MoveManifest& manifest) const {
  return std::all_of(manifest.Entries().begin(), manifest.Entries().end(),
                     [this](const MoveManifest::Entry& entry) {
                       const QString original = EarlierFile(entry.name);
                       return !QFileInfo::exists(original) ||
                              MoveManifest::Matches(original, entry);
                     });
}

QString EarlierProgramFolder::MovedMessage() const {
  QString text =
      u"Die Datenbank und die Einstellungen von TAVIK lagen bisher im Programmordner '"_s +
      m_earlier + u"'. Sie wurden in den Datenordner '"_s + m_program +
      u"' verschoben, wo eine neue Installation des Programms sie nicht löscht."_s;
  if (!m_reason.isEmpty()) text += u' ' + m_reason;
  return text;
}

QString EarlierProgramFolder::FailedMessage() const {
  return u"Die Datenbank und die Einstellungen von TAVIK konnten nicht aus dem Programmordner '"_s +
         m_earlier + u"' in den Datenordner '"_s + m_program + u"' verschoben werden. "_s +
         m_reason + u" TAVIK verwendet sie bei diesem Start an ihrem bisherigen Ort."_s;
}

QString EarlierProgramFolder::BothHoldALibraryMessage() const {
  return u"Sowohl im Datenordner '"_s + m_program + u"' als auch im bisherigen Programmordner '"_s +
         m_earlier +
         u"' liegt eine Datenbank von TAVIK. TAVIK verwendet die im Datenordner. Die im "
         u"Programmordner kann eine neue Installation des Programms löschen: Wenn Sie sie noch "
         u"brauchen, kopieren Sie sie bitte an einen sicheren Ort."_s;
}

QString EarlierProgramFolder::BusyMessage() const {
  return u"Ein anderes Programm verschiebt oder bearbeitet gerade die Datenbank von TAVIK im "
         u"Programmordner '"_s +
         m_earlier + u"' oder im Datenordner '"_s + m_program +
         u"'. Bitte starten Sie TAVIK noch einmal, wenn es damit fertig ist. TAVIK wird "
         u"beendet."_s;
}
