#include "import/ParadoxTable.h"
#include "data/jet/JetReaderProcess.h"
#include "import/SourceFixtures.h"
#include "support/DiagnosticOutput.h"
#include "support/PeakMemory.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QStringList kParadoxFixtures = {u"paradox/CUSTOMER.DB"_s, u"paradox/CUSTOMER.MB"_s,
                                      u"paradox/TypSammlung.DB"_s, u"paradox/TypSammlung.MB"_s,
                                      u"paradox/GENERAL.DB"_s};

// Tables are read by the reader program; a damaged one meets its limit of processor time after a
// few seconds here (an intact fixture reads in well under one).
class ParadoxTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    JetReaderProcess::SetLimits(3, int64_t{1} << 30);
    CopyImportFixtures(m_dir, kParadoxFixtures);
  }
  void TearDown() override { JetReaderProcess::SetLimits(120, int64_t{2} << 30); }

  std::unique_ptr<SourceTable> Open(const QString& name) {
    return OpenSourceTable(m_dir.filePath(name), ImportSourceKind::Paradox);
  }

  static DbValue At(SourceTable& table, int32_t r, const QString& name) {
    const int column = ColumnIndex(table, name);
    EXPECT_GE(column, 0) << name.toStdString();
    return column < 0 ? DbValue() : table.Record(r).at(size_t(column));
  }

  // The record whose first column holds text.
  static std::vector<DbValue> RecordOf(SourceTable& table, const QString& text) {
    for (const auto& record : ReadAllRecords(table))
      if (record.at(0) == DbValue(text)) return record;
    ADD_FAILURE() << text.toStdString();
    return {};
  }

  TempDir m_dir;
};

TEST_F(ParadoxTableTest, CustomerTableWithOddFieldNamesCommentsAndDates) {
  auto table = Open(u"CUSTOMER.DB"_s);
  ASSERT_EQ(table->RecordCount(), 20);
  EXPECT_GE(ColumnIndex(*table, u"State/Prov"_s), 0);
  EXPECT_GE(ColumnIndex(*table, u"Zip/Postal Code"_s), 0);
  EXPECT_EQ(At(*table, 0, u"CustNo"_s), DbValue(int32_t(1)));
  EXPECT_EQ(At(*table, 0, u"FirstName"_s), DbValue(u"Luke"_s));
  EXPECT_EQ(At(*table, 0, u"Street"_s), DbValue(u"4-976 Sugarloaf Hwy"_s));
  EXPECT_EQ(At(*table, 0, u"Comments"_s), DbValue(u"Small comment (less 100 symbols)"_s));
  EXPECT_EQ(At(*table, 0, u"DateEntered"_s), DbValue(OleDate(1996, 2, 2)));
  EXPECT_EQ(At(*table, 19, u"LastName"_s), DbValue(u"Romar"_s));
  EXPECT_EQ(At(*table, 19, u"DateEntered"_s), DbValue(OleDate(1996, 4, 8)));
  EXPECT_EQ(table->Columns().at(size_t(ColumnIndex(*table, u"Comments"_s))).type, DaoMemo);
  // Every memo of the table reads, the long ones from the .MB.
  EXPECT_EQ(ReadAllRecords(*table).size(), 20u);
}

TEST_F(ParadoxTableTest, EveryTypeNullsAndTheLongMemo) {
  auto table = Open(u"TypSammlung.DB"_s);
  ASSERT_EQ(table->RecordCount(), 5);
  std::vector<int16_t> types;
  for (const auto& column : table->Columns())
    types.push_back(column.type);
  EXPECT_EQ(types, (std::vector<int16_t>{DaoText, DaoDouble, DaoCurrency, DaoInteger, DaoLong,
                                         DaoDouble, DaoDate, DaoDate, DaoDate, DaoMemo, DaoBoolean,
                                         DaoLong, DaoLongBinary, DaoLongBinary}));
  EXPECT_EQ(table->Columns().at(2).name, u"Währung"_s);
  // "Null-Werte" holds stored zeros in the number fields and empty dates and times.
  const std::vector<DbValue> nulls = RecordOf(*table, u"Null-Werte"_s);
  ASSERT_EQ(nulls.size(), types.size());
  EXPECT_EQ(nulls[1], DbValue(0.0));
  EXPECT_EQ(nulls[2], DbValue(Currency::FromRaw(0)));
  EXPECT_EQ(nulls[3], DbValue(int16_t(0)));
  EXPECT_EQ(nulls[4], DbValue(int32_t(0)));
  for (const size_t empty : {6u, 7u, 8u, 9u})
    EXPECT_TRUE(nulls[empty].IsNull()) << empty << " " << nulls[empty].ToText().toStdString();
  const std::vector<DbValue> first = RecordOf(*table, u"AAA Irgendein Text"_s);
  ASSERT_EQ(first.size(), types.size());
  EXPECT_EQ(first[3], DbValue(int16_t(40)));
  EXPECT_EQ(first[4], DbValue(int32_t(40)));
  const std::vector<DbValue> fifth = RecordOf(*table, u"Fünfter Datensatz"_s);
  ASSERT_EQ(fifth.size(), types.size());
  EXPECT_EQ(fifth.at(9), DbValue(u"Dies ist eine Memo im 'Fünften Datensat'"_s));
}

TEST_F(ParadoxTableTest, Paradox5Table) {
  auto table = Open(u"GENERAL.DB"_s);
  ASSERT_EQ(table->RecordCount(), 3);
  EXPECT_EQ(table->Record(2), (std::vector{DbValue(int32_t(333333333)), DbValue(u"Elizabet"_s),
                                           DbValue(Currency(75, 0))}));
  EXPECT_EQ(table->Record(0).at(2), DbValue(Currency(100, 0)));
  EXPECT_EQ(table->Record(1).at(2), DbValue(Currency(150, 0)));
}

TEST_F(ParadoxTableTest, DamagedFilesGiveTheReadersError) {
  for (const QString& name : {u"CUSTOMER.DB"_s, u"TypSammlung.DB"_s, u"GENERAL.DB"_s,
                              u"CUSTOMER.MB"_s, u"TypSammlung.MB"_s}) {
    const QString table = name.endsWith(u".MB"_s) ? name.chopped(3) + u".DB"_s : name;
    const QByteArray whole = m_dir.readFile(name);
    for (const qsizetype cut :
         {qsizetype(0), qsizetype(10), qsizetype(100), whole.size() / 2, whole.size() - 1}) {
      ASSERT_TRUE(m_dir.writeFile(name, whole.left(cut)));
      const QString error = ReadExpectingRefusal(m_dir.filePath(table), ImportSourceKind::Paradox);
      EXPECT_TRUE(error.startsWith(u"Die Importdatei '"_s) ||
                  (error.isEmpty() && name.endsWith(u".MB"_s)))
          << name.toStdString() << " cut at " << cut << ": " << error.toStdString();
    }
    ASSERT_TRUE(m_dir.writeFile(name, whole));
  }
  const QByteArray whole = m_dir.readFile(u"GENERAL.DB"_s);
  for (const int at : {0, 1, 2, 3, 4, 5, 6, 9, 0x21, 0x22}) {
    QByteArray bytes = whole;
    bytes[at] = char(0xff);
    ASSERT_TRUE(m_dir.writeFile(u"GENERAL.DB"_s, bytes));
    const QString error =
        ReadExpectingRefusal(m_dir.filePath(u"GENERAL.DB"_s), ImportSourceKind::Paradox);
    EXPECT_FALSE(error.isEmpty()) << "byte " << at;
  }
}

// Tables on which pxlib loops or seeks without end inside its open (it passes the checks of the
// header): each ends with the damage message once the reader program meets its limit, and the
// program holds little of it. GENERAL.DB with the byte at 0x26 changed is the smallest.
TEST_F(ParadoxTableTest, ATableThatHangsTheReaderEndsWithTheDamageMessage) {
  const QByteArray whole = m_dir.readFile(u"GENERAL.DB"_s);
  // The first start of a process costs this program (built with the sanitizers) memory of its
  // own, once: an intact table is read first.
  ASSERT_EQ(Open(u"GENERAL.DB"_s)->RecordCount(), 3);
  ResetPeakMemory();
  // A second of processor time reads the intact table many times over.
  JetReaderProcess::SetLimits(1, int64_t{1} << 30);
  for (const int at : {0x26, 0x25, 0x5c}) {
    QByteArray bytes = whole;
    bytes[at] = char(0x01);
    const QString name = u"haengt"_s + QString::number(at) + u".DB"_s;
    ASSERT_TRUE(m_dir.writeFile(name, bytes));
    const QString error = ReadExpectingRefusal(m_dir.filePath(name), ImportSourceKind::Paradox);
    EXPECT_TRUE(error.startsWith(JetReaderProcess::kDamagedText)) << at << error.toStdString();
    EXPECT_EQ(m_dir.readFile(name), bytes);
  }
  EXPECT_LT(PeakMemoryRiseBytes(), kDamagedFileMemoryBytes);
}

// A table refused after pxlib opened it (a field beyond the record), or by pxlib's open itself
// (a file version it does not know), frees what pxlib took for it: a leak shows when this program
// ends (LeakSanitizer), and in the reader program as its end by the sanitizer.
TEST_F(ParadoxTableTest, ARefusedTableFreesItsReaderDocument) {
  const QByteArray whole = m_dir.readFile(u"GENERAL.DB"_s);
  const std::pair<int, QString> refusals[] = {
      {0x79, u"Felder länger als der Satz"_s},
      {0x39, u"unbekannte Dateiversion 0x7F"_s},
  };
  for (const auto& [at, reason] : refusals) {
    QByteArray bytes = whole;
    bytes[at] = char(0x7f);
    ASSERT_TRUE(m_dir.writeFile(u"abgelehnt.DB"_s, bytes));
    const QString path = m_dir.filePath(u"abgelehnt.DB"_s);
    const QString expected =
        u"Die Importdatei '"_s + path + u"' kann nicht gelesen werden ("_s + reason + u")."_s;
    // In this program, and through the reader program.
    try {
      ParadoxTable table(path);
      ADD_FAILURE() << "read";
    } catch (const ImportSourceError& error) {
      EXPECT_EQ(error.Text(), expected);
    }
    EXPECT_EQ(ReadExpectingRefusal(path, ImportSourceKind::Paradox), expected);
  }
}

// What pxlib refuses, a version of no Paradox or a record it cannot find (the header promises
// more than the data blocks hold), reads in German; pxlib's English goes to the diagnostic
// output only, in this program and through the reader program.
TEST_F(ParadoxTableTest, PxlibsRefusalsReadInGerman) {
  const QByteArray whole = m_dir.readFile(u"GENERAL.DB"_s);
  const struct {
    int at; // the header's byte changed
    char value;
    QString detail;
    QString library; // pxlib's message
  } cases[] = {
      {0x39, 0x00, u"unbekannte Dateiversion 0x0"_s,
       u"Paradox file has unknown file version (0x0)."_s},
      // The record count: 5 where the table's one data block holds 3.
      {0x06, 0x05, u"Datensatz 4 nicht lesbar"_s, u"Could not find record in database."_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail.toStdString());
    QByteArray bytes = whole;
    bytes[c.at] = c.value;
    ASSERT_TRUE(m_dir.writeFile(u"abgelehnt.DB"_s, bytes));
    const QString path = m_dir.filePath(u"abgelehnt.DB"_s);
    const QString expected =
        u"Die Importdatei '"_s + path + u"' kann nicht gelesen werden ("_s + c.detail + u")."_s;
    {
      const DiagnosticOutput diagnostics;
      try {
        ParadoxTable table(path);
        for (int32_t r = 0; r < table.RecordCount(); ++r)
          table.Record(r);
        ADD_FAILURE() << "read";
      } catch (const ImportSourceError& error) {
        EXPECT_EQ(error.Text(), expected);
      }
      EXPECT_EQ(DiagnosticOutput::Lines(), QStringList{c.library});
    }
    const DiagnosticOutput diagnostics;
    EXPECT_EQ(ReadExpectingRefusal(path, ImportSourceKind::Paradox), expected);
    EXPECT_TRUE(DiagnosticOutput::Lines().contains(
        u"Leseprogramm für Access- und Paradox-Dateien, "_s + path + u": "_s + c.library))
        << DiagnosticOutput::Lines().join(u'\n').toStdString();
  }
}

// pxlib follows the chain of data blocks while it opens a table and looped on one that comes
// back to a block: such a chain, or one that leaves the file, is refused before pxlib sees it.
TEST_F(ParadoxTableTest, ABrokenChainOfDataBlocksIsRefused) {
  CopyImportFixtures(m_dir, {u"paradox/damaged/cyclic-block-chain.DB"_s});
  // CUSTOMER.DB: a header of 2 KiB, then blocks 1 to 4 of 2 KiB chained in order.
  const QByteArray whole = m_dir.readFile(u"CUSTOMER.DB"_s);
  const std::pair<int, char> changes[] = {
      {0x0e, 5},          // the first block beyond the file
      {0x0800, 1},        // block 1 followed by itself
      {0x1000, 99},       // block 2 followed by one beyond the file
      {0x2000 + 1, 0x7f}, // the last block followed by a block number far out
  };
  QStringList files{u"cyclic-block-chain.DB"_s};
  for (const auto& [at, value] : changes) {
    QByteArray bytes = whole;
    bytes[at] = value;
    files << u"kette"_s + QString::number(at) + u".DB"_s;
    ASSERT_TRUE(m_dir.writeFile(files.back(), bytes));
  }
  ResetPeakMemory();
  for (const QString& file : files) {
    const QString error = ReadExpectingRefusal(m_dir.filePath(file), ImportSourceKind::Paradox);
    EXPECT_EQ(error, u"Die Importdatei '"_s + m_dir.filePath(file) +
                         u"' kann nicht gelesen werden (die Kette der Datenblöcke ist "
                         u"beschädigt)."_s);
  }
  EXPECT_LT(PeakMemoryRiseBytes(), kDamagedFileMemoryBytes);
}

enum class Outcome { Read, Refused, Damaged };

// count mutated copies of the fixtures, made with one generator from seed (the seed alone fixes
// them), each read as the user import reads a source, three at a time. Every one ends read,
// refused (naming the table or its memo file) or refused as damaged; none takes the program down
// or holds it. The peak of the program's memory is measured from the start of the reads.
void ReadMutatedTables(const TempDir& dir, int count, unsigned seed) {
  std::vector<QByteArray> tables;
  std::vector<QByteArray> memos;
  for (const char* name : {"CUSTOMER", "TypSammlung", "GENERAL"}) {
    QFile table(ImportFixture(u"paradox/"_s + QString::fromUtf8(name) + u".DB"_s));
    QFile memo(ImportFixture(u"paradox/"_s + QString::fromUtf8(name) + u".MB"_s));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    tables.push_back(table.readAll());
    memos.push_back(memo.open(QIODevice::ReadOnly) ? memo.readAll() : QByteArray());
  }
  std::mt19937 random(seed);
  const auto below = [&random](qsizetype n) {
    return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
  };
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    const size_t fixture = size_t(i) % tables.size();
    QByteArray table = tables[fixture];
    QByteArray memo = memos[fixture];
    switch (i % 5) {
      case 0: // one byte of the header
        table[below(0x80)] = char(random());
        break;
      case 1: // a few bytes anywhere
        for (int k = 0; k < 4; ++k)
          table[below(table.size())] = char(random());
        break;
      case 2: // a block of the table zeroed or filled
        table.replace(below(table.size() / 1024) * 1024, 1024,
                      QByteArray(1024, char(i % 10 == 2 ? 0 : 0xff)));
        break;
      case 3: // cut off
        table.truncate(below(table.size()));
        break;
      case 4: // bytes of the memo file, or of the table when it has none
        for (int k = 0; k < 8; ++k) {
          QByteArray& bytes = memo.isEmpty() ? table : memo;
          bytes[below(bytes.size())] = char(random());
        }
        break;
    }
    const QString name = u"m"_s + QString::number(i);
    ASSERT_TRUE(dir.writeFile(name + u".DB"_s, table));
    if (!memo.isEmpty()) {
      ASSERT_TRUE(dir.writeFile(name + u".MB"_s, memo));
    }
    paths << dir.filePath(name + u".DB"_s);
  }

  // The first start of a process costs this program (built with the sanitizers) memory of its
  // own, once.
  ASSERT_EQ(ReadExpectingRefusal(ImportFixture(u"paradox/GENERAL.DB"_s), ImportSourceKind::Paradox),
            QString());
  ResetPeakMemory();
  std::atomic<int> next{0};
  std::atomic<int> outcomes[3] = {};
  // Any other text: none is expected.
  std::vector<QString> others(static_cast<size_t>(count));
  const auto worker = [&] {
    for (int i = next++; i < count; i = next++) {
      const QString error = ReadExpectingRefusal(paths[i], ImportSourceKind::Paradox);
      if (error.isEmpty())
        ++outcomes[int(Outcome::Read)];
      else if (error.startsWith(u"Die Importdatei '"_s))
        ++outcomes[int(Outcome::Refused)];
      else if (error.startsWith(JetReaderProcess::kDamagedText))
        ++outcomes[int(Outcome::Damaged)];
      else
        others[size_t(i)] = error;
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w)
    workers.emplace_back(worker);
  for (std::thread& w : workers)
    w.join();
  for (int i = 0; i < count; ++i)
    EXPECT_TRUE(others[size_t(i)].isEmpty())
        << paths[i].toStdString() << ": " << others[size_t(i)].toStdString();
  EXPECT_EQ(outcomes[0] + outcomes[1] + outcomes[2], count);
  EXPECT_GT(outcomes[0], 0);
  EXPECT_GT(outcomes[1], 0);
}

// Forty tables, one of them holding pxlib in its open until the limit ends it.
TEST_F(ParadoxTableTest, EveryMutatedTableIsReadOrRefused) {
  ReadMutatedTables(m_dir, 40, 1);
  EXPECT_LT(PeakMemoryRiseBytes(), kDamagedFileMemoryBytes);
}

// The long run (a label of its own runs it on request). Over a thousand reads the sanitizers keep
// freed memory aside (up to 256 MB) before reusing it, so the program's peak is not measured here.
TEST(ParadoxMutationStress, AThousandMutatedTablesAreReadOrRefused) {
  JetReaderProcess::SetLimits(3, int64_t{1} << 30);
  TempDir dir;
  ReadMutatedTables(dir, 1000, 20261215);
  JetReaderProcess::SetLimits(120, int64_t{2} << 30);
}

} // namespace
