#include "support/HoldingProcess.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

HoldingProcess::HoldingProcess(const std::function<void(const Report& report)>& hold) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  m_pid = ::fork();
  if (m_pid == 0) {
    ::close(fds[0]);
    hold([&](const QByteArray& bytes) {
      [[maybe_unused]] const ssize_t written = ::write(fds[1], bytes.constData(), bytes.size());
      ::close(fds[1]);
      for (;;)
        ::pause();
    });
    ::_exit(0);
  }
  ::close(fds[1]);
  // The report ends where the child closes its end of the pipe: after its report or at its exit.
  char buffer[4096];
  ssize_t got = 0;
  while (m_pid > 0 && (got = ::read(fds[0], buffer, sizeof buffer)) > 0)
    m_reported.append(buffer, got);
  ::close(fds[0]);
}

void HoldingProcess::Kill() {
  if (m_pid <= 0) return;
  ::kill(m_pid, SIGKILL);
  ::waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}
