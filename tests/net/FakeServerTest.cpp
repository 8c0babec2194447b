#include "support/FakeServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A connection that the client closes at once, having read nothing: the close carries no reset,
// so the server's next send still passes.
void ConnectAndClose(unsigned port) {
  const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(client, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(client);
}

// The client has closed and the test finishes; a send of the flood still passes before the server
// learns of the close. That is no sign of the server waiting for the client: the script ends when
// the next send fails.
TEST(FakeServerTest, ASendPassingAfterTheClientClosedDoesNotHoldUpTheEnd) {
  FakeServer server;
  server.Accept().AwaitFinish().Flood("SVCMD18~@@>").Start();
  ConnectAndClose(server.Port());
  EXPECT_TRUE(server.Finish());
}

} // namespace
