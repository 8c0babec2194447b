#pragma once

#include <QString>

class Database;
class DbException;

// Opens a file as a database of this program: never creates one, and checks the whole file at
// once, so a file that is not a database (an empty one included) or has a damaged page anywhere
// fails here with the engine's code (SQLITE_CORRUPT) instead of at some later query: a file it
// may write is judged whole (LibraryVerdict, derived damage mended), one it only reads gets the
// quick check. A database of
// another program (no information table) fails as one that is no database (SQLITE_NOTADB). The
// connect string carries the password as the program passes it to another database of its own
// (";PWD=" + password, "" for none); a refused password fails with
// DatabasePassword::kInvalidPasswordCode.
class DatabaseFileOpener {
public:
  static void Open(Database& db, const QString& path, const QString& connectString);
  // The same for a file the program only reads (Database::OpenReadOnly).
  static void OpenReadOnly(Database& db, const QString& path, const QString& connectString);

  // The password part of a connect string, "" when it has none.
  static QString PasswordOf(const QString& connectString);

private:
  static void OpenChecked(Database& db, const QString& path, const QString& connectString,
                          bool readOnly);
};
