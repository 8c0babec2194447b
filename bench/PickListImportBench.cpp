// Importing a keyword file into the large library as the pick-lists dialog does: read the file,
// plan its levels and write every keyword with its tree row in one transaction. 5,000 lines in
// five levels below the root; goal 5 s (counter "goal_s"). The imported keywords are removed again
// after each run, outside the time.

#include "LibraryGenerator.h"

#include "data/engine/Database.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "services/PickListImport.h"
#include "services/PickListTextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

void PickListImportKeywordFile(benchmark::State& state) {
  const QString library = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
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
  KeyTree tree(&db);
  Keywords keywords(&db, &tree);
  const int32_t root = tree.FindRoot();
  int64_t added = 0;
  for (auto _ : state) {
    QStringList lines;
    if (!PickListTextFile::Read(path, lines)) {
      state.SkipWithError("cannot read the keyword file");
      return;
    }
    const PickListTextFile::ImportPlan plan = PickListTextFile::PlanTree(lines, 100);
    const std::optional<PickListImport::Counts> counts =
        PickListImport::KeywordTree(db, keywords, tree, root, plan);
    if (!counts) {
      state.SkipWithError("the import was rolled back");
      return;
    }
    added = counts->added;

    state.PauseTiming();
    db.ExecuteNative(QStringLiteral("DELETE FROM KeywordsTab WHERE Name GLOB 'Schlagwort [0-9]*'"));
    keywords.SelectAll();
    tree.SelectAll();
    state.ResumeTiming();
  }
  state.counters["keywords"] = static_cast<double>(added);
  state.counters["goal_s"] = 5.0;
}

} // namespace

BENCHMARK(PickListImportKeywordFile)->Unit(benchmark::kMillisecond)->Iterations(3);
