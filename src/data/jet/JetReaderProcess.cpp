#include "data/jet/JetReaderProcess.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtGlobal>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

const QString JetReaderProcess::kDamagedText =
    u"Die Datei ist beschädigt und kann nicht gelesen werden."_s;

namespace {

constexpr int kPollMs = 20;
// An intact reader reads a MiB of a file well within this processor time.
constexpr int64_t kCpuSecondsPerMiB = 10;
// What is kept of the reader's standard error, and how many of its last lines are shown.
constexpr size_t kErrorTailBytes = 4096;
constexpr qsizetype kShownErrorLines = 3;
constexpr qsizetype kShownLineChars = 200;

struct ReaderLimits {
  int cpuSeconds = 120;
  int64_t memoryBytes = JetReaderProcess::kMemoryBytes;
};

ReaderLimits& Limits() {
  static ReaderLimits limits;
  return limits;
}

QString& ProgramInstead() {
  static QString program;
  return program;
}

// The end of what the reader wrote to standard error: it may write without end. Kept in a fixed
// buffer, so that no amount written costs the program memory.
class ErrorTail {
public:
  void Append(const char* bytes, size_t size) {
    if (size >= m_bytes.size()) {
      bytes += size - m_bytes.size();
      size = m_bytes.size();
      m_cut = true;
    }
    if (m_size + size > m_bytes.size()) {
      const size_t drop = m_size + size - m_bytes.size();
      std::memmove(m_bytes.data(), m_bytes.data() + drop, m_size - drop);
      m_size -= drop;
      m_cut = true;
    }
    std::memcpy(m_bytes.data() + m_size, bytes, size);
    m_size += size;
  }
  // The last lines with text, each cut to a readable length; a line repeated is shown once.
  QStringList LastLines() const {
    QList<QByteArray> written = QByteArray(m_bytes.data(), qsizetype(m_size)).split('\n');
    // What was cut off began before the first line kept; a reader stopped while it wrote may
    // leave its last line unfinished.
    if (m_cut) written.removeFirst();
    if (written.size() > 1 && !written.back().isEmpty()) written.removeLast();
    QStringList lines;
    for (auto line = written.rbegin(); line != written.rend() && lines.size() < kShownErrorLines;
         ++line) {
      const QString text = QString::fromUtf8(*line).trimmed().left(kShownLineChars);
      if (!text.isEmpty() && (lines.isEmpty() || lines.front() != text)) lines.prepend(text);
    }
    return lines;
  }

private:
  std::array<char, kErrorTailBytes> m_bytes{};
  size_t m_size = 0;
  bool m_cut = false;
};

// The pipe the reader's standard error goes to, read here without the process object, which
// would keep every byte of it.
class ErrorPipe {
public:
  ErrorPipe() {
    if (pipe2(m_fds, O_CLOEXEC) != 0 || fcntl(m_fds[0], F_SETFL, O_NONBLOCK) != 0)
      throw DbException(u"Das Leseprogramm für Access- und Paradox-Dateien kann nicht "_s
                        u"gestartet werden ("_s +
                        QString::fromLocal8Bit(std::strerror(errno)) + u")."_s);
  }
  ~ErrorPipe() {
    for (int fd : m_fds)
      if (fd >= 0) close(fd);
  }
  ErrorPipe(const ErrorPipe&) = delete;
  ErrorPipe& operator=(const ErrorPipe&) = delete;

  // Runs in the started process, before the reader: its standard error becomes the pipe.
  void ConnectChild() const { dup2(m_fds[1], STDERR_FILENO); }
  // After the start: only the reader writes into the pipe, so it ends with the reader.
  void CloseWriteEnd() {
    close(m_fds[1]);
    m_fds[1] = -1;
  }
  // Waits up to waitMs for the reader to write, then moves everything waiting in the pipe into
  // tail. What the reader writes is taken at once, so a reader that writes without end is never
  // held up by a full pipe: it spends its processor time and meets its limit. False once the
  // reader has closed its end.
  bool WaitAndTakeInto(ErrorTail& tail, int waitMs) {
    if (m_closed) return false;
    pollfd readable{m_fds[0], POLLIN, 0};
    if (poll(&readable, 1, waitMs) <= 0) return true;
    std::array<char, 65536> chunk;
    // A bounded number of reads, so that the caller still looks at the process now and then.
    for (int reads = 0; reads < kReadsPerTake; ++reads) {
      const ssize_t got = read(m_fds[0], chunk.data(), chunk.size());
      if (got == 0) m_closed = true;
      if (got <= 0) break;
      tail.Append(chunk.data(), size_t(got));
    }
    return !m_closed;
  }

private:
  static constexpr int kReadsPerTake = 16;
  int m_fds[2] = {-1, -1};
  bool m_closed = false;
};

// The reader's own last lines (its library's English messages) go to the program's diagnostic
// output for support; the operator reads the German refusal alone.
void ReportReaderLines(const ErrorTail& errors, const QString& sourcePath) {
  for (const QString& line : errors.LastLines())
    qWarning("Leseprogramm für Access- und Paradox-Dateien, %s: %s", qUtf8Printable(sourcePath),
             qUtf8Printable(line));
}

[[noreturn]] void FailDamaged(const ErrorTail& errors, const QString& sourcePath) {
  ReportReaderLines(errors, sourcePath);
  throw DbException(JetReaderProcess::kDamagedText);
}

} // namespace

QString JetReaderProcess::Program() {
  if (!ProgramInstead().isEmpty()) return ProgramInstead();
  if (QCoreApplication::instance()) {
    const QString beside = QCoreApplication::applicationDirPath() + u"/tavik-jetread"_s;
    if (QFile::exists(beside)) return beside;
  }
  // Programs run from the build tree (the tests) find the reader where the build put it.
  return QStringLiteral(TAVIK_JET_READER_BUILD_PATH);
}

void JetReaderProcess::SetProgram(const QString& program) { ProgramInstead() = program; }

void JetReaderProcess::SetLimits(int cpuSeconds, int64_t memoryBytes) {
  Limits() = {cpuSeconds, memoryBytes};
}

int JetReaderProcess::CpuSecondsLimit(int64_t fileBytes) {
  const int64_t mebibytes = std::max<int64_t>(1, (fileBytes + (int64_t{1} << 20) - 1) >> 20);
  return int(std::min<int64_t>(Limits().cpuSeconds, mebibytes * kCpuSecondsPerMiB));
}

void JetReaderProcess::CopyInto(const QString& jetPath, Database& target) {
  Run({jetPath, target.Path()}, jetPath, target.Path());
}

void JetReaderProcess::ListTablesInto(const QString& jetPath, const QString& targetPath) {
  Run({u"--tables"_s, jetPath, targetPath}, jetPath, targetPath);
}

void JetReaderProcess::CopyTableInto(const QString& jetPath, const QString& table,
                                     const QString& targetPath) {
  Run({u"--table"_s, table, jetPath, targetPath}, jetPath, targetPath);
}

void JetReaderProcess::CopyParadoxTableInto(const QString& paradoxPath, const QString& targetPath) {
  Run({u"--paradox"_s, paradoxPath, targetPath}, paradoxPath, targetPath);
}

void JetReaderProcess::Run(const QStringList& arguments, const QString& sourcePath,
                           const QString& targetPath) {
  ErrorPipe errorPipe;
  QProcess reader;
  reader.setProgram(Program());
  reader.setArguments(arguments);
  reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The reader sets its memory limit itself: only once it runs is the memory it starts with known.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kMemoryVariable), QString::number(Limits().memoryBytes));
  reader.setProcessEnvironment(environment);
  // The kernel ends a reader that has used up its processor time (SIGXCPU, then SIGKILL a second
  // later): a crash to this side.
  const auto cpuSeconds = static_cast<rlim_t>(CpuSecondsLimit(QFileInfo(sourcePath).size()));
  const pid_t program = getpid();
  reader.setChildProcessModifier([&errorPipe, cpuSeconds, program] {
    errorPipe.ConnectChild();
    const rlimit limit{cpuSeconds, cpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &limit);
    // The kernel ends the reader when this program ends; a program that ended before this line
    // has handed the reader on to another parent already.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != program) raise(SIGKILL);
  });
  reader.start(QIODevice::ReadOnly);
  errorPipe.CloseWriteEnd();
  if (!reader.waitForStarted())
    throw DbException(u"Das Leseprogramm für Access- und Paradox-Dateien '"_s + Program() +
                      u"' kann nicht gestartet werden."_s);
  ErrorTail errors;
  // The process is looked at every kPollMs, not after every read of a reader that writes without
  // end: each look that finds it running costs the process object a new error text.
  QDeadlineTimer nextLook(kPollMs);
  for (;;) {
    // While the reader's standard error is open, the pipe paces this loop; after that the process.
    const bool errorsOpen = errorPipe.WaitAndTakeInto(errors, kPollMs);
    if (errorsOpen && !nextLook.hasExpired()) continue;
    if (reader.state() == QProcess::NotRunning || reader.waitForFinished(errorsOpen ? 0 : kPollMs))
      break;
    nextLook.setRemainingTime(kPollMs);
  }
  errorPipe.WaitAndTakeInto(errors, 0);
  if (reader.exitStatus() != QProcess::NormalExit) FailDamaged(errors, sourcePath);
  switch (reader.exitCode()) {
    case kRead:
      return;
    case kRefused: {
      // Standard output carries only the reason of a refusal (the reader puts its library's
      // output to standard error).
      const QString reason = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
      if (reason.isEmpty()) break;
      ReportReaderLines(errors, sourcePath);
      throw DbException(reason);
    }
    case kTargetFull:
      throw DbException(u"Der Ordner '"_s + QFileInfo(targetPath).absolutePath() + u"' ist voll."_s,
                        SQLITE_FULL);
    default:
      break;
  }
  FailDamaged(errors, sourcePath);
}
