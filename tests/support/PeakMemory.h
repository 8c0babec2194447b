#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdint>

// The highest resident memory of this process (Linux: VmHWM), to bound what a step may hold.
// ResetPeakMemory starts the measure anew at the current use.
inline void ResetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// In bytes; 0 when it cannot be read.
inline int64_t PeakMemoryBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

// What the issue of damaged files allows the program to hold while it refuses one.
inline constexpr int64_t kDamagedFileMemoryBytes = int64_t{300} << 20;
