#pragma once

#include <QString>

#include <functional>

// Puts a new database file in the place of the database file, keeping the old one under the name
// of the hard-disk copy: remove the older hard-disk copy, move the database there, move the new
// file into its place; when that last move fails, the old database is moved back. Every step is
// checked, moves never replace a file, and each database file moves with its journal, so a failure
// at any step leaves a usable database file in place.
class DatabaseInstaller {
public:
  // The file operations, replaceable so that tests can make any step fail.
  struct FileOps {
    std::function<bool(const QString& path)> remove;                  // file and journal
    std::function<bool(const QString& from, const QString& to)> move; // no-replace, journal along
  };
  static FileOps SystemFileOps();

  enum class Result {
    Installed, // the new file is the database, the old one the hard-disk copy
    OldKept,   // the new file could not take its place; the old database is in place
    OldLost,   // the old database could not be moved back: no database file is in place
  };

  explicit DatabaseInstaller(FileOps ops = SystemFileOps());

  Result Install(const QString& newFile, const QString& database, const QString& hardDiskCopy);

private:
  FileOps m_ops;
};
