#include "support/OtherWorkstationLock.h"

#include "data/engine/BusyWait.h"
#include "net/ServerUi.h"

using namespace Qt::StringLiterals;

OtherWorkstationLock::OtherWorkstationLock(const QString& database) {
  m_other.Open(database, false);
  BusyWait::SetClock(&m_clock);
  ServerUi::InstallWaitCursorHook([this](bool show) { m_cursor += show ? 1 : -1; });
  m_clock.SetOnSleep([this] {
    if (m_cursor <= 0) ++m_withoutCursor;
    if (m_held && m_giveAfterMs >= 0 && m_clock.TotalSlept() >= m_giveAfterMs) Give();
  });
}

OtherWorkstationLock::~OtherWorkstationLock() {
  if (m_held) Give();
  BusyWait::SetClock(nullptr);
  ServerUi::InstallWaitCursorHook({});
}

void OtherWorkstationLock::Take(const QString& begin) {
  m_other.Execute(begin);
  // A writer's lock holds a change of its own, which nobody else may see.
  m_other.Execute(u"UPDATE InfoTab SET Per_Institution='Ungespeichert'"_s);
  m_held = true;
}

void OtherWorkstationLock::Give() {
  m_other.Execute(u"ROLLBACK"_s);
  m_held = false;
}

testing::AssertionResult OtherWorkstationLock::WaitedOnceWithTheCursor() const {
  // The last retry of a wait may stop short of the limit by one of its sleeps.
  if (Waited() < BusyWait::kLimitMs - 50 || Waited() > BusyWait::kLimitMs)
    return testing::AssertionFailure() << "waited " << Waited() << " ms in all";
  if (m_withoutCursor > 0)
    return testing::AssertionFailure() << m_withoutCursor << " sleeps without the wait cursor";
  return testing::AssertionSuccess();
}
