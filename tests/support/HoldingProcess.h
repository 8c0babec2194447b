#pragma once

#include <QByteArray>

#include <functional>
#include <sys/types.h>

// A second program that takes something (a lock slot, a folder) and keeps it until it is killed,
// as a program does that dies in the middle of its work. The child runs `hold`, which makes what
// it holds and calls `report` with a few bytes for the test; report sends them and never returns,
// so everything hold made stays alive in the child. The child is killed with the object at the
// latest.
class HoldingProcess {
public:
  using Report = std::function<void(const QByteArray& bytes)>;

  explicit HoldingProcess(const std::function<void(const Report& report)>& hold);
  ~HoldingProcess() { Kill(); }
  HoldingProcess(const HoldingProcess&) = delete;
  HoldingProcess& operator=(const HoldingProcess&) = delete;

  // What the child reported; empty when it could not start or returned without a report.
  const QByteArray& Reported() const { return m_reported; }
  // Kills the child (SIGKILL) and waits for its end; the next call does nothing.
  void Kill();

private:
  pid_t m_pid = -1;
  QByteArray m_reported;
};
