// The public search of the search terminal by a two-letter title extract on the large generated
// library: the titles found as the search form selects them (and the first page of the result
// list built from them), beside the best plain SQLite statement that finds the same titles.

#include "catalogue/PublicSearch.h"
#include "catalogue/TitleTexts.h"
#include "data/engine/Database.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "ui/ResultListModel.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kExtract = u"ma"_s;
// The titles whose title, subtitle or series holds the extract in its search form, in any case:
// SQLite's own LIKE on a connection of its own (the search forms are ASCII, where its LIKE ignores
// case), the fastest of the plain statements tried (instr over lower() takes twice as long).
constexpr const char* kPlainSearch = "SELECT BookID FROM BooksTab WHERE SearchTitle LIKE '%ma%' "
                                     "OR SearchSubtitle LIKE '%ma%' OR SearchSeries LIKE '%ma%'";
// The list columns of a new database: Haupttitel, Untertitel, Autoren, Verlag, im Bestand,
// verfügbar.
constexpr int16_t kResultFields[] = {3, 4, 6, 11, 105, 140};
constexpr int kListedTitles = 100;

// Opens the generated library as the program's database once.
class Library {
public:
  static Library& Instance() {
    static Library library;
    return library;
  }
  Database& Engine() { return m_engine; }
  sqlite3* Plain() { return m_plain; }

private:
  Library() {
    const QString path = QStringLiteral(TAVIK_BENCH_DATA_DIR) + u"/library-v15-a.db"_s;
    m_engine.Open(path, false);
    sqlite3_open_v2(path.toUtf8().constData(), &m_plain, SQLITE_OPEN_READONLY, nullptr);
    g_pDatabase = &m_engine;
    m_config = std::make_unique<Config>(&m_engine);
    g_pConfig = m_config.get();
    g_pConfigSet = m_config->GetSet();
  }
  Database m_engine;
  sqlite3* m_plain = nullptr;
  std::unique_ptr<Config> m_config;
};

int32_t Search(Books& books) {
  PublicSearchCriteria criteria;
  criteria.title = kExtract;
  return RunPublicSearch(books, criteria);
}

int PlainSearch() {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(Library::Instance().Plain(), kPlainSearch, -1, &statement, nullptr);
  int rows = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
    ++rows;
  }
  sqlite3_finalize(statement);
  return rows;
}

// The best of five runs of the plain statement, in milliseconds.
double BestPlainMs() {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer timer;
    timer.start();
    PlainSearch();
    best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return best;
}

// The search as the search form runs it: the titles become the selection of a Books object.
void PublicSearchTitleExtract(benchmark::State& state) {
  Books books(&Library::Instance().Engine());
  const double plainMs = BestPlainMs();
  int32_t found = 0;
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state)
    found = Search(books);
  const double searchMs =
      static_cast<double>(timer.nsecsElapsed()) / 1e6 / static_cast<double>(state.iterations());
  state.counters["titles"] = found;
  state.counters["plain_ms"] = plainMs;
  state.counters["ratio"] = searchMs / plainMs;
}

// The search and the rows the result list shows of it (the first 100 titles, with counts).
void PublicSearchResultList(benchmark::State& state) {
  Books books(&Library::Instance().Engine());
  int rows = 0;
  for (auto _ : state) {
    const int32_t found = Search(books);
    ResultListModel list;
    list.SetColumns(QStringList(std::size(kResultFields), QString()));
    std::vector<ResultListModel::Row> fill;
    for (int32_t position = 0; position < std::min(found, kListedTitles); ++position) {
      books.SetPos(position);
      ResultListModel::Row row{books.GetBookID(), {}};
      for (const int16_t field : kResultFields)
        row.texts.append(TitleCellText(field, books, nullptr));
      fill.push_back(std::move(row));
    }
    list.AddRows(std::move(fill));
    rows = list.RowCount();
  }
  state.counters["rows"] = rows;
}

void PlainSearchStatement(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state)
    rows = PlainSearch();
  state.counters["titles"] = rows;
}

BENCHMARK(PublicSearchTitleExtract)->Unit(benchmark::kMillisecond);
BENCHMARK(PublicSearchResultList)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSearchStatement)->Unit(benchmark::kMillisecond);

} // namespace
