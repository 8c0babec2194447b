// The backup's compression beside the system's gzip at the same level, on the generated large
// library, in turns (PairedRuns.h): counter "ratio", the median CompressFileToGz over the median
// "gzip -6" ("ms", "twin_ms"). The backup must be a gzip stream that unpacks to the library's
// bytes, read by zlib itself.

#include "LibraryGenerator.h"
#include "PairedRuns.h"

#include "data/backup/GzFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Why the gzip file at packed does not unpack to the bytes of original; "" when it does.
std::string UnpacksTo(const QString& packed, const QString& original) {
  QFile plain(original);
  if (!plain.open(QIODevice::ReadOnly)) return "the library cannot be read";
  QFile head(packed);
  if (!head.open(QIODevice::ReadOnly) || head.read(2) != QByteArray("\x1f\x8b", 2))
    return "the backup is no gzip stream";
  gzFile stream = gzopen(QFile::encodeName(packed).constData(), "rb");
  if (stream == nullptr) return "the backup cannot be opened";
  std::vector<char> unpacked(1 << 20);
  std::string why;
  for (;;) {
    const int read = gzread(stream, unpacked.data(), static_cast<unsigned>(unpacked.size()));
    if (read < 0) {
      int code = Z_OK;
      why = std::string("the backup does not unpack: ") + gzerror(stream, &code);
      break;
    }
    const QByteArray expected = plain.read(read);
    if (expected.size() != read || std::memcmp(expected.constData(), unpacked.data(), size_t(read)))
      why = "the backup unpacks to other bytes than the library's";
    if (!why.empty() || read == 0) break;
  }
  if (why.empty() && !plain.atEnd()) why = "the backup unpacks to less than the library";
  gzclose(stream);
  return why;
}

void CompressBackupBesideGzip(benchmark::State& state) {
  const QString library = LibraryGenerator().EnsureLibrary(QStringLiteral(TAVIK_BENCH_DATA_DIR));
  const QString ours = library + u".sicherung.gz"_s;
  const QString theirs = library + u".gzip.gz"_s;
  bool compressed = true;
  bool gzipped = true;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] { return ElapsedMs([&] { compressed = CompressFileToGz(library, ours) >= 0; }); },
        [&] {
          QProcess gzip;
          gzip.setStandardOutputFile(theirs);
          return ElapsedMs([&] {
            gzip.start(u"gzip"_s, {u"-6"_s, u"-c"_s, library});
            gzipped = gzip.waitForFinished(-1) && gzip.exitCode() == 0;
          });
        },
        3);
  }
  const std::string why = !compressed ? "CompressFileToGz failed"
                          : !gzipped  ? "gzip failed"
                                      : UnpacksTo(ours, library);
  if (!why.empty()) state.SkipWithError(why.c_str());
  ReportPairs(state, runs);
  state.counters["MB"] = double(QFileInfo(library).size()) / 1e6;
  state.counters["size_ratio"] = double(QFileInfo(ours).size()) / double(QFileInfo(theirs).size());
  QFile::remove(ours);
  QFile::remove(theirs);
}

BENCHMARK(CompressBackupBesideGzip)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
