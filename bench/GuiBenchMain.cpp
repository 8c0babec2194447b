// The goals of the benchmarks on the program's dialogs, lists and prints (they need Qt Widgets and
// the generated library). Each time goal is a ratio of CPU times to a twin measured in turns in
// the same run, or a time off the CPU beyond the twin's; the wall times are only shown. Counts of
// the engine's steps and statements and of the instructions guard the work a time cannot tell from
// the machine's noise: each sits just above today's count, and a change that does more work on
// purpose sets it anew here.

#include "GoalReporter.h"
#include "InstructionCount.h"
#include "LibraryGenerator.h"
#include "SystemFileCalls.h"

#include "support/SqliteFileShim.h"

#include "data/engine/Database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Goal = GoalReporter::Goal;
constexpr const char* kInstructions = GoalReporter::kInstructions;

// The dialogs are measured on an offscreen screen the size of a librarian's monitor: on the
// offscreen platform's own 800 x 800 screen a wide dialog would open in a scroll area.
void UseOffscreenMonitor() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != u"offscreen"_s) return;
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  QDir().mkpath(folder);
  QFile config(folder + u"/offscreen-screen.json"_s);
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  config.write(R"({"screens": [{"name": "monitor", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  config.close();
  qputenv("QT_QPA_PLATFORM", (u"offscreen:configfile="_s + config.fileName()).toUtf8());
}

std::vector<Goal> Goals() {
  std::vector<Goal> goals = {
      // The search result dialog.
      {"the search result dialog on 30,000 titles, opened and sorted twice, vs reading them",
       "OpenSearchResultDialog", "ratio", 3.0},
      GoalReporter::Shown("the search result dialog on 30,000 titles, ms", "OpenSearchResultDialog",
                          "ms"),
      {"the search result dialog on 30,000 titles: the engine's steps", "OpenSearchResultDialog",
       "engine_steps", 614'000},
      {"the search result dialog on 30,000 titles: instructions", "OpenSearchResultDialog",
       kInstructions, 672'000'000},
      // The prints.
      {"1,000 labels to PDF vs a plain QPainter program", "PrintLabelsToPdf/1000", "ratio", 2.0},
      GoalReporter::Shown("1,000 labels to PDF, ms", "PrintLabelsToPdf/1000", "ms"),
      {"1,000 labels to PDF: the elements drawn", "PrintLabelsToPdf/1000", "drawings", 5250},
      {"1,000 labels to PDF: instructions", "PrintLabelsToPdf/1000", kInstructions, 797'000'000},
      GoalReporter::Shown("240 labels to PDF: growth of the process, MB", "PrintLabelsToPdf/240",
                          "rss_growth_MB"),
      GoalReporter::Shown("1,000 labels to PDF: growth of the process, MB", "PrintLabelsToPdf/1000",
                          "rss_growth_MB"),
      {"10,000 users' list to PDF vs a plain QPainter program", "PrintUserListToPdf/10000", "ratio",
       8.0},
      GoalReporter::Shown("10,000 users' list to PDF, ms", "PrintUserListToPdf/10000", "ms"),
      {"10,000 users' list to PDF: the engine's steps", "PrintUserListToPdf/10000", "engine_steps",
       1'030'000},
      {"1,000 users' list to PDF: instructions", "PrintUserListToPdf/1000", kInstructions,
       397'000'000},
      GoalReporter::Shown("1,000 users' list to PDF: growth of the process, MB",
                          "PrintUserListToPdf/1000", "rss_growth_MB"),
      GoalReporter::Shown("10,000 users' list to PDF: growth of the process, MB",
                          "PrintUserListToPdf/10000", "rss_growth_MB"),
      // The public search and the title index.
      {"public search by a title extract vs LIKE", "PublicSearchTitleExtract", "ratio", 1.5},
      GoalReporter::Shown("public search by a title extract, ms", "PublicSearchTitleExtract", "ms"),
      {"public search by a title extract: the engine's steps", "PublicSearchTitleExtract",
       "engine_steps", 2'110'000},
      {"the same search with its result dialog vs the plain search", "PublicSearchResultList",
       "ratio", 2.0},
      {"the same search with its result dialog: the engine's steps of the dialog",
       "PublicSearchResultList", "list_steps", 36'900},
      {"indexed public search by 3 characters vs the LIKE scan", "PublicSearchIndexedVsScan/3",
       "ratio", 0.035},
      {"indexed public search by 3 characters: the engine's steps", "PublicSearchIndexedVsScan/3",
       "engine_steps", 27'100},
      {"indexed public search by 4 characters vs the LIKE scan", "PublicSearchIndexedVsScan/4",
       "ratio", 0.06},
      {"indexed public search by 4 characters: the engine's steps", "PublicSearchIndexedVsScan/4",
       "engine_steps", 27'500},
      {"indexed public search by 6 characters vs the LIKE scan", "PublicSearchIndexedVsScan/6",
       "ratio", 0.08},
      {"indexed public search by 6 characters: the engine's steps", "PublicSearchIndexedVsScan/6",
       "engine_steps", 28'300},
      GoalReporter::Shown("public search by an author's words through the index vs the scan",
                          "PublicSearchAuthorIndexedVsScan", "ratio"),
      {"indexed search by 3 characters with its result dialog vs the LIKE scan",
       "PublicSearchIndexedResultList/3", "ratio", 0.8},
      {"indexed search by 3 characters with its result dialog: the engine's steps",
       "PublicSearchIndexedResultList/3", "engine_steps", 61'100},
      {"indexed search by 6 characters with its result dialog vs the LIKE scan",
       "PublicSearchIndexedResultList/6", "ratio", 0.8},
      {"indexed search by 6 characters with its result dialog: the engine's steps",
       "PublicSearchIndexedResultList/6", "engine_steps", 62'200},
      GoalReporter::Shown("rebuild of the title index, ms", "TitleIndexRebuild"),
      {"a title stored alone with the title index's triggers vs without", "TitleInsertWithIndex",
       "single_ratio", 2.0},
      {"1,000 titles in one transaction with the triggers vs without", "TitleInsertWithIndex",
       "bulk_ratio", 3.5},
      GoalReporter::Shown("what the triggers add to a title stored alone, ms",
                          "TitleInsertWithIndex", "single_added_ms"),
      GoalReporter::Shown("what the triggers add to a title of 1,000 in one transaction, ms",
                          "TitleInsertWithIndex", "bulk_added_ms"),
      {"title index triggers, one title stored alone: engine's steps added", "TitleInsertWithIndex",
       "single_added_steps", 125},
      {"title index triggers, 1,000 titles together: engine's steps added a title",
       "TitleInsertWithIndex", "bulk_added_steps", 160},
      // The copies dialog.
      {"open the copies dialog on a title of 2,000 copies vs reading them", "OpenCopiesDialog",
       "ratio", 4.0},
      GoalReporter::Shown("open the copies dialog on a title of 2,000 copies, ms",
                          "OpenCopiesDialog", "ms"),
      {"open the copies dialog on a title of 2,000 copies: the engine's steps", "OpenCopiesDialog",
       "engine_steps", 239'000},
      {"open the copies dialog on a title of 2,000 copies: instructions", "OpenCopiesDialog",
       kInstructions, 169'000'000},
      {"store 1,000 new copies in the copies dialog vs plain inserts", "StoreThousandNewCopies",
       "ratio", 5.0},
      GoalReporter::Shown("store 1,000 new copies in the copies dialog, ms",
                          "StoreThousandNewCopies", "ms"),
      {"store 1,000 new copies in the copies dialog: the engine's steps", "StoreThousandNewCopies",
       "engine_steps", 543'000},
      // The user search and the loans overview.
      {"user search listing all 10,000 users vs reading them", "ListAllUsers", "ratio", 4.5},
      GoalReporter::Shown("user search listing all 10,000 users, ms", "ListAllUsers", "ms"),
      {"user search listing all 10,000 users: the engine's steps", "ListAllUsers", "engine_steps",
       347'000},
      {"user search listing all 10,000 users: instructions", "ListAllUsers", kInstructions,
       355'000'000},
      {"fill the loans overview, 5,000 open loans vs reading them", "FillLoansOverview", "ratio",
       3.0},
      GoalReporter::Shown("fill the loans overview, 5,000 open loans, ms", "FillLoansOverview",
                          "ms"),
      {"fill the loans overview, 5,000 open loans: the engine's steps", "FillLoansOverview",
       "engine_steps", 830'000},
      {"fill the loans overview, 5,000 open loans: instructions", "FillLoansOverview",
       kInstructions, 382'000'000},
      // The lending desk.
      {"lending desk: a user card scanned vs its plain statements", "DeskScanUserCard", "ratio",
       40},
      {"lending desk: a lend vs its plain statements", "DeskScanLend", "ratio", 15},
      {"lending desk: a return vs its plain statements", "DeskScanReturn", "ratio", 15},
      // The first lend and return after the desk sat idle: another workstation's commit before
      // them, the library's pages dropped from the system's cache, their twins' likewise.
      {"lending desk: the first lend after the desk sat idle vs its plain statements",
       "DeskScanLendCold", "ratio", 15},
      {"lending desk: the first return after the desk sat idle vs its plain statements",
       "DeskScanReturnCold", "ratio", 15},
      GoalReporter::Shown("lending desk: the first lend after the desk sat idle, ms",
                          "DeskScanLendCold", "ms"),
      GoalReporter::Shown("lending desk: the first return after the desk sat idle, ms",
                          "DeskScanReturnCold", "ms"),
      // The first lend and return after a program start on a cold cache: the program ended, the
      // library's pages dropped from the system's cache as for the idle desk, the start's open as
      // the program starts it, the desk opened anew; their twins after the same start.
      {"lending desk: the first lend after a program start vs its plain statements",
       "DeskScanLendStarted", "ratio", 15},
      {"lending desk: the first return after a program start vs its plain statements",
       "DeskScanReturnStarted", "ratio", 15},
      GoalReporter::Shown("lending desk: the first lend after a program start, ms",
                          "DeskScanLendStarted", "ms"),
      GoalReporter::Shown("lending desk: the first return after a program start, ms",
                          "DeskScanReturnStarted", "ms"),
      GoalReporter::Shown("lending desk: a user card scanned, ms", "DeskScanUserCard", "ms"),
      GoalReporter::Shown("lending desk: a lend, ms", "DeskScanLend", "ms"),
      GoalReporter::Shown("lending desk: a return, ms", "DeskScanReturn", "ms"),
      // What the desk's scans add to their twins' time off the CPU outside the disk's syncs: a
      // wait (a sleep in the keyboard's reader, a timer, another thread) whatever the load and the
      // disk. A lend's and a return's syncs, which their twins wait for as well, are counted.
      {"lending desk: a user card scanned, time off the CPU beyond its twin's, ms",
       "DeskScanUserCard", "off_cpu_added_ms", 1.5},
      {"lending desk: a lend, time off the CPU beyond its twin's, ms", "DeskScanLend",
       "off_cpu_added_ms", 1.5},
      {"lending desk: a return, time off the CPU beyond its twin's, ms", "DeskScanReturn",
       "off_cpu_added_ms", 1.5},
      {"lending desk: the checks of a lend, time off the CPU beyond their twin's, ms",
       "DeskLendChecks", "off_cpu_added_ms", 1.0},
      {"group lending: choosing a class, time off the CPU beyond its twin's, ms",
       "GroupLendRefreshLists", "off_cpu_added_ms", 3.0},
      {"lending desk: a user card scanned, engine's steps", "DeskScanUserCard", "engine_steps",
       14'900},
      {"lending desk: a lend, engine's steps", "DeskScanLend", "engine_steps", 81'500},
      {"lending desk: a return, engine's steps", "DeskScanReturn", "engine_steps", 97'500},
      {"lending desk: a user card scanned, statements", "DeskScanUserCard", "statements", 505},
      {"lending desk: a lend, statements", "DeskScanLend", "statements", 560},
      {"lending desk: a return, statements", "DeskScanReturn", "statements", 560},
      {"lending desk: a user card scanned, its lists' fill: instructions", "DeskScanUserCard",
       kInstructions, 23'200'000},
      {"lending desk: a lend: instructions", "DeskScanLend", kInstructions, 36'300'000},
      {"lending desk: a return: instructions", "DeskScanReturn", kInstructions, 37'800'000},
      // The passes of the event loop from a scan's first key until the desk shows it: the keys'
      // burst read and answered at once. A timer or a queued call on the way adds a pass.
      GoalReporter::Exactly("lending desk: a user card scanned, passes of the event loop",
                            "DeskScanUserCard", "passes", 1),
      GoalReporter::Exactly("lending desk: a lend, passes of the event loop", "DeskScanLend",
                            "passes", 1),
      GoalReporter::Exactly("lending desk: a return, passes of the event loop", "DeskScanReturn",
                            "passes", 1),
      // The painting a scan leaves, measured after its time: its time off the CPU (a wait in a
      // list's paint) and its instructions (painting done twice).
      {"lending desk: the painting a user card leaves, time off the CPU, ms", "DeskScanUserCard",
       "paint_off_cpu_ms", 0.5},
      {"lending desk: the painting a lend leaves, time off the CPU, ms", "DeskScanLend",
       "paint_off_cpu_ms", 0.5},
      {"lending desk: the painting a return leaves, time off the CPU, ms", "DeskScanReturn",
       "paint_off_cpu_ms", 0.5},
      GoalReporter::Shown("lending desk: the painting a user card leaves, CPU ms",
                          "DeskScanUserCard", "paint_cpu_ms"),
      GoalReporter::Shown("lending desk: the painting a lend leaves, CPU ms", "DeskScanLend",
                          "paint_cpu_ms"),
      GoalReporter::Shown("lending desk: the painting a return leaves, CPU ms", "DeskScanReturn",
                          "paint_cpu_ms"),
      {"lending desk: the painting a user card leaves: instructions", "DeskScanUserCard",
       "paint_instructions", 19'700'000},
      {"lending desk: the painting a lend leaves: instructions", "DeskScanLend",
       "paint_instructions", 17'700'000},
      {"lending desk: the painting a return leaves: instructions", "DeskScanReturn",
       "paint_instructions", 17'800'000},
      // What a scan leaves behind it in a timer or a queued call, in the gap of a second after its
      // painting until the next scan's first key: its CPU time beyond the same gap of the desk
      // left alone (a loop of 5 ms in a timer after the lend).
      {"lending desk: a user card scanned, CPU in the gap after it beyond an idle desk's, ms",
       "DeskScanUserCard", "after_cpu_added_ms", 1.5},
      {"lending desk: a lend, CPU in the gap after it beyond an idle desk's, ms", "DeskScanLend",
       "after_cpu_added_ms", 1.5},
      {"lending desk: a return, CPU in the gap after it beyond an idle desk's, ms",
       "DeskScanReturn", "after_cpu_added_ms", 1.5},
      {"lending desk: the checks of a lend vs their plain reads", "DeskLendChecks", "ratio", 20},
      {"lending desk: the checks of a lend, engine's steps", "DeskLendChecks", "engine_steps", 580},
      {"lending desk: the checks of a lend, statements", "DeskLendChecks", "statements", 15},
      // Group lending.
      {"group lending: a class of 30 lends a title vs its plain statements",
       "GroupLendParticipantScans", "ratio", 8.0},
      GoalReporter::Shown("group lending: one participant's scan, ms", "GroupLendParticipantScans",
                          "scan_ms"),
      {"group lending: a class of 30 lends a title: the engine's steps",
       "GroupLendParticipantScans", "engine_steps", 2'240'000},
      GoalReporter::Exactly("group lending: a class of 30 lends a title: statements",
                            "GroupLendParticipantScans", "statements", 2'128),
      {"group lending: choosing a class vs the plain reads of its lists", "GroupLendRefreshLists",
       "ratio", 20},
      GoalReporter::Shown("group lending: choosing a class and filling its lists, ms",
                          "GroupLendRefreshLists", "ms"),
      {"group lending: choosing a class and filling its lists: the engine's steps",
       "GroupLendRefreshLists", "engine_steps", 394'000},
      {"group lending: choosing a class and filling its lists: instructions",
       "GroupLendRefreshLists", kInstructions, 110'000'000},
      // The media search.
      {"media search, titles mode, 5,000 titles vs reading them", "MediaSearchTitles", "ratio",
       2.0},
      GoalReporter::Shown("media search, titles mode, 5,000 titles, ms", "MediaSearchTitles", "ms"),
      {"media search, titles mode, 5,000 titles: the engine's steps", "MediaSearchTitles",
       "engine_steps", 1'141'000},
      {"media search, titles mode, 5,000 titles: instructions", "MediaSearchTitles", kInstructions,
       439'000'000},
      {"media search, copies mode, 5,002 copies vs reading them", "MediaSearchCopies", "ratio",
       2.0},
      GoalReporter::Shown("media search, copies mode, 5,002 copies, ms", "MediaSearchCopies", "ms"),
      {"media search, copies mode, 5,002 copies: the engine's steps", "MediaSearchCopies",
       "engine_steps", 598'000},
      {"media search, copies mode, 5,002 copies: instructions", "MediaSearchCopies", kInstructions,
       390'000'000},
      // The merge.
      {"merge 20,000 titles and 30,000 copies vs plain inserts of them",
       "MergeTwentyThousandTitles", "ratio", 12},
      GoalReporter::Shown("merge 20,000 titles and 30,000 copies, ms", "MergeTwentyThousandTitles",
                          "ms"),
      {"the merge with the title index kept current vs without it", "MergeTwentyThousandTitles",
       "index_ratio", 1.6},
      GoalReporter::Shown("what the title index adds to a merged title, ms",
                          "MergeTwentyThousandTitles", "index_ms_per_title"),
      {"merge 20,000 titles and 30,000 copies: the engine's steps", "MergeTwentyThousandTitles",
       "engine_steps", 45'700'000},
      // The paths that work on the closed library's file, on the generated library.
      {"backup through the dialog vs gzip -6 and a plain copy", "BackupLibrary", "ratio", 5.0},
      GoalReporter::Shown("backup through the dialog, ms", "BackupLibrary", "ms"),
      {"a backup read in vs gzip -d", "RestoreLibrary", "ratio", 8.0},
      GoalReporter::Shown("a backup read in, ms", "RestoreLibrary", "ms"),
      {"the library moved into another folder vs a plain copy", "MoveLibrary", "ratio", 200},
      GoalReporter::Shown("the library moved into another folder, ms", "MoveLibrary", "ms"),
      {"the demo installed in the library's place vs a plain copy of it", "InstallDemo", "ratio",
       60},
      GoalReporter::Shown("the demo installed in the library's place, ms", "InstallDemo", "ms"),
  };
  // The instructions of the paths on the closed library's file, counted on a hundredth of the
  // generated library (LibraryFilesBench.cpp): in all, inside the engine and, where a path
  // compresses or expands, inside the compression (zlib), each about 3 % above today's, as the
  // desk's are, so that work added anywhere on a path misses (the backup's compression done twice
  // adds its 361 million).
  for (const auto& [what, benchmark, all, zlib, engine] :
       std::vector<std::tuple<std::string, std::string, double, double, double>>{
           {"backup", "BackupLibrary", 1'941'000'000, 371'000'000, 1'398'000'000},
           {"a backup read in", "RestoreLibrary", 382'500'000, 34'400'000, 301'500'000},
           {"the library moved", "MoveLibrary", 313'400'000, 0, 267'700'000},
           {"the demo installed", "InstallDemo", 44'900'000, 0, 28'400'000},
       }) {
    goals.push_back(
        {what + ", a hundredth of the library: instructions", benchmark, kInstructions, all});
    if (zlib > 0)
      goals.push_back({what + ", a hundredth of the library: instructions in the compression",
                       benchmark, "zlib_instructions", zlib});
    goals.push_back({what + ", a hundredth of the library: instructions in the engine", benchmark,
                     "engine_instructions", engine});
  }
  // The write paths' commits, syncs and the checks of the file before their commits, each at
  // today's figure: a path that commits or syncs once more, or checks the file more often, misses.
  // A class's lending commits each participant's loan on its own; a counted merge commits its
  // titles in one batch (MediaMergeBench.cpp).
  for (const std::vector<Goal>& writes : {
           GoalReporter::Writes("group lending: a class of 30 lends a title",
                                "GroupLendParticipantScans", {30, 90, 30, 0, 0, 2'380}),
           GoalReporter::Writes("store 1,000 new copies in the copies dialog",
                                "StoreThousandNewCopies", {1, 3, 1, 0, 0, 40}),
           GoalReporter::Writes("a title stored alone with the title index", "TitleInsertWithIndex",
                                {2, 6, 2, 0, 0, 20}, "single_"),
           GoalReporter::Writes("1,000 titles stored in one transaction with the title index",
                                "TitleInsertWithIndex", {1, 3, 1, 0, 0, 9}, "bulk_"),
           GoalReporter::Writes("merge 20,000 titles and 30,000 copies",
                                "MergeTwentyThousandTitles", {124, 372, 146, 1, 2, 1'970}),
       })
    goals.insert(goals.end(), writes.begin(), writes.end());
  // What the paths on the closed library's file ask of the files, each at today's figure exactly
  // (GoalReporter::Path): a look by name more, a copy of the library more or a sync more misses.
  // So do the desk's scans, from the first key through the gap after them (LendingDeskBench.cpp),
  // but for what the engine reads, which moves with what its cache kept of the scan before: a look
  // by name more or a row more written in the lend's transaction misses.
  using Counts = GoalReporter::PathCounts;
  for (const std::vector<Goal>& path : {
           GoalReporter::ExactWrites("lending desk: a user card scanned", "DeskScanUserCard",
                                     Counts{{0, 0, 0, 0, 0, 24}, 0, 0, 0, 0}, ""),
           GoalReporter::ExactWrites("lending desk: a lend", "DeskScanLend",
                                     Counts{{1, 3, 1, 0, 0, 88}, 0, 66'124, 0, 0}, ""),
           GoalReporter::ExactWrites("lending desk: a return", "DeskScanReturn",
                                     Counts{{1, 3, 1, 0, 0, 74}, 0, 82'524, 0, 0}, ""),
           GoalReporter::Path(
               "backup", "BackupLibrary",
               Counts{
                   {2, 10, 27, 11, 15, 434}, 4'411'562'856, 223'688'272, 223'870'976, 447'053'832},
               "path_"),
           GoalReporter::Path(
               "a backup read in", "RestoreLibrary",
               Counts{{1, 3, 19, 5, 4, 367}, 784'304'932, 16'924, 163'840, 229'974'400}, "path_"),
           GoalReporter::Path(
               "the library moved", "MoveLibrary",
               Counts{{1, 3, 6, 4, 2, 108}, 1'002'193'512, 16'924, 65'536, 231'014'400}, "path_"),
           GoalReporter::Path("the demo installed", "InstallDemo",
                              Counts{{3, 9, 12, 4, 4, 192}, 2'790'664, 194'268, 81'920, 0},
                              "path_"),
       })
    goals.insert(goals.end(), path.begin(), path.end());
  return goals;
}

} // namespace

int main(int argc, char** argv) {
  // Every connection of the program goes through the file layer that counts its commits, syncs
  // and reads (FileCounts.h).
  SqliteFileShim::Hold();
  // Its looks at the folders above the benchmarks' data count as many as the checkout is deep.
  SystemFileCalls::LeaveOutFoldersAbove(TAVIK_BENCH_DATA_DIR);
  UseOffscreenMonitor();
  QApplication app(argc, argv);
  Database library;
  const int result = GoalReporter::Main(argc, argv, InstructionCount::Pass(), [&] {
    QElapsedTimer timer;
    timer.start();
    const QString path = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
    std::printf("Library %s ready after %.1f s\n", path.toUtf8().constData(),
                timer.elapsed() / 1000.0);
    library.Open(path, false);
    // The prints' jobs open their table objects on the program's database.
    g_pDatabase = &library;
    return std::optional<std::vector<Goal>>(Goals());
  });
  g_pDatabase = nullptr;
  library.Close();
  return result;
}
