// The search result dialog on 30,000 titles found, opened, filled and sorted as staff meet it
// (filled and sorted by its first column, then sorted by the main title and by the year with a
// click on each heading; painted on an offscreen view), beside reading the same rows and texts
// with a plain SQLite statement, in turns.

#include "EngineSteps.h"
#include "InstructionCount.h"
#include "LibraryCopy.h"
#include "PlainRows.h"
#include "SearchResultOwner.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/tables/Books.h"
#include "ui/ResultListModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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
// titles.
LibraryCopy& ResultsLibrary() {
  static LibraryCopy library(u"results"_s,
                             u"UPDATE ConfigTab SET List_SearchRes=?, Misc_SResMaxItems=?"_s,
                             {DbValue(kResultColumns), DbValue(int16_t{kTitles})});
  return library;
}

// Counters "ratio", "ms", "twin_ms" (PlainRows.h); "engine_steps", the engine's steps of one more
// opening (EngineSteps.h); in the counted pass "instructions" (InstructionCount.h). The list must
// hold the titles the plain statement reads, in the order of the years.
void OpenSearchResultDialog(benchmark::State& state) {
  LibraryCopy& library = ResultsLibrary();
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
