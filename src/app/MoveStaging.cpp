/*
 * Stages a move into the data folder in three phases. Stage makes a fresh owner-only subfolder,
 * copies each named file into it, verifies each copy against its original and writes the manifest
 * last. Place moves the staged files next to the staging folder, skips those already moved and
 * syncs the folder. CanPlace checks beforehand that a resumed Place can finish, and Discard undoes
 * a staging. Stage and Place leave a German reason in m_error when they fail.
 */
#include "app/MoveStaging.h"

#include "platform/FileMoves.h"
#include "platform/SharedFileAccess.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kStagingFolder = u"tavik-move.staging"_s;
const QString kListName = u"tavik-move.list"_s;

// Makes the folder for its owner alone and gives it the group and permissions of the files of the
// folder it lies in (SharedFileAccess) before anything is put into it: until then nobody else
// may look into it. False when it cannot be made (it exists already, say).
bool MakeStagingFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  // mkdir fails when anything already has that name, so Stage never writes into an older staging
  // folder.
  if (::mkdir(path.constData(), S_IRWXU) != 0) return false;
  // O_NOFOLLOW keeps a symbolic link in the folder's place from being opened. The descriptor is
  // used only to hand the folder its group and permissions.
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  SharedFileAccess::Tell(SharedFileAccess::For(folder).Give(fd, folder));
  ::close(fd);
  return true;
}

} // namespace

MoveStaging::MoveStaging(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

QString MoveStaging::Folder() const { return QDir(m_dataFolder).filePath(kStagingFolder); }

QString MoveStaging::ListPath() const { return QDir(Folder()).filePath(kListName); }

bool MoveStaging::Exists() const {
  // A dangling symbolic link makes exists() false, so isSymLink catches it as a staging folder
  // too.
  const QFileInfo folder(Folder());
  return folder.exists() || folder.isSymLink();
}

QString MoveStaging::StagedPath(const QString& name) const { return QDir(Folder()).filePath(name); }

QString MoveStaging::PlacedPath(const QString& name) const {
  return QDir(m_dataFolder).filePath(name);
}

std::optional<MoveManifest> MoveStaging::Stage(const QString& from, const QStringList& names) {
  m_error.clear();
  // Every failure goes through this lambda, which removes the staging folder whole, so a failed
  // Stage leaves no partial copies.
  const auto fail = [this](const QString& error) {
    m_error = error;
    QDir(Folder()).removeRecursively();
    return std::nullopt;
  };
  // Syncing the data folder makes the new staging folder's entry last before any copy goes into
  // it.
  if (!MakeStagingFolder(Folder()) || !SyncFolder(m_dataFolder))
    return fail(u"Im Datenordner '"_s + m_dataFolder + u"' konnte kein Ordner angelegt werden."_s);
  MoveManifest manifest;
  for (const QString& name : names) {
    const QString original = QDir(from).filePath(name);
    if (!WholeFileWriter::CopyFile(original, StagedPath(name), false))
      return fail(u"Die Datei '"_s + name + u"' konnte nicht kopiert werden."_s);
    std::optional<MoveManifest::Entry> entry = MoveManifest::Describe(StagedPath(name), name);
    // The copy is described first and the original is then compared with it, so an original that
    // changed during the copy fails the staging.
    if (!entry || !MoveManifest::Matches(original, *entry))
      return fail(u"Die Datei '"_s + name + u"' wurde nicht vollständig kopiert."_s);
    manifest.Add(std::move(*entry));
  }
  // The list is written only after every copy has been checked; its presence is what marks the
  // staging as complete.
  if (!manifest.Write(ListPath()))
    return fail(u"Die Liste der kopierten Dateien konnte nicht geschrieben werden."_s);
  return manifest;
}

bool MoveStaging::CanPlace(const MoveManifest& manifest) const {
  for (const MoveManifest::Entry& entry : manifest.Entries()) {
    // Each entry passes only when any file placed under its name matches the entry, any staged
    // copy matches it, and at least one of the two exists. For example, a staged copy that matches
    // and no placed file passes.
    const bool staged = QFileInfo::exists(StagedPath(entry.name));
    // A file of that name in the data folder would not be replaced; unless it is the same file
    // (already placed), the staged one cannot take its place.
    if (QFileInfo::exists(PlacedPath(entry.name)) &&
        !MoveManifest::Matches(PlacedPath(entry.name), entry))
      return false;
    if (staged && !MoveManifest::Matches(StagedPath(entry.name), entry)) return false;
    if (!staged && !QFileInfo::exists(PlacedPath(entry.name))) return false;
  }
  return true;
}

bool MoveStaging::Place(const MoveManifest& manifest) {
  m_error.clear();
  for (const MoveManifest::Entry& entry : manifest.Entries()) {
    const QString staged = StagedPath(entry.name);
    // A staged file that is gone was moved by an earlier Place that was cut off; CanPlace has
    // checked that its placed copy matches.
    if (!QFileInfo::exists(staged)) continue; // placed before the move was cut off
    const QString placed = PlacedPath(entry.name);
    // When the placed file already matches, only the staged duplicate is removed. Otherwise the
    // staged file is moved without replacing anything at the target.
    const bool done = MoveManifest::Matches(placed, entry) ? QFile::remove(staged)
                                                           : MoveFileNoReplace(staged, placed);
    if (!done) {
      m_error = u"Die Datei '"_s + entry.name + u"' konnte nicht in den Datenordner gelegt "_s +
                u"werden."_s;
      return false;
    }
  }
  // Without this sync the moved entries might not last after a crash, even though each file's data
  // is already synced.
  if (!SyncFolder(m_dataFolder)) {
    m_error = u"Der Datenordner '"_s + m_dataFolder + u"' konnte nicht gespeichert werden."_s;
    return false;
  }
  return true;
}

// A placed file is removed only when its staged copy is gone, its original still exists and it
// still matches the list. Any other placed file may be the last copy, so it stays.
void MoveStaging::Discard(const std::optional<MoveManifest>& manifest, const QString& from) {
  if (manifest) {
    for (const MoveManifest::Entry& entry : manifest->Entries()) {
      const QString placed = PlacedPath(entry.name);
      if (!QFileInfo::exists(StagedPath(entry.name)) &&
          QFileInfo::exists(QDir(from).filePath(entry.name)) &&
          MoveManifest::Matches(placed, entry))
        QFile::remove(placed);
    }
  }
  // The staging folder goes even when no manifest is given, for example after a copy was cut off
  // before the list was written.
  QDir(Folder()).removeRecursively();
}
