#pragma once

#include <QString>

#include <functional>

// The compaction of the closed database: VACUUM INTO a temporary file while the database is held
// exclusively (a damaged database is never compacted: the file is judged first, LibraryVerdict,
// and derived damage mended), the result judged too (a compaction that fails is no judgement of
// the library: the library is judged again, and only its own verdict calls it damaged), then the
// rotation: the
// database becomes the hard-disk copy and the compacted file takes its place (DatabaseInstaller).
// A rotation that cannot finish puts the database back; it never lets an older file replace the
// current one.
class Compaction {
public:
  // mayRotate, asked just before the rotation: whether the program still holds the database alone
  // and its name still holds the file compacted.
  // Returns 0 compacted; 6 mayRotate said no (database unchanged);
  // 15 the database is unchanged (the compaction failed, said in German with its cause, and the
  // library's own verdict found it sound; or a failed move, reported); 17 the library's verdict
  // found it damaged, and it is unchanged (nothing said: the caller tells it in its words, and
  // must not refresh the hard-disk copy or a backup from it); 16 the compacted file could not
  // take the database's place and the database could not come back: there is no database file
  // (the compacted file and the old database are kept under the temporary and the hard-disk
  // copy's names).
  static int Run(const QString& database, const QString& temporary, const QString& copy,
                 const std::function<bool()>& mayRotate);

private:
  // Writes the compacted database to temporary and judges it; throws DbException.
  static void CompactInto(const QString& database, const QString& temporary);
};
