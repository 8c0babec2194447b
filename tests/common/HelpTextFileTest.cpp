/*
 * Tests the help text parser. Each line that starts with "@HTID" begins an entry whose id comes
 * from the next two characters. The lines that follow are joined with CRLF, and text before the
 * first marker is dropped. Bytes are read as UTF-8 when valid, otherwise as Windows-1252. The
 * tests also cover opening a file from disk and the form, ids and wording of the built-in standard
 * help text.
 */
#include "common/HelpTextFile.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

// Readable failure output: the id and the text with its line ends shown.
void PrintTo(const HelpTextEntry& entry, std::ostream* os) {
  // gtest picks up this overload for failure messages, and CR and LF are escaped so that line ends
  // show in the output.
  QString text = entry.text;
  text.replace(u"\r"_s, u"\\r"_s).replace(u"\n"_s, u"\\n"_s);
  *os << "{" << entry.helpId << ", \"" << text.toStdString() << "\"}";
}

namespace {

QList<HelpTextEntry> Parse(const QByteArray& bytes) { return HelpTextFile(bytes).Entries(); }

struct ParseCase {
  const char* name;
  QByteArray bytes;
  QList<HelpTextEntry> expected;
};

// Prints only the case name, which also names each instantiated test below.
void PrintTo(const ParseCase& parseCase, std::ostream* os) { *os << parseCase.name; }

class HelpTextFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HelpTextFileParse, GivesEntriesInFileOrder) {
  EXPECT_EQ(Parse(GetParam().bytes), GetParam().expected);
}

// Line ends may be CRLF or LF alone, and each is joined back as CRLF. A lone CR stays in the text.
// The final line end closes the last line without adding an empty one, but inner and trailing
// empty lines before it are kept. Only two id characters are read as a number, allowing a leading
// blank and a sign: "123" gives 12, "ab" gives 0. A lowercase marker is plain text, and a repeated
// id gives two entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTextFileParse,
    ::testing::Values(
        ParseCase{"SeveralBlocks",
                  "@HTID1\r\nEins\r\n@HTID22\r\nZwei\r\n@HTID3\r\nDrei\r\n",
                  {{1, u"Eins"_s}, {22, u"Zwei"_s}, {3, u"Drei"_s}}},
        ParseCase{"MarkerAfterMarkerIsEmptyText",
                  "@HTID4\r\n@HTID5\r\nText\r\n",
                  {{4, QString()}, {5, u"Text"_s}}},
        ParseCase{"ThreeLinesJoinedWithoutFinalLineEnd",
                  "@HTID6\r\nA\r\nB\r\nC\r\n",
                  {{6, u"A\r\nB\r\nC"_s}}},
        ParseCase{"LfOnlyGivesCrLfJoinedText",
                  "@HTID6\nA\nB\n@HTID7\nC",
                  {{6, u"A\r\nB"_s}, {7, u"C"_s}}},
        ParseCase{"MixedLineEnds", "@HTID6\r\nA\nB\r\n", {{6, u"A\r\nB"_s}}},
        ParseCase{"EmptyLinesKept", "@HTID8\r\nA\r\n\r\nB\r\n\r\n", {{8, u"A\r\n\r\nB\r\n"_s}}},
        ParseCase{
            "TextBeforeFirstMarkerIgnored", "Vorspann\r\n\r\n@HTID9\r\nText\r\n", {{9, u"Text"_s}}},
        ParseCase{"NoMarkerGivesNoEntry", "Nur Text\r\nohne Marke\r\n", {}},
        ParseCase{"EmptyFile", "", {}},
        ParseCase{"MarkerIsCaseSensitive", "@HTID1\r\n@htid2\r\n", {{1, u"@htid2"_s}}},
        ParseCase{"OnlyTwoCharactersAfterMarkerCount",
                  "@HTID123\r\nX\r\n@HTID5x\r\nY\r\n",
                  {{12, u"X"_s}, {5, u"Y"_s}}},
        ParseCase{"IdReadLikeANumber",
                  "@HTID 7\r\n@HTIDab\r\n@HTID-3\r\n",
                  {{7, QString()}, {0, QString()}, {-3, QString()}}},
        ParseCase{"IdNamedTwiceGivesBothEntries",
                  "@HTID2\r\nalt\r\n@HTID2\r\nneu\r\n",
                  {{2, u"alt"_s}, {2, u"neu"_s}}},
        ParseCase{"LoneCrStaysInLine", "@HTID1\r\nA\rB\r\n", {{1, u"A\rB"_s}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(HelpTextFileEncoding, ValidUtf8IsReadAsUtf8) {
  // A byte order mark before valid UTF-8 is dropped and does not spoil the first marker.
  EXPECT_EQ(Parse("\xEF\xBB\xBF@HTID1\r\nK\xC3\xA4se \xE2\x82\xAC\r\n"),
            (QList<HelpTextEntry>{{1, u"Käse €"_s}}));
}

TEST(HelpTextFileEncoding, OtherBytesAreReadAsWindows1252) {
  // Bytes that do not form valid UTF-8 are read as Windows-1252, including its currency sign and
  // typographic quotes.
  EXPECT_EQ(Parse("@HTID1\r\nK\xE4se \x80 \x84Zitat\x93 \xDF \xFC\r\n"),
            (QList<HelpTextEntry>{{1, u"Käse € „Zitat“ ß ü"_s}}));
}

// Open gives an empty optional for a missing file and otherwise the parsed entries.
TEST(HelpTextFileOpen, ReadsAFileAndReportsAMissingOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_FALSE(HelpTextFile::Open(dir.filePath(u"tavikhilfstexte.txt"_s)).has_value());

  QFile file(dir.filePath(u"tavikstdht.txt"_s));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("@HTID31\r\nGrundeinstellungen\r\n");
  file.close();
  const auto read = HelpTextFile::Open(file.fileName());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Entries(), (QList<HelpTextEntry>{{31, u"Grundeinstellungen"_s}}));
}

// The built-in text must be valid UTF-8, use only CRLF, end with CRLF and start directly with the
// first marker. Each LF must follow a CR and each CR must precede an LF.
TEST(StandardHelpTextFile, IsValidUtf8WithCrLfLineEnds) {
  const QByteArray bytes = StandardHelpTextFile();
  ASSERT_FALSE(bytes.isEmpty());
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(bytes);
  EXPECT_FALSE(utf8.hasError());
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
    }
  }
  EXPECT_TRUE(bytes.startsWith("@HTID1\r\n")) << "no text before the first entry";
}

// The standard file holds 43 ids in rising order, with gaps. Each text must have visible content
// and must not end with an empty line, which the parser would otherwise keep as a trailing CRLF.
TEST(StandardHelpTextFile, HoldsOneTextForEveryHelpIdInOrder) {
  const std::vector<int16_t> expectedIds = {
      1,  2,  3,  4,  5,  6,  8,  9,  10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25,
      26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 46, 48, 49, 50, 51, 52};
  // Guards the expected list itself against an id being dropped or added by mistake.
  ASSERT_EQ(expectedIds.size(), 43u);
  const QList<HelpTextEntry> entries = HelpTextFile(StandardHelpTextFile()).Entries();
  std::vector<int16_t> ids;
  for (const HelpTextEntry& entry : entries) {
    ids.push_back(entry.helpId);
    EXPECT_FALSE(entry.text.trimmed().isEmpty()) << "help id " << entry.helpId;
    EXPECT_FALSE(entry.text.endsWith(u"\r\n"_s))
        << "help id " << entry.helpId << " ends with an empty line";
  }
  EXPECT_EQ(ids, expectedIds);
}

} // namespace

// The shipped help speaks of what the user has on Linux: the desktop and the file manager, never
// Windows or its Explorer (files from Windows programs are still called so).
TEST(StandardHelpTextFileTest, NamesNoWindowsDesktop) {
  // The lookahead lets "Windows-Programm" through while any other "Windows" or "Explorer" fails.
  const QRegularExpression windows(u"Windows(?!-Programm)|Explorer"_s);
  const HelpTextFile help(StandardHelpTextFile());
  for (const HelpTextEntry& entry : help.Entries()) {
    const QRegularExpressionMatch found = windows.match(entry.text);
    EXPECT_FALSE(found.hasMatch()) << entry.helpId << ": " << found.captured().toStdString();
  }
}
