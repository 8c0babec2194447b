// The search result dialog on 30,000 titles found, opened, filled and sorted as staff meet it
// (filled and sorted by its first column, then sorted by the main title and by the year with a
// click on each heading; painted on an offscreen view), beside reading the same rows and texts
// with a plain SQLite statement, in turns.

#include "EngineSteps.h"
#include "InstructionCount.h"
#include "LibraryGenerator.h"
#include "PlainRows.h"
#include "ProgramDatabaseSwitch.h"
#include "SearchResultOwner.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "ui/ResultListModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The most titles the search result dialog shows (its setting is a 16-bit number).
constexpr int kTitles = 30'000;
const QString kSelection =
    u"SELECT * FROM BooksTab WHERE BookID<=%1 ORDER BY BookID"_s.arg(kTitles);
// Series, title, subtitle, author, year, editor, language, ISBN.
const QString kResultColumns = u"2s100,3s100,4s100,6s100,10s100,7s100,12s100,15s100,"_s;
constexpr int kTitleColumn = 1;
constexpr int kYearColumn = 4;
const QByteArray kPlainTitles =
    u"SELECT BookID, Series, Title, Subtitle, Author, Year, Publisher, Language, ISBN "
    u"FROM BooksTab WHERE BookID<=%1 ORDER BY BookID"_s.arg(kTitles)
        .toUtf8();

// A copy of the generated library with the search result dialog's columns and room for the
// titles, the program's database while a benchmark of this file runs.
class ResultsLibrary {
public:
  static ResultsLibrary& Instance() {
    static ResultsLibrary library;
    return library;
  }
  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  Database& Engine() { return m_engine; }
  sqlite3* Plain() { return m_plain; }

private:
  ResultsLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    const QString path = LibraryGenerator().EnsureCopy(folder, u"results"_s, false);
    m_engine.Open(path, false);
    m_engine.Execute(u"UPDATE ConfigTab SET List_SearchRes=?, Misc_SResMaxItems=?"_s,
                     {DbValue(kResultColumns), DbValue(int16_t{kTitles})});
    m_config = std::make_unique<Config>(&m_engine);
    sqlite3_open_v2(path.toUtf8().constData(), &m_plain, SQLITE_OPEN_READONLY, nullptr);
  }

  Database m_engine;
  std::unique_ptr<Config> m_config;
  sqlite3* m_plain = nullptr;
};

// Counters "ratio", "ms", "twin_ms" (PlainRows.h); "engine_steps", the engine's steps of one more
// opening (EngineSteps.h); in the counted pass "instructions" (InstructionCount.h). The list must
// hold the titles the plain statement reads, in the order of the years.
void OpenSearchResultDialog(benchmark::State& state) {
  ResultsLibrary& library = ResultsLibrary::Instance();
  const ProgramDatabaseSwitch use = library.Use();
  SearchResultOwner owner;
  bool byYear = true;
  const auto open = [&] {
    // Found again each time: the dialog's details move the titles' selection to one title.
    owner.Titles().Reopen(kSelection);
    return owner.OpenResults({kTitleColumn, kYearColumn}, [&](const ResultListModel& list) {
      for (int row = 1; row < list.RowCount() && byYear; ++row)
        byYear = list.ItemText(row - 1, kYearColumn) <= list.ItemText(row, kYearColumn);
    });
  };
  BenchBesidePlainRows(state, open, library.Plain(), kPlainTitles.constData());
  ReportEngineSteps(state, library.Engine(), open);
  if (!byYear) state.SkipWithError("the list was not sorted by the year");
}

BENCHMARK(OpenSearchResultDialog)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
