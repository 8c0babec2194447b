/*
 * Tests the text-file reader, which gets each file's delimiter, header line, character set, number
 * of scanned rows and date format from its section in schema.ini. Before each test, SetUp copies
 * the fixture files into a fresh folder. OpenWritten replaces schema.ini with a single section for
 * own.txt, so any test that later needs the fixtures' sections must copy schema.ini again. Typed
 * values come back as DbValue, and values that cannot be read come back Null. Separate tests cover
 * TextDateFormat parsing and TextSchema::ReplaceSection.
 */
#include "import/SourceFixtures.h"
#include "import/TextDateFormat.h"
#include "import/TextSchema.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// schema.ini is copied with the data files, so each fixture is read through its own section.
const QStringList kTextFixtures = {u"text/schema.ini"_s,      u"text/medicine.csv"_s,
                                   u"text/bpfile.txt"_s,      u"text/orders.txt"_s,
                                   u"text/labresults.txt"_s,  u"text/ggddata.txt"_s,
                                   u"text/kinesiology.csv"_s, u"text/finretail.txt"_s};

class TextTableTest : public ::testing::Test {
protected:
  // Each test works on fresh copies, so a file damaged or overwritten in one test does not reach
  // the next.
  void SetUp() override { CopyImportFixtures(m_dir, kTextFixtures); }

  std::unique_ptr<SourceTable> Open(const QString& name) {
    return OpenSourceTable(m_dir.filePath(name), ImportSourceKind::Text);
  }

  // A file of our own with its own schema.ini.
  std::unique_ptr<SourceTable> OpenWritten(const QByteArray& content, const QString& schema) {
    EXPECT_TRUE(m_dir.writeFile(u"own.txt"_s, content));
    // Overwrites the whole schema.ini, which drops the sections of the fixture files.
    EXPECT_TRUE(m_dir.writeFile(u"schema.ini"_s, (u"[own.txt]\r\n"_s + schema).toUtf8()));
    return Open(u"own.txt"_s);
  }

  // A missing column fails the expectation and yields Null, so Record is never indexed with -1.
  static DbValue At(SourceTable& table, int32_t r, const QString& name) {
    const int column = ColumnIndex(table, name);
    EXPECT_GE(column, 0) << name.toStdString();
    return column < 0 ? DbValue() : table.Record(r).at(size_t(column));
  }

  TempDir m_dir;
};

TEST_F(TextTableTest, FixtureFilesReadThroughTheirSchema) {
  const struct {
    const char* file;
    int32_t records;
    int32_t record;
    const char* column;
    DbValue value;
  } cases[] = {
      {"medicine.csv", 50, 0, "Code", DbValue(int32_t(1001))},
      {"medicine.csv", 50, 0, "Dosis", DbValue(10.0)},
      {"medicine.csv", 50, 1, "Dosis", DbValue(401.25)},
      {"medicine.csv", 50, 0, "StartDatum", DbValue(OleDate(2014, 4, 23))},
      {"medicine.csv", 50, 16, "PatientNaam", DbValue(u"Quotiënt"_s)},
      {"medicine.csv", 50, 43, "StopDatum", DbValue()},
      {"medicine.csv", 50, 43, "StartDatum", DbValue(OleDate(2016, 1, 29))},
      {"bpfile.txt", 51, 0, "StudyNr", DbValue(u"05-006"_s)},
      {"bpfile.txt", 51, 0, "Age", DbValue(int32_t(61))},
      {"bpfile.txt", 51, 0, "Date", DbValue(OleDate(2019, 11, 4))},
      {"bpfile.txt", 51, 0, "Time", DbValue(u"10:21:22"_s)},
      {"bpfile.txt", 51, 3, "Pulse", DbValue(int32_t(123))},
      {"orders.txt", 10, 0, "OrderDate", DbValue(OleDate(2019, 7, 3))},
      {"orders.txt", 10, 0, "ArtNo", DbValue(u"4006633374668"_s)},
      {"orders.txt", 10, 0, "Price", DbValue(59.95)},
      {"orders.txt", 10, 3, "PartName", DbValue(u"Battery terminal"_s)},
      // The last line has no line break, and a date that is no mm/dd/yyyy.
      {"orders.txt", 10, 9, "BrandName", DbValue(u"HERTH+BUSS JAKOPARTS"_s)},
      {"orders.txt", 10, 9, "OrderDate", DbValue()},
      {"labresults.txt", 167, 0, "ResulID", DbValue(int32_t(67159))},
      {"labresults.txt", 167, 0, "LabDateTime", DbValue(OleDate(2020, 1, 28, 14, 56))},
      {"labresults.txt", 167, 0, "Material", DbValue(u"EDTA Purple4"_s)},
      {"labresults.txt", 167, 1, "LabResult", DbValue(5.4)},
      {"labresults.txt", 167, 3, "LabResult", DbValue()}, // "See comment." is no number
      {"labresults.txt", 167, 3, "Unit", DbValue()},
  };
  // Each case reopens its file and checks the record count as well as the single value.
  for (const auto& c : cases) {
    auto table = Open(QString::fromUtf8(c.file));
    EXPECT_EQ(table->RecordCount(), c.records) << c.file;
    EXPECT_EQ(At(*table, c.record, QString::fromUtf8(c.column)), c.value)
        << c.file << " " << c.record << " " << c.column;
  }
  auto medicine = Open(u"medicine.csv"_s);
  // Column 4 must come out as a double and column 6 as a date, as the schema of medicine.csv gives
  // them.
  EXPECT_EQ(medicine->Columns().at(4).type, DaoDouble);
  EXPECT_EQ(medicine->Columns().at(6).type, DaoDate);
}

TEST_F(TextTableTest, FixedLengthFilesAreRefused) {
  // Each of these files is declared fixed-length in schema.ini, and the error text must name
  // FixedLength.
  for (const QString& name : {u"ggddata.txt"_s, u"kinesiology.csv"_s, u"finretail.txt"_s})
    EXPECT_TRUE(ReadExpectingRefusal(m_dir.filePath(name), ImportSourceKind::Text)
                    .contains(u"FixedLength"_s))
        << name.toStdString();
}

TEST_F(TextTableTest, CharacterSetsDecodeUmlauts) {
  // "Müller;Köln" in Windows-1252 and in code page 850.
  auto ansi = OpenWritten("Name;Ort\r\nM\xfcller;K\xf6ln\r\n",
                          u"ColNameHeader=True\r\nFormat=Delimited(;)\r\nCharacterSet=ANSI\r\n"_s);
  EXPECT_EQ(ansi->Record(0), (std::vector{DbValue(u"Müller"_s), DbValue(u"Köln"_s)}));
  auto oem = OpenWritten("Name;Ort\r\nM\x81ller;K\x94ln\r\n",
                         u"ColNameHeader=True\r\nFormat=Delimited(;)\r\nCharacterSet=OEM\r\n"_s);
  EXPECT_EQ(oem->Record(0), (std::vector{DbValue(u"Müller"_s), DbValue(u"Köln"_s)}));
  // The UTF-8 byte order mark must not end up in the first column name. With CSVDelimited the
  // first line is still read as the header here.
  auto utf8 = OpenWritten("\xEF\xBB\xBFName\nM\xc3\xbcller\n", u"Format=CSVDelimited\r\n"_s);
  EXPECT_EQ(utf8->Columns().at(0).name, u"Name"_s);
  EXPECT_EQ(utf8->Record(0).at(0), DbValue(u"Müller"_s));
}

TEST_F(TextTableTest, QuotedFieldsHoldDelimitersQuotesAndLineBreaks) {
  // The doubled quote in the first field becomes one quote, and the line break inside the second
  // quoted field is kept. The blank line is skipped, and the empty field after "last," is Null.
  auto table = OpenWritten("A,B\r\n\"x, \"\"y\"\"\",\"line 1\r\nline 2\"\r\n\r\nlast,\r\n",
                           u"ColNameHeader=True\r\nFormat=CSVDelimited\r\n"_s);
  ASSERT_EQ(table->RecordCount(), 2);
  EXPECT_EQ(table->Record(0),
            (std::vector{DbValue(u"x, \"y\""_s), DbValue(u"line 1\r\nline 2"_s)}));
  EXPECT_EQ(table->Record(1), (std::vector{DbValue(u"last"_s), DbValue()}));
}

// Row 3 holds 99999999999, which is too large for a 32-bit long, and the text x, y and z in
// columns that otherwise hold numbers and dates. Column 4 is always empty.
TEST_F(TextTableTest, TypesAreInferredOverTheScannedRows) {
  const QByteArray content = "1;2,5;3.4.2020;x;\n7;8;1.12.1999;9;\n99999999999;x;y;z;\n";
  auto all = OpenWritten(content, u"ColNameHeader=False\r\nFormat=Delimited(;)\r\n"
                                  u"MaxScanRows=0\r\nDateTimeFormat=d.m.yyyy\r\n"_s);
  std::vector<int16_t> types;
  for (const auto& column : all->Columns())
    types.push_back(column.type);
  // With MaxScanRows=0 every row is scanned. The large number makes column 0 a double, the x and y
  // make columns 1 and 2 text, and the empty column 4 is text too.
  EXPECT_EQ(types, (std::vector<int16_t>{DaoDouble, DaoText, DaoText, DaoText, DaoText}));
  // Without a header line the columns are named F1, F2 and so on.
  EXPECT_EQ(all->Columns().at(0).name, u"F1"_s);
  EXPECT_EQ(all->Record(2).at(0), DbValue(99999999999.0));

  auto two = OpenWritten(content, u"ColNameHeader=False\r\nFormat=Delimited(;)\r\n"
                                  u"MaxScanRows=2\r\nDateTimeFormat=d.m.yyyy\r\n"_s);
  types.clear();
  for (const auto& column : two->Columns())
    types.push_back(column.type);
  // Scanning only the first two rows gives long, double (2,5 read with a comma as the decimal
  // symbol) and date (d.m.yyyy).
  EXPECT_EQ(types, (std::vector<int16_t>{DaoLong, DaoDouble, DaoDate, DaoText, DaoText}));
  EXPECT_EQ(two->Record(0).at(1), DbValue(2.5));
  EXPECT_EQ(two->Record(1).at(2), DbValue(OleDate(1999, 12, 1)));
  // Values past the scanned rows that do not fit their column's type are Null.
  EXPECT_EQ(two->Record(2),
            (std::vector{DbValue(), DbValue(), DbValue(), DbValue(u"z"_s), DbValue()}));
}

// Two-digit years become 2014 and 1995, and a yy field also accepts four digits. The time may be
// missing at the end of the text. An impossible day, the wrong separator, trailing text or an
// empty text give Null.
TEST(TextDateFormatTest, TokensAndLiterals) {
  const struct {
    const char* format;
    const char* text;
    OleDate date;
  } cases[] = {
      {"d-m-yyyy", "3-4-2014", OleDate(2014, 4, 3)},
      {"dd.mm.yy hh:nn:ss", "03.04.14 10:20:30", OleDate(2014, 4, 3, 10, 20, 30)},
      {"dd.mm.yy hh:nn:ss", "03.04.95", OleDate(1995, 4, 3)},
      {"dd.mm.yy", "03.04.1995", OleDate(1995, 4, 3)},
      {"mm/dd/yyyy", "12/31/2019", OleDate(2019, 12, 31)},
      {"yyyy-mm-dd hh:nn", "2020-01-28 14:56", OleDate(2020, 1, 28, 14, 56)},
      {"yyyymmdd", "20200128", OleDate(2020, 1, 28)},
      {"d-m-yyyy", "31-2-2014", OleDate::MakeNull()},
      {"d-m-yyyy", "3/4/2014", OleDate::MakeNull()},
      {"d-m-yyyy", "3-4-2014x", OleDate::MakeNull()},
      {"d-m-yyyy", "", OleDate::MakeNull()},
  };
  for (const auto& c : cases) {
    const OleDate date =
        TextDateFormat(QString::fromUtf8(c.format)).Parse(QString::fromUtf8(c.text));
    // Validity is compared first; dates are compared only when a valid one is expected, since all
    // Null dates count as the same result.
    EXPECT_EQ(date.IsValid(), c.date.IsValid()) << c.format << " " << c.text;
    if (c.date.IsValid()) {
      EXPECT_EQ(date, c.date) << c.format << " " << c.text;
    }
  }
}

TEST(TextSchemaTest, ReplacingASectionKeepsTheOthers) {
  const QString before = u"[a.txt]\r\nFormat=CSVDelimited\r\n\r\n[b.txt]\r\nFormat=TabDelimited\r\n"
                         u"Col1=X Text\r\n\r\n[c.txt]\r\nColNameHeader=False\r\n"_s;
  // The section name matches regardless of case. The replacement takes its place, and the blank
  // lines around it and the other sections stay as they were.
  EXPECT_EQ(TextSchema::ReplaceSection(before, u"B.TXT"_s, {u"[B.TXT]"_s, u"MaxScanRows=0"_s}),
            u"[a.txt]\r\nFormat=CSVDelimited\r\n\r\n[B.TXT]\r\nMaxScanRows=0\r\n\r\n[c.txt]\r\n"
            u"ColNameHeader=False\r\n"_s);
  // A section that is not there is added at the end after a blank line, and an empty schema gives
  // the section alone.
  EXPECT_EQ(TextSchema::ReplaceSection(before, u"d.txt"_s, {u"[d.txt]"_s}),
            before + u"\r\n[d.txt]\r\n"_s);
  EXPECT_EQ(TextSchema::ReplaceSection(QString(), u"d.txt"_s, {u"[d.txt]"_s}), u"[d.txt]\r\n"_s);
}

TEST_F(TextTableTest, BadSchemaValuesAndDamagedFilesGiveTheReadersError) {
  const QStringList bad = {u"Format=Delimited(;;)"_s, u"CharacterSet=UTF-7"_s, u"MaxScanRows=-1"_s,
                           u"DecimalSymbol=,,"_s};
  // Each bad line is the only entry in own.txt's section, and the reader's error text must quote
  // that line.
  for (const QString& line : bad) {
    ASSERT_TRUE(m_dir.writeFile(u"own.txt"_s, "a\n1\n"));
    ASSERT_TRUE(m_dir.writeFile(u"schema.ini"_s, (u"[own.txt]\r\n"_s + line + u"\r\n"_s).toUtf8()));
    EXPECT_TRUE(
        ReadExpectingRefusal(m_dir.filePath(u"own.txt"_s), ImportSourceKind::Text).contains(line))
        << line.toStdString();
  }
  // The loop above left only own.txt's section in schema.ini, so the fixture's schema is restored
  // before the cut files are read.
  CopyImportFixtures(m_dir, {u"text/schema.ini"_s});
  // A cut text file is still text: it reads as far as it goes, and never beyond.
  for (const QString& name : {u"medicine.csv"_s, u"labresults.txt"_s}) {
    const QByteArray whole = m_dir.readFile(name);
    // Cuts at 0 bytes, 5 bytes, a third of the file and 7 bytes before its end. Every one of them
    // must read without an error.
    for (const qsizetype cut : {qsizetype(0), qsizetype(5), whole.size() / 3, whole.size() - 7}) {
      ASSERT_TRUE(m_dir.writeFile(name, whole.left(cut)));
      EXPECT_TRUE(ReadExpectingRefusal(m_dir.filePath(name), ImportSourceKind::Text).isEmpty());
    }
  }
  // A missing file is refused with the reader's own error text, whose start is checked.
  EXPECT_TRUE(ReadExpectingRefusal(m_dir.filePath(u"missing.txt"_s), ImportSourceKind::Text)
                  .startsWith(u"Die Importdatei '"_s));
}

} // namespace
