// Merging another workstation's database into the generated library (200,000 titles, 400,000
// copies): 20,000 new titles with 30,000 copies and two keyword links each, none of them a
// duplicate candidate, each title written in a savepoint of its own. Timed: the working copy, the
// pick lists, the titles and copies. Each run merges into a fresh copy of the library; in turns
// (PairedRuns.h), five rounds: the merge with the title index kept current, the same merge without
// the index, and the twin: the same titles, copies and keyword links read from the other
// database and inserted with plain SQLite statements in one transaction (PlainSqlite.h), the
// index kept current by its triggers. Counters "ratio", the median merge over the median twin
// ("ms", "twin_ms"); "index_ratio", the merge with the index over the merge without it
// ("without_ms"), and "index_ms_per_title", the median of their differences per merged title;
// "engine_steps": the engine's steps of one more merge with the index, outside the time, on the
// library's connection and the working copy's.

#include "common/MessageQuestion.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/TitleIndex.h"
#include "data/tables/Config.h"
#include "data/tables/Text.h"
#include "import/IdMap.h"
#include "import/MediaMerge.h"
#include "import/MergeSource.h"
#include "import/MergeTables.h"
#include "import/PickListMerge.h"
#include "ui/DialogTables.h"

#include "EngineSteps.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "PlainSqlite.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMergedTitles = 20'000;
constexpr int kMergedCopies = 30'000;
constexpr int kMergedKeywords = 60;

// The merge dialog's table objects.
class MergeBenchTables : public DialogTables {
public:
  MergeBenchTables() {
    NewMergeTables(*this);
    CollectCardSetLayouts(kLabels, -1);
  }
  ~MergeBenchTables() override { DeleteTables(); }
  MergeBenchTables(const MergeBenchTables&) = delete;
  MergeBenchTables& operator=(const MergeBenchTables&) = delete;

  PickListMerge::OwnTables PickLists(Text& text) {
    return {*m_pMedia, *m_pAddress, text, *m_pKeywords, *m_pKeyTree, *m_pLocations, *m_pLocTree};
  }
  MediaMerge::OwnTables Titles() { return {*m_pBooks, *m_pInvs, *m_pBookKeywords, *this}; }

protected:
  DialogTables* OwnerTables() const override { return nullptr; }
};

void InsertMergeRow(Database& db, const QString& sql, const std::vector<DbValue>& values) {
  db.ExecuteNative(sql, values);
}

// The other workstation's database, generated once and kept.
QString EnsureMergeSource(const QString& folder) {
  const QString path = LibraryGenerator::LibraryPath(folder, LibraryGenerator::CurrentSchemaMark(),
                                                     u"merge-source"_s);
  if (QFile::exists(path)) return path;
  const QString building = path + u".part"_s;
  QFile::remove(building);
  {
    Database db;
    db.Open(building);
    db.ExecuteNative(u"PRAGMA synchronous=OFF"_s);
    CreateSchema(db);
    Transaction transaction(db);
    for (int m = 1; m <= 5; ++m)
      InsertMergeRow(db, u"INSERT INTO MediaTab (MediumID, Name) VALUES (?1, ?2)"_s,
                     {DbValue(m), DbValue(u"Medienart "_s + QString::number(m))});
    for (int a = 1; a <= 3; ++a)
      InsertMergeRow(db, u"INSERT INTO AddressTab (AddressID, Name) VALUES (?1, ?2)"_s,
                     {DbValue(a), DbValue(u"Buchhandlung "_s + QString::number(a))});
    // Ten subjects with five keywords each below them, and ten loose ones.
    for (int k = 2; k < 2 + kMergedKeywords; ++k) {
      const int father = k < 12 ? 1 : (k < 52 ? 2 + (k - 12) / 5 : 1);
      InsertMergeRow(db, u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (?1, ?2)"_s,
                     {DbValue(k), DbValue(u"Schlagwort "_s + QString::number(k))});
      InsertMergeRow(db, u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?1, ?2)"_s,
                     {DbValue(k), DbValue(father)});
    }
    for (int l = 2; l < 22; ++l) {
      InsertMergeRow(db, u"INSERT INTO LocationsTab (LocationID, Name) VALUES (?1, ?2)"_s,
                     {DbValue(l), DbValue(u"Laptop-Regal "_s + QString::number(l))});
      InsertMergeRow(db, u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (?1, 1)"_s,
                     {DbValue(l)});
    }
    Statement title(db,
                    u"INSERT INTO BooksTab (BookID, MediumID, Title, SearchTitle, Author, "
                    u"SearchAuthor, ISBN, Year) VALUES (?1, ?2, ?3, ?4, 'Laptop, Lena', "
                    u"'laptop lena', ?5, '2024')"_s,
                    Statement::Dialect::Native);
    Statement link(db, u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (?1, ?2)"_s,
                   Statement::Dialect::Native);
    Statement copy(db,
                   u"INSERT INTO InvsTab (InvID, MCode, BookID, LendTimes, LendSince, InvNumber, "
                   u"InvYear, Mark, DealerID, LocationID, Catalogized, Lendable, Status) VALUES "
                   u"(?1, ?2, ?3, 0, 0, ?4, 2024, ?5, 1, ?6, 45500, 1, 1)"_s,
                   Statement::Dialect::Native);
    int32_t invId = 0;
    for (int32_t book = 1; book <= kMergedTitles; ++book) {
      const QString name = u"Laptop-Erfassung Nummer "_s + QString::number(book);
      title.BindAll({DbValue(book), DbValue(1 + book % 5), DbValue(name),
                     DbValue(NormalizeSearchText(name, {}, {})),
                     DbValue(u"L-"_s + QString::number(book))});
      title.Step();
      title.Reset();
      for (const int keyword : {2 + book % kMergedKeywords, 2 + (book + 7) % kMergedKeywords}) {
        link.BindAll({DbValue(book), DbValue(keyword)});
        link.Step();
        link.Reset();
      }
      // The first 10,000 titles have two copies.
      for (int c = 0; c < (book <= kMergedCopies - kMergedTitles ? 2 : 1); ++c) {
        ++invId;
        copy.BindAll({DbValue(invId),
                      DbValue(u"-"_s + QString::number(400'000 + invId).rightJustified(6, u'0')),
                      DbValue(book), DbValue(500'000 + invId),
                      DbValue(u"LAP "_s + QString::number(book)), DbValue(2 + invId % 20)});
        copy.Step();
        copy.Reset();
      }
    }
    transaction.Commit();
  }
  QFile::rename(building, path);
  return path;
}

// One merge into a fresh copy of the library, with or without the title index; the milliseconds of
// the merge, and whether it took every copy and counted no mark as taken. With steps, the engine's
// steps of the merge on every connection it uses.
double MergeOnce(const QString& source, bool withIndex, bool& complete, int64_t* steps = nullptr) {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  const QString own = LibraryGenerator().EnsureCopy(folder, u"merge"_s, true);
  QFile::remove(folder + u"/merge-work.db"_s);
  Database db;
  db.Open(own, false);
  db.Execute(u"UPDATE ConfigTab SET Misc_CardsInAdvance=1, Misc_UseCardSets=0, "
             u"Misc_AuxInvCode=0, Misc_NextMCode=600000, Misc_FirstAutoInvNumber=500000, "
             u"Misc_NextAutoInvNumber=500000, Misc_MarkHandling=1, Inv_Comments=1"_s);
  if (!withIndex) TitleIndex::Drop(db);
  auto settings = std::make_unique<Config>(&db);
  g_pDatabase = &db;
  g_pConfig = settings.get();
  g_pConfigSet = settings->GetSet();
  double ms = 0;
  {
    MergeBenchTables tables;
    Text text(&db);
    MergeMaps maps;
    int32_t taken = 0;
    MediaMerge::Counts counts;
    std::optional<EngineSteps> ownSteps;
    std::optional<EngineSteps> openedSteps;
    if (steps != nullptr) {
      ownSteps.emplace(db);
      openedSteps.emplace();
    }
    ms = ElapsedMs([&] {
      MergeSource merge(db);
      merge.MakeWorkingCopy(source, folder + u"/merge-work.db"_s);
      merge.Open({});
      PickListMerge picks(merge, maps, tables.PickLists(text));
      picks.MergeMediaTypes();
      picks.MergeAddresses();
      picks.MergeTexts();
      picks.MergeKeywords();
      picks.MergeLocations();
      MediaMerge media(merge, maps, tables.Titles(),
                       [](Books&, TableBase&, int32_t&) { return 1; });
      taken = media.Run();
      counts = media.GetCounts();
      merge.Close();
    });
    if (steps != nullptr) *steps = ownSteps->Count() + openedSteps->Count();
    complete = complete && taken == kMergedCopies && counts.takenMarks == 0;
  }
  g_pConfig = nullptr;
  g_pConfigSet = nullptr;
  settings.reset();
  db.Close();
  return ms;
}

// The twin of a merge into a fresh copy of the library: the other database's titles, each with its
// keyword links and copies, inserted with plain statements in one transaction; the milliseconds,
// and whether every copy arrived.
double PlainMergeOnce(const QString& source, bool& complete) {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  const QString own = LibraryGenerator().EnsureCopy(folder, u"merge"_s, true);
  PlainSqlite db(own);
  const int64_t before = db.Number("SELECT count(*) FROM InvsTab");
  const QByteArray attach = "ATTACH " + SqlLiterals::Quote(source).toUtf8() + " AS other";
  sqlite3_exec(db.Handle(), attach.constData(), nullptr, nullptr, nullptr);
  const double ms = ElapsedMs([&] {
    db.Execute("BEGIN IMMEDIATE");
    sqlite3_stmt* titles = nullptr;
    sqlite3_prepare_v2(db.Handle(),
                       "SELECT BookID, MediumID, Title, SearchTitle, Author, SearchAuthor, ISBN, "
                       "Year FROM other.BooksTab ORDER BY BookID",
                       -1, &titles, nullptr);
    while (sqlite3_step(titles) == SQLITE_ROW) {
      const auto text = [&](int column) {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(titles, column)));
      };
      const int64_t sourceId = sqlite3_column_int64(titles, 0);
      db.Execute("INSERT INTO BooksTab (MediumID, Title, SearchTitle, Author, SearchAuthor, ISBN, "
                 "Year) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                 {int64_t{sqlite3_column_int64(titles, 1)}, text(2), text(3), text(4), text(5),
                  text(6), text(7)});
      const int64_t title = sqlite3_last_insert_rowid(db.Handle());
      db.Execute("INSERT INTO BookKeywordsTab (BookID, KeywordID) SELECT ?1, KeywordID FROM "
                 "other.BookKeywordsTab WHERE BookID=?2",
                 {title, sourceId});
      db.Execute("INSERT INTO InvsTab (MCode, BookID, LendTimes, LendSince, InvNumber, InvYear, "
                 "Mark, DealerID, LocationID, Catalogized, Lendable, Status) SELECT MCode, ?1, "
                 "LendTimes, LendSince, InvNumber, InvYear, Mark, DealerID, LocationID, "
                 "Catalogized, Lendable, Status FROM other.InvsTab WHERE BookID=?2",
                 {title, sourceId});
    }
    sqlite3_finalize(titles);
    db.Execute("COMMIT");
  });
  complete = complete && !db.Failed() &&
             db.Number("SELECT count(*) FROM InvsTab") - before == kMergedCopies;
  return ms;
}

void MergeTwentyThousandTitles(benchmark::State& state) {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  const QString source = EnsureMergeSource(folder);
  Database* const database = g_pDatabase;
  Config* const config = g_pConfig;
  ConfigRecords* const configSet = g_pConfigSet;
  MessageQuestion::InstallHook(
      [](const QString&, const QString&, const QString&, const QString&) { return 1; });
  bool complete = true;
  bool twinComplete = true;
  std::vector<double> withIndex;
  std::vector<double> withoutIndex;
  std::vector<double> medians;
  for (auto _ : state) {
    medians =
        MedianTurns({[&] { return withIndex.emplace_back(MergeOnce(source, true, complete)); },
                     [&] { return withoutIndex.emplace_back(MergeOnce(source, false, complete)); },
                     [&] { return PlainMergeOnce(source, twinComplete); }},
                    5);
  }
  std::vector<double> added;
  for (size_t round = 0; round < withIndex.size() && round < withoutIndex.size(); ++round)
    added.push_back(withIndex[round] - withoutIndex[round]);
  int64_t steps = 0;
  MergeOnce(source, true, complete, &steps);
  if (!complete)
    state.SkipWithError("the copies were not all taken over, or a mark counted as taken");
  else if (!twinComplete)
    state.SkipWithError("the twin did not insert every copy");
  state.counters["engine_steps"] = static_cast<double>(steps);
  ReportPairs(state, {medians[0], medians[2], 0});
  state.counters["without_ms"] = medians[1];
  state.counters["index_ratio"] = medians[1] > 0 ? medians[0] / medians[1] : 0;
  state.counters["index_ms_per_title"] = Median(added) / kMergedTitles;
  MessageQuestion::InstallHook({});
  g_pDatabase = database;
  g_pConfig = config;
  g_pConfigSet = configSet;
}

BENCHMARK(MergeTwentyThousandTitles)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
