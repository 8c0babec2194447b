#include "data/connection/CopyWriteBack.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/WhoseLibrary.h"
#include "data/engine/Database.h"
#include "data/schema/LibraryVerdict.h"
#include "data/schema/StructureCheck.h"
#include "platform/FileMoves.h"

#include <QFileInfo>

namespace {

// Whether the copy about to take the library's place is one the next open can use: judged sound
// (derived damage mended in it), then the open's own steps on trial (StructureCheck), which meet
// what the verdict does not read (an index the checks would make again under a name it holds).
bool OpensAsItIs(const QString& candidate) {
  if (LibraryVerdict::Of(candidate, LibraryVerdict::Mend::Derived) != LibraryVerdict::State::Sound)
    return false;
  Database db;
  db.Open(candidate, false);
  return StructureCheck::CanOpen(db);
}

} // namespace

CopyWriteBack::Outcome CopyWriteBack::Run(const QString& database, const QString& copy,
                                          const QString& setAside, std::optional<FileIdentity> met,
                                          const ChooseOtherLibrary& chooseOtherLibrary) {
  const QFileInfo copyFile(copy);
  if (!copyFile.isFile() || copyFile.size() == 0) return {Result::NoCopy, {}, {}};
  // Copied and judged before the database file is touched: a copy that is not sound, or that the
  // open could not take, never takes its place.
  const QString restored = HardDiskCopy::TemporaryPath(database);
  try {
    HardDiskCopy::CopyDatabase(copy, restored);
    if (!OpensAsItIs(restored)) {
      RemoveDatabaseFile(restored);
      return {Result::CopyDamaged, {}, {}};
    }
  } catch (const DbException& error) {
    RemoveDatabaseFile(restored);
    if (StructureCheck::FailsTheOpen(error)) return {Result::CopyDamaged, {}, {}};
    return {Result::Failed, error, {}};
  }
  // The copy belongs to one library: another one's never takes the place unasked.
  if (const WhoseLibrary::Kin kin = WhoseLibrary::OfCopyForDamaged(copy, database);
      kin != WhoseLibrary::Kin::Same && !(chooseOtherLibrary && chooseOtherLibrary(kin))) {
    RemoveDatabaseFile(restored);
    return {Result::OtherLibrary, {}, {}};
  }
  CopyRecord::CarryOn(restored, copy);
  // Another file under the name (a library another workstation put there meanwhile) is not the
  // one judged damaged.
  if (FileIdentity::Of(database) != met) {
    RemoveDatabaseFile(restored);
    return {Result::Replaced, {}, {}};
  }
  const bool hadDatabase = QFileInfo(database).isFile();
  const QString aside = FreeAsideName(setAside);
  bool setAsideDone = true;
  if (hadDatabase)
    setAsideDone = MoveDatabaseFile(database, aside);
  else if (QFileInfo::exists(JournalPath(database)))
    // A journal without its database would be rolled into the copy put in its place.
    setAsideDone = MoveFileNoReplace(JournalPath(database), JournalPath(aside));
  if (setAsideDone && MoveDatabaseFile(restored, database)) {
    CopyRecord::Renew(copy, database);
    return {Result::WrittenBack, {}, hadDatabase ? aside : QString()};
  }
  const DbException failure = FileFailure::OfLastFileStep(database);
  RemoveDatabaseFile(restored);
  // The copy cannot take its place: the database file goes back where it was.
  if (setAsideDone && hadDatabase) MoveDatabaseFile(aside, database);
  return {Result::Failed, failure, {}};
}
