// Merging another workstation's database into the generated library (200,000 titles, 400,000
// copies): 20,000 new titles with 30,000 copies and two keyword links each, none of them a
// duplicate candidate, each title written in a savepoint of its own. Timed: the working copy, the
// pick lists, the titles and copies. Each run merges into a fresh copy of the library, with the
// title index kept current and without it in turns, seven pairs (PairedRuns.h): the time is the
// median merge with the index, and the index's cost is the median of the pairs' differences, per
// merged title. Counter "engine_steps": the engine's steps of one more merge with the index,
// outside the time, on the library's connection and the working copy's.

#include "common/MessageQuestion.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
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

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>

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

void MergeTwentyThousandTitles(benchmark::State& state) {
  const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
  const QString source = EnsureMergeSource(folder);
  Database* const database = g_pDatabase;
  Config* const config = g_pConfig;
  ConfigRecords* const configSet = g_pConfigSet;
  MessageQuestion::InstallHook(
      [](const QString&, const QString&, const QString&, const QString&) { return 1; });
  bool complete = true;
  PairedMedians merges;
  for (auto _ : state) {
    merges = MedianPairs([&] { return MergeOnce(source, true, complete); },
                         [&] { return MergeOnce(source, false, complete); }, 7);
    state.SetIterationTime(merges.with / 1000);
  }
  int64_t steps = 0;
  MergeOnce(source, true, complete, &steps);
  if (!complete)
    state.SkipWithError("the copies were not all taken over, or a mark counted as taken");
  state.counters["engine_steps"] = static_cast<double>(steps);
  state.counters["without_ms"] = merges.without;
  state.counters["index_ms_per_title"] = merges.added / kMergedTitles;
  MessageQuestion::InstallHook({});
  g_pDatabase = database;
  g_pConfig = config;
  g_pConfigSet = configSet;
}

BENCHMARK(MergeTwentyThousandTitles)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
