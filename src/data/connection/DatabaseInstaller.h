#pragma once

#include <QString>

#include <functional>

// Puts a new database file in the place of the database file, keeping the old one under the name
// of the hard-disk copy: a hot journal of the database is rolled back first, the older hard-disk
// copy steps aside (OlderCopyPath), the database moves to the copy's name, the new file into its
// place, and only then is the older copy removed; a failed step moves everything back. Every step
// is checked, moves never replace a file, and each database file moves with its journal, so a
// failure at any step leaves a usable database file and a hard-disk copy in place.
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

  Result Install(const QString& newFile, const QString& database, const QString& hardDiskCopy);

  // Where the older hard-disk copy waits while the files rotate.
  static QString OlderCopyPath(const QString& hardDiskCopy);

private:
  FileOps m_ops;
};
