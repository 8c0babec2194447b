/*
 * Counts program starts in the information record, and keeps a repeating timer during the run that
 * counts one more start whenever the hour seen at a tick is lower than at the tick before. The
 * timer and the last hour are file-level state that StartDayTimer resets.
 */
#include "app/DayTimer.h"

#include "common/Conversions.h"
#include "data/connection/DatabaseConnection.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Info.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstdint>

namespace {

constexpr int kDayTimerMs = 10000;

// The timer belongs to the application object, so it never outlives the event loop.
QPointer<QTimer> s_dayTimer;
int16_t s_lastHour = 0;

} // namespace

void CountStart() {
  g_pInfo->Edit();
  ++g_pInfoSet->m_Misc_StartsSinceCompacting;
  g_pInfo->Update();
}

void StartDayTimer() {
  // Killing any earlier timer first means a second call replaces the timer instead of adding
  // another.
  KillDayTimer();
  s_lastHour = 0;
  s_dayTimer = new QTimer(QCoreApplication::instance());
  QObject::connect(s_dayTimer, &QTimer::timeout, &OnDayTimer);
  s_dayTimer->start(kDayTimerMs);
}

void KillDayTimer() { delete s_dayTimer.data(); }

bool IsDayTimerRunning() { return !s_dayTimer.isNull(); }

void OnDayTimer() {
  if (!IsDatabaseOpen(true)) return;
  const auto hour = static_cast<int16_t>(GetToday(true).GetHour());
  // Because s_lastHour starts at 0, the first tick never counts; a tick at hour 0 following one at
  // hour 23 does.
  if (hour < s_lastHour) {
    try {
      CountStart();
    } catch (const DbException& error) {
      ErrorGuard::ShowDbError(error);
    }
  }
  s_lastHour = hour;
}
