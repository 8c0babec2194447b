#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Database;

// Takes over a database file of the Windows program (a Jet file of structure version 1 to 15)
// as a database of this program. The Jet file is moved aside to KeptPath and kept there
// unchanged; its tables, columns and rows are copied with their ids into a new SQLite file under
// the database's own name, with the structure version as stored, so that the open upgrades it as
// usual. When the copy fails, the new file is removed and the Jet file moved back.
//
// Users' passwords: from the time a file has ConfigTab.Misc_Execute (whatever its version) the
// Windows program stores them transformed with a mask of its own that is not known here. They are
// copied unchanged, and the operator is told once that those users need new passwords. Before,
// they were plain numbers, which the upgrade transforms.
class JetDatabaseConversion {
public:
  // Copies the tables of a Jet file into an open, empty database (tests replace it).
  using Copier = std::function<void(const QString& jetPath, Database& target)>;

  // The copier defaults to JetReaderProcess::CopyInto (the reader in a process of its own).
  explicit JetDatabaseConversion(Copier copier = {});

  // The hook of the database open (DatabaseHooks::ConvertJetDatabase): 0 when the Jet file at
  // path has been replaced by a database of this program; 10 when it is no Jet file, cannot be
  // moved aside or cannot be read (said in the system message box, the file back at path).
  int Convert(const QString& path) const;

  // Copies the Jet file into a new database file at target, which must not exist yet, and brings
  // a file of the current structure version to the program's structure (older ones are left to
  // the upgrade). True when users taken over keep passwords in the Windows program's form
  // (TellNewPasswordsNeeded). droppedColumns, when given, receives the columns ("Table.Column")
  // of a current-version file that the structure has no place for (TellDroppedColumns; older
  // files are the upgrade's to report). A failure raises DbException and leaves no file at target.
  bool CopyToNewFile(const QString& jetPath, const QString& target,
                     QStringList* droppedColumns = nullptr) const;

  // The notice that users taken over need new passwords (the program's message box).
  static void TellNewPasswordsNeeded();
  // The notice naming the columns whose values stay only in keptWhere ("in der …"); none for
  // an empty list.
  static void TellDroppedColumns(const QStringList& columns, const QString& keptWhere);

  // Where the Jet file of the database at databasePath is kept: databasePath + ".jet".
  static QString KeptPath(const QString& databasePath);

private:
  Copier m_copier;
};
