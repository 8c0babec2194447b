#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class Database;
struct sqlite3_file;

// The library's own stamp in the header of its file: a number the library gets at its first open
// (the engine's application id, which every copy of the file carries along: the hard-disk copy, a
// backup, the compacted file, a copy made by hand) and the change counter, which every commit
// moves on. Another number is another library; a counter that went back is an older state of it.
struct LibraryStamp {
  uint32_t library = 0;
  uint32_t changes = 0;

  // How much of a file's beginning holds the stamp.
  static constexpr int kHeaderBytes = 72;
  // The stamp in the header of the file at path; nothing when it cannot be read or the file does
  // not begin as a database does.
  static std::optional<LibraryStamp> OfFile(const QString& path);
  // The same from a file's first kHeaderBytes bytes.
  static std::optional<LibraryStamp> OfHeader(const QByteArray& header);
  // The stamp in the header of a file the engine has open, read from the disk past the engine's
  // cache and locks (so it may be asked just before a commit); nothing when it cannot be read.
  static std::optional<LibraryStamp> OfOpenFile(sqlite3_file* file);
  // The file the connection has open, whatever its name holds now; null when it has none.
  static sqlite3_file* OpenFileOf(Database& db);
  // Gives the library of db a number when it has none yet, under the write lock so that two
  // workstations opening it at once agree; throws DbException.
  static void Give(Database& db);
  // The same for the file at path, which no other connection has open (a file about to take the
  // library's name); false when it could not be numbered.
  static bool Give(const QString& path);

  // Makes the file at path, which no engine has open (one the program has just made anew: the
  // engine counts a new file's changes from 1 again), continue state: where it holds state's
  // library at an earlier count, its header takes state's count. False when the header could not
  // be read or written.
  static bool CarryOn(const QString& path, const LibraryStamp& state);

  // Whether this stamp is the same library as earlier, at that state or a later one.
  bool Continues(const LibraryStamp& earlier) const;
};
