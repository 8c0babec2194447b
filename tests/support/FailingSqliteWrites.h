#pragma once

#include <QString>

// Makes the engine's writes to chosen files fail as a full disk would, below SQLite: while one
// exists, connections opened from then on go through a file layer that passes everything on,
// except that once armed, the writes to files whose path begins with the armed prefix (a database
// and its journal) fail with SQLITE_FULL after the given number of them succeeded. The layer stays
// registered (connections opened through it keep working); the destructor disarms it and makes
// the system's layer the default again.
//
//   FailingSqliteWrites full;
//   ... open the database ...
//   full.Arm(databasePath, 0);   // the disk is full from now on
class FailingSqliteWrites {
public:
  FailingSqliteWrites();
  ~FailingSqliteWrites();
  FailingSqliteWrites(const FailingSqliteWrites&) = delete;
  FailingSqliteWrites& operator=(const FailingSqliteWrites&) = delete;

  void Arm(const QString& pathPrefix, int passingWrites);
  void Disarm();
  // The writes that failed since the last Arm.
  int FailedWrites() const;
};
