#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A scripted stand-in for the server program on 127.0.0.1 (a free port), run by its own thread.
// The script is queued, then Start() runs it step by step. The client's fake clock calls
// ClientSlept() at every sleep; that returns once the server has done everything it can do
// without further input from the client, so a test runs the same way every time and never
// waits out a time-out. Nothing is timed: Finish() fails the test at once when the server still
// waits for something the client never did (a connection, a text, its close).
class FakeServer {
public:
  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  unsigned Port() const { return m_port; }

  // --- Script ------------------------------------------------------------------------------
  FakeServer& Accept();                      // takes the next connection
  FakeServer& Send(const QByteArray& bytes); // all at once
  FakeServer& ReadUntil(const QByteArray& text);
  FakeServer& ReadToEnd();        // until the client closes the connection
  FakeServer& AwaitClientSleep(); // until the client sleeps once more
  FakeServer& AwaitFinish();      // until Finish(): what the server does after the client has gone
  FakeServer& Flood(const QByteArray& message); // sends it again and again until the client closes
  FakeServer& CloseConnection();
  void Start();

  // --- Coordination --------------------------------------------------------------------------
  void ClientSlept();
  // Returns once the server waits for the client or has finished its script.
  void Settle();
  // Waits for the end of the script, after the client has done its part; true when every step
  // ran, false when one failed or waits for the client (the script is then stopped).
  bool Finish();

  // Everything the server has read, over all connections.
  QByteArray Received() const;

private:
  enum class StepKind {
    Accept,
    Send,
    ReadUntil,
    ReadToEnd,
    AwaitClientSleep,
    AwaitFinish,
    Flood,
    Close
  };
  struct Step {
    StepKind kind;
    QByteArray bytes;
  };

  FakeServer& Queue(StepKind kind, const QByteArray& bytes = {});
  void Run();
  bool RunStep(const Step& step);
  bool WaitUntil(const std::function<bool()>& ready);
  bool SendAll(const QByteArray& bytes, bool ackWhileSending);
  // Reads what is waiting; false when the client has closed the connection.
  bool ReadWaiting();
  bool Readable(int fd) const;
  // The server can do nothing more until the client acts: the client's wait for generation ends,
  // and the server goes on once the waiter has taken that.
  void Ack(uint64_t generation);
  // The client's side: waits until the server has acknowledged a new generation, or is done.
  void Await(std::unique_lock<std::mutex>& lock);
  uint64_t Generation();
  bool Finishing();

  int m_listener = -1;
  int m_connection = -1;
  unsigned m_port = 0;
  std::vector<Step> m_script;
  std::thread m_thread;
  QByteArray m_unmatched; // read on this connection, not yet matched by ReadUntil

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  QByteArray m_received;
  uint64_t m_generation = 0;
  uint64_t m_acked = 0;
  uint64_t m_taken = 0; // the last acknowledged generation its waiter has seen
  uint64_t m_clientSleeps = 0;
  bool m_done = false;
  bool m_finishing = false; // Finish() was called: the client has done its part
  bool m_failed = false;
  std::atomic<bool> m_stop = false;
};
