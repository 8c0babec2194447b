/*
 * Stop sets the reason under the mutex before it publishes the flag with release order, so a
 * thread that sees IsStopped true also finds the reason set.
 */
#include "data/engine/WriteStop.h"

using namespace Qt::StringLiterals;

void WriteStop::Stop(const QString& reason) {
  const std::lock_guard lock(m_mutex);
  if (m_stopped.load(std::memory_order_relaxed)) return;
  m_reason = reason;
  m_stopped.store(true, std::memory_order_release);
}

QString WriteStop::Reason() const {
  const std::lock_guard lock(m_mutex);
  return m_reason;
}

DbException WriteStop::Refusal() const {
  return DbException(u"Die Änderung wurde nicht gespeichert. "_s + Reason(),
                     DbException::kWritesStopped);
}
