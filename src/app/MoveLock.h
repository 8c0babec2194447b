#pragma once

#include "platform/DatabaseLockFile.h"

#include <QString>

// The hold of a move into the data folder on both folders: the claims of the database lock files
// in the data folder and in the earlier folder, so that one program moves at a time (two programs
// of one user share the data folder, two users the earlier folder) and no program opens either
// database meanwhile. A program that finds a claim held waits until it is let go.
class MoveLock {
public:
  MoveLock(const QString& dataDatabase, const QString& earlierDatabase);

  // Takes both claims, the data folder's first, waiting while another program holds one; false
  // when a claim stayed held for the whole wait. A lock file that cannot be used at all (in a
  // folder nobody may write) is done without: the move's own writes fail there.
  bool Take();

  // The wait for a claim held by another program: this many pauses of this many milliseconds.
  static constexpr int kWaitSteps = 600;
  static constexpr int kWaitStepMs = 500;

private:
  static bool TakeOne(DatabaseLockFile& lock, const QString& database);

  QString m_dataDatabase;
  QString m_earlierDatabase;
  DatabaseLockFile m_data;
  DatabaseLockFile m_earlier;
};
