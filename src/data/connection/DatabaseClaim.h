#pragma once

#include <QString>

// The claim of whoever swaps, restores or re-keys the database: taken before the holders are
// counted and kept until the object is destroyed, so that no workstation can open the file
// between the count and the swap (an open that meets the claim is refused). Only a count of 0
// allows the swap; a count that cannot be taken (-1, e.g. a lock file another user's umask made
// unreadable) refuses it as well.
class DatabaseClaim {
public:
  enum class State {
    Claimed, // no holder; the claim is held
    Held,    // another program holds or claims the database
    Unknown, // the holders cannot be counted
  };

  explicit DatabaseClaim(QString databasePath);
  ~DatabaseClaim();
  DatabaseClaim(const DatabaseClaim&) = delete;
  DatabaseClaim& operator=(const DatabaseClaim&) = delete;

  State Result() const { return m_state; }
  // Counts again just before the swap: true while the claim is held and nobody holds the file.
  bool StillAlone() const;
  // Tells the operator that the swap was not made because the holders cannot be counted.
  static void TellUnknown();

private:
  QString m_path;
  State m_state = State::Unknown;
};
