/*
 * Tests reading dBASE, FoxPro and Visual FoxPro tables with their memo files through
 * OpenSourceTable. It checks column types, record counts, dates, logicals, memos and the code page
 * chosen by the header's language-driver byte. OneTextRecordTable builds one-record tables in
 * memory for the driver cases. The last tests change or cut fixture bytes to check that deleted
 * records are skipped and damaged files are refused with the reader's message.
 */
#include "import/DbfTable.h"
#include "import/SourceFixtures.h"

#include <QtEndian>

#include <utility>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each table is copied with its memo file (.dbt or .fpt, one with an upper-case extension).
// provincias_es has no memo file.
const QStringList kDbfFixtures = {
    u"dbf/dbase_83.dbf"_s, u"dbf/dbase_83.dbt"_s, u"dbf/dbase_8b.dbf"_s,
    u"dbf/dbase_8b.dbt"_s, u"dbf/dbase_f5.dbf"_s, u"dbf/dbase_f5.fpt"_s,
    u"dbf/contacts.dbf"_s, u"dbf/contacts.FPT"_s, u"dbf/provincias_es.dbf"_s};

class DbfTableTest : public ::testing::Test {
protected:
  // Fresh copies for each test, since some tests overwrite or remove files.
  void SetUp() override { CopyImportFixtures(m_dir, kDbfFixtures); }

  std::unique_ptr<SourceTable> Open(const QString& name) {
    return OpenSourceTable(m_dir.filePath(name), ImportSourceKind::DBase);
  }

  // The value of column name in record r.
  static DbValue At(SourceTable& table, int32_t r, const QString& name) {
    // Looks the column up by name. A column not found fails the test and gives a null value
    // instead of an index out of range.
    const int column = ColumnIndex(table, name);
    EXPECT_GE(column, 0) << name.toStdString();
    return column < 0 ? DbValue() : table.Record(r).at(size_t(column));
  }

  TempDir m_dir;
};

TEST_F(DbfTableTest, TablesGiveTheirRecordCounts) {
  const struct {
    const char* file;
    int32_t records;
    size_t columns;
  } cases[] = {{"dbase_83.dbf", 67, 15},
               {"dbase_8b.dbf", 10, 6},
               {"dbase_f5.dbf", 975, 59},
               {"contacts.dbf", 5, 29},
               {"provincias_es.dbf", 52, 5}};
  // RecordCount, the column count and the number of records actually read must all match the
  // stated figures.
  for (const auto& c : cases) {
    auto table = Open(QString::fromUtf8(c.file));
    EXPECT_EQ(table->RecordCount(), c.records) << c.file;
    EXPECT_EQ(table->Columns().size(), c.columns) << c.file;
    EXPECT_EQ(ReadAllRecords(*table).size(), size_t(c.records)) << c.file;
  }
}

TEST_F(DbfTableTest, DBase3MemoReadsItsHighByteByCodePage850) {
  auto table = Open(u"dbase_83.dbf"_s);
  // The DESC column reads as a memo.
  EXPECT_EQ(table->Columns().at(size_t(ColumnIndex(*table, u"DESC"_s))).type, DaoMemo);
  EXPECT_EQ(At(*table, 0, u"NAME"_s), DbValue(u"Assorted Petits Fours"_s));
  EXPECT_EQ(At(*table, 0, u"WEIGHT"_s), DbValue(5.51));
  EXPECT_EQ(At(*table, 0, u"TAXABLE"_s), DbValue(true));
  // The language-driver byte is 0: the byte 0x85 (a Windows "…") reads as code page 850's "à".
  int found = 0;
  // Exactly one memo holds the phrase.
  for (const auto& record : ReadAllRecords(*table)) {
    const QString memo = record.at(size_t(ColumnIndex(*table, u"DESC"_s))).ToText();
    if (memo.contains(u"you don't have to do"_s)) {
      EXPECT_TRUE(memo.contains(u"you don't have to doàPetits fours decorated"_s));
      ++found;
    }
  }
  EXPECT_EQ(found, 1);
}

TEST_F(DbfTableTest, DBase4DatesLogicalsAndMemos) {
  auto table = Open(u"dbase_8b.dbf"_s);
  const struct {
    int32_t record;
    const char* column;
    DbValue value;
  } cases[] = {
      {0, "CHARACTER", DbValue(u"One"_s)},
      {0, "NUMERICAL", DbValue(1.0)},
      {0, "DATE", DbValue(OleDate(1970, 1, 1))},
      {1, "DATE", DbValue(OleDate(1970, 12, 31))},
      {2, "DATE", DbValue(OleDate(1980, 1, 1))},
      {3, "DATE", DbValue(OleDate(1900, 1, 1))},
      {6, "DATE", DbValue(OleDate(1999, 12, 31))},
      {8, "DATE", DbValue()},
      {9, "DATE", DbValue()},
      {0, "LOGICAL", DbValue(true)},
      {1, "LOGICAL", DbValue(true)},
      {2, "LOGICAL", DbValue()},
      {9, "FLOAT", DbValue(0.1)},
      {8, "FLOAT", DbValue()},
      {0, "MEMO", DbValue(u"First memo\r\n"_s)},
  };
  // Rows 8 and 9 have no date, row 2 no logical and row 8 no float, and each of these reads as a
  // null value. The memo keeps its CR LF.
  for (const auto& c : cases)
    EXPECT_EQ(At(*table, c.record, QString::fromUtf8(c.column)), c.value)
        << c.record << " " << c.column;
  // The DATE and LOGICAL columns get the DAO date and boolean types.
  EXPECT_EQ(table->Columns().at(size_t(ColumnIndex(*table, u"DATE"_s))).type, DaoDate);
  EXPECT_EQ(table->Columns().at(size_t(ColumnIndex(*table, u"LOGICAL"_s))).type, DaoBoolean);
}

TEST_F(DbfTableTest, FoxProTextAndMemosInCodePage850) {
  auto table = Open(u"dbase_f5.dbf"_s);
  EXPECT_EQ(At(*table, 0, u"NOM"_s), DbValue(u"joan-ramon"_s));
  EXPECT_EQ(At(*table, 0, u"DATN"_s), DbValue(OleDate(1951, 1, 13)));
  const int nameColumn = ColumnIndex(*table, u"NOM"_s);
  const int memoColumn = ColumnIndex(*table, u"OBSE"_s);
  int memos = 0;
  bool accented = false;
  bool victoria = false;
  // Scans all 975 records, looking for the accented name and counting the non-null memos.
  for (const auto& record : ReadAllRecords(*table)) {
    victoria = victoria || record.at(size_t(nameColumn)) == DbValue(u"victòria"_s);
    const DbValue& memo = record.at(size_t(memoColumn));
    // Empty memos read as null and are not counted.
    if (memo.IsNull()) continue;
    ++memos;
    accented = accented || memo.ToText().contains(u"capellà"_s);
  }
  EXPECT_TRUE(victoria);
  EXPECT_GT(memos, 0);
  EXPECT_TRUE(accented);
}

TEST_F(DbfTableTest, VisualFoxProIntegersDateTimesAndMemoOfAnyCase) {
  auto table = Open(u"contacts.dbf"_s);
  const auto& columns = table->Columns();
  // The integer column reads as DaoLong and the date-time column as DaoDate.
  EXPECT_EQ(columns.at(size_t(ColumnIndex(*table, u"CONTACT_ID"_s))).type, DaoLong);
  EXPECT_EQ(columns.at(size_t(ColumnIndex(*table, u"LAST_MEETI"_s))).type, DaoDate);
  EXPECT_EQ(At(*table, 0, u"CONTACT_ID"_s), DbValue(int32_t(1)));
  EXPECT_EQ(At(*table, 4, u"CONTACT_ID"_s), DbValue(int32_t(5)));
  // Row 0 has no meeting date, so its value is null.
  EXPECT_EQ(At(*table, 0, u"LAST_MEETI"_s), DbValue());
  EXPECT_EQ(At(*table, 0, u"BIRTHDATE"_s), DbValue(OleDate(1963, 4, 8)));
  // The memo comes from contacts.FPT, found despite its upper-case extension, and it keeps its CR
  // LF.
  EXPECT_EQ(At(*table, 0, u"ADDRESS"_s), DbValue(u"507 - 20th Ave. E.\r\nApt. 2A"_s));
  EXPECT_TRUE(At(*table, 0, u"NOTES"_s).ToText().startsWith(u"Education includes a B.A."_s));
}

TEST_F(DbfTableTest, AnsiLanguageDriverReadsWindows1252) {
  auto table = Open(u"provincias_es.dbf"_s);
  // This table's driver byte selects Windows-1252.
  EXPECT_EQ(At(*table, 0, u"Texto"_s), DbValue(u"Álava"_s));
  EXPECT_EQ(At(*table, 0, u"CCAA"_s), DbValue(u"País Vasco"_s));
}

// A dBASE III table of one record with one text field "TEXT" of 20 bytes holding text, its
// header naming the language driver.
QByteArray OneTextRecordTable(uint8_t driver, const QByteArray& text) {
  // Builds the header in the dBASE layout. Byte 0 is the version (0x03, dBASE III), bytes 4–7 the
  // record count 1, bytes 8–9 the header length, bytes 10–11 the record length and byte 29 the
  // language driver.
  constexpr int kLength = 20;
  QByteArray header(32, '\0');
  header[0] = 0x03;
  qToLittleEndian<quint32>(1, header.data() + 4);
  // Header length 65: the 32-byte header, one 32-byte field descriptor and the 0x0d terminator.
  qToLittleEndian<quint16>(32 + 32 + 1, header.data() + 8);
  // Record length 21: the deletion-flag byte plus the 20-byte field.
  qToLittleEndian<quint16>(1 + kLength, header.data() + 10);
  header[29] = char(driver);
  // The field descriptor holds the name from byte 0, the type 'C' at byte 11 and the length at
  // byte 16.
  QByteArray field(32, '\0');
  field.replace(0, 4, "TEXT");
  field[11] = 'C';
  field[16] = char(kLength);
  // After the terminator comes the record: a blank deletion flag, then the text padded with spaces
  // to 20 bytes, then the 0x1a end-of-file marker.
  return header + field + '\x0d' + ' ' + text.leftJustified(kLength, ' ') + '\x1a';
}

TEST_F(DbfTableTest, TheLanguageDriverChoosesTheCodePage) {
  const struct {
    uint8_t driver;
    const char* hex; // the stored bytes
    QString text;
  } cases[] = {
      {0x03, "c1 6c 61 76 61", u"Álava"_s},     // Windows ANSI
      {0x58, "c1 6c 61 76 61", u"Álava"_s},     // Western European ANSI
      {0xc8, "a3 f3 64 9f", u"Łódź"_s},         // Windows 1250
      {0xc9, "cc ee f1 ea e2 e0", u"Москва"_s}, // Windows 1251
      {0xcb, "c1 e8 de ed e1", u"Αθήνα"_s},     // Windows 1253
      {0xca, "dd 7a 6d 69 72", u"İzmir"_s},     // Windows 1254
      {0x7d, "f9 ec e5 ed", u"שלום"_s},         // Windows 1255
      {0x7e, "d3 e1 c7 e3", u"سلام"_s},         // Windows 1256
      {0xcc, "52 ee 67 61", u"Rīga"_s},         // Windows 1257
      {0x64, "9d a2 64 ab", u"Łódź"_s},         // DOS 852
      {0x65, "8c ae e1 aa a2 a0", u"Москва"_s}, // DOS 866
      {0x01, "35 9b", u"5¢"_s},                 // DOS 437
      {0x02, "9d", u"Ø"_s},                     // DOS 850
      {0x00, "4b 94 6c 6e", u"Köln"_s},         // no driver: a DOS table
      {0xfe, "c1 6c 61 76 61", u"Álava"_s},     // unknown: Windows ANSI
  };
  // Each case writes the same file anew and reads its one value back. Driver 0x00 reads as a DOS
  // code page, and the unknown 0xfe falls back to Windows ANSI.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    ASSERT_TRUE(
        m_dir.writeFile(u"seite.dbf"_s, OneTextRecordTable(c.driver, QByteArray::fromHex(c.hex))));
    auto table = Open(u"seite.dbf"_s);
    EXPECT_EQ(At(*table, 0, u"TEXT"_s), DbValue(c.text));
  }
}

TEST_F(DbfTableTest, DeletedRecordsAreSkipped) {
  QByteArray bytes = m_dir.readFile(u"provincias_es.dbf"_s);
  // The header length comes from bytes 8–9. The byte at that offset is the first record's deletion
  // flag, and '*' marks the record deleted.
  const int headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
  bytes[headerLength] = '*';
  ASSERT_TRUE(m_dir.writeFile(u"provincias_es.dbf"_s, bytes));
  auto table = Open(u"provincias_es.dbf"_s);
  // 52 records less the deleted one gives 51, and the first record read is no longer Álava.
  EXPECT_EQ(table->RecordCount(), 51);
  EXPECT_NE(At(*table, 0, u"Texto"_s), DbValue(u"Álava"_s));
}

TEST_F(DbfTableTest, MissingMemoFileIsRefused) {
  ASSERT_TRUE(QFile::remove(m_dir.filePath(u"dbase_8b.dbt"_s)));
  // Without its .dbt file the table is refused, and the message names the memo file.
  EXPECT_TRUE(ReadExpectingRefusal(m_dir.filePath(u"dbase_8b.dbf"_s), ImportSourceKind::DBase)
                  .contains(u"Memodatei"_s));
}

TEST_F(DbfTableTest, DamagedFilesGiveTheReadersError) {
  const QStringList tables = {u"dbase_83.dbf"_s, u"dbase_8b.dbf"_s, u"dbase_f5.dbf"_s,
                              u"contacts.dbf"_s, u"provincias_es.dbf"_s};
  const QStringList memos = {u"dbase_83.dbt"_s, u"dbase_8b.dbt"_s, u"dbase_f5.fpt"_s,
                             u"contacts.FPT"_s};
  // Cuts each table and each memo file in turn, then reads the table that the file belongs to.
  for (const QString& name : tables + memos) {
    const QByteArray whole = m_dir.readFile(name);
    // memos lists the memo files in the order of the first four tables, so a memo's index gives
    // its table.
    const QString table = tables.contains(name) ? name : tables.at(memos.indexOf(name));
    for (const qsizetype cut :
         {qsizetype(0), qsizetype(10), qsizetype(40), whole.size() / 2, whole.size() - 2}) {
      ASSERT_TRUE(m_dir.writeFile(name, whole.left(cut)));
      const QString error = ReadExpectingRefusal(m_dir.filePath(table), ImportSourceKind::DBase);
      // Cutting the last bytes may leave padding behind the last memo only.
      if (cut < whole.size() - 2 || !error.isEmpty()) {
        EXPECT_TRUE(error.startsWith(u"Die Importdatei '"_s))
            << name.toStdString() << " cut at " << cut << ": " << error.toStdString();
      }
    }
    // Restores the whole file before the next name, so each read damages only one file.
    ASSERT_TRUE(m_dir.writeFile(name, whole));
  }
  // Header values that point beyond the file.
  const QByteArray whole = m_dir.readFile(u"dbase_8b.dbf"_s);
  // Offset 0 is the version byte, 4 and 7 are bytes of the record count, 9 and 11 the high bytes
  // of header and record length, and 48 the first field's length (32 + 16). Each changed file must
  // be refused.
  const std::pair<int, int> changes[] = {{0, 0x00}, {4, 0xff},  {7, 0x7f},
                                         {9, 0xff}, {11, 0xff}, {48, 0xff}};
  for (const auto& [at, value] : changes) {
    QByteArray bytes = whole;
    bytes[at] = char(value);
    ASSERT_TRUE(m_dir.writeFile(u"dbase_8b.dbf"_s, bytes));
    EXPECT_FALSE(
        ReadExpectingRefusal(m_dir.filePath(u"dbase_8b.dbf"_s), ImportSourceKind::DBase).isEmpty())
        << "byte " << at;
  }
}

} // namespace
