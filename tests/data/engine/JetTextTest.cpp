/*
 * Checks the JET text layer from several sides: the UTF-8 collation compare, its agreement with a
 * reference built from the public key and folding functions, Jet LIKE patterns, SQL run through an
 * in-memory database using the JET collation and Jet functions, the dialect translator, and the
 * look-up keys. Free tests call JetText, JetLikePattern and JetSql directly. JetSqlFixture gives
 * each test a fresh in-memory Database, so what one test creates never reaches another. Results
 * are checked by sign or by exact value, and each case is reported with its inputs on failure.
 */
#include "data/engine/JetText.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/JetLikePattern.h"
#include "data/engine/JetSql.h"
#include "data/engine/JetTextKeys.h"
#include "data/engine/Statement.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Converts both texts to UTF-8 because JetText::Compare works on byte ranges with explicit
// lengths, then reduces the result to -1, 0 or 1.
int Compare(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8();
  const QByteArray y = b.toUtf8();
  const int r = JetText::Compare(x.constData(), static_cast<size_t>(x.size()), y.constData(),
                                 static_cast<size_t>(y.size()));
  // Only the sign counts, so the tables can state it and the swapped call can be checked against
  // its negation.
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// SetUp opens ":memory:" before every test, so each test starts with no tables.
class JetSqlFixture : public ::testing::Test {
protected:
  void SetUp() override { db.Open(u":memory:"_s); }
  // Runs "SELECT " plus the expression and returns the first column of the first row; a missing
  // row is recorded as a failure, and an engine error leaves as a DbException, which the
  // bad-argument loop expects.
  DbValue Eval(const QString& expression) {
    Statement s(db, u"SELECT "_s + expression);
    EXPECT_TRUE(s.Step());
    return s.Column(0);
  }
  Database db;
};

} // namespace

// The sorted list puts "Apfel" just before "Äpfel" and "über" before "Zebra", so umlauts sort with
// their base letter rather than after Z.
TEST(JetTextTest, OrdersGermanCaseInsensitiveAndTotal) {
  QStringList words{u"Zebra"_s, u"über"_s, u"Äpfel"_s, u"Apfel"_s};
  std::sort(words.begin(), words.end(),
            [](const QString& a, const QString& b) { return Compare(a, b) < 0; });
  EXPECT_EQ(words, (QStringList{u"Apfel"_s, u"Äpfel"_s, u"über"_s, u"Zebra"_s}));

  struct Case {
    const char16_t* a;
    const char16_t* b;
    int expected;
  };
  // Each expected sign is checked both ways. "Öl" against "Ofen" gives 1 because l follows f once
  // Ö reads as O, while "Ödem" against "Oder" gives -1 at m against r. "Straße" against "Strasse"
  // ties as text and is settled by the characters themselves, but "Strassf" wins outright at its
  // last letter.
  const Case cases[] = {
      {u"MÜLLER", u"müller", 0},
      {u"Müller", u"Muller", 1},
      {u"Straße", u"Strasse", 1},
      {u"Straße", u"Strassf", -1},
      {u"Strasse", u"STRASSE", 0},
      {u"abc", u"ABCD", -1},
      {u"", u"a", -1},
      {u"Öl", u"Ofen", 1},
      {u"Ödem", u"Oder", -1},
      {u"ß", u"st", -1},
      {u"é", u"E", 1},
      {u"b", u"Ä", 1},
  };
  for (const Case& c : cases) {
    const QString a = QString::fromUtf16(c.a);
    const QString b = QString::fromUtf16(c.b);
    EXPECT_EQ(Compare(a, b), c.expected) << a.toStdString() << " vs " << b.toStdString();
    EXPECT_EQ(Compare(b, a), -c.expected) << b.toStdString() << " vs " << a.toStdString();
  }
  // Invalid UTF-8 is compared bytewise and never read past its end.
  const char broken[] = {'a', '\xC3'};
  // The array has no terminator, so the explicit length 2 is the only bound; the stray lead byte
  // makes it differ from "a".
  EXPECT_NE(JetText::Compare(broken, 2, "a", 1), 0);
}

namespace {

// A text as the collation's order reads it in two walks, character by character through the
// public key and folding functions: first the German sort keys, then for equal keys the
// case-folded code points.
struct TwoWalkKeys {
  // German sort keys for the whole text; one character can add up to two units, since SortKey
  // fills a two-element buffer and returns the count.
  std::vector<char32_t> units;
  // One case-folded code point per character, consulted only when the sort keys tie.
  std::vector<char32_t> folded;

  // DecodeUtf8 advances p past each character, which is the only thing that moves the loop toward
  // end.
  explicit TwoWalkKeys(const QByteArray& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const auto* end = p + text.size();
    while (p < end) {
      const char32_t c = JetText::DecodeUtf8(p, end);
      char32_t key[2];
      const int n = JetText::SortKey(c, key);
      units.insert(units.end(), key, key + n);
      folded.push_back(JetText::FoldCase(c));
    }
  }
  // Three-way result from two lexicographic tests; a proper prefix sorts first, so {a} against {a,
  // b} gives -1.
  static int Order(const std::vector<char32_t>& x, const std::vector<char32_t>& y) {
    if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end())) return -1;
    return std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end()) ? 1 : 0;
  }
  int Compare(const TwoWalkKeys& other) const {
    const int keys = Order(units, other.units);
    return keys != 0 ? keys : Order(folded, other.folded);
  }
};

} // namespace

// The one-walk comparison orders many texts exactly as the two walks do: ASCII of both cases,
// umlauts, ß and ẞ against ss, ligatures, accents, letters beyond the tables, four-byte
// characters and broken UTF-8, behind common beginnings of every length.
TEST(JetTextTest, OneWalkOrderEqualsTheTwoWalks) {
  // Pieces cover case pairs, ß and ẞ against ss, ligatures, accents, dotless and dotted i, sigma
  // forms, four-byte characters and bytes that are not valid UTF-8 on their own.
  const QByteArray pieces[] = {
      "a",        "A",    "s",        "S",        "ss",       "SS",       "\xC3\x9F" /* ß */,
      "\xE1\xBA\x9E" /* ẞ */,  "u",        "\xC3\xBC" /* ü */,  "\xC3\x9C" /* Ü */,
      "o",        "\xC3\xB6" /* ö */,  "\xC3\x96" /* Ö */,  "e", "\xC3\xA9" /* é */,
      "\xC3\x88" /* È */,  "ae", "\xC3\xA6" /* æ */,  "\xC3\x86" /* Æ */, "oe",
      "\xC5\x93" /* œ */,  "\xC3\xB8" /* ø */,  "i",  "\xC4\xB1" /* ı */,
      "\xC4\xB0" /* İ */,  "d", "\xC4\x91" /* đ */,  "l",  "\xC5\x82" /* ł */,  "z",  " ",
      "-",        "1",    "9",        "\xCE\xA3" /* Σ */,  "\xCF\x83" /* σ */,
      "\xCF\x82" /* ς */,  "\xE2\x84\xAA" /* Kelvin */,  "k",  "\xE4\xB8\xAD" /* 中 */,
      "\xF0\x9F\x98\x80" /* emoji */,  "\xC3" /* cut */,  "\xE4" /* Latin-1 ä */,  "\x80",
      "\xEF\xBC\xA1" /* fullwidth A */};
  // Shared beginnings make many pairs agree for a long run before the pieces decide, including
  // runs that differ only in case or umlauts.
  const QByteArray beginnings[] = {"",
                                   "Die Geschichte der ",
                                   "die GESCHICHTE der ",
                                   "Abcdefgh",
                                   "abcdefgh",
                                   "Sch\xC3\xB6ne V\xC3\xB6gel ",
                                   "SCH\xC3\x96NE v\xC3\xB6gel ",
                                   "Gro\xC3\x9F"};
  std::vector<QByteArray> texts;
  std::vector<TwoWalkKeys> keys;
  // A fixed-seed linear congruential generator, so the same 1000 texts are built on every run;
  // next uses the higher bits of the state modulo the bound.
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245U + 12345U;
    return (seed >> 16) % bound;
  };
  for (int i = 0; i < 1000; ++i) {
    QByteArray text = beginnings[next(std::size(beginnings))];
    // Each text gets between zero and six pieces after its beginning.
    const uint32_t length = next(7);
    for (uint32_t n = 0; n < length; ++n)
      text += pieces[next(std::size(pieces))];
    texts.push_back(text);
    keys.emplace_back(text);
  }
  int mismatches = 0;
  // Every ordered pair is compared, a million in all, including each text with itself, where both
  // sides must give 0.
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = 0; j < texts.size(); ++j) {
      const QByteArray& a = texts[i];
      const QByteArray& b = texts[j];
      const int r = JetText::Compare(a.constData(), size_t(a.size()), b.constData(),
                                     size_t(b.size()));
      const int expected = keys[i].Compare(keys[j]);
      // Only the first ten mismatches are reported to keep the output short, but all of them are
      // counted.
      if ((r > 0) - (r < 0) != expected && ++mismatches <= 10)
        ADD_FAILURE() << a.toHex().toStdString() << " vs " << b.toHex().toStdString() << ": "
                      << r << ", expected " << expected;
    }
  EXPECT_EQ(mismatches, 0);
}

// Jet wildcards: * matches any run, ? one character, # one digit, [a-c] a range, [!a-c] its
// complement, and a single character in brackets stands for itself. Matching ignores case but not
// umlauts. An unclosed "[" is matched literally. "*ss*" does not find "Straße", although the
// collation compare ties ß with ss.
TEST(JetTextTest, LikeWildcardsAndCase) {
  struct Case {
    const char16_t* pattern;
    const char16_t* subject;
    bool matches;
  };
  const Case cases[] = {
      {u"*text*", u"Ein TEXT hier", true},
      {u"*text*", u"Tex", false},
      {u"M?ller", u"Müller", true},
      {u"M?ller", u"Mller", false},
      {u"Müller", u"MÜLLER", true},
      {u"Müller", u"Muller", false},
      {u"#*", u"7 Zwerge", true},
      {u"#*", u"Sieben", false},
      {u"[a-c]*", u"Birne", true},
      {u"[a-c]*", u"dattel", false},
      {u"[!a-c]*", u"dattel", true},
      {u"[!a-c]*", u"Apfel", false},
      {u"[a-z]pfel", u"Äpfel", true},
      {u"a[*]b", u"a*b", true},
      {u"a[*]b", u"axb", false},
      {u"a[?]", u"a?", true},
      {u"[#]1", u"#1", true},
      {u"*", u"", true},
      {u"", u"", true},
      {u"", u"x", false},
      {u"a*b*c", u"aXbYbZc", true},
      {u"a*b*c", u"aXbYbZ", false},
      {u"*ab", u"aab", true},
      {u"[xyz]", u"Y", true},
      {u"a[", u"a[", true},
      {u"*ß*", u"Straße", true},
      {u"*ss*", u"Straße", false},
  };
  for (const Case& c : cases) {
    const QString pattern = QString::fromUtf16(c.pattern);
    const QString subject = QString::fromUtf16(c.subject);
    EXPECT_EQ(JetLikePattern(pattern).Matches(subject), c.matches)
        << subject.toStdString() << " LIKE " << pattern.toStdString();
  }
}

// Rows are inserted through a bound parameter, and ORDER BY on the JET column places "Muller" just
// before "MÜLLER".
TEST_F(JetSqlFixture, CollationOrdersAndComparesColumns) {
  db.Execute(u"CREATE TABLE Names (Name TEXT COLLATE JET)"_s);
  for (const QString& n : {u"Zebra"_s, u"über"_s, u"Äpfel"_s, u"Apfel"_s, u"MÜLLER"_s, u"Muller"_s})
    db.Execute(u"INSERT INTO Names VALUES (?)"_s, {DbValue(n)});
  Statement ordered(db, u"SELECT Name FROM Names ORDER BY Name"_s);
  QStringList names;
  while (ordered.Step())
    names << ordered.ColumnText(0);
  EXPECT_EQ(names,
            (QStringList{u"Apfel"_s, u"Äpfel"_s, u"Muller"_s, u"MÜLLER"_s, u"über"_s, u"Zebra"_s}));

  auto count = [&](const QString& where) {
    Statement s(db, u"SELECT Count(*) FROM Names WHERE "_s + where);
    s.Step();
    return s.ColumnInt64(0);
  };
  EXPECT_EQ(count(u"Name='müller'"_s), 1);
  EXPECT_EQ(count(u"Name='Mueller'"_s), 0);
  // Equality ignores case but not the umlaut: 'muller' matches "Muller" but not "MÜLLER", though
  // the two sort side by side.
  EXPECT_EQ(count(u"Name='muller'"_s), 1); // only "Muller" itself
  // A function result compared with a text literal or parameter uses the collation too.
  EXPECT_EQ(count(u"Left(Name,3)='äpf'"_s), 1);
  EXPECT_EQ(count(u"'ZEB'=Left(Name,3)"_s), 1);
  Statement bound(db, u"SELECT Count(*) FROM Names WHERE Left(Name,2)=?"_s);
  bound.Bind(1, DbValue(u"mü"_s));
  bound.Step();
  EXPECT_EQ(bound.ColumnInt64(0), 1);
  // 'm*ller' finds both "Muller" and "MÜLLER"; every name has an e in some case, so NOT LIKE '*e*'
  // counts none.
  EXPECT_EQ(count(u"Name LIKE 'm*ller'"_s), 2);
  EXPECT_EQ(count(u"Name NOT LIKE '*e*'"_s), 0);
}

// Positions are 1-based. In "Der Zauberberg" the "ber" at 8 is followed by b, so "berg" is found
// at 11, and a search from 12 finds nothing. A last InStr or StrComp argument of 1 compares as
// text, ignoring case, and 0 compares binary. Len turns a number into text first. Val skips spaces
// between digits, stops at the first other character and reads &H as hex. DateValue drops the time
// of day, so 38061.75 gives 38061 and -1.25 gives -1. NULL arguments give NULL.
TEST_F(JetSqlFixture, JetFunctions) {
  struct Case {
    const char16_t* expression;
    DbValue expected;
  };
  const Case cases[] = {
      {u"Left('Straße', 5)", DbValue(u"Straß"_s)},
      {u"Left('abc', 0)", DbValue(u""_s)},
      {u"Left('abc', 10)", DbValue(u"abc"_s)},
      {u"Left(NULL, 2)", DbValue()},
      {u"Right('Müller', 4)", DbValue(u"ller"_s)},
      {u"Right('ab', 5)", DbValue(u"ab"_s)},
      {u"Mid('Äpfelbaum', 2, 4)", DbValue(u"pfel"_s)},
      {u"Mid('abc', 2)", DbValue(u"bc"_s)},
      {u"Mid('abc', 5)", DbValue(u""_s)},
      {u"Len('Größe')", DbValue(5)},
      {u"Len('')", DbValue(0)},
      {u"Len(NULL)", DbValue()},
      {u"Len(12345)", DbValue(5)},
      {u"InStr(1, 'Der Zauberberg', 'BERG', 1)", DbValue(11)},
      {u"InStr(1, 'Der Zauberberg', 'BERG', 0)", DbValue(0)},
      {u"InStr('Der Zauberberg', 'berg')", DbValue(11)},
      {u"InStr(12, 'Der Zauberberg', 'berg')", DbValue(0)},
      {u"InStr(8, 'Der Zauberberg', 'berg')", DbValue(11)},
      {u"InStr(1, 'Öl', 'öl', 1)", DbValue(1)},
      {u"InStr(1, 'Ol', 'öl', 1)", DbValue(0)},
      {u"InStr(1, 'abc', '', 1)", DbValue(1)},
      {u"InStr(1, '', 'a', 1)", DbValue(0)},
      {u"InStr(1, NULL, 'a', 1)", DbValue()},
      {u"StrComp('müller', 'MÜLLER', 1)", DbValue(0)},
      {u"StrComp('müller', 'MÜLLER', 0)", DbValue(1)},
      {u"StrComp('Apfel', 'Äpfel', 1)", DbValue(-1)},
      {u"StrComp('b', 'Ä')", DbValue(1)},
      {u"StrComp(NULL, 'a', 1)", DbValue()},
      {u"UCase('straße')", DbValue(u"STRASSE"_s)},
      {u"LCase('ÄRGER')", DbValue(u"ärger"_s)},
      {u"Trim('  a b  ')", DbValue(u"a b"_s)},
      {u"LTrim('  a ')", DbValue(u"a "_s)},
      {u"RTrim('  a ')", DbValue(u"  a"_s)},
      {u"Trim(char(9) || 'a')", DbValue(u"\ta"_s)},
      {u"Val('  12 34abc')", DbValue(1234.0)},
      {u"Val('-1.5e2x')", DbValue(-150.0)},
      {u"Val('&H1F')", DbValue(31.0)},
      {u"Val('abc')", DbValue(0.0)},
      {u"Val('')", DbValue(0.0)},
      {u"Val(Right('-000123', 6))", DbValue(123.0)},
      {u"IsNull(NULL)", DbValue(1)},
      {u"IsNull('')", DbValue(0)},
      {u"IsNull(NULL)=True", DbValue(1)},
      {u"IIf(NULL, 1, 2)", DbValue(2)},
      {u"IIf(3 > 2, 'ja', 'nein')", DbValue(u"ja"_s)},
      {u"DateValue('15.3.2004')", DbValue(38061.0)},
      {u"DateValue('1.1.2000')", DbValue(36526.0)},
      {u"DateValue(38061.75)", DbValue(38061.0)},
      {u"DateValue(-1.25)", DbValue(-1.0)},
      {u"DateValue(NULL)", DbValue()},
  };
  for (const Case& c : cases) {
    const QString expression = QString::fromUtf16(c.expression);
    EXPECT_EQ(Eval(expression), c.expected)
        << expression.toStdString() << " gave " << Eval(expression).ToText().toStdString();
  }
  // Jet refuses impossible arguments; the statement fails with the engine's message.
  for (const QString& bad : {u"Left('abc', -1)"_s, u"Mid('abc', 0)"_s, u"DateValue('31.2.2004')"_s,
                             u"DateValue('morgen')"_s}) {
    EXPECT_THROW(Eval(bad), DbException) << bad.toStdString();
  }
}

// Brackets become double quotes, DISTINCTROW becomes DISTINCT, and From, Group and Order are
// quoted where they are used as names. "= Null" becomes IS Null and "<> NULL" becomes IS NOT NULL.
// A comparison with a text literal or a parameter gains COLLATE JET, Left and IsNull calls are
// quoted, and text inside literals stays as it is. An explicit COLLATE and CREATE TABLE statements
// are left alone.
TEST(JetSqlTest, TranslatesJetDialect) {
  struct Case {
    const char16_t* jet;
    const char16_t* sqlite;
  };
  const Case cases[] = {
      {u"SELECT DISTINCTROW BooksTab.* FROM BooksTab", u"SELECT DISTINCT BooksTab.* FROM BooksTab"},
      {u"SELECT [Name] FROM [My Tab]", u"SELECT \"Name\" FROM \"My Tab\""},
      {u"SELECT DISTINCT Group AS Data FROM UsersTab WHERE Len(Group)>0",
       u"SELECT DISTINCT \"Group\" AS Data FROM UsersTab WHERE Len(\"Group\")>0"},
      {u"SELECT * FROM HolidaysTab ORDER BY From", u"SELECT * FROM HolidaysTab ORDER BY \"From\""},
      {u"SELECT From, Until FROM HolidaysTab WHERE HolidaysTab.From>1",
       u"SELECT \"From\", Until FROM HolidaysTab WHERE HolidaysTab.\"From\">1"},
      {u"SELECT * FROM TextTab WHERE TypeID=3 ORDER BY Order",
       u"SELECT * FROM TextTab WHERE TypeID=3 ORDER BY \"Order\""},
      {u"SELECT Count(*) AS Data FROM InvsTab WHERE Len(MCode)=0 OR MCode=Null;",
       u"SELECT Count(*) AS Data FROM InvsTab WHERE Len(MCode)=0 OR MCode IS Null;"},
      {u"SELECT * FROM T WHERE A <> NULL", u"SELECT * FROM T WHERE A IS NOT NULL"},
      {u"UPDATE T SET A = Null, B='x' WHERE C=Null",
       u"UPDATE T SET A = Null, B='x' WHERE C IS Null"},
      {u"SELECT * FROM T WHERE Name='it''s = Null [x] Group'",
       u"SELECT * FROM T WHERE Name='it''s = Null [x] Group' COLLATE JET"},
      {u"SELECT * FROM T WHERE Left(Name,2)=? AND Name LIKE 'a*' AND IsNull(x)=True",
       u"SELECT * FROM T WHERE \"Left\"(Name,2)=? COLLATE JET AND Name LIKE 'a*' AND "
       u"\"IsNull\"(x)=True"},
      {u"SELECT * FROM A LEFT JOIN B ON A.x=B.x", u"SELECT * FROM A LEFT JOIN B ON A.x=B.x"},
      {u"SELECT * FROM T WHERE x = 'a' COLLATE NOCASE",
       u"SELECT * FROM T WHERE x = 'a' COLLATE NOCASE"},
      {u"SELECT * FROM T GROUP BY A ORDER BY A", u"SELECT * FROM T GROUP BY A ORDER BY A"},
      {u"CREATE TABLE T (From REAL, Group TEXT)", u"CREATE TABLE T (From REAL, Group TEXT)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JetSql::Translate(QString::fromUtf16(c.jet)), QString::fromUtf16(c.sqlite));
}

// The keyset query keeps FROM, joins, WHERE and ORDER BY but selects the quoted rowid of the
// single table behind "*" or "T.*".
TEST(JetSqlTest, FindsTheTableOfAKeyset) {
  JetSql::SelectShape s = JetSql::AnalyzeSelect(u"SELECT * FROM BooksTab ORDER BY BookID"_s);
  EXPECT_EQ(s.table, u"BooksTab"_s);
  EXPECT_EQ(s.keysetSql, u"SELECT \"BooksTab\".rowid FROM BooksTab ORDER BY BookID"_s);
  s = JetSql::AnalyzeSelect(
      u"SELECT DISTINCT BooksTab.* FROM BooksTab INNER JOIN InvsTab ON BooksTab.BookID=InvsTab.BookID WHERE (x=1)"_s);
  EXPECT_EQ(s.table, u"BooksTab"_s);
  EXPECT_TRUE(
      s.keysetSql.startsWith(u"SELECT DISTINCT \"BooksTab\".rowid FROM BooksTab INNER JOIN"_s));
  // A second table in FROM, an aggregate, GROUP BY or a named column list leave the table empty,
  // so no keyset is built.
  EXPECT_TRUE(JetSql::AnalyzeSelect(u"SELECT * FROM A, B"_s).table.isEmpty());
  EXPECT_TRUE(JetSql::AnalyzeSelect(u"SELECT Count(*) AS Data FROM A"_s).table.isEmpty());
  EXPECT_TRUE(JetSql::AnalyzeSelect(u"SELECT A.* FROM A GROUP BY x"_s).table.isEmpty());
  EXPECT_TRUE(JetSql::AnalyzeSelect(u"SELECT A.Name FROM A"_s).table.isEmpty());
}

// A look-up's keys are equal exactly when the database calls the trimmed texts equal.
TEST_F(JetSqlFixture, TextKeysAreEqualExactlyWhenTheDatabaseComparesEqual) {
  const QStringList texts{u"Müller"_s,  u"MÜLLER"_s, u"Muller"_s, u"  müller "_s, u"Straße"_s,
                          u"STRASSE"_s, u"STRAẞE"_s, u"Ǆemal"_s,  u"ǆemal"_s,     u"Σοφία"_s,
                          u"ΣΟΦΊΑ"_s,   u"ſ"_s,      u"s"_s,      u"K"_s,         u"K"_s};
  for (const QString& a : texts)
    for (const QString& b : texts) {
      // Each pair is judged by the database itself, with Trim applied on both sides, so the keys
      // are compared after trimming as well.
      Statement equal(db, u"SELECT Trim(?) = Trim(?) COLLATE JET"_s);
      equal.Bind(1, DbValue(a));
      equal.Bind(2, DbValue(b));
      ASSERT_TRUE(equal.Step());
      EXPECT_EQ(equal.ColumnInt64(0) != 0,
                JetTextKeys::TrimmedFolded(a) == JetTextKeys::TrimmedFolded(b))
          << a.toStdString() << " / " << b.toStdString();
    }
}
