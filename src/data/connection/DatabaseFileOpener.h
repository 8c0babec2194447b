#pragma once

#include <QString>

class Database;
class DbException;

// Opens a file as a database of this program: never creates one, and reads it at once, so a file
// that is not a database (an empty one included) or is damaged fails here with the engine's code
// instead of at some later query. The connect string carries the password as the program passes
// it to another database of its own (";PWD=" + password, "" for none); a refused password fails
// with DatabasePassword::kInvalidPasswordCode.
class DatabaseFileOpener {
public:
  static void Open(Database& db, const QString& path, const QString& connectString);

  // The password part of a connect string, "" when it has none.
  static QString PasswordOf(const QString& connectString);

  // True for the errors that mean the file itself is damaged or no database: the case in which
  // a copy may be put in its place. A busy, locked, unreachable or refused file is not damaged.
  static bool IsDamage(const DbException& error);
};
