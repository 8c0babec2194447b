// The program's start and end on a library folder, as staff meet them: the open as the program
// starts it (OpenDatabaseChecked: the settings file, the holders, every check and mend the open
// runs on the file) and the maintained close (CloseDatabase(true): its check of the library, then
// the hard-disk copy refreshed), on the generated large library (argument 1) and on a school's
// library, a tenth of it (argument 10). Whatever the open and the close check is measured through
// them. Each repetition starts on the folder as the close before left it, with its hard-disk copy.
//
// The time is the open's; counters: "close_ms", the close's time (without the half second the
// close waits for staff to read its progress window), and of one more start and close outside the
// time, what the engine read of the library files in multiples of the library's size
// ("open_reads", "close_reads") and the engine's steps on every connection ("open_steps",
// "close_steps", EngineSteps.h). A check run twice takes its steps twice, and reads the library
// once more unless its pages are still cached, which the machine's load cannot hide.

#include "EngineSteps.h"
#include "LibraryGenerator.h"
#include "support/SqliteFileShim.h"

#include "common/ConfigStrings.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/Database.h"
#include "data/engine/Transaction.h"
#include "data/schema/TitleIndex.h"
#include "platform/LinuxPlatform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The large library cut to a tenth of its titles with their copies, loans and history, and a
// tenth of its users, then compacted; made once and kept beside it.
QString SchoolLibrary(const QString& folder) {
  const QString large = LibraryGenerator().EnsureLibrary(folder);
  const QString path =
      LibraryGenerator::LibraryPath(folder, LibraryGenerator::CurrentSchemaMark(), u"tenth"_s);
  if (QFile::exists(path)) return path;
  const QString partial = path + u".partial"_s;
  QFile::remove(partial);
  QFile::remove(partial + u"-journal"_s);
  QFile::copy(large, partial);
  {
    Database db;
    db.Open(partial, false);
    db.ExecuteNative(u"PRAGMA foreign_keys=OFF"_s);
    {
      Transaction transaction(db);
      TitleIndex::Drop(db);
      const QString titles = QString::number(LibraryGenerator::kTitles / 10);
      const QString users = QString::number(LibraryGenerator::kUsers / 10);
      for (const QString& sql : QStringList{
               u"DELETE FROM BooksTab WHERE BookID > "_s + titles,
               u"DELETE FROM BookKeywordsTab WHERE BookID > "_s + titles,
               u"DELETE FROM InvsTab WHERE BookID > "_s + titles,
               u"DELETE FROM UsersTab WHERE UserID > "_s + users,
               u"DELETE FROM GroupsTab WHERE UserID > "_s + users,
               u"DELETE FROM GroupUsersTab WHERE UserID > "_s + users +
                   u" OR GroupID NOT IN (SELECT GroupID FROM GroupsTab)"_s,
               u"DELETE FROM LendsTab WHERE UserID > "_s + users +
                   u" OR InvID NOT IN (SELECT InvID FROM InvsTab)"_s,
               u"DELETE FROM ReturnsTab WHERE UserID > "_s + users +
                   u" OR InvID > (SELECT max(InvID) FROM InvsTab)"_s,
           })
        db.ExecuteNative(sql);
      TitleIndex::Create(db);
      transaction.Commit();
    }
    db.ExecuteNative(u"VACUUM"_s);
  }
  QFile::rename(partial, path);
  return path;
}

// The Linux platform without the waits meant for staff's eyes, which would only add a constant to
// every close; every message the start or the close shows is kept (a sound start shows none).
class StartPlatform : public LinuxPlatform {
public:
  StartPlatform() { Platform::Install(this); }
  ~StartPlatform() override { Platform::Install(nullptr); }
  StartPlatform(const StartPlatform&) = delete;
  StartPlatform& operator=(const StartPlatform&) = delete;

  void Sleep(int) override {}
  int SystemMessageBox(const QString& text, unsigned) override {
    if (m_shown.isEmpty()) m_shown = text;
    return 1;
  }
  // The first message shown; "" when none.
  const QString& Shown() const { return m_shown; }

private:
  QString m_shown;
};

// The bytes the engine reads, of every file, while it lives.
class ReadBytes {
public:
  ReadBytes() : m_step([this](const char*, int amount, sqlite3_int64) { m_bytes += amount; }) {}
  int64_t Bytes() const { return m_bytes; }
  void Reset() { m_bytes = 0; }

private:
  std::atomic<int64_t> m_bytes = 0;
  SqliteFileShim::ScopedReadStep m_step;
};

// The program's database folder (and program folder) in a folder of its own below the data
// folder, with the settings file and a copy of library; the previous folders and server come back
// at its end.
class StartFolder {
public:
  explicit StartFolder(const QString& library)
      : m_dir(QStringLiteral(TAVIK_BENCH_DATA_DIR) + u"/start-XXXXXX"_s),
        m_databaseFolder(g_strDatabaseFolder), m_programFolder(g_strProgramFolder),
        m_serverComputer(g_strServerComputer), m_serverPort(g_lServerPort) {
    g_strDatabaseFolder = m_dir.path();
    g_strProgramFolder = m_dir.path();
    g_strServerComputer = u"127.0.0.1"_s;
    g_lServerPort = 1; // nothing listens there: no other workstation holds the library
    m_ready = WriteIniFile() && QFile::copy(library, DatabaseFolderFile(ConfigRole::DatabaseFile));
  }
  ~StartFolder() {
    DeleteTableObjects();
    g_strDatabaseFolder = m_databaseFolder;
    g_strProgramFolder = m_programFolder;
    g_strServerComputer = m_serverComputer;
    g_lServerPort = m_serverPort;
  }
  StartFolder(const StartFolder&) = delete;
  StartFolder& operator=(const StartFolder&) = delete;

  bool Ready() const { return m_ready; }

private:
  QTemporaryDir m_dir;
  QString m_databaseFolder;
  QString m_programFolder;
  QString m_serverComputer;
  int32_t m_serverPort;
  bool m_ready = false;
};

double ElapsedSeconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void StartAndClose(benchmark::State& state) {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  const QString library =
      state.range(0) == 1 ? LibraryGenerator().EnsureLibrary(folder) : SchoolLibrary(folder);
  const double size = static_cast<double>(QFileInfo(library).size());
  StartPlatform platform;
  StartFolder start(library);
  if (!start.Ready()) {
    state.SkipWithError("the library folder could not be made");
    return;
  }
  // The first start and close make the hard-disk copy, as on the library in use.
  if (OpenDatabaseChecked() != kResultDone) {
    state.SkipWithError("the first start failed");
    return;
  }
  CloseDatabase(true);
  if (!QFile::exists(DatabaseFolderFile(ConfigRole::HardDiskCopyFile))) {
    state.SkipWithError("the first close made no hard-disk copy");
    return;
  }
  double closeSeconds = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    const int opened = OpenDatabaseChecked();
    const double openSeconds = ElapsedSeconds(timer);
    if (opened != kResultDone) {
      state.SkipWithError("the start failed");
      return;
    }
    timer.restart();
    CloseDatabase(true);
    closeSeconds += ElapsedSeconds(timer);
    state.SetIterationTime(openSeconds);
  }
  // One more start and close, outside the time: what they read and the engine's steps.
  {
    ReadBytes read;
    EngineSteps steps;
    if (OpenDatabaseChecked() != kResultDone) {
      state.SkipWithError("the counted start failed");
      return;
    }
    state.counters["open_reads"] = static_cast<double>(read.Bytes()) / size;
    state.counters["open_steps"] = static_cast<double>(steps.Count());
    read.Reset();
    steps.Reset();
    CloseDatabase(true);
    state.counters["close_reads"] = static_cast<double>(read.Bytes()) / size;
    state.counters["close_steps"] = static_cast<double>(steps.Count());
  }
  if (!platform.Shown().isEmpty()) {
    const std::string said = "the start or the close said: " + platform.Shown().toStdString();
    state.SkipWithError(said.c_str());
    return;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["close_ms"] = 1000.0 * closeSeconds / iterations;
  state.counters["MB"] = size / 1e6;
}

BENCHMARK(StartAndClose)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace
