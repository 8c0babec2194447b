#pragma once

#include <QString>

#include <cstdint>

// The holders of a database file, counted through the lock file beside it ("<database>.lck").
// Each holder keeps an open-file-description lock on one slot of that file and writes its
// computer name into the slot; the kernel drops the lock when the holder's last descriptor
// closes, so a crashed holder frees its slot at once. The lock file itself is never deleted,
// since another holder may be about to open it.
//
// A program that swaps, restores or re-keys the file claims it: an exclusive lock on the byte
// behind the slots, taken before it counts the holders and kept until the swap is done. An open
// takes its slot first and then looks for a claim, so of a claim and an open at the same moment
// one always sees the other. The lock file is opened without following links and must be a
// plain file; a new one takes the database's group and permissions (SharedFileAccess), so that
// the other accounts that share the database take their slots in it too.
class DatabaseLockFile {
public:
  static constexpr int SlotCount = 255;
  static constexpr int SlotSize = 64;

  explicit DatabaseLockFile(const QString& databasePath);
  ~DatabaseLockFile();
  DatabaseLockFile(const DatabaseLockFile&) = delete;
  DatabaseLockFile& operator=(const DatabaseLockFile&) = delete;

  static QString LockPathFor(const QString& databasePath);
  // Number of locked slots; 0 when there is no lock file; -1 when it cannot be read or asked.
  static int16_t CountHolders(const QString& databasePath);

  // Takes the first free slot and writes holderName into it. True at once when a slot is
  // already held; false when the lock file cannot be opened or every slot is taken.
  bool Acquire(const QString& holderName);
  // Takes the claim; false when another has it or the lock file cannot be used.
  bool Claim();
  void Unclaim();
  // True when a claim is held (by any other lock-file object) or the lock file cannot be asked.
  static bool IsClaimed(const QString& databasePath);
  // True when the lock file's name holds a link or anything else that is not a plain file.
  static bool IsPlanted(const QString& databasePath);

  // Clears and frees the slot (nothing when none is held).
  void Release();
  bool IsHeld() const { return m_fd >= 0; }
  // The slot held, -1 when none.
  int Slot() const { return m_slot; }

private:
  QString m_databasePath;
  int m_fd = -1;
  int m_slot = -1;
  int m_claimFd = -1;
};
