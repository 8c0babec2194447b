#include "import/SourceFixtures.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

class ParadoxTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    CopyImportFixtures(m_dir, {u"paradox/CUSTOMER.DB"_s, u"paradox/CUSTOMER.MB"_s,
                               u"paradox/TypSammlung.DB"_s, u"paradox/TypSammlung.MB"_s,
                               u"paradox/GENERAL.DB"_s});
  }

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

} // namespace
