#pragma once

#include <QString>

// The word of a close that found the database damaged: the next start writes the hard-disk copy
// back. A file beside the database ("<database>.defekt") names the damaged file by its inode
// number and a digest of its bytes, so that a file that has taken the database's name since (a
// restored backup, a compacted file, a copy written back, each a new file; a backup staff copied
// over it in place) is not taken for it but judged as any library is; the mark of another file
// is stale and goes at the next look.
class WriteBackMark {
public:
  static QString PathFor(const QString& database);
  // Where the damage was found: the start's notice says what happened.
  enum class Found {
    AtTheClose,
    AfterTheStart, // by the check beside the work, which the program's writes waited for
  };
  // Marks the database file as it is now; false when the mark could not be written.
  static bool Set(const QString& database, Found found = Found::AtTheClose);
  // Whether the mark names the database file that is there now.
  static bool IsSet(const QString& database);
  // Where the mark of the database file there now says the damage was found.
  static Found WhereFound(const QString& database);
  static void Clear(const QString& database);
};
