// The backup's compression beside the system's gzip at the same level, on the generated large
// library: CompressFileToGz may take at most 1.2 times as long as "gzip -6" (counter "ratio").

#include "LibraryGenerator.h"

#include "data/backup/GzFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

namespace {

void CompressBackupBesideGzip(benchmark::State& state) {
  const QString library = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
  const QString ours = library + QStringLiteral(".sicherung.gz");
  const QString theirs = library + QStringLiteral(".gzip.gz");
  double oursSeconds = 0.0;
  double gzipSeconds = 0.0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    if (CompressFileToGz(library, ours) < 0) {
      state.SkipWithError("CompressFileToGz failed");
      return;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    state.SetIterationTime(seconds);
    oursSeconds += seconds;

    QProcess gzip;
    gzip.setStandardOutputFile(theirs);
    timer.restart();
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-6"), QStringLiteral("-c"), library});
    if (!gzip.waitForFinished(-1) || gzip.exitCode() != 0) {
      state.SkipWithError("gzip failed");
      return;
    }
    gzipSeconds += double(timer.nsecsElapsed()) / 1e9;
  }
  state.counters["MB"] = double(QFileInfo(library).size()) / 1e6;
  state.counters["gzip_ms"] = 1000.0 * gzipSeconds / double(state.iterations());
  state.counters["ratio"] = oursSeconds / gzipSeconds;
  state.counters["size_ratio"] = double(QFileInfo(ours).size()) / double(QFileInfo(theirs).size());
  QFile::remove(ours);
  QFile::remove(theirs);
}

BENCHMARK(CompressBackupBesideGzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
