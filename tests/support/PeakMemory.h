#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdint>

// How much the resident memory of this process (Linux: VmRSS, its peak VmHWM) rose at most
// since ResetPeakMemory, to bound what a step may hold. The rise is measured, not the total: the
// test program holds what the tests before it left (and the sanitizers' own memory).
namespace PeakMemory {

// A field of /proc/self/status in bytes; 0 when it cannot be read.
inline int64_t StatusBytes(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

inline int64_t& Baseline() {
  static int64_t bytes = 0;
  return bytes;
}

} // namespace PeakMemory

// Starts the measure anew at the current use.
inline void ResetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  clear.close();
  PeakMemory::Baseline() = PeakMemory::StatusBytes("VmRSS:");
}

inline int64_t PeakMemoryRiseBytes() {
  return PeakMemory::StatusBytes("VmHWM:") - PeakMemory::Baseline();
}

// What refusing a damaged file may cost the program: the reader's output is not kept.
inline constexpr int64_t kDamagedFileMemoryBytes = int64_t{64} << 20;
