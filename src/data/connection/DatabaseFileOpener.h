#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class Database;
class DbException;

// Opens a file as a database of this program: never creates one, and checks the whole file at
// once, so a file that is not a database (an empty one included) or has a damaged page anywhere
// fails here with the engine's code (SQLITE_CORRUPT) instead of at some later query. A library it
// may write is judged (LibraryVerdict, derived damage mended): whole up to WholeAtOpenBytes (a
// school's library), above it as the open reads a large library, the rest of the whole judgement
// then due beside the work (WholeCheckBesideWork); not at all when it holds the bytes the last
// close judged sound, and as damage when its bytes changed with nothing committed since
// (CopyRecord, beside the hard-disk copy). One it only reads gets the quick check. A database of
// another program (no information table) fails as one that is no database (SQLITE_NOTADB). The
// connect string carries the password as the program passes it to another database of its own
// (";PWD=" + password, "" for none); a refused password fails with
// DatabasePassword::kInvalidPasswordCode.
class DatabaseFileOpener {
public:
  // How much of the library's judgement the open did.
  enum class Judged {
    Whole,
    AtOpen,       // a large library: the rest of its whole judgement is due beside the work
    AsAtTheClose, // the bytes the last close judged sound, not judged again
  };
  // Opens the library at path, whose hard-disk copy is hardDiskCopy ("": a file without one).
  // told (where given) gains the lines in German of the judgement's mends staff must learn of.
  static Judged Open(Database& db, const QString& path, const QString& connectString,
                     const QString& hardDiskCopy = QString(), QStringList* told = nullptr);
  // The same for a file the program only reads (Database::OpenReadOnly).
  static void OpenReadOnly(Database& db, const QString& path, const QString& connectString);

  // The password part of a connect string, "" when it has none.
  static QString PasswordOf(const QString& connectString);

  // The largest library the open judges whole: the whole judgement of a larger one would keep
  // staff waiting for seconds (README, "Performance"). A program-wide value: tests set a smaller
  // one, the start state puts this one back.
  static constexpr int64_t kWholeAtOpenBytes = int64_t(32) << 20;
  static void SetWholeAtOpenBytes(int64_t bytes);

private:
  static Judged OpenChecked(Database& db, const QString& path, const QString& connectString,
                            const QString& hardDiskCopy, bool readOnly, QStringList* told);
};
