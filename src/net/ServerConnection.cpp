#include "net/ServerConnection.h"

#include "net/ClientSocket.h"
#include "net/ServerUi.h"
#include "net/SteadyWaitClock.h"

#include "common/SettingsFile.h"

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGreetingTimeoutMs = 1000;
constexpr int kAnswerRefused = 2;
constexpr int kCommandSignOn = 0;
constexpr int kCommandStopUsingDatabase = 8;
constexpr int kCommandResumeUsingDatabase = 9;
constexpr int kReleaseTries = 20;
constexpr int kReleaseWaitMs = 1000;

// The holder count is unknown until the database connection installs its own count.
int16_t UnknownUserCount() { return -1; }

struct LinkState {
  std::unique_ptr<ClientSocket> socket;
  bool noServer = false;
  std::function<int16_t()> countUsers = UnknownUserCount;
  WaitClock* clock = nullptr;
};

LinkState& State() {
  static LinkState state;
  return state;
}

WaitClock& Clock() {
  static SteadyWaitClock steady;
  return State().clock != nullptr ? *State().clock : steady;
}

} // namespace

bool ConnectToServer() {
  LinkState& state = State();
  if (state.noServer) return false;
  state.socket = std::make_unique<ClientSocket>(Clock());
  if (!state.socket->Create()) {
    state.noServer = true;
    DisconnectFromServer();
    return false;
  }
  const unsigned port = g_lServerPort > 0 ? unsigned(g_lServerPort) : 0;
  if (!state.socket->Connect(g_strServerComputer, port)) {
    DisconnectFromServer();
    return false;
  }
  // A server that refuses the connection says so at once; any other greeting, or none within
  // the second, is followed by the sign-on.
  QString greeting;
  if (state.socket->WaitForAnswer(kAnswerRefused, &greeting, kGreetingTimeoutMs, false) ==
          kAnswerRefused ||
      !state.socket->SendCommand(kCommandSignOn, u"0"_s, {}, {}, {})) {
    DisconnectFromServer();
    return false;
  }
  return true;
}

void DisconnectFromServer() { State().socket.reset(); }

bool SendServerCommand(int command, const QString& p1, const QString& p2, const QString& p3,
                       const QString& p4) {
  LinkState& state = State();
  // A server that closed the connection since the last wait is noticed only by looking now.
  if (state.socket) state.socket->TakeArrivedData();
  if (!state.socket || state.socket->IsClosed()) {
    DisconnectFromServer();
    ConnectToServer();
  }
  return state.socket && state.socket->SendCommand(command, p1, p2, p3, p4) != 0;
}

bool ReleaseDatabase(bool release) {
  LinkState& state = State();
  if (!release) {
    SendServerCommand(kCommandResumeUsingDatabase);
    return true;
  }
  {
    ServerUi::WaitCursor waitCursor;
    // Whether the command went out does not matter: the holder count decides.
    SendServerCommand(kCommandStopUsingDatabase);
    if (state.socket) {
      for (int i = 0; i < kReleaseTries; ++i) {
        if (state.countUsers() == 1) return true;
        Clock().Sleep(kReleaseWaitMs);
      }
    }
  }
  if (state.countUsers() == 1) return true;
  ServerUi::ShowMessage(
      u"Der TAVIK-Server konnte nicht angehalten werden oder ein anderes Programm greift auf die "
      u"TAVIK-Datenbank zu. Das Ausführen der gewünschten Funktion ist deshalb nicht möglich."_s);
  return false;
}

ClientSocket* CurrentClientSocket() { return State().socket.get(); }

void SetDatabaseUserCounter(std::function<int16_t()> counter) {
  State().countUsers = counter ? std::move(counter) : UnknownUserCount;
}

void SetServerWaitClock(WaitClock* clock) { State().clock = clock; }

void ResetServerConnection() {
  DisconnectFromServer();
  State().noServer = false;
}
