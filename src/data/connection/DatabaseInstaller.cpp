#include "data/connection/DatabaseInstaller.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/LibraryStamp.h"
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

QString DatabaseInstaller::OlderCopyPath(const QString& hardDiskCopy) {
  return hardDiskCopy + u".alt"_s;
}

DatabaseInstaller::Result DatabaseInstaller::Install(const QString& newFile,
                                                     const QString& database,
                                                     const QString& hardDiskCopy) {
  if (m_ops.settle) m_ops.settle(database);
  // What is installed (a restored backup: the same library at an older state; a compacted file,
  // which the engine counts from 1 again) goes on from the library it replaces, and the copy's
  // record, which the old library takes with it, is forgotten.
  CopyRecord::CarryOn(newFile, hardDiskCopy, {LibraryStamp::OfFile(database)});
  CopyRecord::Forget(hardDiskCopy);
  // The older hard-disk copy steps aside and is removed only once the new file is in place, so a
  // failure at any step leaves a hard-disk copy as well.
  const QString older = OlderCopyPath(hardDiskCopy);
  if (!m_ops.remove(older)) return Result::OldKept;
  const bool hadCopy = QFileInfo(hardDiskCopy).isFile();
  if (hadCopy ? !m_ops.move(hardDiskCopy, older) : !m_ops.remove(hardDiskCopy))
    return Result::OldKept;
  const auto copyBack = [&] {
    if (hadCopy) m_ops.move(older, hardDiskCopy);
  };
  const bool hadDatabase = QFileInfo(database).isFile();
  if (hadDatabase ? !m_ops.move(database, hardDiskCopy) : !m_ops.remove(database)) {
    // A journal without its database would be applied to the new file.
    copyBack();
    return Result::OldKept;
  }
  if (m_ops.move(newFile, database)) {
    // A write-back promised for the library that stepped aside is no promise for the new one, even
    // should the new file get the number of a file removed meanwhile.
    WriteBackMark::Clear(database);
    m_ops.remove(older);
    return Result::Installed;
  }
  if (hadDatabase && !m_ops.move(hardDiskCopy, database)) return Result::OldLost;
  copyBack();
  return Result::OldKept;
}
