#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class WaitClock;

// The connection to the server program: a blocking TCP socket that speaks the server's text
// protocol. Client commands are "CLCMD" + number + fields + "~@@>", server messages "SVCMD" +
// answer code + optional payload + "~@@>", both in Windows-1252. Nothing arrives on its own:
// received text is taken up while waiting for an answer (or by TakeArrivedData).
class ClientSocket {
public:
  // Answer codes the client makes itself.
  static constexpr int kAnswerNone = 20;   // time-out or malformed message
  static constexpr int kAnswerClosed = 21; // the connection is closed

  static constexpr int kBufferSize = 50000; // received text held at most: kBufferSize - 1 bytes

  // clock times every wait; it must outlive the socket.
  explicit ClientSocket(WaitClock& clock);
  ~ClientSocket();
  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;

  // Creates the stream socket; false when the system refuses one.
  bool Create();
  // Connects to a computer name or dotted address; false when no connection could be made
  // within the connect time-out.
  bool Connect(const QString& computer, unsigned port);
  void Close();

  // Sends a command with up to four parameters ("" for none); nonzero when sent. A field count
  // that does not fit the command is reported in the system message box and nothing is sent.
  int SendCommand(int command, const QString& p1, const QString& p2, const QString& p3,
                  const QString& p4);

  // Waits up to timeoutMs for the expected (or the alternative, -1 for none) answer code and
  // returns it with its payload in *text. Notices (17) are shown when showMessages is set and
  // the wait goes on; 19, 20 and 21 end the wait. Only the first notice of a wait is shown, at
  // its end, with the number of further ones ("… und N weitere Meldungen").
  int WaitForAnswer(int expected, QString* text, int timeoutMs, bool showMessages,
                    int alternative = -1);
  // The answer code of the next message, its payload in *payload; 20 when none came within
  // *remainingMs (which the waiting counts down), 21 when the connection is closed.
  int GetAnswer(QString* payload, int* remainingMs);
  // The next complete message without its end tag, or "" while there is none.
  QString ExtractMessage();
  // Reads what has arrived, waiting in steps while nothing has; nonzero when something was read.
  int WaitForData(int* remainingMs);
  // Reads what has arrived into the buffer without waiting; nonzero when something was read.
  int ReceiveIntoBuffer();
  // Takes up what arrived since the last wait, and notices a connection the server closed.
  void TakeArrivedData();
  // Closes the socket and marks the connection closed.
  void MarkClosed();

  bool IsClosed() const { return m_bClosed; }

private:
  // The wait itself; every notice (17, or no answer at all) goes to notice.
  int WaitCollectingNotices(int expected, QString* text, int timeoutMs, int alternative,
                            const std::function<void(const QString&)>& notice);
  // Makes room in a full buffer that holds no complete message.
  void DropStaleText();

  WaitClock& m_Clock;
  int m_Socket = -1;
  // Sequence numbers of commands 2 to 6, the only commands that carry one.
  std::array<int16_t, 5> m_SequenceCounters{};
  QByteArray m_Buffer;
  bool m_bClosed = false;
};
