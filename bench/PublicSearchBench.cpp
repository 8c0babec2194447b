// The public search of the search terminal by a two-letter title extract on the large generated
// library: the titles found as the search form selects them (and the search result dialog opened
// on them, as readers meet it), beside the best plain SQLite statement that finds the same titles,
// in turns. Longer extracts and author words go through the title index: its search beside the
// scan it replaces, the rebuild of the index and its size, and the cost of its triggers on a title
// insert: the titles stored beside the same titles stored without them.

#include "AnsweringScript.h"
#include "EngineSteps.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "SearchResultOwner.h"

#include "catalogue/PublicSearch.h"
#include "catalogue/TitleIndexConditions.h"
#include "data/connection/OpenedLibrary.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/TitleIndex.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kExtract = u"ma"_s;
// The titles whose title, subtitle or series holds the extract in its search form, in any case:
// SQLite's own LIKE on a connection of its own (the search forms are ASCII, where its LIKE ignores
// case), the fastest of the plain statements tried (instr over lower() takes twice as long).
constexpr const char* kPlainSearch = "SELECT BookID FROM BooksTab WHERE SearchTitle LIKE '%ma%' "
                                     "OR SearchSubtitle LIKE '%ma%' OR SearchSeries LIKE '%ma%'";
// The titles the search result dialog of a new database shows at most.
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
    const QString path = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
    m_engine.Open(path, false);
    // As the program's open does: a library generated before the index gets it now.
    TitleIndex::Ensure(m_engine);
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

int32_t Search(Books& books, const QString& extract = kExtract) {
  PublicSearchCriteria criteria;
  criteria.title = extract;
  return RunPublicSearch(books, criteria);
}

// Extracts of 3, 4 and 6 characters, chosen by the benchmark's argument.
QString IndexedExtract(int64_t length) { return u"garten"_s.left(static_cast<qsizetype>(length)); }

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

// Whether the search found as many titles as the plain statement; the benchmark fails otherwise.
bool FoundAsPlain(benchmark::State& state, int32_t found) {
  const int plain = PlainSearch();
  if (found == plain) return true;
  const std::string error = "the search found " + std::to_string(found) +
                            " titles, the plain statement " + std::to_string(plain);
  state.SkipWithError(error.c_str());
  return false;
}

// The search as the search form runs it, beside the plain statement, in turns: the titles
// become the selection of a Books object. Counters "ratio", "ms", "twin_ms"; "engine_steps", the
// steps of one more search.
void PublicSearchTitleExtract(benchmark::State& state) {
  Books books(&Library::Instance().Engine());
  int32_t found = 0;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs([&] { return ElapsedMs([&] { found = Search(books); }); },
                       [&] { return ElapsedMs([] { PlainSearch(); }); }, 9);
  }
  FoundAsPlain(state, found);
  state.counters["titles"] = found;
  ReportPairs(state, runs);
  ReportEngineSteps(state, Library::Instance().Engine(), [&] { Search(books); });
}

// The search result dialog opened on the titles found, as readers meet it; the rows it shows.
// The search found more than the dialog shows: its notice about that is answered.
int OpenResults(SearchResultOwner& owner) {
  const AnsweringScript notice(AnsweringScript::FirstButtonOfMessages);
  return owner.OpenResults();
}

// Fails the benchmark when the result list does not show the first of the titles found.
void CheckListedRows(benchmark::State& state, int rows, int32_t found) {
  if (rows == std::min(found, kListedTitles)) return;
  const std::string error = "the result list shows " + std::to_string(rows) + " rows of " +
                            std::to_string(found) + " titles found";
  state.SkipWithError(error.c_str());
}

// The search and the search result dialog opened on it (the first 100 titles, with counts),
// beside the plain search statement, in turns. Counter "list_steps", the engine's steps of one
// more opening of the dialog (EngineSteps.h): the search's are many times theirs and counted beside
// its extract.
void PublicSearchResultList(benchmark::State& state) {
  SearchResultOwner owner;
  int32_t found = 0;
  int rows = 0;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          return ElapsedMs([&] {
            found = Search(owner.Titles());
            rows = OpenResults(owner);
          });
        },
        [&] { return ElapsedMs([] { PlainSearch(); }); }, 9);
  }
  if (FoundAsPlain(state, found)) CheckListedRows(state, rows, found);
  state.counters["rows"] = rows;
  ReportPairs(state, runs);
  Search(owner.Titles());
  ReportEngineSteps(
      state, Library::Instance().Engine(), [&] { OpenResults(owner); }, "list_steps");
}

// The titles the scan finds that a search through the index replaces.
int32_t ScanSearch(Books& books, const QString& scan) {
  SetConjunctionAnd();
  return books.Find(CurrentConjunction() + scan, 2);
}

// A search through the index beside the scan it replaces (the same titles, or the benchmark
// fails), nine of each in turns (PairedRuns.h), so that a slow spell of the machine meets both
// alike: counters "ratio", "ms" and "twin_ms" (the scan's); "engine_steps", the steps of one more
// search (not of the scan).
void ReportIndexedVsScan(benchmark::State& state,
                         const std::function<int32_t(SearchResultOwner&)>& search,
                         const QString& scan) {
  SearchResultOwner owner;
  Books& books = owner.Titles();
  int32_t indexed = 0;
  int32_t scanned = 0;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs([&] { return ElapsedMs([&] { indexed = search(owner); }); },
                       [&] { return ElapsedMs([&] { scanned = ScanSearch(books, scan); }); }, 9);
  }
  if (indexed != scanned) {
    const std::string error = "the index found " + std::to_string(indexed) + " titles, the scan " +
                              std::to_string(scanned);
    state.SkipWithError(error.c_str());
  }
  state.counters["titles"] = indexed;
  state.counters["scan_titles"] = scanned;
  ReportPairs(state, runs);
  ReportEngineSteps(state, Library::Instance().Engine(), [&] { search(owner); });
}

void PublicSearchIndexedVsScan(benchmark::State& state) {
  const QString extract = IndexedExtract(state.range(0));
  ReportIndexedVsScan(
      state, [&](SearchResultOwner& owner) { return Search(owner.Titles(), extract); },
      TitleIndexConditions::TitleScan(NormalizeSearchText(extract, {}, {})));
}

// The author criterion: both words in the author (or the editor), about 1 in 1,000 titles.
void PublicSearchAuthorIndexedVsScan(benchmark::State& state) {
  const QString author = u"Hoffmann Paul"_s;
  QString scan;
  AddTextCondition(scan, u"SearchAuthor"_s, author, QString(), 8, u"("_s);
  AddTextCondition(scan, u"SearchPublisher"_s, author, QString(), 8, u" OR "_s);
  ReportIndexedVsScan(
      state,
      [&](SearchResultOwner& owner) {
        g_bSearchAuthor = true;
        PublicSearchCriteria criteria;
        criteria.author = author;
        const int32_t found = RunPublicSearch(owner.Titles(), criteria);
        g_bSearchAuthor = false;
        return found;
      },
      scan + u')');
}

// The indexed search and the search result dialog opened on it, as PublicSearchResultList,
// beside the scan the search replaces (the dialog's time counts in "ms" and "ratio").
void PublicSearchIndexedResultList(benchmark::State& state) {
  const QString extract = IndexedExtract(state.range(0));
  int32_t found = 0;
  int rows = 0;
  ReportIndexedVsScan(
      state,
      [&](SearchResultOwner& owner) {
        found = Search(owner.Titles(), extract);
        rows = OpenResults(owner);
        return found;
      },
      TitleIndexConditions::TitleScan(NormalizeSearchText(extract, {}, {})));
  CheckListedRows(state, rows, found);
  state.counters["rows"] = rows;
}

// The rebuild of the whole index (as the open does for a file without it) and its size: the
// pages its tables free when dropped (rolled back). Its time is shown.
void TitleIndexRebuild(benchmark::State& state) {
  // On a copy of its own: a rebuild leaves the index merged otherwise than the generated one,
  // which would move the counts of the searches in every later run.
  Library::Instance();
  const QString path =
      LibraryGenerator().EnsureCopy(QStringLiteral(TAVIK_BENCH_DATA_DIR), u"rebuild"_s, true);
  Database db;
  db.Open(path, false);
  for (auto _ : state) {
    Transaction transaction(db);
    TitleIndex::Drop(db);
    TitleIndex::Create(db);
    transaction.Commit();
  }
  // The rebuilt index finds the titles the scan finds.
  {
    Books books(&db);
    const QString extract = IndexedExtract(6);
    const int32_t indexed = Search(books, extract);
    const int32_t scanned =
        ScanSearch(books, TitleIndexConditions::TitleScan(NormalizeSearchText(extract, {}, {})));
    if (indexed == 0 || indexed != scanned) {
      const std::string error = "the rebuilt index found " + std::to_string(indexed) +
                                " titles, the scan " + std::to_string(scanned);
      state.SkipWithError(error.c_str());
    }
    state.counters["titles"] = indexed;
  }
  Transaction transaction(db);
  TitleIndex::Drop(db);
  Statement freed(db,
                  u"SELECT (SELECT freelist_count FROM pragma_freelist_count) * "
                  u"(SELECT page_size FROM pragma_page_size)"_s,
                  Statement::Dialect::Native);
  state.counters["index_mb"] = freed.Step() ? freed.ColumnDouble(0) / 1e6 : -1;
  transaction.Rollback();
  db.Close();
  QFile::remove(path);
}

// A title stored through the table class with the index's triggers beside the same title stored
// without them, its twin, on two copies of the library (the second without the triggers), in
// turns: each insert in a transaction of its own (as the title form stores, 201 pairs), and 1,000
// in one transaction (as an import, 25 pairs). Counters "single_ratio" and "bulk_ratio", the
// median store with the triggers over the median without ("single_ms", "single_twin_ms", ...,
// a title), what they add to a title (medians of the pairs' differences, "single_added_ms",
// "bulk_added_ms"), and what they add in the engine's steps ("single_added_steps",
// "bulk_added_steps" a title). Every title stored with the triggers must be found through the
// index afterwards.
void TitleInsertWithIndex(benchmark::State& state) {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  const QString withPath = LibraryGenerator().EnsureCopy(folder, u"titleinsert"_s, true);
  const QString withoutPath = LibraryGenerator().EnsureCopy(folder, u"titleinsert-without"_s, true);
  Database withIndex;
  withIndex.Open(withPath, false);
  Database withoutIndex;
  withoutIndex.Open(withoutPath, false);
  for (const QString& trigger : {u"BooksTab_TitleIndexInsert"_s, u"BooksTab_TitleIndexUpdate"_s,
                                 u"BooksTab_TitleIndexDelete"_s})
    withoutIndex.ExecuteNative(u"DROP TRIGGER "_s + trigger);
  // The copy with the index is watched as the program's open watches its library: every commit
  // checks the file first.
  OpenedLibrary::Remember(withIndex, withPath);
  Books withBooks(&withIndex, 0);
  Books withoutBooks(&withoutIndex, 0);
  const auto insert = [](Books& books, int count) {
    for (int i = 0; i < count; ++i) {
      books.AddNew();
      books.SetTitle(u"Der Gartenzwerg im Winter"_s);
      books.SetSearchTitle(u"Der Gartenzwerg im Winter"_s);
      books.SetSubtitle(u"Eine Geschichte aus dem Schrebergarten"_s);
      books.Update();
    }
  };
  const auto single = [&](Books& books) { return ElapsedMs([&] { insert(books, 1); }); };
  constexpr int kBulk = 1000;
  const auto bulk = [&](Database& db, Books& books) {
    return ElapsedMs([&] {
      Transaction transaction(db);
      insert(books, kBulk);
      transaction.Commit();
    });
  };
  PairedMedians singleMs;
  PairedMedians bulkMs;
  for (auto _ : state) {
    singleMs =
        MedianPairs([&] { return single(withBooks); }, [&] { return single(withoutBooks); }, 201);
    bulkMs = MedianPairs([&] { return bulk(withIndex, withBooks); },
                         [&] { return bulk(withoutIndex, withoutBooks); }, 25);
  }
  // What the triggers add in the engine's steps (EngineSteps.h), outside the time: a title stored
  // alone, and a title of 1,000 in one transaction.
  const auto steps = [](Database& db, const std::function<void()>& store) {
    EngineSteps counted(db);
    store();
    return static_cast<double>(counted.Count());
  };
  state.counters["single_added_steps"] = steps(withIndex, [&] { single(withBooks); }) -
                                         steps(withoutIndex, [&] { single(withoutBooks); });
  state.counters["bulk_added_steps"] =
      (steps(withIndex, [&] { bulk(withIndex, withBooks); }) -
       steps(withoutIndex, [&] { bulk(withoutIndex, withoutBooks); })) /
      kBulk;
  // What a title stored alone and 1,000 in one transaction ask of the files ("single_commits",
  // "bulk_commits", ..., FileCounts.h).
  const auto files = [&](const std::string& name, const std::function<void()>& store) {
    const FileCounts counted;
    store();
    state.counters[name + "_commits"] = static_cast<double>(counted.Commits());
    state.counters[name + "_syncs"] = static_cast<double>(counted.Syncs());
    state.counters[name + "_header_reads"] = static_cast<double>(counted.HeaderReads());
    ReportOwnFiles(state, counted, name + "_");
  };
  files("single", [&] { single(withBooks); });
  files("bulk", [&] { bulk(withIndex, withBooks); });
  OpenedLibrary::Forget();
  // Every title stored with the triggers is found through the index (and none was there before);
  // every title stored without them is in the other copy.
  // With the index, the stores whose files were counted too.
  const int64_t stored = 201 + 27 * kBulk + 2;
  const int64_t storedWithoutIndex = 201 + 26 * kBulk + 1;
  const auto count = [](Database& db, const QString& sql) {
    Statement rows(db, u"SELECT count(*) FROM ("_s + sql + u')', Statement::Dialect::Native);
    return rows.Step() ? rows.ColumnInt64(0) : -1;
  };
  const int64_t found =
      count(withIndex, TitleIndex::KeysSql({u"SearchTitle"_s}, {u"Gartenzwerg"_s}));
  const int64_t storedWithout =
      count(withoutIndex, u"SELECT BookID FROM BooksTab WHERE Title='Der Gartenzwerg im Winter'"_s);
  if (found != stored || storedWithout != storedWithoutIndex) {
    const std::string error = std::to_string(found) + " of " + std::to_string(stored) +
                              " titles found through the index, " + std::to_string(storedWithout) +
                              " stored without it";
    state.SkipWithError(error.c_str());
  }
  ReportPairs(state, singleMs, "single");
  // The bulk's figures a title.
  for (double* each : {&bulkMs.with, &bulkMs.without, &bulkMs.added, &bulkMs.wallWith,
                       &bulkMs.wallWithout, &bulkMs.offWith, &bulkMs.offWithout, &bulkMs.offAdded})
    *each /= kBulk;
  ReportPairs(state, bulkMs, "bulk");
  state.counters["single_added_ms"] = singleMs.added;
  state.counters["bulk_added_ms"] = bulkMs.added;
  withIndex.Close();
  withoutIndex.Close();
  for (const QString& path : {withPath, withoutPath})
    QFile::remove(path);
}

BENCHMARK(PublicSearchTitleExtract)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PublicSearchResultList)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PublicSearchIndexedVsScan)
    ->Arg(3)
    ->Arg(4)
    ->Arg(6)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PublicSearchAuthorIndexedVsScan)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PublicSearchIndexedResultList)
    ->Arg(3)
    ->Arg(6)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TitleIndexRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TitleInsertWithIndex)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
