#include "app/MoveLock.h"

#include "platform/Platform.h"

MoveLock::MoveLock(const QString& dataDatabase, const QString& earlierDatabase)
    : m_dataDatabase(dataDatabase), m_earlierDatabase(earlierDatabase), m_data(dataDatabase),
      m_earlier(earlierDatabase) {}

bool MoveLock::Take() {
  return TakeOne(m_data, m_dataDatabase) && TakeOne(m_earlier, m_earlierDatabase);
}

bool MoveLock::TakeOne(DatabaseLockFile& lock, const QString& database) {
  for (int step = 0;; ++step) {
    if (lock.Claim()) return true;
    // Nobody holds it, yet it could not be taken: the holder let go just now, or the lock file
    // cannot be made or opened at all, which a second attempt tells apart.
    if (!DatabaseLockFile::IsClaimed(database) &&
        (lock.Claim() || !DatabaseLockFile::IsClaimed(database)))
      return true;
    if (step == kWaitSteps) return false;
    Platform::Instance().Sleep(kWaitStepMs);
  }
}
