#include "data/connection/LibraryRescue.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/Database.h"
#include "platform/FileIdentity.h"
#include "platform/FileMoves.h"
#include "platform/WholeFileWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

using Kind = KeptAsideFiles::Kind;

// The rescues whose making left a temporary file, named after the file it was to become: its
// name, '.', six characters.
QStringList Leftovers(const QString& database) {
  const QDir folder = QFileInfo(database).dir();
  const QString rescue =
      QFileInfo(KeptAsideFiles::NameFor(database, Kind::Rescue)).completeBaseName();
  QStringList targets;
  for (const QString& name : folder.entryList(
           {rescue + u"*."_s + QFileInfo(database).suffix() + u".??????"_s}, QDir::Files))
    if (KeptAsideFiles::IsNamed(database, Kind::Rescue, name.chopped(7)))
      targets << folder.filePath(name.chopped(7));
  return targets;
}

// Copies every page the connection reads into the empty database file at target.
void BackUp(Database& from, const QString& target) {
  Database to;
  to.Open(target, false);
  sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
  if (!backup)
    throw DbException(QString::fromUtf8(sqlite3_errmsg(to.Handle())),
                      sqlite3_extended_errcode(to.Handle()));
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  const int result = stepped == SQLITE_DONE ? finished : stepped;
  if (result != SQLITE_OK) throw DbException(QString::fromUtf8(sqlite3_errstr(result)), result);
}

} // namespace

namespace {

// The saved library takes its name again where nothing else has taken it (the move never
// replaces); else it stays where it was saved, noted as saved when that is beside the name (only
// a rescue there is one a later start looks at).
LibraryRescue::Saved TakeTheName(const QString& saved, const QString& database, bool beside) {
  if (MoveDatabaseFile(saved, database)) {
    SyncFolder(QFileInfo(database).path());
    return {database, std::nullopt, saved};
  }
  if (beside) LibraryRescue::NoteAsSaved(saved);
  return {saved, std::nullopt, saved};
}

// Made empty first with the group and permissions a file beside the database takes; the save
// fills it.
void MakeEmpty(const QString& saved) {
  if (!WholeFileWriter::WriteFile(saved, QByteArray(), false, DatabaseBeside(saved)))
    throw FileFailure::OfLastFileStep(saved);
}

// The first free rescue name beside the database, or in folder where staff chose one.
QString RescueNameIn(const QString& database, const QString& folder) {
  return KeptAsideFiles::FreeName(
      folder.isEmpty() ? database : QDir(folder).filePath(QFileInfo(database).fileName()),
      Kind::Rescue);
}

} // namespace

LibraryRescue::Saved LibraryRescue::Save(Database& db, const QString& database,
                                         const QString& folder) {
  const QString saved = RescueNameIn(database, folder);
  try {
    MakeEmpty(saved);
    BackUp(db, saved);
  } catch (const DbException& error) {
    RemoveDatabaseFile(saved);
    return {QString(), error, saved};
  }
  // The engine counts the new file's changes from 1 again: it goes on from the library saved.
  CopyRecord::CarryOn(saved, HardDiskCopyBeside(database),
                      {LibraryStamp::OfOpenFile(LibraryStamp::OpenFileOf(db))});
  return TakeTheName(saved, database, folder.isEmpty());
}

LibraryRescue::Saved LibraryRescue::SaveFile(QFile& held, const QString& database,
                                             const QString& folder) {
  const QString saved = RescueNameIn(database, folder);
  WholeFileWriter out(saved, DatabaseBeside(saved));
  constexpr qint64 kBlock = 1 << 20;
  bool copied = out.Open() && held.seek(0);
  while (copied && !held.atEnd()) {
    const QByteArray block = held.read(kBlock);
    copied = !block.isEmpty() && out.Write(block);
  }
  if (!copied || !out.Commit()) {
    const DbException failure = FileFailure::OfLastFileStep(saved);
    RemoveDatabaseFile(saved);
    return {QString(), failure, saved};
  }
  CopyRecord::CarryOn(saved, HardDiskCopyBeside(database));
  return TakeTheName(saved, database, folder.isEmpty());
}

void LibraryRescue::NoteAsSaved(const QString& rescue) {
  try {
    if (const std::optional<FileIdentity> file = FileIdentity::Of(rescue))
      CopyRecord::Keep(rescue, *file, HardDiskCopy::ReadContents(rescue));
  } catch (const DbException&) {
    // Without its note the rescue is judged as one the program may not have saved.
    CopyRecord::Forget(rescue);
  }
}

bool LibraryRescue::IsAsSaved(const QString& rescue) {
  try {
    return CopyRecord::Compare(rescue, rescue) == CopyRecord::Library::AsJudged;
  } catch (const DbException&) {
    return false;
  }
}

QStringList LibraryRescue::SavedBeside(const QString& database) {
  QStringList saved;
  for (const KeptAsideFiles::File& kept : KeptAsideFiles::Beside(database))
    if (kept.kind == Kind::Rescue) saved << kept.path;
  return saved;
}

void LibraryRescue::RemoveLeftovers(const QString& database) {
  for (const QString& target : Leftovers(database))
    WholeFileWriter::RemoveLeftovers(target);
  for (const QString& saved : SavedBeside(database)) {
    WholeFileWriter::RemoveLeftovers(CopyRecord::PathFor(saved));
    if (QFileInfo(saved).size() == 0 && !QFileInfo::exists(JournalPath(saved)))
      QFile::remove(saved);
  }
  // A note outlives its rescue when staff removed the rescue by hand.
  const QDir folder = QFileInfo(database).dir();
  const QString noted = CopyRecord::PathFor(QString());
  const QString rescue =
      QFileInfo(KeptAsideFiles::NameFor(database, Kind::Rescue)).completeBaseName();
  for (const QString& note :
       folder.entryList({rescue + u"*."_s + QFileInfo(database).suffix() + noted}, QDir::Files)) {
    const QString kept = note.chopped(noted.size());
    if (KeptAsideFiles::IsNamed(database, Kind::Rescue, kept) &&
        !QFileInfo::exists(folder.filePath(kept)))
      CopyRecord::Forget(folder.filePath(kept));
  }
}
