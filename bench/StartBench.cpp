// The program's start and end on a library folder, as staff meet them: the open as the program
// starts it (OpenDatabaseChecked: the settings file, the holders, every check and mend the open
// runs on the file) and the maintained close (CloseDatabase(true): its check of the library, then
// the hard-disk copy refreshed), on the generated large library (argument 1) and on a school's
// library, a tenth of it (argument 10). Whatever the open and the close check is measured through
// them. Each start begins on the folder as the close before left it, with its hard-disk copy, after
// another workstation's day: a commit to the library, so that the start judges it (a start with
// nothing committed since the close only reads the file for its digest). A large library's open
// leaves the rest of its whole judgement to run beside the work (WholeCheckBesideWork): it is
// waited for before the close (WaitForLibraryCheck) and measured too.
//
// Beside them, in turns (PairedRuns.h), their twins on the same file: the engine's own checks of
// the library on a plain connection (PlainLibraryChecks.h), as the verdict reads it at the open (a
// school's library whole; a large one with the quick check and the indexes of the codes), for
// the whole judgement of a large library the whole reading, and for the close the whole reading,
// a plain copy of the file with its sync and the same reading of the copy. Counters "open_ratio",
// "whole_ratio" (a large library: the open and the check beside the work) and "close_ratio", the
// medians over their twins' medians ("open_ms", "beside_ms", "close_ms", ..., the close without
// the half second it waits for staff to read its progress window); of one more start (with the
// check beside the work) and close outside the time, what the engine read of the library files in
// multiples of the library's size ("open_reads", "close_reads"), the engine's steps on every
// connection ("open_steps", "close_steps", EngineSteps.h), the commits and syncs of every file, the
// bytes read and written through the engine and past it, the files written whole and the looks
// by name ("open_commits", "close_syncs", "open_own_read_bytes", ..., FileCounts.h): a read of the
// library past the engine (a copy through QFile) counts its bytes. A check run twice takes its
// steps twice,
// and reads the library once more unless its pages are still cached, which the machine's load
// cannot hide. Then a start right after that close, with nothing committed since: it finds the
// bytes the close judged (CopyRecord) and reads the file once for their digest instead of judging
// it, which its counts show ("unchanged_open_steps", "unchanged_open_reads"): a start that judges
// the library again takes the verdict's steps.
//
// JudgeLibrary: the verdict alone (LibraryVerdict) beside the same reads on a plain connection, in
// turns: the whole reading on the school's library (as the close, a restore and a backup judge),
// the open's reading on the large one. Work inside one engine step (the integrity checks, the page
// accounting's walk, the title index's own check) adds no steps when done twice; its time does.
// Of one more verdict outside the time, what it read in multiples of the file's size ("reads")
// and the engine's steps and statements on its connection ("engine_steps", "statements").

#include "EngineSteps.h"
#include "FileCounts.h"
#include "LibraryFolder.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "PlainLibraryChecks.h"
#include "PlainSqlite.h"

#include "common/ConfigStrings.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFileOpener.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/WholeCheckBesideWork.h"
#include "data/engine/Database.h"
#include "data/schema/LibraryVerdict.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString LibraryArgument(const benchmark::State& state) {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  return state.range(0) == 1 ? LibraryGenerator().EnsureLibrary(folder)
                             : LibraryGenerator().EnsureCut(folder, 10);
}

// The pairs of each library: the large one's close takes seconds.
int PairsOf(const benchmark::State& state) { return state.range(0) == 1 ? 3 : 5; }

// Another workstation's day: a commit to the library at path, after which a start judges it. It
// adds a text of a kind no list shows, or takes it away again, so that the library keeps one of
// two contents whatever the number of starts.
bool CommitElsewhere(const QString& path) {
  PlainSqlite db(path);
  db.Execute("BEGIN IMMEDIATE");
  if (db.Number("SELECT count(*) FROM TextTab WHERE TypeID=-1") > 0)
    db.Execute("DELETE FROM TextTab WHERE TypeID=-1");
  else
    db.Execute("INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (-1, 0, 'Arbeitsplatz 2')");
  db.Execute("COMMIT");
  return !db.Failed();
}

void StartAndClose(benchmark::State& state) {
  const QString library = LibraryArgument(state);
  const double size = static_cast<double>(QFileInfo(library).size());
  StartPlatform platform;
  StartFolder start(library);
  if (!start.Ready() || !StartAndCloseOnce()) {
    state.SkipWithError("the library folder, its first start or its hard-disk copy failed");
    return;
  }
  const QString file = DatabaseFolderFile(ConfigRole::DatabaseFile);
  const QString twinCopy = file + u".twin"_s;
  // A school's library is judged whole at the open; a large one as the open reads it, the rest
  // of its whole judgement beside the work.
  const bool wholeAtOpen = size <= static_cast<double>(DatabaseFileOpener::kWholeAtOpenBytes);
  std::vector<double> openMs;
  std::vector<double> besideMs;
  std::vector<double> closeMs;
  std::vector<double> twinOpenMs;
  std::vector<double> twinWholeMs;
  std::vector<double> twinCloseMs;
  std::string failed;
  const auto program = [&] {
    if (!CommitElsewhere(file)) failed = "the commit before the start failed";
    int opened = kResultDone;
    openMs.push_back(ElapsedMs([&] { opened = OpenDatabaseChecked(); }));
    if (opened != kResultDone) {
      failed = "the start failed";
      return;
    }
    WholeCheckBesideWork::Outcome checked = WholeCheckBesideWork::Outcome::NotDue;
    besideMs.push_back(ElapsedMs([&] { checked = WaitForLibraryCheck(); }));
    const auto expected =
        wholeAtOpen ? WholeCheckBesideWork::Outcome::NotDue : WholeCheckBesideWork::Outcome::Sound;
    if (checked != expected) failed = "the check beside the work did not find the library sound";
    closeMs.push_back(ElapsedMs([] { CloseDatabase(true); }));
  };
  const auto twin = [&] {
    bool sound = true;
    twinOpenMs.push_back(ElapsedMs(
        [&] { sound = PlainLibraryChecks::JudgeLikeTheVerdict(file, wholeAtOpen) && sound; }));
    if (!wholeAtOpen)
      twinWholeMs.push_back(
          ElapsedMs([&] { sound = PlainLibraryChecks::JudgeLikeTheVerdict(file, true) && sound; }));
    twinCloseMs.push_back(ElapsedMs([&] {
      sound = PlainLibraryChecks::JudgeLikeTheVerdict(file, true) &&
              PlainLibraryChecks::CopyWithSync(file, twinCopy) &&
              PlainLibraryChecks::JudgeLikeTheVerdict(twinCopy, true) && sound;
    }));
    QFile::remove(twinCopy);
    if (!sound) failed = "the twin found the library not sound";
  };
  for (auto _ : state) {
    for (int pair = 0; pair < PairsOf(state) && failed.empty(); ++pair) {
      if (pair % 2 == 0) {
        program();
        twin();
      } else {
        twin();
        program();
      }
    }
  }
  if (!failed.empty()) return state.SkipWithError(failed.c_str());
  // One more start (with the check beside the work) and close, outside the time: what they read,
  // sync and commit, and the engine's steps; then a start right after that close, which finds
  // the library as the close judged and copied it and only reads it for its digest (CopyRecord).
  {
    CommitElsewhere(file);
    FileCounts files;
    EngineSteps steps;
    if (OpenDatabaseChecked() != kResultDone) {
      state.SkipWithError("the counted start failed");
      return;
    }
    WaitForLibraryCheck();
    ReportPathCounts(state, "open", files, steps, size);
    files.Reset();
    steps.Reset();
    CloseDatabase(true);
    ReportPathCounts(state, "close", files, steps, size);
    files.Reset();
    steps.Reset();
    if (OpenDatabaseChecked() != kResultDone) {
      state.SkipWithError("the start after the close failed");
      return;
    }
    if (WaitForLibraryCheck() != WholeCheckBesideWork::Outcome::NotDue)
      failed = "the start after the close left a check beside the work";
    ReportPathCounts(state, "unchanged_open", files, steps, size);
    CloseDatabase(false);
  }
  if (!failed.empty()) return state.SkipWithError(failed.c_str());
  if (const QStringList said = platform.Take(); !said.isEmpty()) {
    const std::string saidText = "the start or the close said: " + said.first().toStdString();
    state.SkipWithError(saidText.c_str());
    return;
  }
  ReportPairs(state, {Median(openMs), Median(twinOpenMs), 0}, "open");
  ReportPairs(state, {Median(closeMs), Median(twinCloseMs), 0}, "close");
  if (!wholeAtOpen) {
    std::vector<double> wholeMs;
    for (size_t i = 0; i < openMs.size() && i < besideMs.size(); ++i)
      wholeMs.push_back(openMs[i] + besideMs[i]);
    ReportPairs(state, {Median(wholeMs), Median(twinWholeMs), 0}, "whole");
    state.counters["beside_ms"] = Median(besideMs);
  }
  state.counters["MB"] = size / 1e6;
}

// The verdict beside the same reads done plainly; counters "ratio", "ms", "twin_ms", and of one
// more verdict outside the time, what it read of the file in multiples of its size ("reads").
void JudgeLibrary(benchmark::State& state) {
  const QString library = LibraryArgument(state);
  const bool whole = state.range(0) != 1;
  const LibraryVerdict::Reading reading =
      whole ? LibraryVerdict::Reading::Whole : LibraryVerdict::Reading::AtOpen;
  bool sound = true;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          return ElapsedMs([&] {
            sound = LibraryVerdict::Of(library, LibraryVerdict::Mend::No, reading) ==
                        LibraryVerdict::State::Sound &&
                    sound;
          });
        },
        [&] {
          return ElapsedMs(
              [&] { sound = PlainLibraryChecks::JudgeLikeTheVerdict(library, whole) && sound; });
        },
        PairsOf(state));
  }
  if (!sound) state.SkipWithError("the library was not judged sound");
  ReportPairs(state, runs);
  const FileCounts files;
  const EngineSteps steps;
  LibraryVerdict::Of(library, LibraryVerdict::Mend::No, reading);
  state.counters["reads"] =
      static_cast<double>(files.BytesRead()) / static_cast<double>(QFileInfo(library).size());
  state.counters["engine_steps"] = static_cast<double>(steps.Count());
  state.counters["statements"] = static_cast<double>(steps.Statements());
}

BENCHMARK(StartAndClose)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(JudgeLibrary)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
