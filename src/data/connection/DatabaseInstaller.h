#pragma once

#include <QString>

#include <functional>

// Puts a new database file in the place of the database file, keeping the old one under the name
// of the hard-disk copy: a hot journal of the database is rolled back first, the older hard-disk
// copy steps aside (OlderCopyOf), the database moves to the copy's name, the new file into its
// place, and only then is the older copy removed; a failed step moves everything back. Every step
// is checked, moves never replace a file, and each database file moves with its journal, so a
// failure at any step leaves a usable database file and a hard-disk copy in place. Where the copy
// may not take the old database (CopyTakeover, which the caller asks before it makes the new
// file), the copy stays as it is and the old database is kept aside under a free name instead.
// The new file goes on from the library's state (CopyRecord::CarryOn), and once it is in place the
// copy's record is renewed for it (CopyRecord::Renew).
class DatabaseInstaller {
public:
  // The file operations, replaceable so that tests can make any step fail.
  struct FileOps {
    std::function<bool(const QString& path)> remove;                  // file and journal
    std::function<bool(const QString& from, const QString& to)> move; // no-replace, journal along
    std::function<bool(const QString& database)> settle; // rolls a hot journal back (optional)
  };
  static FileOps SystemFileOps();

  enum class Result {
    Installed, // the new file is the database, the old one the hard-disk copy
    OldKept,   // the new file could not take its place; the old database is in place
    OldLost,   // the old database could not be moved back: no database file is in place
  };

  explicit DatabaseInstaller(FileOps ops = SystemFileOps());

  // What becomes of the old database, as the caller decided with CopyTakeover (Decide): by
  // default it becomes the copy.
  struct Rotation {
    bool keptAside = false; // kept under aside instead; the hard-disk copy stays as it is
    QString aside;
    // With keptAside: the copy belongs to the new file's library from now on (staff chose to put
    // another library in the place of theirs, which is kept aside), so that the next close
    // refreshes it from there; otherwise it keeps belonging to the library it holds.
    bool copyFollows = false;
    // What staff read of it after the install, "" when they were asked.
    QString told;
  };
  Result Install(const QString& newFile, const QString& database, const QString& hardDiskCopy,
                 const Rotation& rotation);
  Result Install(const QString& newFile, const QString& database, const QString& hardDiskCopy);
  // The rule's answer for newFile taking the place of database: where newFile does not hold
  // everything database holds (WhoseLibrary::Replacing), database is kept aside as
  // "tavik_ersetzt.db" beside it (numbered when taken) and the copy follows newFile; otherwise
  // database rotates into hardDiskCopy where the copy may take it (CopyTakeover, asking where it
  // must), and is kept aside where not.
  // step: what the caller does in any case, for the question ("Die Sicherung wird in jedem Fall
  // eingelesen.").
  static Rotation Decide(const QString& newFile, const QString& database,
                         const QString& hardDiskCopy, const QString& step);

private:
  FileOps m_ops;
};
