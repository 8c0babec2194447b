#pragma once

#include <QString>

// The hard-disk copy: a copy of the database file beside it, refreshed at every maintained close
// and written back when the database file later turns out damaged or missing. Copies are made with
// SQLite's online backup into a temporary file that then moves into place, so a copy is never
// half written and a database with an interrupted write is copied as its journal restores it.
// Moves never replace a file, and a database file always moves together with its "-journal".
class HardDiskCopy {
public:
  // Replaces the copy by a fresh one of the database. Throws DbException (a damaged database:
  // IsDamage(); an engine error; a write that failed); the older copy then stays as it was.
  static void Refresh(const QString& database, const QString& copy);

  // Moves the database file (with its journal; an older set-aside file goes first) to setAside
  // and puts a copy of the hard-disk copy in its place. False when the copy is missing or empty,
  // or when a step failed: a database file that could not be set aside stays where it is and is
  // never overwritten, and one whose copy could not follow is moved back.
  static bool WriteBack(const QString& database, const QString& copy, const QString& setAside);

  // The temporary file a copy to target is made in.
  static QString TemporaryPath(const QString& target);

  // Copies the intact database source whole to target as one state of the file: a read
  // transaction is held for the whole copy, so other holders may read meanwhile while their
  // commits wait. Throws DbException; target is then as it was.
  static void CopyDatabase(const QString& source, const QString& target);
};
