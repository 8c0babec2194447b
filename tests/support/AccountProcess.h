#pragma once

#include "support/TestAccounts.h"

#include <QByteArray>

#include <functional>
#include <optional>

#include <sys/types.h>

// A process of the test program that runs as a test account, as that account's own program
// would: the child switches to the account (its groups, its own group, its user id, its umask,
// $HOME and $TMPDIR in its home and the account's environment, started in its home) and runs
// body, whose result becomes its exit code; it ends with _exit, so nothing of the test program's
// own ending runs in it.
// Only the descriptors of its link to the test stay open in it (the numbers of the others lead to
// /dev/null, so that Qt's event loop, whose wake-up descriptor was one of them, writes to no file
// the child opens), and only the thread that made it runs in it (the threads Qt's pool kept idle
// end before).
//
// Test and child talk in messages (any bytes) through a socket pair: the test says what to do next
// and waits for what the child reports, so every step of several accounts happens exactly where
// the test puts it. A whole start of the program can run in body as well as a single call.
//
//   AccountProcess desk(accounts.At(0), [](AccountProcess::Link& test) {
//     while (const std::optional<QByteArray> step = test.Receive())
//       test.Send(Do(*step));
//     return 0;
//   });
//   desk.Send("lend 12");
//   EXPECT_EQ(desk.Receive(), "lent");
//   EXPECT_EQ(desk.Finish(), 0);
class AccountProcess {
public:
  // Exit codes of a child that never ran body, or whose body threw.
  static constexpr int kCannotSwitch = 125;
  static constexpr int kBodyThrew = 126;

  // One end of the link between the test and a child.
  class Link {
  public:
    explicit Link(int fd) : m_fd(fd) {}
    // The next message from the other end; nullopt once it closed its end or ended.
    std::optional<QByteArray> Receive();
    // False when the other end is gone.
    bool Send(const QByteArray& message);
    void Close();

  private:
    int m_fd;
  };

  using Body = std::function<int(Link& test)>;

  AccountProcess(const TestAccount& account, const Body& body);
  // A child still running is killed.
  ~AccountProcess();
  AccountProcess(const AccountProcess&) = delete;
  AccountProcess& operator=(const AccountProcess&) = delete;

  bool Started() const { return m_pid > 0; }
  bool Send(const QByteArray& message) { return m_link.Send(message); }
  std::optional<QByteArray> Receive() { return m_link.Receive(); }
  // Closes the test's end of the link (the child's Receive then gives nullopt) and waits for the
  // child's end: its exit code, -1 when it did not start or a signal ended it.
  int Finish();

private:
  pid_t m_pid = -1;
  Link m_link{-1};
};
