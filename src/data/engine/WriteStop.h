#pragma once

#include "data/engine/DbException.h"

#include <QString>

#include <atomic>
#include <mutex>

// A stop of every further write to a library, with the reason staff read. Any thread may set it
// (the check of a large library that runs beside the work after the open sets it when it finds
// damage, so that no more of the day goes into a damaged file); the connection that holds it
// (Database::Writes) refuses from then on every statement that would write, a transaction's
// begin among them, with the reason (DbException::kWritesStopped), until it closes. Reads go on,
// so staff can still look things up and end the program. A transaction whose writes ran before
// the stop commits whole: the stop never leaves half an action.
class WriteStop {
public:
  // Stops the writes; the first reason given stays.
  void Stop(const QString& reason);
  bool IsStopped() const { return m_stopped.load(std::memory_order_acquire); }
  QString Reason() const;
  // What a refused write throws.
  DbException Refusal() const;

private:
  mutable std::mutex m_mutex;
  QString m_reason;
  std::atomic<bool> m_stopped = false;
};
