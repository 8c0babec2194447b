// A result list of 50,000 titles filled and sorted by two columns on an offscreen view, beside
// reading the same rows with a plain SQLite statement. The list is filled once from the titles
// table object with the search result dialog's rows (TitleListRows), and once from a statement on
// the program's connection, which shows what the list itself (rows, sorting, painting) adds to the
// reading.

#include "EngineSteps.h"
#include "GoalReporter.h"
#include "InstructionCount.h"
#include "LibraryGenerator.h"
#include "PlainRows.h"

#include "catalogue/TitleTexts.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Books.h"
#include "ui/ColumnSortKey.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The program's connection on the generated library, opened in main and also made g_pDatabase
// there. Both fills and the step count of FillAndSortResultList read through it.
Database g_engine;
// A read-only sqlite3 connection of its own on the same file, opened in main. It is handed to
// BenchBesidePlainRows as the plain side and closed at the end of main.
sqlite3* g_plain = nullptr;
// Points to the list on main's stack while the benchmarks run, and is reset to null after
// benchmark::Shutdown. Both fills use it, so they may only run after main has set it.
ResultList* g_list = nullptr;

// Both selections take the titles with BookID up to this number. It is also the capacity reserved
// for the statement's rows.
constexpr int kTitles = 50'000;
// All columns of the same rows as kColumns, in the same BookID order. The Books object reads
// through it, so the titles-table fill, the statement fill and the plain reading all see like
// rows.
const QString kSelection =
    u"SELECT * FROM BooksTab WHERE BookID<=%1 ORDER BY BookID"_s.arg(kTitles);
// Series, title, subtitle, author, year, editor, language, ISBN.
constexpr int16_t kFields[] = {2, 3, 4, 6, 10, 7, 12, 15};
// Paired in order with kFields and with the eight text columns of kColumns. Index 1 is the main
// title and index 4 the year, the two columns FillAndSort sorts by.
const QStringList kHeaders = {u"Gesamttitel"_s, u"Haupttitel"_s,  u"Untertitel"_s, u"Autoren"_s,
                              u"Ersch.jahr"_s,  u"Herausgeber"_s, u"Sprache"_s,    u"ISBN"_s};

// BookID first, then the eight shown columns in header order. It serves both FillFromStatement and
// the plain reading it is measured against.
const QString kColumns =
    u"SELECT BookID, Series, Title, Subtitle, Author, Year, Publisher, Language, ISBN "
    u"FROM BooksTab WHERE BookID<=%1 ORDER BY BookID"_s.arg(kTitles);

// Puts the rows into the list and sorts it by the main title, then by the year (the second sort
// starts from the first one's order), and lets the view paint.
int FillAndSort(std::vector<ResultListModel::Row> rows) {
  // The vector is moved in, so the rows pass to the model without a copy of 50,000 rows.
  g_list->Model()->AddRows(std::move(rows));
  // Column indices follow kHeaders: 1 is Haupttitel, then 4 is Ersch.jahr. Both sorts compare as
  // text.
  g_list->Model()->SortByColumn(1, ColumnSortKind::Text);
  g_list->Model()->SortByColumn(4, ColumnSortKind::Text);
  // The list is shown, so a sort leaves a repaint pending. Handling events here puts that paint
  // inside the measured fill instead of leaving it for later.
  QCoreApplication::processEvents();
  return g_list->Model()->RowCount();
}

// Filled from the titles table object, as the search result dialog does.
int FillFromTitlesTable() {
  // Eight headers, each 100 pixels wide (QList<int>(8, 100)). The columns are set again on every
  // fill, so each measured run starts from the same layout.
  g_list->SetColumns(kHeaders, QList<int>(kHeaders.size(), 100));
  Books books(&g_engine);
  // The Books object reads the 50,000 rows of kSelection on the program's connection.
  books.Reopen(kSelection);
  // kFields picks the eight fields in header order, and GetCount asks for every row of the
  // selection.
  return FillAndSort(TitleListRows(books, nullptr, kFields, books.GetCount()));
}

// Filled from a statement on the program's connection.
int FillFromStatement() {
  g_list->SetColumns(kHeaders, QList<int>(kHeaders.size(), 100));
  // The same connection the titles table uses, so the two fills differ only in how rows are read
  // into the list.
  Statement query(g_engine, kColumns);
  std::vector<ResultListModel::Row> fill;
  // Reserving up front keeps the 50,000 push_backs from reallocating during the measured time.
  fill.reserve(kTitles);
  while (query.Step()) {
    // Column 0, the BookID, becomes the row's ID, and its texts start empty.
    ResultListModel::Row row{query.ColumnInt64(0), {}};
    // Columns 1 to 8 are the eight text columns of kColumns, appended in header order so they line
    // up with kHeaders.
    for (int c = 1; c <= 8; ++c)
      row.texts.append(query.ColumnText(c));
    fill.push_back(std::move(row));
  }
  return FillAndSort(std::move(fill));
}

// Each beside the same rows and columns read with a plain statement into texts. The titles
// table's reading is counted in the engine's steps of one more fill (EngineSteps.h).
void FillAndSortResultList(benchmark::State& state) {
  // The temporary from toUtf8() lives until the end of this full expression, so its constData
  // pointer stays valid for the whole call.
  BenchBesidePlainRows(state, FillFromTitlesTable, g_plain, kColumns.toUtf8().constData());
  // One more fill, counted in the engine's steps after the timing, so counting does not slow the
  // measured runs.
  ReportEngineSteps(state, g_engine, [] { FillFromTitlesTable(); });
}

// No engine steps are reported here; main's goals for this benchmark check only its ratio and its
// instructions.
void FillAndSortFromStatement(benchmark::State& state) {
  BenchBesidePlainRows(state, FillFromStatement, g_plain, kColumns.toUtf8().constData());
}

// A single iteration each, reported in milliseconds.
BENCHMARK(FillAndSortResultList)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FillAndSortFromStatement)->Unit(benchmark::kMillisecond)->Iterations(1);

// The dialogs are measured on an offscreen screen the size of a librarian's monitor: on the
// offscreen platform's own 800 x 800 screen a wide dialog would open in a scroll area.
void UseOffscreenMonitor() {
  // Runs only when no platform is set or when it is already offscreen. When unset, this turns it
  // into offscreen with the monitor screen.
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != u"offscreen"_s) return;
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  // main calls this before the library is generated, so the data folder may not exist yet.
  QDir().mkpath(folder);
  QFile config(folder + u"/offscreen-screen.json"_s);
  // If the file cannot be written, the platform is left as it was and the offscreen screen keeps
  // its own size.
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  // One screen of 1920 x 1080 at 96 dpi with a device pixel ratio of 1.
  config.write(R"({"screens": [{"name": "monitor", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  config.close();
  // For example, the value becomes offscreen:configfile= followed by the data folder and
  // /offscreen-screen.json. It must be set before the QApplication is constructed, because the
  // platform is chosen then.
  qputenv("QT_QPA_PLATFORM", (u"offscreen:configfile="_s + config.fileName()).toUtf8());
}

} // namespace

int main(int argc, char** argv) {
  // This must come before the QApplication, which reads QT_QPA_PLATFORM when it is built.
  UseOffscreenMonitor();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // benchmark::Initialize removes the flags it knows from argc and argv. Any left over are
  // reported, and the program exits with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Times how long ensuring the library takes (generating it when absent), printed in seconds
  // before any benchmark runs.
  QElapsedTimer timer;
  timer.start();
  const QString path = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
  std::printf("Library %s ready after %.1f s\n", path.toUtf8().constData(),
              timer.elapsed() / 1000.0);
  g_engine.Open(path, false);
  // The label print's job opens its table objects on the program's database.
  g_pDatabase = &g_engine;
  // A failed plain open ends the program with 1 before any benchmark runs.
  if (sqlite3_open_v2(path.toUtf8().constData(), &g_plain, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "Cannot open %s\n", path.toUtf8().constData());
    return 1;
  }
  // An 800 x 600 list shown on the offscreen screen, so sorting and painting really happen. It
  // lives until main returns, beyond every benchmark.
  ResultList list;
  list.resize(800, 600);
  list.show();
  g_list = &list;

  // The goals of every benchmark of this program.
  const std::vector<GoalReporter::Goal> goals{
      {"fill and sort a result list of 50,000 titles through the titles table vs reading",
       "FillAndSortResultList", "", "ratio", 2.5},
      {"fill and sort a result list of 50,000 titles through the titles table: the engine's steps",
       "FillAndSortResultList", "", "engine_steps", 1'000'000},
      {"fill and sort a result list of 50,000 titles through the titles table: instructions",
       "FillAndSortResultList", "", GoalReporter::kInstructions, 863'500'000},
      {"the same filled from a statement vs reading them", "FillAndSortFromStatement", "", "ratio",
       2.5},
      {"the same filled from a statement: instructions", "FillAndSortFromStatement", "",
       GoalReporter::kInstructions, 762'000'000},
      {"1,000 labels to PDF vs a plain QPainter program", "PrintLabelsToPdf/1000",
       "PlainPainterLabelsToPdf/1000", "", 2.0},
      {"1,000 labels to PDF, absolute", "PrintLabelsToPdf/1000", "", "", 200},
      {"1,000 labels to PDF: the elements drawn", "PrintLabelsToPdf/1000", "", "drawings", 5250},
      {"1,000 labels to PDF: instructions", "PrintLabelsToPdf/1000", "",
       GoalReporter::kInstructions, 817'000'000},
      {"10,000 users' list to PDF vs a plain QPainter program", "PrintUserListToPdf/10000",
       "PlainPainterUserListToPdf/10000", "", 6.0},
      {"10,000 users' list to PDF: the engine's steps", "PrintUserListToPdf/10000", "",
       "engine_steps", 1'030'000},
      {"10,000 users' list to PDF: instructions", "PrintUserListToPdf/10000", "",
       GoalReporter::kInstructions, 3'500'000'000},
      {"public search by a title extract vs LIKE (ratio)", "PublicSearchTitleExtract", "", "ratio",
       1.5},
      {"public search by a title extract: the engine's steps", "PublicSearchTitleExtract", "",
       "engine_steps", 2'110'000},
      {"the same search with its result list vs the plain search", "PublicSearchResultList",
       "PlainSearchStatement", "", 2.0},
      {"the same search with its result list: the engine's steps of the list",
       "PublicSearchResultList", "", "list_steps", 19'300},
      {"indexed public search by 3 characters vs the LIKE scan (ratio)",
       "PublicSearchIndexedVsScan/3", "", "ratio", 0.025},
      {"indexed public search by 3 characters: the engine's steps", "PublicSearchIndexedVsScan/3",
       "", "engine_steps", 26'900},
      {"indexed public search by 4 characters vs the LIKE scan (ratio)",
       "PublicSearchIndexedVsScan/4", "", "ratio", 0.045},
      {"indexed public search by 4 characters: the engine's steps", "PublicSearchIndexedVsScan/4",
       "", "engine_steps", 27'100},
      {"indexed public search by 6 characters vs the LIKE scan (ratio)",
       "PublicSearchIndexedVsScan/6", "", "ratio", 0.06},
      {"indexed public search by 6 characters: the engine's steps", "PublicSearchIndexedVsScan/6",
       "", "engine_steps", 27'400},
      {"indexed search by 3 characters with its result list vs the LIKE scan (ratio)",
       "PublicSearchIndexedResultList/3", "", "ratio", 0.3},
      {"indexed search by 3 characters with its result list: the engine's steps",
       "PublicSearchIndexedResultList/3", "", "engine_steps", 46'100},
      {"indexed search by 6 characters with its result list vs the LIKE scan (ratio)",
       "PublicSearchIndexedResultList/6", "", "ratio", 0.3},
      {"indexed search by 6 characters with its result list: the engine's steps",
       "PublicSearchIndexedResultList/6", "", "engine_steps", 46'600},
      {"title index triggers, one title stored alone: ms added", "TitleInsertWithIndex", "",
       "single_added_ms", 0.6},
      {"title index triggers, 1,000 titles in one transaction: ms added a title",
       "TitleInsertWithIndex", "", "bulk_added_ms", 0.06},
      {"title index triggers, one title stored alone: engine's steps added", "TitleInsertWithIndex",
       "", "single_added_steps", 125},
      {"title index triggers, 1,000 titles together: engine's steps added a title",
       "TitleInsertWithIndex", "", "bulk_added_steps", 160},
      {"open the copies dialog on a title of 2,000 copies vs reading them", "OpenCopiesDialog", "",
       "ratio", 3.5},
      {"open the copies dialog on a title of 2,000 copies: the engine's steps", "OpenCopiesDialog",
       "", "engine_steps", 239'000},
      {"open the copies dialog on a title of 2,000 copies: instructions", "OpenCopiesDialog", "",
       GoalReporter::kInstructions, 226'500'000},
      {"store 1,000 new copies in the copies dialog, absolute", "StoreThousandNewCopies", "", "",
       180},
      {"store 1,000 new copies in the copies dialog: the engine's steps", "StoreThousandNewCopies",
       "", "engine_steps", 514'000},
      {"user search listing all 10,000 users vs reading them", "ListAllUsers", "", "ratio", 4.5},
      {"user search listing all 10,000 users: the engine's steps", "ListAllUsers", "",
       "engine_steps", 347'000},
      {"user search listing all 10,000 users: instructions", "ListAllUsers", "",
       GoalReporter::kInstructions, 335'000'000},
      {"fill the loans overview, 5,000 open loans vs reading them", "FillLoansOverview", "",
       "ratio", 3.0},
      {"fill the loans overview, 5,000 open loans: the engine's steps", "FillLoansOverview", "",
       "engine_steps", 830'000},
      {"lending desk: a user card scanned, absolute", "DeskScanUserCard", "", "", 8},
      {"lending desk: a lend, absolute", "DeskScanLend", "", "", 15},
      {"lending desk: a return, absolute", "DeskScanReturn", "", "", 15},
      {"lending desk: a user card scanned, engine's steps", "DeskScanUserCard", "", "engine_steps",
       14'900},
      {"lending desk: a lend, engine's steps", "DeskScanLend", "", "engine_steps", 81'500},
      {"lending desk: a return, engine's steps", "DeskScanReturn", "", "engine_steps", 97'500},
      {"group lending: one participant's scan, absolute", "GroupLendParticipantScan", "", "", 8},
      {"group lending: choosing a class and filling its lists, absolute", "GroupLendRefreshLists",
       "", "", 25},
      {"group lending: one participant's scan: the engine's steps", "GroupLendParticipantScan", "",
       "engine_steps", 60'300},
      {"group lending: choosing a class and filling its lists: the engine's steps",
       "GroupLendRefreshLists", "", "engine_steps", 380'000},
      {"group lending: choosing a class and filling its lists: instructions",
       "GroupLendRefreshLists", "", GoalReporter::kInstructions, 93'000'000},
      {"media search, titles mode, 5,000 titles vs reading them", "MediaSearchTitles",
       "PlainMediaSearchTitles", "", 2.0},
      {"media search, titles mode, 5,000 titles: the engine's steps", "MediaSearchTitles", "",
       "engine_steps", 1'141'000},
      {"media search, titles mode, 5,000 titles: instructions", "MediaSearchTitles", "",
       GoalReporter::kInstructions, 436'800'000},
      {"media search, copies mode, 5,002 copies vs reading them", "MediaSearchCopies",
       "PlainMediaSearchCopies", "", 2.0},
      {"media search, copies mode, 5,002 copies: the engine's steps", "MediaSearchCopies", "",
       "engine_steps", 598'000},
      {"media search, copies mode, 5,002 copies: instructions", "MediaSearchCopies", "",
       GoalReporter::kInstructions, 385'000'000},
      {"merge 20,000 titles and 30,000 copies, absolute", "MergeTwentyThousandTitles", "", "",
       25000},
      {"title index in that merge: ms added a merged title", "MergeTwentyThousandTitles", "",
       "index_ms_per_title", 0.3},
      {"merge 20,000 titles and 30,000 copies: the engine's steps", "MergeTwentyThousandTitles", "",
       "engine_steps", 45'700'000},
  };
  // The goals also name benchmarks registered in the other files linked into this program, such as
  // PublicSearchTitleExtract and TitleInsertWithIndex.
  GoalReporter reporter(goals, InstructionCount::Pass());
  reporter.RunBenchmarks();
  // PrintGoals returns false when any goal is missed, and this becomes the exit code 1.
  const bool met = reporter.PrintGoals();
  benchmark::Shutdown();
  // g_list is cleared before the list on main's stack is destroyed. Then the plain connection and
  // the program's connection are closed.
  g_list = nullptr;
  sqlite3_close(g_plain);
  g_engine.Close();
  return met ? 0 : 1;
}
