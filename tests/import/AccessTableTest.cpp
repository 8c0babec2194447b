/*
 * Tests reading Access files as import sources. ImportSource lists a file's tables and opens one
 * as a SourceTable, whose Columns, RecordCount and Record give typed values. The Jet 3 and Jet 4
 * fixtures check types, text encodings and hidden system tables. Foreign, cut and reader-hanging
 * files must end in an ImportSourceError carrying the reader's message. Reading goes through
 * JetReaderProcess, whose limits one test narrows and then restores.
 */
#include "data/jet/JetReaderProcess.h"
#include "import/SourceFixtures.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

class AccessTableTest : public ::testing::Test {
protected:
  // Each test gets its own copies of the four fixtures in a fresh temporary directory.
  void SetUp() override {
    CopyImportFixtures(m_dir, {u"mdb/testV1997.mdb"_s, u"mdb/testIndexCodesV1997.mdb"_s,
                               u"mdb/fixedTextTestV2000.mdb"_s, u"mdb/testUnicodeCompV2003.mdb"_s});
  }

  std::unique_ptr<SourceTable> Open(const QString& file, const QString& table) {
    const ImportSource source(m_dir.filePath(file), ImportSourceKind::Access);
    return source.OpenTable(table);
  }

  // The values of one column over all records.
  static QStringList ColumnTexts(SourceTable& table, int column) {
    // Reads every record and takes the text of the column at the given index.
    QStringList texts;
    for (const auto& record : ReadAllRecords(table))
      texts << record.at(size_t(column)).ToText();
    return texts;
  }

  TempDir m_dir;
};

TEST_F(AccessTableTest, Jet3TableGivesTypedColumnsAndRows) {
  const ImportSource source(m_dir.filePath(u"testV1997.mdb"_s), ImportSourceKind::Access);
  EXPECT_EQ(source.Tables(), (QStringList{u"Table1"_s, u"Table2"_s, u"Table3"_s, u"Table4"_s}));
  auto table = source.OpenTable(u"Table1"_s);
  std::vector<std::tuple<QString, int16_t, int32_t>> columns;
  for (const auto& c : table->Columns())
    columns.emplace_back(c.name, c.type, c.size);
  // Name, DAO type and size of each column. The numeric sizes are the byte widths 1, 2, 4 and 8.
  const std::vector<std::tuple<QString, int16_t, int32_t>> expected = {
      {u"A"_s, DaoText, 50},   {u"B"_s, DaoText, 100},   {u"C"_s, DaoByte, 1},
      {u"D"_s, DaoInteger, 2}, {u"E"_s, DaoLong, 4},     {u"F"_s, DaoDouble, 8},
      {u"G"_s, DaoDate, 8},    {u"H"_s, DaoCurrency, 8}, {u"I"_s, DaoBoolean, 1}};
  EXPECT_EQ(columns, expected);
  ASSERT_EQ(table->RecordCount(), 2);
  // The first row holds zeros and false, and its date is 12 Dec 1981.
  EXPECT_EQ(table->Record(0),
            (std::vector{DbValue(u"a"_s), DbValue(u"b"_s), DbValue(uint8_t(0)), DbValue(int16_t(0)),
                         DbValue(int32_t(0)), DbValue(0.0), DbValue(OleDate(1981, 12, 12)),
                         DbValue(Currency::FromRaw(0)), DbValue(false)}));
  EXPECT_EQ(table->Record(1),
            (std::vector{DbValue(u"abcdefg"_s), DbValue(u"hijklmnop"_s), DbValue(uint8_t(2)),
                         DbValue(int16_t(222)), DbValue(int32_t(333333333)), DbValue(444.555),
                         DbValue(OleDate(1974, 9, 21)), DbValue(Currency::FromRaw(35000)),
                         DbValue(true)}));
}

TEST_F(AccessTableTest, Jet3TextReadsAsWindows1252) {
  auto table = Open(u"testIndexCodesV1997.mdb"_s, u"Table1"_s);
  std::map<QString, QString> byName;
  for (const auto& record : ReadAllRecords(*table))
    byName[record.at(0).ToText()] = record.at(1).ToText();
  // Each row is named after a byte value, and its text holds that byte read as Windows-1252
  // between AA and AA.
  const std::pair<const char*, QString> cases[] = {{"row196", u"AAÄAA"_s}, {"row214", u"AAÖAA"_s},
                                                   {"row220", u"AAÜAA"_s}, {"row223", u"AAßAA"_s},
                                                   {"row228", u"AAäAA"_s}, {"row252", u"AAüAA"_s}};
  for (const auto& [name, data] : cases)
    EXPECT_EQ(byName[QString::fromUtf8(name)], data) << name;
}

TEST_F(AccessTableTest, Jet4TextAndCompressedUnicode) {
  auto users = Open(u"fixedTextTestV2000.mdb"_s, u"users"_s);
  EXPECT_EQ(ColumnTexts(*users, 1), (QStringList{u"CORE USER"_s, u"admin"_s}));
  EXPECT_EQ(users->Record(0).at(9), DbValue(OleDate(2009, 11, 5, 23, 41, 28)));
  // The users table's second column has size 32.
  EXPECT_EQ(users->Columns().at(1).size, 32);

  auto unicode = Open(u"testUnicodeCompV2003.mdb"_s, u"Table"_s);
  const QStringList texts = ColumnTexts(*unicode, 1);
  // The compressed Unicode texts keep Cyrillic, CJK and umlaut characters.
  for (const QString& text : {u"Мир"_s, u"漢字仮名交じり文"_s, u"ümlaut"_s})
    EXPECT_TRUE(texts.contains(text)) << text.toStdString();
}

TEST_F(AccessTableTest, NoTableListShowsASystemTable) {
  for (const QString& file : {u"testV1997.mdb"_s, u"testIndexCodesV1997.mdb"_s,
                              u"fixedTextTestV2000.mdb"_s, u"testUnicodeCompV2003.mdb"_s}) {
    const ImportSource source(m_dir.filePath(file), ImportSourceKind::Access);
    // Each file lists at least one table, and none of them starts with MSys in any case. Opening
    // MSysObjects by name throws.
    EXPECT_FALSE(source.Tables().isEmpty());
    for (const QString& table : source.Tables())
      EXPECT_FALSE(table.startsWith(u"MSys"_s, Qt::CaseInsensitive)) << table.toStdString();
  }
  EXPECT_THROW(Open(u"testV1997.mdb"_s, u"MSysObjects"_s), ImportSourceError);
}

TEST_F(AccessTableTest, NonAccessFilesGiveTheReadersError) {
  // Three files that do not read as Access files: an empty one, plain text, and the fixture with
  // one header byte changed.
  ASSERT_TRUE(m_dir.writeFile(u"empty.mdb"_s, QByteArray()));
  ASSERT_TRUE(m_dir.writeFile(u"text.mdb"_s, "Standard Jet DB is what this is not"));
  const QByteArray whole = m_dir.readFile(u"testV1997.mdb"_s);
  QByteArray header = whole;
  header[5] = 'X';
  ASSERT_TRUE(m_dir.writeFile(u"header.mdb"_s, header));
  for (const QString& file : {u"empty.mdb"_s, u"text.mdb"_s, u"header.mdb"_s}) {
    try {
      const ImportSource source(m_dir.filePath(file), ImportSourceKind::Access);
      // Reached only when the constructor did not throw.
      ADD_FAILURE() << file.toStdString();
    } catch (const ImportSourceError& error) {
      EXPECT_TRUE(error.Text().startsWith(u"Die Access-Datenbank '"_s))
          << error.Text().toStdString();
    }
  }
}

TEST_F(AccessTableTest, CutFilesGiveTheReadersError) {
  for (const QString& name :
       {u"testV1997.mdb"_s, u"fixedTextTestV2000.mdb"_s, u"testUnicodeCompV2003.mdb"_s}) {
    const QByteArray whole = m_dir.readFile(name);
    // Cuts at fixed sizes, at the half, and one 4096-byte page short of the end.
    for (const qsizetype cut : {qsizetype(100), qsizetype(4096), qsizetype(8192), whole.size() / 2,
                                whole.size() - 4096}) {
      ASSERT_TRUE(m_dir.writeFile(u"cut.mdb"_s, whole.left(cut)));
      QString error;
      try {
        const ImportSource source(m_dir.filePath(u"cut.mdb"_s), ImportSourceKind::Access);
        for (const QString& table : source.Tables())
          ReadAllRecords(*source.OpenTable(table));
      } catch (const ImportSourceError& refusal) {
        error = refusal.Text();
      }
      // Without its last page a file may still hold every row it needs.
      if (cut < whole.size() - 4096 || !error.isEmpty()) {
        EXPECT_TRUE(error.startsWith(u"Die Access-Datenbank '"_s))
            << name.toStdString() << " cut at " << cut << ": " << error.toStdString();
      }
    }
  }
}

// The import reads Access files through the helper program with its limits: a file the reader
// library loops on ends with the damage message instead of holding the program, which keeps
// little of it in memory.
TEST_F(AccessTableTest, AFileThatHangsTheReaderEndsWithTheDamageMessage) {
  CopyImportFixtures(m_dir, {u"mdb/damaged/hangs-reader-page.mdb"_s});
  // Narrow limits for this test, so the hanging read ends soon. The second value is 1 << 30.
  JetReaderProcess::SetLimits(3, int64_t{1} << 30);
  // The first start of a process costs this program (built with the sanitizers) memory of its
  // own, once: an intact file is read first, then the memory the damaged one holds is measured.
  ASSERT_EQ(Open(u"testV1997.mdb"_s, u"Table1"_s)->RecordCount(), 2);
  // Peak memory is measured from here on, after the intact read.
  ResetPeakMemory();
  QString error;
  try {
    const ImportSource source(m_dir.filePath(u"hangs-reader-page.mdb"_s), ImportSourceKind::Access);
    EXPECT_EQ(source.Tables(), (QStringList{u"Table1"_s, u"Table2"_s, u"Table3"_s, u"Table4"_s}));
    ReadAllRecords(*source.OpenTable(u"Table1"_s));
  } catch (const ImportSourceError& refusal) {
    error = refusal.Text();
  }
  // Wider limits are set before the checks, so later tests in this process read with them.
  JetReaderProcess::SetLimits(120, int64_t{2} << 30);
  EXPECT_TRUE(error.startsWith(JetReaderProcess::kDamagedText)) << error.toStdString();
  // The damaged read must keep its rise in peak memory under kDamagedFileMemoryBytes.
  EXPECT_LT(PeakMemoryRiseBytes(), kDamagedFileMemoryBytes);
}

} // namespace
