/*
 * Tests the free functions that connect to the server, send commands and release the database. The
 * globals g_strServerComputer and g_lServerPort point at a FakeServer on loopback. The fixture
 * saves and restores those globals and installs a FakeWaitClock as the server wait clock. It also
 * feeds the database user counter from a queue of holder counts and records each shown message
 * together with the wait-cursor depth at that moment. ResetServerConnection runs in both SetUp and
 * TearDown, so no connection carries over between tests. Every successful connect sends kSignOn
 * before anything else.
 */
#include "support/FakeServer.h"
#include "support/FakeWaitClock.h"

#include "common/SettingsFile.h"
#include "net/ServerConnection.h"
#include "net/ServerUi.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

using namespace Qt::StringLiterals;

namespace {

// Sign-on: command 0 with the single parameter 0.
const QByteArray kSignOn = "CLCMD0~@>0~@@>";
const QString kNotReleased =
    u"Der TAVIK-Server konnte nicht angehalten werden oder ein anderes Programm greift auf die "
    u"TAVIK-Datenbank zu. Das Ausführen der gewünschten Funktion ist deshalb nicht möglich."_s;

// A port on 127.0.0.1 where nothing listens.
int32_t UnusedPort() {
  // Binding to port 0 lets the system pick a free port; once the probe is closed, nothing listens
  // there and a connect is refused at once.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

class ServerConnectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_savedComputer = g_strServerComputer;
    m_savedPort = g_lServerPort;
    g_strServerComputer = u"127.0.0.1"_s;
    g_lServerPort = int32_t(server.Port());
    clock.SetOnSleep([this] { server.ClientSlept(); });
    SetServerWaitClock(&clock);
    // Each call returns the front count but drops it only while more follow, so {3, 2, 2, 1} gives
    // 3, 2, 2, 1, 1 and so on.
    SetDatabaseUserCounter([this] {
      const int16_t count = holderCounts.front();
      if (holderCounts.size() > 1) holderCounts.pop_front();
      return count;
    });
    // Storing the cursor depth with each message shows whether the wait cursor was still up when
    // the message appeared.
    ServerUi::InstallMessageHook([this](const QString& text) {
      shown.push_back(text);
      cursorDepthAtMessages.push_back(cursorDepth);
    });
    ServerUi::InstallWaitCursorHook([this](bool show) { cursorDepth += show ? 1 : -1; });
    ResetServerConnection();
  }

  void TearDown() override {
    ResetServerConnection();
    SetServerWaitClock(nullptr);
    SetDatabaseUserCounter({});
    ServerUi::InstallMessageHook({});
    ServerUi::InstallWaitCursorHook({});
    g_strServerComputer = m_savedComputer;
    g_lServerPort = m_savedPort;
  }

  // Counts only the 1000 ms sleeps, which the release loop makes between readings of the holder
  // count.
  long SecondWaits() const {
    return std::count(clock.Sleeps().begin(), clock.Sleeps().end(), 1000);
  }

  FakeServer server;
  FakeWaitClock clock;
  FakePlatform platform;
  std::deque<int16_t> holderCounts{1}; // the last one repeats
  QStringList shown;
  std::vector<int> cursorDepthAtMessages;
  int cursorDepth = 0;

private:
  QString m_savedComputer;
  int32_t m_savedPort = 0;
};

TEST_F(ServerConnectionTest, SignsOnAfterTheGreeting) {
  server.Accept().Send("SVCMD1~@>Willkommen~@@>").ReadUntil(kSignOn).Start();

  EXPECT_TRUE(ConnectToServer());
  EXPECT_NE(CurrentClientSocket(), nullptr);
  ASSERT_TRUE(server.Finish());
  EXPECT_EQ(server.Received(), kSignOn);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(cursorDepth, 0);
}

TEST_F(ServerConnectionTest, SignsOnAfterASilentSecond) {
  server.Accept().ReadUntil(kSignOn).Start();

  EXPECT_TRUE(ConnectToServer());
  // Without a greeting the connect waits one full second and then signs on anyway.
  EXPECT_EQ(clock.TotalSlept(), 1000);
  ASSERT_TRUE(server.Finish());
  EXPECT_EQ(server.Received(), kSignOn);
  EXPECT_TRUE(shown.isEmpty()); // "no answer" is not shown at the connect
}

TEST_F(ServerConnectionTest, RefusalRightAfterTheConnectDropsIt) {
  // Code 2 right after the accept is a refusal; the client closes without signing on.
  server.Accept().Send("SVCMD2~@@>").ReadToEnd().Start();

  EXPECT_FALSE(ConnectToServer());
  EXPECT_EQ(CurrentClientSocket(), nullptr);
  ASSERT_TRUE(server.Finish()); // the client closed the connection
  EXPECT_EQ(server.Received(), QByteArray());
}

TEST_F(ServerConnectionTest, UnreachableServerFailsAtOnceAndALaterConnectStillTries) {
  // An unused port, port 0, a negative port, a port above 65535 and then an empty host all fail
  // without any sleep. The final connect shows that these failures do not block later tries.
  for (const int32_t port : {UnusedPort(), 0, -1, 70000}) {
    g_lServerPort = port;
    EXPECT_FALSE(ConnectToServer()) << port;
  }
  g_strServerComputer = QString();
  EXPECT_FALSE(ConnectToServer());
  EXPECT_EQ(CurrentClientSocket(), nullptr);
  EXPECT_TRUE(clock.Sleeps().empty());

  g_strServerComputer = u"localhost"_s;
  g_lServerPort = int32_t(server.Port());
  server.Accept().ReadUntil(kSignOn).Start();
  EXPECT_TRUE(ConnectToServer());
  EXPECT_TRUE(server.Finish());
}

TEST_F(ServerConnectionTest, CommandEightIsSentOnlyWithoutParameters) {
  server.Accept().ReadUntil(kSignOn).ReadUntil("CLCMD8~@@>").ReadToEnd().Start();

  // With no socket yet, SendServerCommand connects and signs on before sending.
  EXPECT_TRUE(SendServerCommand(8)); // connects first
  // ClientSocket refuses command 8 with a parameter through a platform message box, which this
  // IDOK answers.
  platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(SendServerCommand(8, u"x"_s));
  DisconnectFromServer();

  ASSERT_TRUE(server.Finish());
  EXPECT_EQ(server.Received(), kSignOn + "CLCMD8~@@>");
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text,
            u"ClientSocket::SendCommand: wrong parameter count: CLCMD8~@>x~@@>"_s);
}

TEST_F(ServerConnectionTest, CommandAfterTheServerClosedConnectsAnew) {
  server.Accept()
      .ReadUntil(kSignOn)
      .CloseConnection()
      .Accept()
      .ReadUntil(kSignOn)
      .ReadUntil("CLCMD9~@@>")
      .Start();
  ASSERT_TRUE(ConnectToServer());
  // Settle waits until the script has closed the first connection, so the release meets a closed
  // socket and must connect again.
  server.Settle(); // the server has closed the first connection

  // Release without waiting sends command 9, while the waiting release below sends command 8.
  EXPECT_TRUE(ReleaseDatabase(false));
  ASSERT_TRUE(server.Finish());
  EXPECT_EQ(server.Received(), kSignOn + kSignOn + "CLCMD9~@@>");
}

TEST_F(ServerConnectionTest, ReleaseWaitsUntilThisWorkstationIsTheOnlyHolder) {
  server.Accept().ReadUntil(kSignOn).ReadUntil("CLCMD8~@@>").Start();
  // Counts 3, 2 and 2 cost one one-second wait each before 1 is read.
  holderCounts = {3, 2, 2, 1};

  EXPECT_TRUE(ReleaseDatabase(true));
  EXPECT_EQ(SecondWaits(), 3);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(cursorDepth, 0);
  EXPECT_TRUE(server.Finish());
}

TEST_F(ServerConnectionTest, ReleaseGivesUpAfterTwentySeconds) {
  server.Accept().ReadUntil(kSignOn).ReadUntil("CLCMD8~@@>").Start();
  // A count stuck at 2 is polled through 20 one-second waits before the release gives up and shows
  // kNotReleased.
  holderCounts = {2};

  EXPECT_FALSE(ReleaseDatabase(true));
  EXPECT_EQ(SecondWaits(), 20);
  EXPECT_EQ(shown, QStringList{kNotReleased});
  EXPECT_EQ(cursorDepthAtMessages, std::vector<int>{0}); // the wait cursor is gone first
  EXPECT_TRUE(server.Finish());
}

TEST_F(ServerConnectionTest, ReleaseWithoutServerDecidesAtOnce) {
  g_lServerPort = UnusedPort();
  struct Case {
    int16_t holders;
    bool released;
  };
  // With the server unreachable, the count is read with no wait: 1 releases, while 2 or -1 do not
  // and show kNotReleased.
  for (const Case c : {Case{1, true}, Case{2, false}, Case{-1, false}}) {
    holderCounts = {c.holders};
    shown.clear();
    EXPECT_EQ(ReleaseDatabase(true), c.released) << c.holders;
    EXPECT_EQ(shown, c.released ? QStringList() : QStringList{kNotReleased}) << c.holders;
  }
  EXPECT_TRUE(clock.Sleeps().empty());
  // A release without waiting succeeds even though no server can be reached.
  EXPECT_TRUE(ReleaseDatabase(false));
}

} // namespace
