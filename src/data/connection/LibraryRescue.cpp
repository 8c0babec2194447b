#include "data/connection/LibraryRescue.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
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

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// "tavik_gerettet" and ".db" of "<folder>/tavik.db": a rescue's name is both with a number
// between them from the second one on.
struct RescueNames {
  explicit RescueNames(const QString& database)
      : folder(QFileInfo(database).dir()),
        stem(QFileInfo(database).completeBaseName() + u"_gerettet"_s),
        tail(u'.' + QFileInfo(database).suffix()) {}

  // "<folder>/tavik_gerettet.db", numbered when taken.
  QString Free() const { return FreeDatabaseName(folder.filePath(stem), tail); }
  // Whether name is a rescue's: the stem, a number or none, the tail.
  bool IsRescue(const QString& name) const {
    if (!name.startsWith(stem) || !name.endsWith(tail) || name.size() < stem.size() + tail.size())
      return false;
    const QString number = name.mid(stem.size(), name.size() - stem.size() - tail.size());
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
  }

  // The rescues whose making left a temporary file, named after the file it was to become: its
  // name, '.', six characters.
  QStringList Leftovers() const {
    QStringList targets;
    for (const QString& name : folder.entryList({stem + u'*' + tail + u".??????"_s}, QDir::Files))
      if (IsRescue(name.chopped(7))) targets << folder.filePath(name.chopped(7));
    return targets;
  }

  QDir folder;
  QString stem;
  QString tail;
};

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

QString LibraryRescue::SavedName(const QString& database) {
  const QFileInfo file(database);
  return file.dir().filePath(file.completeBaseName() + u"_gerettet."_s + file.suffix());
}

LibraryRescue::Saved LibraryRescue::Save(Database& db, const QString& database,
                                         const QString& folder) {
  const bool beside = folder.isEmpty();
  const QString named =
      beside ? database : QDir(folder).filePath(QFileInfo(database).fileName());
  const QString saved = RescueNames(named).Free();
  try {
    // Made empty first with the group and permissions a file beside the database takes; the
    // backup fills it.
    if (!WholeFileWriter::WriteFile(saved, QByteArray(), false, DatabaseBeside(saved)))
      throw FileFailure::OfLastFileStep(saved);
    BackUp(db, saved);
  } catch (const DbException& error) {
    RemoveDatabaseFile(saved);
    return {QString(), error, saved};
  }
  // The engine counts the new file's changes from 1 again: it goes on from the library saved.
  CopyRecord::CarryOn(saved, HardDiskCopyBeside(database),
                      {LibraryStamp::OfOpenFile(LibraryStamp::OpenFileOf(db))});
  // The library takes its name again where nothing else has taken it (the move never replaces).
  if (MoveDatabaseFile(saved, database)) {
    SyncFolder(QFileInfo(database).path());
    return {database, std::nullopt, saved};
  }
  // Only a rescue beside the name is one a later start looks at.
  if (beside) NoteAsSaved(saved);
  return {saved, std::nullopt, saved};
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
  const RescueNames names(database);
  QStringList saved;
  for (const QString& name :
       names.folder.entryList({names.stem + u'*' + names.tail}, QDir::Files, QDir::Name))
    if (names.IsRescue(name)) saved << names.folder.filePath(name);
  return saved;
}

bool LibraryRescue::AnyBeside(const QString& database) {
  const RescueNames names(database);
  return !SavedBeside(database).isEmpty() || !names.Leftovers().isEmpty();
}

void LibraryRescue::RemoveLeftovers(const QString& database) {
  const RescueNames names(database);
  for (const QString& target : names.Leftovers())
    WholeFileWriter::RemoveLeftovers(target);
  for (const QString& saved : SavedBeside(database)) {
    WholeFileWriter::RemoveLeftovers(CopyRecord::PathFor(saved));
    if (QFileInfo(saved).size() == 0 && !QFileInfo::exists(JournalPath(saved)))
      QFile::remove(saved);
  }
  // A note outlives its rescue when staff removed the rescue by hand.
  const QString noted = CopyRecord::PathFor(QString());
  for (const QString& note :
       names.folder.entryList({names.stem + u'*' + names.tail + noted}, QDir::Files)) {
    const QString rescue = note.chopped(noted.size());
    if (names.IsRescue(rescue) && !QFileInfo::exists(names.folder.filePath(rescue)))
      CopyRecord::Forget(names.folder.filePath(rescue));
  }
}