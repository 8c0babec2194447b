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
// "engine_steps", "commits", "syncs" and "header_reads": the engine's steps of one more merge with
// the index, outside the time, on the library's connection and the working copy's, and what it
// asked of the files (FileCounts.h).

#include "common/Clock.h"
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
#include "FileCounts.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "PlainSqlite.h"
#include "ProgramDatabaseSwitch.h"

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

// The program's tick in a counted merge: a millisecond every so many of the engine's steps, about
// as many as a quiet machine runs in a millisecond of the merge, so that its batches of titles
// are as many as there, on any machine and at any load.
constexpr int64_t kMergeStepsPerMs = 4'000;

// What a counted merge did: the engine's steps on every connection it uses, the commits and
// syncs of every file, the library's header read past the engine's cache, the files the program
// wrote whole, their syncs and the files looked at by name (FileCounts.h).
struct MergeCounts {
  int64_t steps = 0;
  int64_t commits = 0;
  int64_t syncs = 0;
  int64_t headerReads = 0;
  int64_t filesWritten = 0;
  int64_t ownSyncs = 0;
  int64_t callsByName = 0;
};

// One merge into a fresh copy of the library, with or without the title index, the library the
// program's database meanwhile; the milliseconds of the merge, and whether it took every copy and
// counted no mark as taken. With counted, what the merge did. The merge commits its titles in
// batches of a time span, as many as the machine's speed makes: a counted merge runs the
// program's tick by the engine's steps (EngineSteps::Clock), so that its batches and commits are
// the same on any machine and at any load, and a batch of another length changes them.
double MergeOnce(const QString& source, bool withIndex, bool& complete,
                 MergeCounts* counted = nullptr) {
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
  double ms = 0;
  {
    const ProgramDatabaseSwitch use(db, *settings);
    MergeBenchTables tables;
    Text text(&db);
    MergeMaps maps;
    int32_t taken = 0;
    MediaMerge::Counts counts;
    std::optional<EngineSteps> ownSteps;
    std::optional<EngineSteps> openedSteps;
    std::optional<FileCounts> files;
    std::optional<EngineSteps::Clock> tick;
    if (counted != nullptr) {
      ownSteps.emplace(db);
      openedSteps.emplace();
      files.emplace();
      tick.emplace(kMergeStepsPerMs);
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
    if (counted != nullptr) {
      tick.reset();
      *counted = {ownSteps->Count() + openedSteps->Count(),
                  files->Commits(),
                  files->Syncs(),
                  files->HeaderReads(),
                  files->FilesWritten(),
                  files->OwnSyncs(),
                  files->CallsByName()};
    }
    complete = complete && taken == kMergedCopies && counts.takenMarks == 0;
  }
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
  MergeCounts counted;
  MergeOnce(source, true, complete, &counted);
  if (!complete)
    state.SkipWithError("the copies were not all taken over, or a mark counted as taken");
  else if (!twinComplete)
    state.SkipWithError("the twin did not insert every copy");
  state.counters["engine_steps"] = static_cast<double>(counted.steps);
  state.counters["commits"] = static_cast<double>(counted.commits);
  state.counters["syncs"] = static_cast<double>(counted.syncs);
  state.counters["header_reads"] = static_cast<double>(counted.headerReads);
  state.counters["files_written"] = static_cast<double>(counted.filesWritten);
  state.counters["own_syncs"] = static_cast<double>(counted.ownSyncs);
  state.counters["calls_by_name"] = static_cast<double>(counted.callsByName);
  ReportPairs(state, {medians[0], medians[2], 0});
  state.counters["without_ms"] = medians[1];
  state.counters["index_ratio"] = medians[1] > 0 ? medians[0] / medians[1] : 0;
  state.counters["index_ms_per_title"] = Median(added) / kMergedTitles;
  MessageQuestion::InstallHook({});
}

BENCHMARK(MergeTwentyThousandTitles)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
