// The paths that work on the closed library's file, as staff take them, on a copy of the generated
// library in a library folder of its own with its hard-disk copy (LibraryFolder.h), each after a
// start that judged the library and the check beside the work it waited for (outside the time):
// - BackupLibrary: the backup as the system menu runs it (RunBackupDialog with the program's backup
//   dialog, its "&Start" pressed): the dialog's close, the compaction with the copy's rule before
//   it, the copy checked as a restore checks it, its compression and the compressed file copied
//   to the backup path; the backup must unpack to the library's bytes. Its twin: the system's
//   gzip -6 of the same library and a plain copy of the compressed file with its sync.
// - RestoreLibrary: the close and a backup of the library read in (RestoreBackup): expanded,
//   judged, put in the library's place, the library becoming the hard-disk copy; staff read that
//   it was read in. Its twin: gzip -d of the same backup.
// - MoveLibrary: the close and the library copied into an empty folder (DatabaseMove::CopyInto):
//   its copy judged there and installed. Its twin: a plain copy of the file with its sync.
// - InstallDemo: the close and the demo database installed in the library's place
//   (BundledInstall), the library becoming the hard-disk copy. Its twin: a plain copy of the demo
//   database with its sync.
// Each runs beside its twin in turns (PairedRuns.h): "ratio" of their CPU times, a child program's
// included, "ms" and "twin_ms" of the wall. In the counted pass (InstructionCount.h) each path runs
// on a hundredth of the generated library (LibraryGenerator::EnsureCut), as valgrind would take
// hours over the whole, and counts its instructions: "instructions" in all, "zlib_instructions"
// inside the compression's library and "engine_instructions" inside the engine's, so that work
// added to the compression, to the engine's work or to the program's own code misses a goal of its
// own, where a ratio to the twin hides its noise. Of one more run outside the time, what it asks of
// the files ("path_commits", "path_syncs", "path_read_bytes", "path_own_written_bytes", ...,
// ReportPathCounts): a look by name more, a copy of the library more or a sync more moves a count
// exactly. Each fails when a run did not do its work or said anything else to staff.

#include "AnsweringScript.h"
#include "EngineSteps.h"
#include "FileCounts.h"
#include "InstructionCount.h"
#include "LibraryFolder.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "PlainLibraryChecks.h"
#include "PlainSqlite.h"

#include "admin/VMBackupDlg.h"
#include "common/ConfigStrings.h"
#include "data/backup/BackupCore.h"
#include "data/backup/BackupHooks.h"
#include "data/backup/GzFile.h"
#include "data/connection/BundledInstall.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/DatabaseMove.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/tables/TextTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Each path rewrites the 231 MB library once or more.
constexpr int kPathPairs = 3;
// The part of the generated library the counted pass runs the paths on.
constexpr int kCountedDivisor = 100;

// The library the paths work on: the generated one, or in the counted pass a hundredth of it.
QString PathsLibrary() {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  return InstructionCount::Counting() ? LibraryGenerator().EnsureCut(folder, kCountedDivisor)
                                      : LibraryGenerator().EnsureLibrary(folder);
}

// Why the gzip file at packed does not unpack to the bytes of original; "" when it does.
std::string UnpacksTo(const QString& packed, const QString& original) {
  QFile plain(original);
  if (!plain.open(QIODevice::ReadOnly)) return "the library cannot be read";
  QFile head(packed);
  if (!head.open(QIODevice::ReadOnly) || head.read(2) != QByteArray("\x1f\x8b", 2))
    return "the backup is no gzip stream";
  gzFile stream = gzopen(QFile::encodeName(packed).constData(), "rb");
  if (stream == nullptr) return "the backup cannot be opened";
  std::vector<char> unpacked(1 << 20);
  std::string why;
  for (;;) {
    const int read = gzread(stream, unpacked.data(), static_cast<unsigned>(unpacked.size()));
    if (read < 0) {
      int code = Z_OK;
      why = std::string("the backup does not unpack: ") + gzerror(stream, &code);
      break;
    }
    const QByteArray expected = plain.read(read);
    if (expected.size() != read || std::memcmp(expected.constData(), unpacked.data(), size_t(read)))
      why = "the backup unpacks to other bytes than the library's";
    if (!why.empty() || read == 0) break;
  }
  if (why.empty() && !plain.atEnd()) why = "the backup unpacks to less than the library";
  gzclose(stream);
  return why;
}

// The system's gzip run on source with the arguments given, its output written to target:
// whether it ended well.
bool Gzip(const QStringList& arguments, const QString& source, const QString& target) {
  QProcess gzip;
  gzip.setStandardOutputFile(target);
  gzip.start(u"gzip"_s, arguments + QStringList{u"-c"_s, source});
  return gzip.waitForFinished(-1) && gzip.exitStatus() == QProcess::NormalExit &&
         gzip.exitCode() == 0;
}

// The library's file.
QString Library() { return DatabaseFolderFile(ConfigRole::DatabaseFile); }

// A path beside its twin. ready makes each run of the path ready, outside its time (the start
// before it); path runs it and says whether it ended well; done checks, outside the time and the
// counts, whether it did its work; after undoes what a run left that the next one must not find.
// Counters of the pairs, of the instructions in the counted pass, and of one more run of the path
// outside the time (ReportPathCounts, "path_..."). Fails when a step failed, a run did not do its
// work or staff were told anything but said.
struct PathBesideTwin {
  std::function<bool()> ready;
  std::function<bool()> path;
  std::function<bool()> done;
  std::function<bool()> twin;
  std::function<void()> after = [] {};
  QStringList said = {};

  void Run(benchmark::State& state, StartPlatform& platform) {
    std::string failed;
    const auto fail = [&failed](const std::string& why) {
      if (failed.empty()) failed = why;
    };
    const auto readyRun = [&] {
      if (!ready()) fail("a start before the path failed");
      if (const QStringList told = platform.Take(); !told.isEmpty())
        fail("the start before the path said: " + told.first().toStdString());
    };
    const auto checkRun = [&](bool ended) {
      if (!ended || !done()) fail("the path did not do its work");
      if (const QStringList told = platform.Take(); told != said)
        fail("the path said: " + told.join(u" | "_s).toStdString());
      after();
    };
    InstructionCount count(
        {{"zlib_instructions", "libz.so."}, {"engine_instructions", "libsqlite3.so."}});
    PairedMedians runs;
    for (auto _ : state) {
      runs = MedianPairs(
          [&] {
            readyRun();
            bool ended = false;
            const double ms = ElapsedMs([&] {
              count.Measure([&] { ended = path(); },
                            [&] {
                              checkRun(ended);
                              readyRun();
                            });
            });
            checkRun(ended);
            return ms;
          },
          [&] {
            bool ended = false;
            const double ms = ElapsedMs([&] { ended = twin(); });
            if (!ended) fail("the twin failed");
            return ms;
          },
          kPathPairs);
    }
    count.Report(state);
    readyRun();
    const double size = static_cast<double>(QFileInfo(Library()).size());
    bool ended = false;
    {
      const FileCounts files;
      const EngineSteps steps;
      ended = path();
      ReportPathCounts(state, "path", files, steps, size);
    }
    checkRun(ended);
    if (!failed.empty()) return state.SkipWithError(failed.c_str());
    ReportPairs(state, runs);
  }
};

// The backup dialog, as the program shows it, with its "&Start" pressed and then "Ende"; every
// other window is unexpected.
class BackupDialogAnswers {
public:
  BackupDialogAnswers()
      : m_answers([](QDialog& dialog) {
          if (qobject_cast<VMBackupDlg*>(&dialog) == nullptr) return false;
          return AnsweringScript::Press(dialog, IDOK) && AnsweringScript::Press(dialog, IDCANCEL);
        }) {
    BackupHooks::InstallBackupDialog([](const QString& backupPath) {
      VMBackupDlg dialog(backupPath, nullptr);
      return dialog.DoModal();
    });
  }
  ~BackupDialogAnswers() { BackupHooks::InstallBackupDialog({}); }
  BackupDialogAnswers(const BackupDialogAnswers&) = delete;
  BackupDialogAnswers& operator=(const BackupDialogAnswers&) = delete;

  bool Unexpected() const { return !m_answers.Unexpected().isEmpty(); }

private:
  AnsweringScript m_answers;
};

// A library folder with its hard-disk copy, started; fails the benchmark when it cannot be made.
// prepare changes the library before its first start.
bool StartedFolder(
    benchmark::State& state, StartFolder& folder,
    const std::function<bool()>& prepare = [] { return true; }) {
  if (folder.Ready() && prepare() && StartAndCloseOnce()) return true;
  state.SkipWithError("the library folder, its first start or its hard-disk copy failed");
  return false;
}

void BackupLibrary(benchmark::State& state) {
  StartPlatform platform;
  StartFolder folder(PathsLibrary());
  const QString target = folder.Path(u"sicherung"_s);
  const QString backup = target + u'/' + ConfigString(ConfigRole::BackupFile);
  const QString twinPacked = folder.Path(u"gzip.gz"_s);
  // The backup path staff stored.
  const auto storePath = [&] {
    PlainSqlite db(Library());
    db.Execute("INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (?1, 0, ?2)",
               {int64_t{TextTypes::BackupPaths}, target + u'/'});
    return !db.Failed() && QDir().mkpath(target);
  };
  if (!StartedFolder(state, folder, storePath)) return;
  const BackupDialogAnswers answers;
  PathBesideTwin run{
      [&] {
        QFile::remove(backup);
        return StartAndWait();
      },
      [] { return RunBackupDialog() == kResultDone; },
      [&] { return QFileInfo::exists(backup); },
      [&] {
        return Gzip({u"-6"_s}, Library(), twinPacked) &&
               PlainLibraryChecks::CopyWithSync(twinPacked, twinPacked + u".kopie"_s);
      },
  };
  run.Run(state, platform);
  if (answers.Unexpected()) state.SkipWithError("the backup showed a window nobody expected");
  if (const std::string why = UnpacksTo(backup, Library()); !why.empty())
    state.SkipWithError(why.c_str());
}

void RestoreLibrary(benchmark::State& state) {
  StartPlatform platform;
  StartFolder folder(PathsLibrary());
  const QString backup = folder.Path(u"gestern.gz"_s);
  const QString twinExpanded = folder.Path(u"gunzip.db"_s);
  if (!StartedFolder(state, folder)) return;
  // The backup is taken of the library as each start left it: one that holds everything the
  // library holds is read in without a question, the library going into the copy's place.
  PathBesideTwin run{
      [&] { return StartAndWait() && CompressFileToGz(Library(), backup) > 0; },
      [&] {
        return CloseDatabase(false) == ClosedLibrary::UnderItsName &&
               RestoreBackup(backup) == kResultDone;
      },
      [] { return true; },
      [&] { return Gzip({u"-d"_s}, backup, twinExpanded); },
  };
  run.said = QStringList{u"Datenbank erfolgreich eingelesen."_s};
  run.Run(state, platform);
}

void MoveLibrary(benchmark::State& state) {
  StartPlatform platform;
  StartFolder folder(PathsLibrary());
  const QString target = folder.Path(u"neu"_s);
  const QString twinCopy = folder.Path(u"kopie.db"_s);
  if (!StartedFolder(state, folder)) return;
  PathBesideTwin run{
      [&] { return QDir().mkpath(target) && StartAndWait(); },
      [&] {
        return CloseDatabase(false) == ClosedLibrary::UnderItsName &&
               DatabaseMove::CopyInto(target, DatabaseInstaller::SystemFileOps());
      },
      [&] {
        return QFileInfo::exists(QDir(target).filePath(ConfigString(ConfigRole::DatabaseFile)));
      },
      [&] { return PlainLibraryChecks::CopyWithSync(Library(), twinCopy); },
      [&] { QDir(target).removeRecursively(); },
  };
  run.Run(state, platform);
}

void InstallDemo(benchmark::State& state) {
  StartPlatform platform;
  const QString library = PathsLibrary();
  const QTemporaryDir demoFolder(QStringLiteral(TAVIK_BENCH_DATA_DIR) + u"/demo-XXXXXX"_s);
  const QString demo = demoFolder.filePath(u"demo.db"_s);
  if (!FirstRunInstall::WriteBundled(BundledKind::Demo, demo))
    return state.SkipWithError("the demo database could not be written");
  // Each install replaces the library: each begins in a library folder of its own.
  std::optional<StartFolder> folder;
  PathBesideTwin run{
      [&] {
        folder.reset();
        folder.emplace(library);
        return folder->Ready() && StartAndCloseOnce() && StartAndWait();
      },
      [] {
        return CloseDatabase(false) == ClosedLibrary::UnderItsName &&
               BundledInstall::Run(BundledKind::Demo, DatabaseInstaller::SystemFileOps()).result ==
                   BundledInstall::Result::Installed;
      },
      // The demo stands where the library stood; the library, which the demo does not continue,
      // is kept aside.
      [&] {
        return QFileInfo(Library()).size() == QFileInfo(demo).size() &&
               QFileInfo(KeptAsideFiles::NameFor(Library(), KeptAsideFiles::Kind::Replaced))
                       .size() >= QFileInfo(library).size();
      },
      [&] { return PlainLibraryChecks::CopyWithSync(demo, demoFolder.filePath(u"kopie.db"_s)); },
  };
  run.Run(state, platform);
}

BENCHMARK(BackupLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RestoreLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MoveLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InstallDemo)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
