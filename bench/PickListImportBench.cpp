// Importing a keyword file into the large library as the pick-lists dialog does: read the file,
// plan its levels and write every keyword with its tree row in one transaction. 5,000 lines in
// five levels below the root, beside the same keywords and tree rows written with plain SQLite
// statements on a connection of its own, in turns (PairedRuns.h): the time is the median import,
// counter "ratio" the median import over the median plain write, counter "engine_steps" the
// engine's steps of one import and what it asked of the files (EngineSteps.h), the library watched
// as the program's open watches it. The imported keywords are removed again after
// each run, outside the time.

#include "EngineSteps.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"

#include "data/connection/OpenedLibrary.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "services/PickListImport.h"
#include "services/PickListTextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int kPickListLines = 5'000;

// Depth first, one blank per level: 5 entries on each of the first four levels below the root,
// 7 on the fifth, until the file holds kPickListLines lines.
QByteArray PickListKeywordFile() {
  std::vector<PickListTextFile::ExportLine> lines;
  constexpr std::array<int, 5> kChildren = {5, 5, 5, 5, 7};
  const auto add = [&](int level, const QString& prefix, const auto& self) -> void {
    for (int i = 0; i < kChildren.at(static_cast<size_t>(level)); ++i) {
      if (static_cast<int>(lines.size()) == kPickListLines) return;
      const QString name = prefix + QString::number(i + 1);
      lines.push_back({level, QStringLiteral("Schlagwort ") + name});
      if (level + 1 < static_cast<int>(kChildren.size())) self(level + 1, name + u'.', self);
    }
  };
  add(0, QString(), add);
  return PickListTextFile::Write(lines);
}

// The yardstick: the file's lines read, each line's leading blanks giving its level, and every
// keyword written with its tree row below the keyword of the level above, in one transaction of
// plain prepared statements; the milliseconds it took (the caller counts the keywords written).
double PlainKeywordInsertsMs(sqlite3* plain, const QString& path, int32_t root) {
  return ElapsedMs([&] {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    sqlite3_exec(plain, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* keyword = nullptr;
    sqlite3_stmt* place = nullptr;
    sqlite3_prepare_v2(plain, "INSERT INTO KeywordsTab (Name) VALUES (?1)", -1, &keyword, nullptr);
    sqlite3_prepare_v2(plain, "INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?1, ?2)", -1,
                       &place, nullptr);
    std::vector<sqlite3_int64> levels = {root};
    for (const QByteArray& line : lines) {
      const QString name = QString::fromUtf8(line).trimmed();
      if (name.isEmpty()) continue;
      size_t level = 0;
      while (level < static_cast<size_t>(line.size()) && line[static_cast<qsizetype>(level)] == ' ')
        ++level;
      const QByteArray utf8 = name.toUtf8();
      sqlite3_bind_text(keyword, 1, utf8.constData(), static_cast<int>(utf8.size()),
                        SQLITE_TRANSIENT);
      sqlite3_step(keyword);
      sqlite3_reset(keyword);
      const sqlite3_int64 id = sqlite3_last_insert_rowid(plain);
      levels.resize(std::min(levels.size(), level + 1));
      sqlite3_bind_int64(place, 1, id);
      sqlite3_bind_int64(place, 2, levels.back());
      sqlite3_step(place);
      sqlite3_reset(place);
      levels.push_back(id);
    }
    sqlite3_finalize(keyword);
    sqlite3_finalize(place);
    sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr);
  });
}

void PickListImportKeywordFile(benchmark::State& state) {
  // A copy of its own: the keywords it writes and removes leave free pages behind, and the paths
  // that copy the generated library count its bytes exactly.
  const QString library = LibraryGenerator().EnsureCopy(QStringLiteral(TAVIK_BENCH_DATA_DIR),
                                                        QStringLiteral("picklists"), false);
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("schlagwoerter.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(PickListKeywordFile()) < 0) {
    state.SkipWithError("cannot write the keyword file");
    return;
  }
  file.close();

  Database db;
  db.Open(library, false);
  // Watched as the program's open watches its library: every commit checks the file first.
  OpenedLibrary::Remember(db, library);
  KeyTree tree(&db);
  Keywords keywords(&db, &tree);
  const int32_t root = tree.FindRoot();
  sqlite3* plain = nullptr;
  sqlite3_open_v2(library.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(plain, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
  const QString written = QStringLiteral("Name GLOB 'Schlagwort [0-9]*'");
  const auto remove = [&] {
    db.ExecuteNative(QStringLiteral("DELETE FROM KeywordsTab WHERE ") + written);
    keywords.SelectAll();
    tree.SelectAll();
  };
  // The keywords a plain write left (seen by the program's connection: committed).
  const auto countWritten = [&] {
    Statement count(db, QStringLiteral("SELECT count(*) FROM KeywordsTab WHERE ") + written,
                    Statement::Dialect::Native);
    return count.Step() ? count.ColumnInt64(0) : -1;
  };
  int64_t added = 0;
  int64_t plainAdded = 0;
  bool failed = false;
  PairedMedians runs;
  const auto import = [&] {
    std::optional<PickListImport::Counts> counts;
    const double ms = ElapsedMs([&] {
      QStringList lines;
      if (!PickListTextFile::Read(path, lines)) return;
      const PickListTextFile::ImportPlan plan = PickListTextFile::PlanTree(lines, 100);
      counts = PickListImport::KeywordTree(db, keywords, tree, root, plan);
    });
    failed = failed || !counts;
    added = counts ? counts->added : 0;
    return ms;
  };
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          const double ms = import();
          remove();
          return ms;
        },
        [&] {
          const double ms = PlainKeywordInsertsMs(plain, path, root);
          plainAdded = countWritten();
          remove();
          return ms;
        },
        7);
    state.SetIterationTime(runs.with / 1000);
  }
  sqlite3_close(plain);
  ReportEngineSteps(state, db, [&] { import(); });
  remove();
  OpenedLibrary::Forget();
  if (failed || added != kPickListLines || plainAdded != kPickListLines)
    state.SkipWithError("the import was rolled back, or not every line became a keyword");
  state.counters["keywords"] = static_cast<double>(added);
  ReportPairs(state, runs);
}

} // namespace

BENCHMARK(PickListImportKeywordFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
