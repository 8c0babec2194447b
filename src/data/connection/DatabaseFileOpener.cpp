#include "data/connection/DatabaseFileOpener.h"

#include "data/connection/CopyRecord.h"
#include "data/connection/DatabasePassword.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/LibraryVerdict.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPasswordPrefix = u";PWD="_s;

// Whether the library's verdict calls the file damaged; an error of the verdict's own open says
// no more than the one it stands beside.
bool IsDamaged(const QString& path) {
  try {
    return LibraryVerdict::Of(path, LibraryVerdict::Mend::No, LibraryVerdict::Reading::AtOpen) ==
           LibraryVerdict::State::Damaged;
  } catch (const DbException&) {
    return false;
  }
}

int64_t& WholeAtOpenBytes() {
  static int64_t bytes = DatabaseFileOpener::kWholeAtOpenBytes;
  return bytes;
}

[[noreturn]] void FailDamaged() {
  throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), SQLITE_CORRUPT);
}

// Damage must be found here, before staff work, where the hard-disk copy can still take the
// file's place, not at the first read of a table or at the next maintained close.
DatabaseFileOpener::Judged JudgeLibrary(const QString& path, const QString& hardDiskCopy,
                                        QStringList* told) {
  using Judged = DatabaseFileOpener::Judged;
  switch (hardDiskCopy.isEmpty() ? CopyRecord::Library::Unknown
                                 : CopyRecord::Compare(path, hardDiskCopy)) {
    case CopyRecord::Library::AsJudged:
      return Judged::AsAtTheClose;
    case CopyRecord::Library::ChangedUncommitted:
      FailDamaged();
    case CopyRecord::Library::Unknown:
      break;
  }
  const bool whole = QFileInfo(path).size() <= WholeAtOpenBytes();
  if (LibraryVerdict::Of(path, LibraryVerdict::Mend::Derived,
                         whole ? LibraryVerdict::Reading::Whole : LibraryVerdict::Reading::AtOpen,
                         told) == LibraryVerdict::State::Damaged)
    FailDamaged();
  return whole ? Judged::Whole : Judged::AtOpen;
}

// Every database of this program, of any structure version, has its information table.
bool HasInformationTable(Database& db) {
  Statement table(db,
                  u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'InfoTab' "
                  u"COLLATE NOCASE"_s,
                  Statement::Dialect::Native);
  return table.Step();
}

// The engine opens a file whose header it does not know how to write read-only, and fails with
// a write-protected file's error: the library's verdict tells damage, which the hard-disk copy
// mends, from a file or folder that really is write-protected.
void OpenForWriting(Database& db, const QString& path) {
  try {
    db.Open(path, false);
  } catch (const DbException& error) {
    if ((error.Code() & 0xFF) == SQLITE_READONLY && IsDamaged(path)) FailDamaged();
    throw;
  }
}

} // namespace

DatabaseFileOpener::Judged DatabaseFileOpener::Open(Database& db, const QString& path,
                                                    const QString& connectString,
                                                    const QString& hardDiskCopy,
                                                    QStringList* told) {
  return OpenChecked(db, path, connectString, hardDiskCopy, false, told);
}

void DatabaseFileOpener::OpenReadOnly(Database& db, const QString& path,
                                      const QString& connectString) {
  OpenChecked(db, path, connectString, QString(), true, nullptr);
}

void DatabaseFileOpener::SetWholeAtOpenBytes(int64_t bytes) { WholeAtOpenBytes() = bytes; }

DatabaseFileOpener::Judged DatabaseFileOpener::OpenChecked(Database& db, const QString& path,
                                                           const QString& connectString,
                                                           const QString& hardDiskCopy,
                                                           bool readOnly, QStringList* told) {
  // SQLite takes an empty file for a new, empty database; here it is a file whose contents are
  // lost, not a database.
  const QFileInfo file(path);
  if (file.isFile() && file.size() == 0)
    throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)), SQLITE_NOTADB);
  if (readOnly)
    db.OpenReadOnly(path);
  else
    OpenForWriting(db, path);
  try {
    if (readOnly) db.CheckIntact();
    if (!DatabasePassword::Matches(db, PasswordOf(connectString)))
      throw DbException(u"Kein gültiges Kennwort."_s, DatabasePassword::kInvalidPasswordCode);
    // Another program's database (an Access file of another program, converted, too) would fail
    // at the first query with the engine's "no such table". It is no database of this program,
    // as a damaged file is not: the hard-disk copy may take its place.
    if (!HasInformationTable(db))
      throw DbException(u"Die Datei '"_s + path + u"' ist keine Datenbank von TAVIK."_s,
                        DbException::kForeignDatabase);
    // Judged once the password is right: the ladder of passwords opens the file several times. A
    // file only read has had its check.
    return readOnly ? Judged::Whole : JudgeLibrary(path, hardDiskCopy, told);
  } catch (...) {
    db.Close();
    throw;
  }
}

QString DatabaseFileOpener::PasswordOf(const QString& connectString) {
  return connectString.startsWith(kPasswordPrefix) ? connectString.mid(kPasswordPrefix.size())
                                                   : QString();
}
