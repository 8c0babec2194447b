#include "data/jet/JetReaderProcess.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

const QString JetReaderProcess::kDamagedText =
    u"Die Datei ist beschädigt und kann nicht gelesen werden."_s;

namespace {

constexpr int kPollMs = 20;

struct ReaderLimits {
  int cpuSeconds = 120;
  int64_t memoryBytes = int64_t{2} << 30;
};

ReaderLimits& Limits() {
  static ReaderLimits limits;
  return limits;
}

// The resident memory of the process; 0 when it cannot be read.
int64_t ResidentBytes(qint64 pid) {
  QFile statm(u"/proc/"_s + QString::number(pid) + u"/statm"_s);
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

[[noreturn]] void FailDamaged() { throw DbException(JetReaderProcess::kDamagedText); }

} // namespace

QString JetReaderProcess::Program() {
  if (QCoreApplication::instance()) {
    const QString beside = QCoreApplication::applicationDirPath() + u"/tavik-jetread"_s;
    if (QFile::exists(beside)) return beside;
  }
  // Programs run from the build tree (the tests) find the reader where the build put it.
  return QStringLiteral(TAVIK_JET_READER_BUILD_PATH);
}

void JetReaderProcess::SetLimits(int cpuSeconds, int64_t memoryBytes) {
  Limits() = {cpuSeconds, memoryBytes};
}

void JetReaderProcess::CopyInto(const QString& jetPath, Database& target) {
  QProcess reader;
  reader.setProgram(Program());
  reader.setArguments({jetPath, target.Path()});
  reader.setProcessChannelMode(QProcess::SeparateChannels);
  // The kernel ends a reader that has used up its processor time (SIGXCPU, then SIGKILL a second
  // later): a crash to this side.
  const auto cpuSeconds = static_cast<rlim_t>(Limits().cpuSeconds);
  reader.setChildProcessModifier([cpuSeconds] {
    const rlimit limit{cpuSeconds, cpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &limit);
  });
  reader.start(QIODevice::ReadOnly);
  if (!reader.waitForStarted())
    throw DbException(u"Das Leseprogramm für Access-Dateien '"_s + Program() +
                      u"' kann nicht gestartet werden."_s);
  while (!reader.waitForFinished(kPollMs)) {
    if (ResidentBytes(reader.processId()) > Limits().memoryBytes) {
      reader.kill();
      reader.waitForFinished();
      FailDamaged();
    }
  }
  if (reader.exitStatus() != QProcess::NormalExit) FailDamaged();
  if (reader.exitCode() == 0) return;
  const QString reason = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
  // Exit code 1 is a refusal with its reason; anything else a failure of the reader itself.
  if (reader.exitCode() == 1 && !reason.isEmpty()) throw DbException(reason);
  FailDamaged();
}
