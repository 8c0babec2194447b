/*
 * Tests ClientSocket against a scripted FakeServer on the loopback address, with a FakeWaitClock
 * standing in for real waiting, so every sleep is recorded and also lets the server script move
 * on. Server messages are framed as SVCMD, a numeric code, an optional payload after ~@> and a
 * closing ~@@>. The tests read them back one at a time through GetAnswer, or through
 * WaitForAnswer, which keeps reading until it gets a wanted code, runs out of time or sees a
 * close. Texts shown to the user are caught by a ServerUi message hook. Refused commands instead
 * go through FakePlatform message boxes, which need an IDOK answer queued beforehand.
 */
#include "support/FakeServer.h"
#include "support/FakeWaitClock.h"

#include "net/ClientSocket.h"
#include "net/ServerUi.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class ClientSocketTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each client sleep releases a server step waiting in AwaitClientSleep, so the server can
    // split a message across two receives in a fixed order.
    clock.SetOnSleep([this] { server.ClientSlept(); });
    // Catches shown texts instead of opening a box; TearDown installs an empty hook so no later
    // test writes into this fixture's list.
    ServerUi::InstallMessageHook([this](const QString& text) { shown.push_back(text); });
  }
  void TearDown() override { ServerUi::InstallMessageHook({}); }

  // Create must come before Connect, and the server script must already be started so that Port is
  // listening.
  std::unique_ptr<ClientSocket> ConnectedSocket() {
    auto socket = std::make_unique<ClientSocket>(clock);
    EXPECT_TRUE(socket->Create());
    EXPECT_TRUE(socket->Connect(u"127.0.0.1"_s, server.Port()));
    return socket;
  }

  FakeServer server;
  FakeWaitClock clock;
  FakePlatform platform;
  QStringList shown;
};

struct Answer {
  int code;
  QString payload;
};

// Calls GetAnswer count times with a fresh remaining of 1000 each time. A read that gave no valid
// message appears as kAnswerNone with an empty payload.
std::vector<Answer> NextAnswers(ClientSocket& socket, int count) {
  std::vector<Answer> answers;
  for (int i = 0; i < count; ++i) {
    QString payload;
    int remaining = 1000;
    const int code = socket.GetAnswer(&payload, &remaining);
    answers.push_back({code, payload});
  }
  return answers;
}

void ExpectAnswers(const std::vector<Answer>& actual, const std::vector<Answer>& expected) {
  // Asserting on the size first stops the test before the loop indexes past the shorter vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].code, expected[i].code) << "answer " << i;
    EXPECT_EQ(actual[i].payload, expected[i].payload) << "answer " << i;
  }
}

TEST_F(ClientSocketTest, MessageSplitOverTwoReceivesIsJoined) {
  // The server sends "  hal", waits for the client to sleep, then sends "lo  ", so the one message
  // reaches the socket in two receives.
  server.Accept().Send("SVCMD5~@>  hal").AwaitClientSleep().Send("lo  ~@@>").Start();
  auto socket = ConnectedSocket();

  // Leading blanks of the payload stay, trailing ones go.
  ExpectAnswers(NextAnswers(*socket, 1), {{5, u"  hallo"_s}});
  // At least one sleep shows that the socket waited for the second part instead of giving up on
  // the incomplete message.
  EXPECT_FALSE(clock.Sleeps().empty());
}

TEST_F(ClientSocketTest, MessagesOfOneReceiveComeOneAtATimeAndJunkIsSkipped) {
  // One receive carries leading junk, three framed messages and a CRLF between them.
  server.Accept().Send("junk~@@>SVCMD3~@>eins~@>zwei~@@>SVCMD4~@@>  \r\nSVCMD 0~@@>").Start();
  auto socket = ConnectedSocket();

  // The payload keeps the inner ~@> separator, so a multi-field payload comes back as one string;
  // SVCMD4~@@> has no payload, which gives an empty one.
  ExpectAnswers(NextAnswers(*socket, 2), {{3, u"eins~@>zwei"_s}, {4, u""_s}});
  // The text between two messages is skipped too; a blank inside the head is malformed.
  ExpectAnswers(NextAnswers(*socket, 1), {{ClientSocket::kAnswerNone, u""_s}});
}

TEST_F(ClientSocketTest, MalformedHeadsGiveTwenty) {
  // Codes 20 and 123 are out of range, and empty, letter and negative codes are malformed. A blank
  // after the digits of 19 is still accepted.
  server.Accept()
      .Send("SVCMD20~@@>SVCMD123~@@>SVCMD~@>x~@@>SVCMDab~@@>SVCMD-1~@@>SVCMD19 ~@>ende~@@>")
      .Start();
  auto socket = ConnectedSocket();

  const int none = ClientSocket::kAnswerNone;
  ExpectAnswers(
      NextAnswers(*socket, 6),
      {{none, u""_s}, {none, u""_s}, {none, u""_s}, {none, u""_s}, {none, u""_s}, {19, u"ende"_s}});
}

TEST_F(ClientSocketTest, SilenceEndsAtTheTimeOutWithAMessage) {
  server.Accept().Start();
  auto socket = ConnectedSocket();

  QString payload;
  // With a silent server the wait sleeps exactly its 400 ms budget, returns kAnswerNone and,
  // because showing is on, reports the missing answer once.
  EXPECT_EQ(socket->WaitForAnswer(5, &payload, 400, true), ClientSocket::kAnswerNone);
  EXPECT_EQ(clock.TotalSlept(), 400);
  EXPECT_EQ(shown, QStringList{u"Keine Antwort vom Server."_s});
}

TEST_F(ClientSocketTest, ClosedConnectionEndsTheWaitSilently) {
  server.Accept().CloseConnection().Start();
  auto socket = ConnectedSocket();

  QString payload;
  // A closed connection is reported as kAnswerClosed, not as a time-out, so nothing is shown even
  // with showing on.
  EXPECT_EQ(socket->WaitForAnswer(5, &payload, 1000, true), ClientSocket::kAnswerClosed);
  EXPECT_TRUE(socket->IsClosed());
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ClientSocketTest, NoticesAreShownAsSentAndTheWaitGoesOn) {
  // 1252 bytes: "Gebühr: 5 €" and markup that must reach the message box untouched.
  const QByteArray notice = "SVCMD17~@>Geb\xFChr: 5 \x80 <b>fett</b>~@@>";
  // Code 17 notices are shown and skipped, code 18 is skipped silently, and the wait stops at the
  // wanted code 0. The second send serves the quiet wait below.
  server.Accept().Send(notice + "SVCMD18~@@>SVCMD0~@>ok~@@>").Send(notice + "SVCMD0~@@>").Start();
  auto socket = ConnectedSocket();

  QString payload;
  EXPECT_EQ(socket->WaitForAnswer(0, &payload, 1000, true), 0);
  EXPECT_EQ(payload, u"ok"_s);
  EXPECT_EQ(shown, QStringList{u"Gebühr: 5 € <b>fett</b>"_s});

  // Quiet waits show nothing.
  EXPECT_EQ(socket->WaitForAnswer(0, &payload, 1000, false), 0);
  // Still one entry, because the notice read during the quiet wait was not shown.
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(ClientSocketTest, AlternativeCodeAndEndOfExchangeEndTheWait) {
  server.Accept().Send("SVCMD7~@>neben~@@>SVCMD19~@@>").Start();
  auto socket = ConnectedSocket();

  QString payload;
  // The fifth argument names an alternative code accepted in place of 6. Code 19 ends the wait
  // even without it.
  EXPECT_EQ(socket->WaitForAnswer(6, &payload, 1000, true, 7), 7);
  EXPECT_EQ(payload, u"neben"_s);
  EXPECT_EQ(socket->WaitForAnswer(6, &payload, 1000, true), 19);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ClientSocketTest, AnswerWithAnotherSequenceNumberIsSkipped) {
  // The three answers carry 7, no number, then 1 as their first field. Only the one matching the
  // command's sequence number 1 ends the wait, and its payload keeps the fields after the number.
  server.Accept()
      .ReadUntil("CLCMD2~@>1~@>a~@>b~@>c~@>d~@@>")
      .Send("SVCMD11~@>7~@>alt~@@>SVCMD11~@>x~@@>SVCMD11~@>1~@>neu~@>rest~@@>")
      .Start();
  auto socket = ConnectedSocket();
  ASSERT_EQ(socket->SendCommand(2, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 1);

  QString payload;
  EXPECT_EQ(socket->WaitForAnswer(11, &payload, 1000, true), 11);
  EXPECT_EQ(payload, u"neu~@>rest"_s);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ClientSocketTest, CommandsAreFramedByTheirFieldCount) {
  server.Accept().ReadToEnd().Start();
  auto socket = ConnectedSocket();

  struct Command {
    int number;
    QString p1, p2, p3, p4;
    int sent;
  };
  // sent is the expected return value. Rows with 0 are refused, send no bytes and raise a platform
  // message that shows the framed text. Sequence numbers count per command number: the command 4
  // rows get 1, then 2 (refused), then 3.
  const std::vector<Command> commands = {
      {0, u"0"_s, {}, {}, {}, 1},
      {8, {}, {}, {}, {}, 1},
      {2, u"a"_s, u"b"_s, u"c"_s, u"d"_s, 1},
      // With a sequence number one empty parameter field more than given is written.
      {4, u"Müller"_s, {}, {}, {}, 1},
      {3, {}, u"b"_s, {}, {}, 1},
      {8, u"x"_s, {}, {}, {}, 0},
      {7, u"a"_s, {}, {}, {}, 0},
      {14, {}, {}, {}, {}, 0},
      // A refused command still used up its sequence number.
      {4, {}, {}, {}, {}, 0},
      {4, u"y"_s, {}, {}, {}, 1},
  };
  for (const Command& c : commands) {
    // A refusal opens a message box; the queued IDOK answers it.
    if (c.sent == 0) platform.queueMessageAnswer(IDOK);
    EXPECT_EQ(socket->SendCommand(c.number, c.p1, c.p2, c.p3, c.p4), c.sent) << c.number;
  }
  // Destroying the socket closes the connection, so ReadToEnd can end and Finish return before
  // Received is compared.
  socket.reset();
  ASSERT_TRUE(server.Finish());

  EXPECT_EQ(server.Received(), QByteArray("CLCMD0~@>0~@@>"
                                          "CLCMD8~@@>"
                                          "CLCMD2~@>1~@>a~@>b~@>c~@>d~@@>"
                                          "CLCMD4~@>1~@>M\xFCller~@>~@@>"
                                          "CLCMD3~@>1~@>~@>b~@>~@@>"
                                          "CLCMD4~@>3~@>y~@>~@@>"));
  QStringList refusals;
  for (const auto& message : platform.messages())
    refusals.push_back(message.text);
  const QString prefix = u"ClientSocket::SendCommand: wrong parameter count: "_s;
  EXPECT_EQ(refusals, (QStringList{prefix + u"CLCMD8~@>x~@@>"_s, prefix + u"CLCMD7~@>a~@@>"_s,
                                   prefix + u"CLCMD14~@@>"_s, prefix + u"CLCMD4~@>2~@>~@@>"_s}));
}

// A full buffer without a complete message once blocked every later read; it now drops the
// text that can no longer become a message.
TEST_F(ClientSocketTest, OverfullBufferRecovers) {
  // Worked case for the third stream: 9 bytes of head, capacity minus 19 z's and 10 bytes of
  // "SVCMD5~@>d" fill exactly capacity bytes, and "a~@@>" arrives only after the buffer is full.
  // In the fourth stream, capacity minus 4 w's leave room only for "SVCM".
  const int capacity = ClientSocket::kBufferSize - 1;
  const std::vector<QByteArray> streams = {
      // no message start at all
      QByteArray(capacity + 10'000, 'x') + "SVCMD5~@>da~@@>",
      // a message that never ends fills the buffer from its start
      "SVCMD9~@>" + QByteArray(capacity + 10'000, 'y') + "SVCMD5~@>da~@@>",
      // a later message start near the end of the full buffer is kept
      "SVCMD9~@>" + QByteArray(capacity - 9 - 10, 'z') + "SVCMD5~@>d" + "a~@@>",
      // a message start cut at the end of the full buffer is kept
      QByteArray(capacity - 4, 'w') + "SVCMD5~@>da~@@>",
  };
  for (const QByteArray& stream : streams) {
    FakeServer overfull;
    overfull.Accept().Send(stream).Start();
    // Each stream has its own server, so the sleep callback is pointed at it for this round.
    clock.SetOnSleep([&overfull] { overfull.ClientSlept(); });
    ClientSocket socket(clock);
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect(u"127.0.0.1"_s, overfull.Port()));

    ExpectAnswers(NextAnswers(socket, 1), {{5, u"da"_s}});
  }
  // The callback refers to a loop-local server that no longer exists, so it is cleared before any
  // later sleep can call it.
  clock.SetOnSleep({});
}

TEST_F(ClientSocketTest, EndlessNoticesEndAtTheTimeOut) {
  // Every reading of the clock moves it by 1 ms, as real time passes while messages arrive.
  clock.SetTickPerReading(1);
  // Code 18 notices arrive without end and never end the wait; only the ticking clock lets the
  // 1000 ms time-out pass.
  server.Accept().Flood("SVCMD18~@@>").Start();
  auto socket = ConnectedSocket();

  QString payload;
  EXPECT_EQ(socket->WaitForAnswer(5, &payload, 1000, false), ClientSocket::kAnswerNone);
  // Closing the socket makes the flood's next send fail, which ends the server script so Finish
  // can return.
  socket.reset();
  EXPECT_TRUE(server.Finish());
}

TEST_F(ClientSocketTest, AFloodOfNoticesShowsOneMessageWithTheCount) {
  clock.SetTickPerReading(1);
  server.Accept().Flood("SVCMD17~@>Bitte warten~@@>").Start();
  auto socket = ConnectedSocket();

  QString payload;
  EXPECT_EQ(socket->WaitForAnswer(5, &payload, 1000, true), ClientSocket::kAnswerNone);
  // Showing is on, yet the whole flood gives one message: the first text, a blank line and a count
  // of the rest. The count depends on timing, so only the start and end are checked.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(u"Bitte warten\n\n… und "_s)) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].endsWith(u" weitere Meldungen"_s)) << shown[0].toStdString();
  socket.reset();
  EXPECT_TRUE(server.Finish());
}

} // namespace
