#include "support/AccountProcess.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QThreadPool>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLooksForLeavingThreads = 10000;

bool SendWhole(int fd, const char* data, size_t size) {
  while (size > 0) {
    // No SIGPIPE when the other end is gone: the send fails instead.
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool ReceiveWhole(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t got = ::recv(fd, data, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// True while a thread of Qt's pool that was told to end is still in the process: on its way out
// it may hold a lock of the memory allocator (the sanitizers' allocator among them), which a child
// forked then inherits locked, never to be released there.
bool PoolThreadsLeaving() {
  const QDir tasks(u"/proc/self/task"_s);
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile name(tasks.filePath(task + u"/comm"_s));
    if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)")
      return true;
  }
  return false;
}

// The child keeps its standard streams and its end of the link; whatever else the test program
// had open (another child's link among them) is closed, so that each link ends where its two
// ends close. The numbers stay taken, by /dev/null: objects of the test program that live on in
// the child keep theirs (Qt's event loop writes to its wake-up descriptor whenever an event is
// posted), and a file the child opens must not get one of them, or those writes would land in
// it (the child's library lost its header so).
void CloseAllBut(int fd) {
  std::vector<int> open;
  if (DIR* listing = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(listing)) {
      const int number = std::atoi(entry->d_name);
      if (number > 2 && number != fd && number != ::dirfd(listing)) open.push_back(number);
    }
    ::closedir(listing);
  }
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  for (const int number : open) {
    if (number != null) ::dup2(null, number);
  }
  if (null >= 0) ::close(null);
}

// The account's environment: its home decides where its folders are, unless it says otherwise.
// Its temporary files go there too, so that they go with the test's folder.
void SetEnvironment(const TestAccount& account) {
  ::setenv("HOME", QFile::encodeName(account.home).constData(), 1);
  ::setenv("TMPDIR", QFile::encodeName(account.home).constData(), 1);
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS",
                           "XDG_DATA_DIRS", "XDG_RUNTIME_DIR", "TAVIK_DATA_DIR"})
    ::unsetenv(name);
  for (const auto& [name, value] : account.environment) {
    if (value.isNull())
      ::unsetenv(name.constData());
    else
      ::setenv(name.constData(), value.constData(), 1);
  }
}

bool SwitchTo(const TestAccount& account) {
  ::umask(account.umask);
  if (::setgroups(account.groups.size(), account.groups.data()) != 0 ||
      ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0)
    return false;
  // A process that changed its user is not dumpable, which hides /proc/self from it (the
  // sanitizers read it).
  ::prctl(PR_SET_DUMPABLE, 1);
  return ::chdir(QFile::encodeName(account.home).constData()) == 0;
}

} // namespace

std::optional<QByteArray> AccountProcess::Link::Receive() {
  uint32_t size = 0;
  if (m_fd < 0 || !ReceiveWhole(m_fd, reinterpret_cast<char*>(&size), sizeof size))
    return std::nullopt;
  QByteArray message(static_cast<qsizetype>(size), '\0');
  if (!ReceiveWhole(m_fd, message.data(), size)) return std::nullopt;
  return message;
}

bool AccountProcess::Link::Send(const QByteArray& message) {
  const auto size = static_cast<uint32_t>(message.size());
  return m_fd >= 0 && SendWhole(m_fd, reinterpret_cast<const char*>(&size), sizeof size) &&
         SendWhole(m_fd, message.constData(), size);
}

void AccountProcess::Link::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

AccountProcess::AccountProcess(const TestAccount& account, const Body& body) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  // The child has only this thread. Qt's pool would hand the child's work (the raster engine's
  // fills among it) to the idle threads it kept, which are not there, and wait for it forever:
  // they end first. (There is no pool once an application object of the test program has ended.)
  if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
  // Only a guard against a thread that never goes: the pool's threads end at once.
  for (int look = 0; look < kLooksForLeavingThreads && PoolThreadsLeaving(); ++look)
    ::usleep(1000);
  m_pid = ::fork();
  if (m_pid == 0) {
    CloseAllBut(ends[1]);
    SetEnvironment(account);
    if (!SwitchTo(account)) ::_exit(kCannotSwitch);
    Link test(ends[1]);
    int code = kBodyThrew;
    try {
      code = body(test);
    } catch (...) {
      // The exit code tells the test.
    }
    ::_exit(code);
  }
  ::close(ends[1]);
  m_link = Link(ends[0]);
  if (m_pid < 0) m_link.Close();
}

AccountProcess::~AccountProcess() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    Finish();
  }
  m_link.Close();
}

int AccountProcess::Finish() {
  m_link.Close();
  if (m_pid <= 0) return -1;
  int status = 0;
  while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
  m_pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
