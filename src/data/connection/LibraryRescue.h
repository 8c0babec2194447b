#pragma once

#include "data/engine/DbException.h"

#include <QString>
#include <QStringList>

#include <optional>

class Database;
class QFile;

// Saves the library a connection still holds while its file is no longer at its name (deleted,
// renamed, another file moved over it): through that connection (the engine's backup, which
// reads what the connection reads), into a new file beside the name, which takes the database's
// group and permissions; nothing set aside earlier is replaced. A name that holds no file gets
// the saved library back; one that holds another file keeps it. No transaction of the connection
// may be open.
class LibraryRescue {
public:
  struct Saved {
    // Where the library now is ("" when it could not be saved).
    QString where;
    // Why it could not be saved, and the file it was to be saved into.
    std::optional<DbException> failure;
    QString tried;
  };
  // Saves beside the database, or into folder where staff chose one (the database's folder being
  // gone, or its disk full): the saved file takes the database's name there only where a move
  // can give it that name.
  static Saved Save(Database& db, const QString& database, const QString& folder = QString());
  // The same for a closed library whose file the program still holds open (held), copied byte by
  // byte: nobody writes a closed library that has left its name.
  static Saved SaveFile(QFile& held, const QString& database, const QString& folder = QString());

  // The files saved beside the database's name that never took it back ("tavik_gerettet.db",
  // "tavik_gerettet2.db", ...).
  static QStringList SavedBeside(const QString& database);
  // Removes what a rescue killed while it worked left beside the database: the temporary file its
  // first step makes (WholeFileWriter::RemoveLeftovers, never one a writer still holds) and the
  // empty file the backup was to fill. Only while nobody else holds the database.
  static void RemoveLeftovers(const QString& database);
  // A rescue that stays beside the name is noted as saved (its stamp, size and digest, kept beside
  // it as the copy's record is: CopyRecord), so that a later start can tell a rescue whose change
  // counter this program carried on from one it did not save so (an earlier version's, which
  // counted from 1 again) or one changed since.
  static void NoteAsSaved(const QString& rescue);
  // Whether the rescue holds the bytes it was noted with.
  static bool IsAsSaved(const QString& rescue);
};
