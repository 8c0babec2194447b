#include "data/connection/MergedDatabaseCopy.h"

#include "common/ConfigStrings.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/connection/LibraryStamp.h"
#include "data/connection/WhoseLibrary.h"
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

bool MergedDatabaseCopy::CopyOver(const QString& database, const QString& target, QString* why,
                                  QString* kept) {
  // Only the library the program closed is copied over.
  if (HeldLibrary::Check() == ClosedLibrary::Elsewhere) return false;
  // Why a file step failed, from the error it left.
  const auto failed = [why, &target] {
    if (why)
      *why = FileFailure(FileFailure::OfLastFileStep(target), target)
                 .Sentence(u"Sie konnte nicht nach '"_s + target + u"' kopiert werden"_s);
    return false;
  };
  const DatabaseClaim claim(target);
  if (claim.Result() == DatabaseClaim::State::Unknown) {
    if (why)
      *why = u"Es kann nicht geprüft werden, ob andere Arbeitsplätze die Datenbank '"_s + target +
             u"' benutzen."_s;
    return false;
  }
  if (claim.Result() != DatabaseClaim::State::Claimed || !claim.StillAlone()) {
    if (why)
      *why = u"Die Datenbank '"_s + target + u"' wird von einem anderen Arbeitsplatz benutzt."_s;
    return false;
  }
  // A crash there left a hot journal: it is rolled back into the old file first.
  DatabaseInstaller::SystemFileOps().settle(target);
  const std::optional<LibraryStamp> replaced = LibraryStamp::OfFile(target);
  // What the merged library does not hold of the target stays beside it, unchanged.
  if (WhoseLibrary::Replacing(target, database) != WhoseLibrary::Loss::Nothing) {
    const QString aside = KeptAsideFiles::FreeName(target, KeptAsideFiles::Kind::Replaced);
    const QString label = LibraryFileLabel::Of(target);
    WholeFileWriter keep(aside);
    if (!WriteWhole(target, keep) || !keep.Commit(false)) return failed();
    KeptAsideFiles::Answer(aside);
    if (kept)
      *kept = u"Die Datenbank "_s + label + u", die dort lag, wurde unverändert als '"_s + aside +
              u"' aufbewahrt."_s;
  }
  WholeFileWriter writer(target);
  if (!WriteWhole(database, writer)) return failed();
  // A journal the engine could not roll back leaves the name before the new file takes it. Its
  // waiting name is one the engine never reads; a leftover of a cut-off earlier copy there is
  // replaced.
  Platform& platform = Platform::Instance();
  const QString journal = JournalPath(target);
  const QString aside = SetAsideJournalPath(target);
  const bool hadJournal = QFile::exists(journal);
  if (hadJournal && !platform.RenameFile(journal, aside, true)) return failed();
  if (!writer.Commit(true)) {
    const bool result = failed();
    if (hadJournal) platform.RenameFile(aside, journal, false);
    return result;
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
