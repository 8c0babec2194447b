/*
 * Speaks the server's text protocol over a TCP socket. Create and then Connect open the socket,
 * SendCommand frames and sends commands, and every wait reads arrived bytes into m_Buffer, from
 * which ExtractMessage cuts whole messages. GetAnswer turns one message into an answer code and a
 * payload. WaitCollectingNotices repeats that under one deadline and checks the sequence numbers
 * of answers 11 to 15 against m_SequenceCounters. WaitForAnswer gathers the notices into one
 * message. A failed send or receive closes the socket and sets m_bClosed, which later waits report
 * as answer 21.
 */
#include "net/ClientSocket.h"

#include "net/ServerUi.h"
#include "net/WaitClock.h"
#include "platform/Platform.h"
#include "platform/Windows1252.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Every server message begins with these bytes; the buffer is searched for them as raw bytes,
// before any Windows-1252 decoding.
const QByteArray kMessageStart = QByteArrayLiteral("SVCMD");
const QByteArray kEndTag = QByteArrayLiteral("~@@>");
const QString kFieldTag = u"~@>"_s;

// Fields after the command number (the sequence number included) of commands 0 to 13.
constexpr std::array<int, 14> kFieldCounts = {1, 1, 5, 3, 2, 5, 2, 3, 0, 0, 0, 0, 0, 0};

constexpr int kPollStepMs = 200;
// A server computer that is switched off must not hold the program for the system's TCP
// time-out of minutes.
constexpr int kConnectTimeoutMs = 5000;
// Create sets this as SO_SNDTIMEO, so a send that stays blocked for five seconds fails, and
// SendCommand then closes the connection.
constexpr int kSendTimeoutMs = 5000;

// Answers 11 to 15 belong to commands 2 to 6 (answer = command + 9), so m_SequenceCounters[command
// - 2] and m_SequenceCounters[answer - 11] name the same counter.
bool HasSequenceNumber(int command) { return command >= 2 && command <= 6; }

// Only digits count, with no sign or spaces, so "-1", " 12" and "" all fail.
bool IsPlainNumber(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Only ASCII whitespace is trimmed, so a no-break space (0xA0 in Windows-1252) at the end stays in
// the payload.
QString TrimmedRight(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).unicode() < 0x80 && text.at(end - 1).isSpace())
    --end;
  return text.left(end);
}

bool SetBlocking(int socket, bool blocking) {
  const int flags = fcntl(socket, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// The first IPv4 address found is taken; an empty name or a port of 0 or above 65535 fails before
// any lookup is made.
bool ResolveIPv4(const QString& computer, unsigned port, sockaddr_in* address) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (computer.isEmpty() || port == 0 || port > 65535 ||
      getaddrinfo(computer.toLocal8Bit().constData(), nullptr, &hints, &found) != 0) {
    return false;
  }
  *address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  // The lookup was made without a service, so the port is set here, in network byte order.
  address->sin_port = htons(uint16_t(port));
  freeaddrinfo(found);
  return true;
}

} // namespace

ClientSocket::ClientSocket(WaitClock& clock) : m_Clock(clock) { m_Buffer.reserve(kBufferSize); }

ClientSocket::~ClientSocket() { Close(); }

bool ClientSocket::Create() {
  // SOCK_CLOEXEC keeps the socket out of any program this process starts.
  m_Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_Socket < 0) return false;
  // Without the send time-out (the system refusing it) a send only blocks longer; not a failure.
  const timeval sendTimeout{kSendTimeoutMs / 1000, 0};
  setsockopt(m_Socket, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
  return true;
}

bool ClientSocket::Connect(const QString& computer, unsigned port) {
  sockaddr_in address{};
  if (m_Socket < 0 || !ResolveIPv4(computer, port, &address)) return false;
  // Connect without blocking, so that the wait for the server has a limit.
  if (!SetBlocking(m_Socket, false)) return false;
  // A nonblocking connect normally returns EINPROGRESS; poll waits until the socket is writable,
  // and SO_ERROR then tells whether the connection was made.
  if (connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EINPROGRESS) return false;
    pollfd pending{m_Socket, POLLOUT, 0};
    int ready;
    do {
      ready = poll(&pending, 1, kConnectTimeoutMs);
    } while (ready < 0 && errno == EINTR);
    int error = 0;
    socklen_t length = sizeof error;
    if (ready <= 0 || getsockopt(m_Socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
        error != 0) {
      return false;
    }
  }
  // The socket is put back to blocking, so a send may block until the send time-out; receives pass
  // MSG_DONTWAIT instead.
  return SetBlocking(m_Socket, true);
}

void ClientSocket::Close() {
  if (m_Socket >= 0) {
    ::close(m_Socket);
    m_Socket = -1;
  }
}

// Unlike Close, this sets m_bClosed, which the waits report as 21 and which SendServerCommand
// takes as the sign to connect anew.
void ClientSocket::MarkClosed() {
  Close();
  m_bClosed = true;
}

int ClientSocket::SendCommand(int command, const QString& p1, const QString& p2, const QString& p3,
                              const QString& p4) {
  const std::array<QString, 4> parameters = {p1, p2, p3, p4};
  // fields is the position of the last nonempty parameter, so an empty parameter before it is
  // still sent as an empty field.
  int fields = 0;
  for (int i = 0; i < 4; ++i) {
    if (!parameters[i].isEmpty()) fields = i + 1;
  }
  QString text = u"CLCMD"_s + QString::number(command);
  // Example: command 3 with p1 "a", p2 "b" and counter 0 gives fields 3 and the text
  // "CLCMD3~@>1~@>a~@>b~@>~@@>", which matches kFieldCounts[3] = 3.
  if (HasSequenceNumber(command)) {
    int16_t& counter = m_SequenceCounters[command - 2];
    ++counter;
    text += kFieldTag + QString::number(counter);
    ++fields;
  }
  // With a sequence number, one parameter field more than given is written (an empty one).
  for (int i = 0; i < std::min(fields, 4); ++i)
    text += kFieldTag + parameters[i];
  text += u"~@@>"_s;

  // The text is built before this check so that the message box can show it; command numbers
  // outside 0 to 13 are refused here as well.
  if (command < 0 || command >= int(kFieldCounts.size()) || fields != kFieldCounts[command]) {
    Platform::Instance().SystemMessageBox(
        u"ClientSocket::SendCommand: wrong parameter count: "_s + text, MB_OK);
    return 0;
  }

  const QByteArray bytes = ToWindows1252(text);
  qsizetype sent = 0;
  // send may take only part of the bytes, so the rest goes out in further calls; MSG_NOSIGNAL
  // turns a closed peer into an error instead of a SIGPIPE.
  while (sent < bytes.size()) {
    const ssize_t n =
        send(m_Socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A connection that cannot take a command is dead; the next command connects anew.
      MarkClosed();
      return 0;
    }
    sent += n;
  }
  return 1;
}

int ClientSocket::ReceiveIntoBuffer() {
  // One byte of kBufferSize always stays unused, so at most kBufferSize - 1 bytes are held.
  if (m_Buffer.size() >= kBufferSize - 1) DropStaleText();
  const qsizetype held = m_Buffer.size();
  // The buffer grows to its full size so that recv can write after the held bytes; it is then cut
  // back to what actually arrived.
  m_Buffer.resize(kBufferSize - 1);
  ssize_t n;
  do {
    n = recv(m_Socket, m_Buffer.data() + held, size_t(m_Buffer.size() - held), MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  // errno is saved before the resize, which may change it.
  const int error = errno;
  m_Buffer.resize(held + std::max<ssize_t>(n, 0));
  if (n > 0) return 1;
  // n == 0 means the server closed the connection; that case and any other error fall through to
  // MarkClosed.
  if (n < 0 && (error == EAGAIN || error == EWOULDBLOCK)) return 0; // nothing has arrived
  if (n < 0) Platform::Instance().SystemMessageBox(u"Error in ClientSocket::OnReceive"_s, MB_OK);
  MarkClosed();
  return 0;
}

void ClientSocket::DropStaleText() {
  // The buffer is full and holds no complete message, so that message can never end: keep only
  // the latest message start, or the last bytes, which may be the beginning of one.
  const qsizetype lastStart = m_Buffer.lastIndexOf(kMessageStart);
  if (lastStart > 0) {
    m_Buffer.remove(0, lastStart);
  } else {
    // With no message start, or one only at the front (a message too long ever to fit), the last
    // four bytes are kept; they may begin a message still arriving. A full buffer with no start
    // shrinks to 4 bytes.
    m_Buffer.remove(0, m_Buffer.size() - (kMessageStart.size() - 1));
  }
}

int ClientSocket::WaitForData(int* remainingMs) {
  for (;;) {
    char peeked[10];
    // The peek consumes nothing; it tells arrived data (n > 0), a closed connection (n == 0) and
    // nothing yet (EAGAIN) apart.
    const ssize_t n = recv(m_Socket, peeked, sizeof peeked, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) return ReceiveIntoBuffer();
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      MarkClosed();
      return 0;
    }
    if (*remainingMs <= 0) return 0;
    // Sleeps on m_Clock in steps of at most 200 ms: with 450 ms left it sleeps 200, 200 and 50,
    // peeks once more and returns 0 with *remainingMs at 0.
    const int step = std::min(kPollStepMs, *remainingMs);
    m_Clock.Sleep(step);
    *remainingMs -= step;
  }
}

void ClientSocket::TakeArrivedData() {
  if (m_bClosed) return;
  // A budget of 0 peeks once and never sleeps.
  int noWait = 0;
  WaitForData(&noWait);
}

QString ClientSocket::ExtractMessage() {
  // Bytes before the first message start are dropped; the message keeps "SVCMD" at its front.
  const qsizetype start = m_Buffer.indexOf(kMessageStart);
  if (start < 0) return {};
  m_Buffer.remove(0, start);
  const qsizetype end = m_Buffer.indexOf(kEndTag);
  // An incomplete message stays in the buffer, from its start, for the next call.
  if (end < 0) return {};
  const QString message = FromWindows1252(m_Buffer.left(end));
  m_Buffer.remove(0, end + kEndTag.size());
  return message;
}

int ClientSocket::GetAnswer(QString* payload, int* remainingMs) {
  QString message = ExtractMessage();
  // A message already in the buffer is taken without waiting, even when *remainingMs is 0.
  while (message.isEmpty()) {
    if (m_bClosed) return kAnswerClosed;
    if (*remainingMs <= 0) return kAnswerNone;
    WaitForData(remainingMs);
    message = ExtractMessage();
  }
  const qsizetype split = message.indexOf(kFieldTag);
  const QString head = (split < 0 ? message : message.left(split)).trimmed();
  const QString code = head.mid(kMessageStart.size());
  // Only "SVCMD" followed by one or two digits below 20 is accepted: "SVCMD17~@>text" gives 17 and
  // "text", while "SVCMD123" or "SVCMD2x" give 20.
  if (head.size() > kMessageStart.size() + 2 || !IsPlainNumber(code) || code.toInt() >= 20) {
    return kAnswerNone;
  }
  *payload = split < 0 ? QString() : TrimmedRight(message.mid(split + kFieldTag.size()));
  return code.toInt();
}

int ClientSocket::WaitForAnswer(int expected, QString* text, int timeoutMs, bool showMessages,
                                int alternative) {
  // A server that floods notices must not keep the operator clicking: the first notice of the
  // wait is shown when the wait ends, the others are only counted.
  QString firstNotice;
  int moreNotices = 0;
  const int answer =
      WaitCollectingNotices(expected, text, timeoutMs, alternative, [&](const QString& notice) {
        if (firstNotice.isEmpty())
          firstNotice = notice;
        else
          ++moreNotices;
      });
  // With three further notices, the shown text ends in "… und 3 weitere Meldungen".
  if (showMessages && !firstNotice.isEmpty()) {
    if (moreNotices == 1)
      firstNotice += u"\n\n… und 1 weitere Meldung"_s;
    else if (moreNotices > 1)
      firstNotice += u"\n\n… und "_s + QString::number(moreNotices) + u" weitere Meldungen"_s;
    ServerUi::ShowMessage(firstNotice);
  }
  return answer;
}

int ClientSocket::WaitCollectingNotices(int expected, QString* text, int timeoutMs, int alternative,
                                        const std::function<void(const QString&)>& notice) {
  // One budget for the whole call, so that a stream of notices cannot hold the program.
  const int64_t deadline = m_Clock.NowMs() + timeoutMs;
  // The first turn always reads, so a buffered answer is taken even with a time-out of 0. Later
  // turns read only while time is left; when none is left, the answer stays 20.
  for (bool firstTurn = true;; firstTurn = false) {
    QString payload;
    int answer = kAnswerNone;
    const int64_t left = deadline - m_Clock.NowMs();
    if (firstTurn || left > 0) {
      ServerUi::WaitCursor waitCursor;
      int remaining = int(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
      answer = GetAnswer(&payload, &remaining);
    }
    // A connection that closed during the wait overrides what GetAnswer returned.
    if (m_bClosed) answer = kAnswerClosed;
    *text = payload;

    if (answer == expected || answer == alternative) {
      // Example: command 3 sent with sequence number 4 is answered by "SVCMD12~@>4~@>ok". 4 equals
      // m_SequenceCounters[1], so 12 is returned with "ok"; an answer with any other number is
      // stale, and the wait goes on.
      if (answer < 11 || answer > 15) return answer;
      // Answers to commands 2 to 6 carry the command's sequence number first.
      const qsizetype split = payload.indexOf(kFieldTag);
      const QString number = split < 0 ? payload : payload.left(split);
      bool isNumber = false;
      const int sequence = number.toInt(&isNumber);
      if (IsPlainNumber(number) && isNumber && sequence == m_SequenceCounters[answer - 11]) {
        *text = split < 0 ? QString() : payload.mid(split + kFieldTag.size());
        return answer;
      }
    }

    // Codes that are not awaited, stale answers and empty notices are dropped and the wait goes
    // on; 19, 20 and 21 end it even when not expected.
    switch (answer) {
      case 17:
        if (!payload.isEmpty()) notice(payload);
        break;
      case 19:
      case kAnswerClosed:
        return answer;
      case kAnswerNone:
        // A missing answer also goes to the notice handler, so WaitForAnswer with showMessages
        // shows it to the operator.
        notice(u"Keine Antwort vom Server."_s);
        return answer;
      default:
        break;
    }
  }
}
