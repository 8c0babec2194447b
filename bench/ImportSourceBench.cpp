// The user import's test and run walk every record of the source: a pupil list of 100,000 records
// as a semicolon-separated text file with its schema.ini, and as a dBASE table with a memo file.
// Each walk holds the index of the records and one record, never the whole file (counter
// peak_rss_growth_kb: the growth of the peak resident size while reading). Beside each walk a
// plain reading of the same file takes every field as a text, in turns (PairedRuns.h): the time
// is the median walk, counter "ratio" the median walk over the median plain reading.

#include "InstructionCount.h"
#include "PairedRuns.h"

#include "import/ImportSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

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

// The yardstick of the text file: every line read and split at its semicolons into texts (quotes
// are not read); the number of texts.
int64_t PlainCsvFields(const QString& file) {
  QFile csv(file);
  if (!csv.open(QIODevice::ReadOnly)) return -1;
  int64_t fields = 0;
  while (!csv.atEnd())
    fields += QString::fromLatin1(csv.readLine()).split(u';').size();
  return fields;
}

// The yardstick of the dBASE table: every record read at its place and each field taken as a
// text, a memo field's text from its block of the memo file; the number of texts.
int64_t PlainDbfFields(const QString& file) {
  QFile dbf(file);
  QFile dbt(file.chopped(4) + u".dbt"_s);
  if (!dbf.open(QIODevice::ReadOnly) || !dbt.open(QIODevice::ReadOnly)) return -1;
  const QByteArray header = dbf.read(32);
  const auto records = qFromLittleEndian<quint32>(header.constData() + 4);
  const auto headerLength = qFromLittleEndian<quint16>(header.constData() + 8);
  const auto recordLength = qFromLittleEndian<quint16>(header.constData() + 10);
  struct Field {
    char type;
    int length;
  };
  std::vector<Field> fields;
  for (int d = 0; d < (headerLength - 33) / 32; ++d) {
    const QByteArray descriptor = dbf.read(32);
    fields.push_back({descriptor[11], static_cast<uint8_t>(descriptor[16])});
  }
  int64_t texts = 0;
  for (quint32 r = 0; r < records; ++r) {
    dbf.seek(headerLength + qint64{r} * recordLength);
    const QByteArray record = dbf.read(recordLength);
    int offset = 1;
    for (const Field& field : fields) {
      const QByteArray raw = record.mid(offset, field.length).trimmed();
      offset += field.length;
      QString text = QString::fromLatin1(raw);
      if (field.type == 'M' && !raw.isEmpty()) {
        dbt.seek(raw.toLongLong() * 512);
        const QByteArray block = dbt.read(512);
        text = QString::fromLatin1(block.left(block.indexOf('\x1a')));
      }
      benchmark::DoNotOptimize(text);
      ++texts;
    }
  }
  return texts;
}

void WalkEveryRecord(benchmark::State& state, const QString& file, ImportSourceKind kind,
                     int64_t (*plainRead)(const QString&)) {
  long growth = 0;
  bool complete = true;
  PairedMedians runs;
  InstructionCount count;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          ResetPeak();
          const long before = CurrentResidentKiB();
          int32_t records = 0;
          const double ms = ElapsedMs([&] {
            count.Measure([&] {
              const ImportSource source(file, kind);
              auto table = source.OpenTable(source.Tables().value(0));
              int64_t values = 0;
              for (int32_t r = 0; r < table->RecordCount(); ++r)
                values += int64_t(table->Record(r).size());
              benchmark::DoNotOptimize(values);
              records = table->RecordCount();
            });
          });
          complete = complete && records == kSourceRecords;
          growth = PeakResidentKiB() - before;
          return ms;
        },
        [&] {
          int64_t texts = 0;
          const double ms = ElapsedMs([&] { texts = plainRead(file); });
          complete = complete && texts > kSourceRecords;
          return ms;
        },
        5);
    state.SetIterationTime(runs.with / 1000);
  }
  count.Report(state);
  if (!complete) state.SkipWithError("record count");
  state.counters["peak_rss_growth_kb"] = double(growth);
  ReportPairs(state, runs);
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
  WalkEveryRecord(state, SourceFolder().filePath(u"schueler.csv"_s), ImportSourceKind::Text,
                  PlainCsvFields);
}
BENCHMARK(BM_ReadCsvSource)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_ReadDbfSourceWithMemos(benchmark::State& state) {
  WalkEveryRecord(state, SourceFolder().filePath(u"schueler.dbf"_s), ImportSourceKind::DBase,
                  PlainDbfFields);
}
BENCHMARK(BM_ReadDbfSourceWithMemos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
