// The user import's test and run walk every record of the source: a pupil list of 100,000 records
// as a semicolon-separated text file with its schema.ini, and as a dBASE table with a memo file.
// Goal: under two seconds for each walk, holding the index of the records and one record, never
// the whole file (counter peak_rss_growth_kb: the growth of the peak resident size while reading).

#include "import/ImportSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSourceRecords = 100'000;

// The peak resident size in KiB (VmHWM); ResetPeak starts it again at the current size.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

long CurrentResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

void WriteCsv(const QString& folder) {
  QFile schema(folder + u"/schema.ini"_s);
  schema.open(QIODevice::WriteOnly);
  schema.write("[schueler.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\n"
               "CharacterSet=ANSI\r\nMaxScanRows=0\r\nDateTimeFormat=d.m.yyyy\r\n");
  QFile csv(folder + u"/schueler.csv"_s);
  csv.open(QIODevice::WriteOnly);
  csv.write("Nummer;Name;Vorname;Klasse;Geburtstag;Guthaben;Bemerkung\r\n");
  for (int i = 0; i < kSourceRecords; ++i) {
    csv.write(QStringLiteral("%1;Müller%1;Anna;%2a;%3.%4.2012;%5,50;\"Notiz mit \"\"Zitat\"\"; "
                             "und Semikolon\"\r\n")
                  .arg(i)
                  .arg(5 + i % 6)
                  .arg(1 + i % 28)
                  .arg(1 + i % 12)
                  .arg(i % 100)
                  .toUtf8());
  }
}

// A dBASE III table with a memo in every fourth record (512-byte memo blocks).
void WriteDbf(const QString& folder) {
  struct FieldSpec {
    const char* name;
    char type;
    uint8_t length;
  };
  const FieldSpec fields[] = {{"NUMMER", 'N', 8}, {"NAME", 'C', 30},  {"VORNAME", 'C', 20},
                              {"KLASSE", 'C', 4}, {"GEBDAT", 'D', 8}, {"AKTIV", 'L', 1},
                              {"NOTIZ", 'M', 10}};
  const int fieldCount = int(std::size(fields));
  int recordLength = 1;
  for (const FieldSpec& f : fields)
    recordLength += f.length;
  const int headerLength = 32 + 32 * fieldCount + 1;
  QByteArray header(32, '\0');
  header[0] = char(0x83);
  qToLittleEndian<quint32>(kSourceRecords, header.data() + 4);
  qToLittleEndian<quint16>(headerLength, header.data() + 8);
  qToLittleEndian<quint16>(recordLength, header.data() + 10);
  for (const FieldSpec& f : fields) {
    QByteArray descriptor(32, '\0');
    descriptor.replace(0, int(qstrlen(f.name)), f.name);
    descriptor[11] = f.type;
    descriptor[16] = char(f.length);
    header += descriptor;
  }
  header += '\x0d';
  QFile dbf(folder + u"/schueler.dbf"_s);
  dbf.open(QIODevice::WriteOnly);
  dbf.write(header);
  QFile dbt(folder + u"/schueler.dbt"_s);
  dbt.open(QIODevice::WriteOnly);
  dbt.write(QByteArray(512, '\0'));
  uint32_t nextBlock = 1;
  for (int i = 0; i < kSourceRecords; ++i) {
    QByteArray memoField(10, ' ');
    if (i % 4 == 0) {
      QByteArray memo =
          "Bemerkung zu Schüler " + QByteArray::number(i) + "\r\nzweite Zeile\x1a\x1a";
      memo.resize(512, '\0');
      dbt.write(memo);
      memoField = QByteArray::number(nextBlock++).rightJustified(10, ' ');
    }
    const QByteArray record =
        " " + QByteArray::number(i).rightJustified(8, ' ') +
        QByteArray("M\x81ller" + QByteArray::number(i)).leftJustified(30, ' ') +
        QByteArray("Anna").leftJustified(20, ' ') + QByteArray("5a").leftJustified(4, ' ') +
        "20120304" + (i % 2 ? "T" : "F") + memoField;
    dbf.write(record);
  }
  dbf.write("\x1a");
}

void WalkEveryRecord(benchmark::State& state, const QString& file, ImportSourceKind kind) {
  long growth = 0;
  for (auto _ : state) {
    ResetPeak();
    const long before = CurrentResidentKiB();
    const ImportSource source(file, kind);
    auto table = source.OpenTable(source.Tables().value(0));
    int64_t values = 0;
    for (int32_t r = 0; r < table->RecordCount(); ++r)
      values += int64_t(table->Record(r).size());
    benchmark::DoNotOptimize(values);
    if (table->RecordCount() != kSourceRecords) state.SkipWithError("record count");
    growth = PeakResidentKiB() - before;
  }
  state.counters["peak_rss_growth_kb"] = double(growth);
}

QTemporaryDir& SourceFolder() {
  static QTemporaryDir folder;
  static const bool written = [] {
    WriteCsv(folder.path());
    WriteDbf(folder.path());
    return true;
  }();
  (void)written;
  return folder;
}

void BM_ReadCsvSource(benchmark::State& state) {
  WalkEveryRecord(state, SourceFolder().filePath(u"schueler.csv"_s), ImportSourceKind::Text);
}
BENCHMARK(BM_ReadCsvSource)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadDbfSourceWithMemos(benchmark::State& state) {
  WalkEveryRecord(state, SourceFolder().filePath(u"schueler.dbf"_s), ImportSourceKind::DBase);
}
BENCHMARK(BM_ReadDbfSourceWithMemos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
