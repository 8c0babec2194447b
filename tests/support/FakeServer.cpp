/*
 * A scripted TCP peer on the loopback address. Steps are queued with the chaining methods, Start
 * runs them in order on a thread, and the first failing step ends the script. The client's thread
 * and the server's thread keep step through counters under m_mutex. Settle, ClientSlept or Finish
 * raises m_generation and blocks until the server has checked that state and found nothing to do
 * (m_acked), and the server then waits until the caller has taken that answer (m_taken).
 */
#include "support/FakeServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

// The port is left at zero, so the system picks a free one and getsockname reads it back. Listener
// and accepted sockets are non-blocking, so steps poll instead of blocking.
FakeServer::FakeServer() {
  m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(m_listener, 4) != 0 ||
      getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("FakeServer: no listening socket");
  }
  m_port = ntohs(address.sin_port);
}

// m_stop is set and waiters woken under the lock so a server in Ack or WaitUntil gives up. The
// sockets close only after the join, once the thread is done with them.
FakeServer::~FakeServer() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    m_changed.notify_all();
  }
  if (m_thread.joinable()) m_thread.join();
  if (m_connection >= 0) close(m_connection);
  close(m_listener);
}

FakeServer& FakeServer::Queue(StepKind kind, const QByteArray& bytes) {
  m_script.push_back({kind, bytes});
  return *this;
}

FakeServer& FakeServer::Accept() { return Queue(StepKind::Accept); }
FakeServer& FakeServer::Send(const QByteArray& bytes) { return Queue(StepKind::Send, bytes); }
FakeServer& FakeServer::ReadUntil(const QByteArray& text) {
  return Queue(StepKind::ReadUntil, text);
}
FakeServer& FakeServer::ReadToEnd() { return Queue(StepKind::ReadToEnd); }
FakeServer& FakeServer::AwaitClientSleep() { return Queue(StepKind::AwaitClientSleep); }
FakeServer& FakeServer::AwaitFinish() { return Queue(StepKind::AwaitFinish); }
FakeServer& FakeServer::Flood(const QByteArray& message) { return Queue(StepKind::Flood, message); }
FakeServer& FakeServer::CloseConnection() { return Queue(StepKind::Close); }

void FakeServer::Start() {
  m_thread = std::thread([this] { Run(); });
}

// Setting m_done also wakes a caller in Await, which would otherwise wait for an acknowledgement
// that never comes.
void FakeServer::Run() {
  bool ok = true;
  for (const Step& step : m_script) {
    ok = RunStep(step);
    if (!ok) break;
  }
  std::lock_guard lock(m_mutex);
  m_done = true;
  m_failed = !ok;
  m_changed.notify_all();
}

bool FakeServer::RunStep(const Step& step) {
  switch (step.kind) {
    case StepKind::Accept:
      // An earlier connection is closed and its unmatched bytes dropped, so reads start fresh on
      // the new one.
      return WaitUntil([this] {
        if (!Readable(m_listener)) return false;
        if (m_connection >= 0) close(m_connection);
        m_connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        m_unmatched.clear();
        return m_connection >= 0;
      });
    case StepKind::Send:
      return SendAll(step.bytes, false);
    case StepKind::ReadUntil:
      return WaitUntil([this, &step] {
        ReadWaiting();
        const qsizetype at = m_unmatched.indexOf(step.bytes);
        if (at < 0) return false;
        // Everything through the end of the match is consumed: unmatched "AB\r\nCD" with text
        // "\r\n" leaves "CD".
        m_unmatched.remove(0, at + step.bytes.size());
        return true;
      });
    case StepKind::ReadToEnd:
      // ReadWaiting is false only on end of stream or a hard error, so this waits until the client
      // closes.
      return WaitUntil([this] { return !ReadWaiting(); });
    case StepKind::AwaitClientSleep: {
      // base is read first, so only a ClientSlept made after this step began ends it.
      uint64_t base;
      {
        std::lock_guard lock(m_mutex);
        base = m_clientSleeps;
      }
      return WaitUntil([this, base] {
        std::lock_guard lock(m_mutex);
        return m_clientSleeps > base;
      });
    }
    case StepKind::AwaitFinish:
      return WaitUntil([this] { return Finishing(); });
    case StepKind::Flood:
      // A failing send is taken as the client gone, so this step always succeeds.
      while (SendAll(step.bytes, true)) {
      }
      return true; // the client has gone
    case StepKind::Close:
      close(m_connection);
      m_connection = -1;
      return true;
  }
  return false;
}

bool FakeServer::WaitUntil(const std::function<bool()>& ready) {
  for (;;) {
    // Read the generation first: what the client did before it asked is visible to ready().
    const uint64_t seen = Generation();
    if (ready()) return true;
    if (m_stop) return false;
    Ack(seen);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

bool FakeServer::SendAll(const QByteArray& bytes, bool ackWhileSending) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const uint64_t seen = Generation();
    const ssize_t n =
        send(m_connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
      // More to read for a client that waits; a client that has finished waits for nothing, and
      // a send can still pass after it closed, before the server learns of the close.
      if (ackWhileSending && !Finishing()) Ack(seen);
      continue;
    }
    // A hard send error fails the step; a full buffer or an interruption falls through to wait.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    if (m_stop) return false;
    // A full buffer: the server waits for the client to read.
    Ack(seen);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// Drains the socket into m_unmatched, which only the server's thread touches, and into m_received
// under the lock for Received. True when nothing more is waiting, false on end of stream or an
// error.
bool FakeServer::ReadWaiting() {
  char chunk[4096];
  for (;;) {
    const ssize_t n = recv(m_connection, chunk, sizeof chunk, 0);
    if (n > 0) {
      m_unmatched.append(chunk, n);
      std::lock_guard lock(m_mutex);
      m_received.append(chunk, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

bool FakeServer::Readable(int fd) const {
  pollfd waiting{fd, POLLIN, 0};
  return poll(&waiting, 1, 0) > 0;
}

void FakeServer::Ack(uint64_t generation) {
  std::unique_lock lock(m_mutex);
  // A generation already acknowledged needs nothing; otherwise the server blocks until the caller
  // has taken this one.
  if (generation <= m_acked) return;
  m_acked = generation;
  m_changed.notify_all();
  // The waiter decides on the state of this moment: what it finds does not depend on how far the
  // server's thread runs on meanwhile.
  m_changed.wait(lock, [&] { return m_taken >= generation || m_stop; });
}

uint64_t FakeServer::Generation() {
  std::lock_guard lock(m_mutex);
  return m_generation;
}

void FakeServer::ClientSlept() {
  {
    std::lock_guard lock(m_mutex);
    ++m_clientSleeps;
  }
  Settle();
}

void FakeServer::Settle() {
  std::unique_lock lock(m_mutex);
  Await(lock);
}

void FakeServer::Await(std::unique_lock<std::mutex>& lock) {
  // Each call takes a new generation and waits until the server acknowledges it or the script has
  // ended; setting m_taken then releases the server from Ack.
  const uint64_t generation = ++m_generation;
  m_changed.wait(lock, [&] { return m_acked >= generation || m_done; });
  m_taken = generation;
  m_changed.notify_all();
}

bool FakeServer::Finishing() {
  std::lock_guard lock(m_mutex);
  return m_finishing;
}

// m_finishing tells the server's sends that the client will read nothing more.
bool FakeServer::Finish() {
  std::unique_lock lock(m_mutex);
  m_finishing = true;
  Await(lock);
  if (m_done) return !m_failed;
  // The server still waits for the client, which has done all it will do: the script cannot end.
  m_stop = true;
  return false;
}

QByteArray FakeServer::Received() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}
