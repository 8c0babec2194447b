#include "data/connection/DatabaseInstaller.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/CopyTakeover.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryStamp.h"
#include "data/connection/WhoseLibrary.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "platform/FileMoves.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Rolls a hot journal back into its database (the engine does that at the first read), so that
// no journal is left to move: a crash between moving a file and moving its journal would part
// them, and the file would then be read as if its cut-off write had finished.
bool RollBackHotJournal(const QString& database) {
  if (!QFileInfo(database).isFile() || !QFileInfo::exists(JournalPath(database))) return true;
  try {
    Database db;
    db.Open(database, false);
    Statement(db, u"SELECT count(*) FROM sqlite_master"_s, Statement::Dialect::Native).Step();
  } catch (const DbException&) {
    // A file the engine cannot read keeps its journal; the two then move together.
  }
  return true;
}

} // namespace

DatabaseInstaller::FileOps DatabaseInstaller::SystemFileOps() {
  return {RemoveDatabaseFile, MoveDatabaseFile, RollBackHotJournal};
}

DatabaseInstaller::DatabaseInstaller(FileOps ops) : m_ops(std::move(ops)) {}

DatabaseInstaller::Rotation DatabaseInstaller::Decide(const QString& newFile,
                                                      const QString& database,
                                                      const QString& hardDiskCopy,
                                                      const QString& step) {
  Rotation rotation;
  rotation.aside = KeptAsideFiles::FreeName(database, KeptAsideFiles::Kind::Replaced);
  // Nothing lies under the name to rotate: the copy stays as it is, for the next close to judge.
  if (!QFileInfo(database).isFile()) {
    rotation.keptAside = true;
    return rotation;
  }
  // A library the new file does not continue may hold rows no other file holds: it is kept aside
  // whatever the copy may take, and the copy, which the kept library holds, follows the new one.
  if (WhoseLibrary::Replacing(database, newFile) != WhoseLibrary::Loss::Nothing) {
    rotation.keptAside = true;
    rotation.copyFollows = true;
    rotation.told = u"Die bisherige Datenbank "_s + LibraryFileLabel::Of(database) +
                    u" wurde unverändert als '"_s + rotation.aside +
                    u"' aufbewahrt; Sie finden sie in der Systemverwaltung unter 'Aufbewahrte "
                    u"Dateien'."_s;
    return rotation;
  }
  rotation.keptAside = !CopyTakeover::Allowed(
      database, hardDiskCopy, {CopyTakeover::Step::Rotation, rotation.aside, step}, &rotation.told);
  return rotation;
}

DatabaseInstaller::Result DatabaseInstaller::Install(const QString& newFile,
                                                     const QString& database,
                                                     const QString& hardDiskCopy) {
  return Install(newFile, database, hardDiskCopy, Rotation());
}

DatabaseInstaller::Result DatabaseInstaller::Install(const QString& newFile,
                                                     const QString& database,
                                                     const QString& hardDiskCopy,
                                                     const Rotation& rotation) {
  if (m_ops.settle) m_ops.settle(database);
  // What is installed has its library's number before the copy's record names it (a bundled
  // database, a backup an earlier version made), and goes on from the library it replaces (a
  // restored backup: the same library at an older state; a compacted file, which the engine
  // counts from 1 again).
  LibraryStamp::Give(newFile);
  // A state of its own before its count is carried on: a backup of this library read in then
  // never passes for the state it replaces.
  LibraryHistory::Begin(newFile);
  CopyRecord::CarryOn(newFile, hardDiskCopy, {LibraryStamp::OfFile(database)});
  const bool hadDatabase = QFileInfo(database).isFile();
  // A write-back promised for the library that steps aside is no promise for the new one, even
  // should the new file get the number of a file removed meanwhile: the mark goes once the new
  // file is in place.
  if (rotation.keptAside) {
    if (hadDatabase ? !m_ops.move(database, rotation.aside) : !m_ops.remove(database))
      return Result::OldKept;
    if (!m_ops.move(newFile, database))
      return !hadDatabase || m_ops.move(rotation.aside, database) ? Result::OldKept
                                                                  : Result::OldLost;
    WriteBackMark::Clear(database);
    // Kept by the step staff chose, and named to them: the start does not offer it again.
    if (hadDatabase) KeptAsideFiles::Answer(rotation.aside);
    // The copy kept belongs to the library it held, unless staff gave it to the new one.
    if (rotation.copyFollows) CopyRecord::Renew(hardDiskCopy, database);
    return Result::Installed;
  }
  // The older hard-disk copy steps aside and is removed only once the new file is in place, so a
  // failure at any step leaves a hard-disk copy as well.
  const QString older = OlderCopyOf(hardDiskCopy);
  if (!m_ops.remove(older)) return Result::OldKept;
  const bool hadCopy = QFileInfo(hardDiskCopy).isFile();
  if (hadCopy ? !m_ops.move(hardDiskCopy, older) : !m_ops.remove(hardDiskCopy))
    return Result::OldKept;
  const auto copyBack = [&] {
    if (hadCopy) m_ops.move(older, hardDiskCopy);
  };
  if (hadDatabase ? !m_ops.move(database, hardDiskCopy) : !m_ops.remove(database)) {
    // A journal without its database would be applied to the new file.
    copyBack();
    return Result::OldKept;
  }
  if (m_ops.move(newFile, database)) {
    WriteBackMark::Clear(database);
    // The copy belongs to the library put in place from now on.
    CopyRecord::Renew(hardDiskCopy, database);
    m_ops.remove(older);
    return Result::Installed;
  }
  if (hadDatabase && !m_ops.move(hardDiskCopy, database)) return Result::OldLost;
  copyBack();
  return Result::OldKept;
}
