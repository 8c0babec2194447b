#include "data/connection/FirstRunInstall.h"

#include "common/ConfigStrings.h"
#include "common/HelpTextFile.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DamagedFilesAside.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DemoDates.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Transaction.h"
#include "platform/FileMoves.h"
#include "platform/Platform.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString& FirstStartFolder() {
  static QString folder;
  return folder;
}

FirstRunInstall::Source& InstalledSource() {
  static FirstRunInstall::Source source;
  return source;
}

QByteArray Bundled(BundledKind kind) {
  return InstalledSource() ? InstalledSource()(kind) : BundledDatabase(kind);
}

// Bytes of a file, 0 when it is missing, -1 when it exists but cannot be read.
qint64 BytesOf(const QString& path) {
  if (!QFileInfo(path).exists()) return 0;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return file.size();
}

// True when the database file and its journal are missing or empty.
bool HoldsNoBytes(const QString& database) {
  return BytesOf(database) == 0 && BytesOf(JournalPath(database)) == 0;
}

// A bundled database holds no amounts of this school yet, so they are in the locale's currency
// when the locale has one (as in a new database); otherwise its own symbol stays. The demo's dates
// move to today.
bool PrepareBundled(BundledKind kind, const QString& path) {
  const QString symbol = Platform::Instance().LocaleCurrencySymbol();
  try {
    Database db;
    db.Open(path, false);
    Transaction transaction(db);
    if (!symbol.isEmpty())
      db.Execute(QStringLiteral("UPDATE InfoTab SET Misc_CurSymbol = ?"), {DbValue(symbol)});
    if (kind == BundledKind::Demo) DemoDates::MoveToToday(db);
    transaction.Commit();
    return true;
  } catch (const DbException&) {
    return false;
  }
}

} // namespace

bool FirstRunInstall::IsFirstRun(const QString& database, const QString& copy) {
  // Files kept aside as damaged belong to a library: the operator reads a backup in.
  return HoldsNoBytes(database) && HoldsNoBytes(copy) &&
         DamagedFilesAside::Kept({database, copy}).isEmpty();
}

bool FirstRunInstall::HoldsLibrary(const QString& folder) {
  const QDir dir(folder);
  return !IsFirstRun(dir.filePath(ConfigString(ConfigRole::DatabaseFile)),
                     dir.filePath(ConfigString(ConfigRole::HardDiskCopyFile)));
}

bool FirstRunInstall::HeldALibrary(const QString& folder) {
  if (HoldsLibrary(folder)) return true;
  const QDir dir(folder);
  const QString database = dir.filePath(ConfigString(ConfigRole::DatabaseFile));
  const QString copy = dir.filePath(ConfigString(ConfigRole::HardDiskCopyFile));
  for (const QString& left : {CopyRecord::PathFor(copy), WriteBackMark::PathFor(database),
                              dir.filePath(StandardHelpTextFileName())})
    if (QFileInfo(left).exists() || QFileInfo(left).isSymLink()) return true;
  return HoldsAsideName(dir.filePath(ConfigString(ConfigRole::SetAsideFile))) ||
         !KeptAsideFiles::Beside(database).isEmpty();
}

void FirstRunInstall::SetFirstStartFolder(const QString& folder) { FirstStartFolder() = folder; }

bool FirstRunInstall::IsFirstStartFolder(const QString& folder) {
  return !FirstStartFolder().isEmpty() && folder == FirstStartFolder();
}

bool FirstRunInstall::HasBundled(BundledKind kind) { return !Bundled(kind).isEmpty(); }

bool FirstRunInstall::WriteBundled(BundledKind kind, const QString& target) {
  const QByteArray bytes = Bundled(kind);
  if (bytes.isEmpty() || !RemoveDatabaseFile(target)) return false;
  // It takes the database's place: its group and permissions are those of the database beside it.
  if (!WholeFileWriter::WriteFile(target, bytes, false, DatabaseBeside(target))) return false;
  if (!PrepareBundled(kind, target)) {
    RemoveDatabaseFile(target);
    return false;
  }
  return true;
}

bool FirstRunInstall::Install(BundledKind kind, const QString& database) {
  const QString fresh = HardDiskCopy::TemporaryPath(database);
  if (!WriteBundled(kind, fresh)) return false;
  // Only an empty database file is ever removed here: a first run has nothing else.
  if (!HoldsNoBytes(database) || !RemoveDatabaseFile(database) ||
      !MoveDatabaseFile(fresh, database)) {
    RemoveDatabaseFile(fresh);
    return false;
  }
  return true;
}

void FirstRunInstall::SetSource(Source source) { InstalledSource() = std::move(source); }
