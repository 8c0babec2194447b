#pragma once

#include "data/engine/Database.h"
#include "support/FakeWaitClock.h"

#include <QString>

#include <gtest/gtest.h>

// Another workstation's lock on a database, held by a second connection, and the program's waits
// for it on a clock of the test's own, so no wait takes real time. Each sleep of a wait is
// counted, with whether the wait cursor was shown at it: a wait without it is one staff cannot
// tell from a program that hangs.
class OtherWorkstationLock {
public:
  explicit OtherWorkstationLock(const QString& database);
  ~OtherWorkstationLock();
  OtherWorkstationLock(const OtherWorkstationLock&) = delete;
  OtherWorkstationLock& operator=(const OtherWorkstationLock&) = delete;

  // Takes the lock as the statement begins it: "BEGIN IMMEDIATE" as a writer holds it (others
  // may read), "BEGIN EXCLUSIVE" as a commit holds it (others may not).
  void Take(const QString& begin);
  void Give();
  // The lock goes at the first sleep after the program has waited that long in all.
  void GiveAfter(int waitedMs) { m_giveAfterMs = waitedMs; }
  bool Held() const { return m_held; }

  // How long the program waited in all, and how many of its sleeps had no wait cursor.
  int Waited() const { return m_clock.TotalSlept(); }
  int SleepsWithoutCursor() const { return m_withoutCursor; }
  // Whether the program waited as every window waits: once, the whole limit, with the wait
  // cursor at every sleep.
  testing::AssertionResult WaitedOnceWithTheCursor() const;

private:
  Database m_other;
  FakeWaitClock m_clock;
  bool m_held = false;
  int m_giveAfterMs = -1;
  int m_cursor = 0;
  int m_withoutCursor = 0;
};
