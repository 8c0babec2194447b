#pragma once

#include <QString>

#include <cstdint>

// The holders of a database file, counted through the lock file beside it ("<database>.lck").
// Each holder keeps an open-file-description lock on one slot of that file and writes its
// computer name into the slot; the kernel drops the lock when the holder's last descriptor
// closes, so a crashed holder frees its slot at once. The lock file itself is never deleted,
// since another holder may be about to open it.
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
  // Clears and frees the slot (nothing when none is held).
  void Release();
  bool IsHeld() const { return m_fd >= 0; }
  // The slot held, -1 when none.
  int Slot() const { return m_slot; }

private:
  QString m_lockPath;
  int m_fd = -1;
  int m_slot = -1;
};
