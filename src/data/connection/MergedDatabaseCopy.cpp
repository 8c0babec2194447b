#include "data/connection/MergedDatabaseCopy.h"

#include "common/ConfigStrings.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/LibraryStamp.h"
#include "platform/FileMoves.h"
#include "platform/Platform.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Writes the database into writer; false when a read or a write failed.
bool WriteWhole(const QString& database, WholeFileWriter& writer) {
  QFile source(database);
  if (!source.open(QIODevice::ReadOnly) || !writer.Open()) return false;
  constexpr qint64 kBlock = 1 << 20;
  while (!source.atEnd()) {
    const QByteArray block = source.read(kBlock);
    if (block.isEmpty() && source.error() != QFileDevice::NoError) return false;
    if (!writer.Write(block)) return false;
  }
  return true;
}

} // namespace

QString MergedDatabaseCopy::SetAsideJournalPath(const QString& target) {
  return JournalPath(target) + u".alt"_s;
}

bool MergedDatabaseCopy::CopyOver(const QString& database, const QString& target) {
  // Only the library the program closed is copied over.
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) return false;
  const DatabaseClaim claim(target);
  if (claim.Result() != DatabaseClaim::State::Claimed || !claim.StillAlone()) return false;
  // A crash there left a hot journal: it is rolled back into the old file first.
  DatabaseInstaller::SystemFileOps().settle(target);
  const std::optional<LibraryStamp> replaced = LibraryStamp::OfFile(target);
  WholeFileWriter writer(target);
  if (!WriteWhole(database, writer)) return false;
  // A journal the engine could not roll back leaves the name before the new file takes it. Its
  // waiting name is one the engine never reads; a leftover of a cut-off earlier copy there is
  // replaced.
  Platform& platform = Platform::Instance();
  const QString journal = JournalPath(target);
  const QString aside = SetAsideJournalPath(target);
  const bool hadJournal = QFile::exists(journal);
  if (hadJournal && !platform.RenameFile(journal, aside, true)) return false;
  if (!writer.Commit(true)) {
    if (hadJournal) platform.RenameFile(aside, journal, false);
    return false;
  }
  if (hadJournal) QFile::remove(aside);
  // The other workstation's hard-disk copy belongs to the library copied over from now on: its
  // close makes the copy this library's without asking about another library.
  if (QFileInfo(target).fileName() == ConfigString(ConfigRole::DatabaseFile)) {
    const QString copy = HardDiskCopyBeside(target);
    CopyRecord::CarryOn(target, copy, {replaced});
    CopyRecord::Renew(copy, target);
  }
  return true;
}
