/*
 * Tests the builders that append one column condition to a WHERE text. Each builder writes the
 * conjunction, then an operator chosen by a numeric code, then the value as a literal. It adds
 * nothing for an unset value and raises a message naming itself for a code it doesn't support. The
 * first tests compare the exact text, while ConditionQueryTest runs the text against a database
 * with the schema and checks which rows it finds, including typed text that tries to leave its
 * literal. The conjunction is a shared setting, so every fixture resets it to AND before and after
 * each test.
 */
#include "data/engine/ConditionBuilders.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

// Readable failure output.
namespace {

// FakePlatform records message boxes, so each test can assert that none was raised.
class ConditionBuildersTest : public ::testing::Test {
protected:
  void SetUp() override { SetConjunctionAnd(); }
  void TearDown() override { SetConjunctionAnd(); }
  FakePlatform m_platform;
};

// code picks the comparison, unset is the value that means no condition, and expected is only the
// text appended after the starting X=1.
struct TextCase {
  const char* name;
  QString field;
  QString value;
  QString unset;
  int16_t code;
  QString expected;
};

// Each case starts from X=1, so the expected text also shows that the builder only appends,
// conjunction first.
TEST_F(ConditionBuildersTest, TextConditionsWriteTheJetText) {
  const QString f = u"UsersTab.Surname"_s;
  // Equal, unequal, contains and begins-with wrap the column in Trim, while the word codes 7 and 8
  // don't. The word codes split on runs of blanks and drop words of one or two letters.
  // Begins-with counts characters, so Mü gives Left(...,2).
  const TextCase cases[] = {
      {"equal, trimmed",
       f,
       u" Meier "_s,
       {},
       0,
       u" AND StrComp(Trim(UsersTab.Surname),'Meier',1)=0"_s},
      {"unequal", f, u"Meier"_s, {}, 1, u" AND StrComp(Trim(UsersTab.Surname),'Meier',1)<>0"_s},
      {"contains", f, u"eie"_s, {}, 6, u" AND InStr(1,Trim(UsersTab.Surname),'eie',1)>0"_s},
      {"begins with, length in characters",
       f,
       u"Mü"_s,
       {},
       9,
       u" AND Left(Trim(UsersTab.Surname),2)='Mü'"_s},
      {"any word skips short words",
       f,
       u"ab Haus Garten Baum"_s,
       {},
       7,
       u" AND (InStr(1,UsersTab.Surname,'Haus',1)>0 OR InStr(1,UsersTab.Surname,'Garten',1)>0"
       u" OR InStr(1,UsersTab.Surname,'Baum',1)>0)"_s},
      {"all words",
       f,
       u"Haus  Baum"_s,
       {},
       8,
       u" AND (InStr(1,UsersTab.Surname,'Haus',1)>0 AND InStr(1,UsersTab.Surname,'Baum',1)>0)"_s},
      {"only short words", f, u"ab c de"_s, {}, 7, {}},
      {"unset value, compared before trimming", f, u"(alle)"_s, u"(alle)"_s, 0, {}},
      {"a blank is not the empty unset value",
       f,
       u" "_s,
       {},
       0,
       u" AND StrComp(Trim(UsersTab.Surname),'',1)=0"_s},
      {"single quote becomes a blank",
       f,
       u"O'Neil"_s,
       {},
       0,
       u" AND StrComp(Trim(UsersTab.Surname),'O Neil',1)=0"_s},
      {"search column gets the search form",
       u"BooksTab.SearchTitle"_s,
       u"Café-Östlich"_s,
       {},
       6,
       u" AND InStr(1,Trim(BooksTab.SearchTitle),'Cafe oestlich',1)>0"_s},
  };
  for (const TextCase& c : cases) {
    QString where = u"X=1"_s;
    // The conjunction is passed in, so the shared setting plays no part here.
    AddTextCondition(where, c.field, c.value, c.unset, c.code, kConjunctionAnd);
    EXPECT_EQ(where, QString(u"X=1"_s + c.expected)) << c.name;
  }
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(ConditionBuildersTest, OtherKindsWriteOperatorAndValue) {
  QString where;
  // Code 4 writes >. The next call's value equals its unset -1 and adds nothing, while -5 differs
  // from its unset 0 and is written with >= for code 5.
  AddNumberCondition(where, u"InvNumber"_s, 100, -1, 4, kConjunctionAnd);
  AddNumberCondition(where, u"InvNumber"_s, -1, -1, 4, kConjunctionAnd); // unset
  // The OR conjunction is padded to five characters like AND, hence the two blanks before
  // LendTimes.
  AddNumberCondition(where, u"LendTimes"_s, -5, 0, 5, kConjunctionOr);
  // Dates are compared through DateValue on both sides, with a dd.mm.yyyy literal. Code 3 writes
  // <=, and a null or invalid date adds nothing.
  AddDateCondition(where, u"Lent"_s, OleDate(2004, 3, 15), 3, kConjunctionAnd);
  AddDateCondition(where, u"Lent"_s, OleDate::MakeNull(), 3, kConjunctionAnd);
  AddDateCondition(where, u"Lent"_s, OleDate::MakeInvalid(), 0, kConjunctionAnd);
  // Amounts are written as their scaled integer, so (12, 5000) gives 125000 and (-1, -5000) gives
  // -15000; code 1 writes <>.
  AddCurrencyCondition(where, u"Price"_s, Currency(12, 5000), 4, kConjunctionAnd);
  AddCurrencyCondition(where, u"Price"_s, Currency(-1, -5000), 1, kConjunctionAnd);
  AddCurrencyCondition(where, u"Price"_s, Currency::MakeNull(), 0, kConjunctionAnd);
  // Value 1 is True and 0 is False; code 0 writes = and code 1 writes <>. Any other value, 2 here,
  // adds nothing.
  AddBoolCondition(where, u"Lendable"_s, 1, 0);
  AddBoolCondition(where, u"Teacher"_s, 0, 1);
  AddBoolCondition(where, u"Teacher"_s, 2, 0); // neither: no condition
  EXPECT_EQ(where, u" AND InvNumber>100"
                   u" OR  LendTimes>=-5"
                   u" AND DateValue(Lent) <=DateValue('15.03.2004')"
                   u" AND Price>125000"
                   u" AND Price<>-15000"
                   u" AND Lendable=True"
                   u" AND Teacher<>False"_s);
  EXPECT_TRUE(m_platform.messages().empty());
}

// Without a conjunction argument, a builder takes CurrentConjunction at the time of the call; an
// explicit one wins even while OR is current.
TEST_F(ConditionBuildersTest, EmptyConjunctionTakesTheCurrentOne) {
  EXPECT_EQ(CurrentConjunction(), u" AND "_s);
  SetConjunctionOr();
  EXPECT_EQ(CurrentConjunction().size(), 5);
  QString where;
  AddTextCondition(where, u"Name"_s, u"Hof"_s, {}, 6);
  AddNumberCondition(where, u"Status"_s, 2, 0, 0);
  AddDateCondition(where, u"Birthday"_s, OleDate(1990, 1, 2), 2);
  // Currency(0, 100) is written as 100, with >= for code 5.
  AddCurrencyCondition(where, u"Account"_s, Currency(0, 100), 5);
  AddBoolCondition(where, u"Permission"_s, 1, 0);
  AddTextCondition(where, u"Name"_s, u"Hof"_s, {}, 6, kConjunctionAnd); // given one wins
  EXPECT_EQ(where, u" OR  InStr(1,Trim(Name),'Hof',1)>0 OR  Status=2"
                   u" OR  DateValue(Birthday) <DateValue('02.01.1990') OR  Account>=100"
                   u" OR  Permission=True AND InStr(1,Trim(Name),'Hof',1)>0"_s);
}

// An unsupported code leaves the text as it was and raises one message whose text holds the
// routine's name with () and the code.
TEST_F(ConditionBuildersTest, UnsupportedCodesAddNothingAndNameTheRoutine) {
  struct Call {
    const char* routine;
    std::function<void(QString&, int16_t)> add;
    std::vector<int16_t> codes;
  };
  const Call calls[] = {
      {"AddTextCondition",
       [](QString& w, int16_t c) { AddTextCondition(w, u"Title"_s, u"Haus"_s, {}, c); },
       {2, 3, 4, 5, 10, -1}},
      {"AddNumberCondition",
       [](QString& w, int16_t c) { AddNumberCondition(w, u"InvNumber"_s, 1, -1, c); },
       {6, 7, 8, 9}},
      {"AddDateCondition",
       [](QString& w, int16_t c) { AddDateCondition(w, u"Lent"_s, OleDate(2004, 3, 15), c); },
       {6, 9}},
      {"AddCurrencyCondition",
       [](QString& w, int16_t c) { AddCurrencyCondition(w, u"Price"_s, Currency(1, 0), c); },
       {6, 9}},
      {"AddBoolCondition",
       [](QString& w, int16_t c) { AddBoolCondition(w, u"Lendable"_s, 1, c); },
       {6, 9}},
  };
  for (const Call& call : calls) {
    for (int16_t code : call.codes) {
      m_platform.clearRecords();
      // Records are cleared and one OK answer is queued before each call, so each call is judged
      // on its own message.
      m_platform.queueMessageAnswer(IDOK);
      QString where = u"X=1"_s;
      call.add(where, code);
      EXPECT_EQ(where, u"X=1"_s) << call.routine << " " << code;
      ASSERT_EQ(m_platform.messages().size(), 1u) << call.routine << " " << code;
      const QString text = m_platform.messages()[0].text;
      EXPECT_TRUE(text.contains(QLatin1StringView(call.routine) + u"()"_s)) << text.toStdString();
      EXPECT_TRUE(text.contains(QString::number(code))) << text.toStdString();
    }
  }
  // An unset value with an unsupported code is simply no condition.
  m_platform.clearRecords();
  QString where;
  // The value equals its unset -1, so the unsupported code 7 is never looked at and no message is
  // raised.
  AddNumberCondition(where, u"InvNumber"_s, -1, -1, 7);
  EXPECT_TRUE(where.isEmpty());
  EXPECT_TRUE(m_platform.messages().empty());
}

// The second argument lists characters to blank and the third lists characters to keep, so Nr.
// keeps its dot only when the dot is kept. Umlauts are spelled out in lower case, accented letters
// become plain lower-case ones, other letters keep their case, and blanks are trimmed and
// collapsed. Blanking runs after spelling out, so ß becomes ss and both s go when s is blanked.
TEST(NormalizeSearchText, SpellsOutLettersAndBlanksSeparators) {
  EXPECT_EQ(NormalizeSearchText(u"  Hauptstraße, Nr. 5 "_s, {}, {}), u"Hauptstrasse Nr 5"_s);
  EXPECT_EQ(NormalizeSearchText(u"  Hauptstraße, Nr. 5 "_s, {}, u"."_s), u"Hauptstrasse Nr. 5"_s);
  EXPECT_EQ(NormalizeSearchText(u"ÄÖÜäöü Ññ ÂÉÎÔÛ àèìòù"_s, {}, {}),
            u"aeoeueaeoeue nn aeiou aeiou"_s);
  EXPECT_EQ(NormalizeSearchText(u"a\"b`c´d§e°f²g\\h|iµj"_s, {}, {}), u"a b c d e f g h i j"_s);
  EXPECT_EQ(NormalizeSearchText(u"Gesamt/Werk"_s, u"t"_s, u"/"_s), u"Gesam /Werk"_s);
  EXPECT_EQ(NormalizeSearchText(u"Fuß"_s, u"s"_s, {}),
            u"Fu"_s); // extra also blanks a spelled letter
  EXPECT_EQ(NormalizeSearchText({}, u"x"_s, {}), QString());
  EXPECT_EQ(NormalizeSearchText(u"Xaver"_s, {}, {}), u"Xaver"_s); // other letters keep their case
}

// CollapseBlanks changes its argument in place and also returns it; a text of only blanks
// collapses to an empty string.
TEST(CollapseBlanks, CollapsesTrimsAndChangesTheArgument) {
  QString three = u"   "_s;
  EXPECT_EQ(CollapseBlanks(three), QString());
  EXPECT_TRUE(three.isEmpty());
  QString text = u"  a   b c  "_s;
  EXPECT_EQ(CollapseBlanks(text), u"a b c"_s);
  EXPECT_EQ(text, u"a b c"_s);
}

// The conditions run against a database with the schema: four titles and four copies.
class ConditionQueryTest : public ConditionBuildersTest {
protected:
  // Copy 103 has a NULL price, which no amount condition matches. Copies 100 and 103 are
  // catalogized at 10:30 and 23:59 on the same day, to show that date conditions ignore the time.
  void SetUp() override {
    ConditionBuildersTest::SetUp();
    m_db.Open(m_dir.filePath(u"library.db"_s));
    CreateSchema(m_db);
    const std::pair<int, QString> titles[] = {{1, u"Die Brücke am Fluss"_s},
                                              {2, u"Der grüne Garten"_s},
                                              {3, u"Brückenbau für Kinder"_s},
                                              {4, u"Reise nach Köln"_s}};
    // Search titles are stored in normalized form, so a condition on SearchTitle compares like
    // with like.
    for (const auto& [id, title] : titles)
      m_db.Execute(u"INSERT INTO BooksTab (BookID, Title, SearchTitle) VALUES (?, ?, ?)"_s,
                   {int32_t(id), title, NormalizeSearchText(title, {}, {})});
    // InvID, BookID, InvNumber, Price, Catalogized, Lendable
    m_db.Execute(u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber, Price, Catalogized, "
                 u"Lendable) VALUES (100, '-000100', 1, 1, 125000, ?, 1), "
                 u"(101, '-000101', 1, 2, 80000, ?, 0), (102, '-000102', 2, 3, 250000, ?, 1), "
                 u"(103, '-000103', 3, 4, NULL, ?, 1)"_s,
                 {OleDate(2004, 3, 15, 10, 30), OleDate(2004, 3, 14), OleDate(2004, 3, 16),
                  OleDate(2004, 3, 15, 23, 59)});
  }

  // The ids of table's rows that where (as the builders write it) selects.
  std::vector<int> Ids(const QString& table, const QString& key, const QString& where) {
    // mid(4) cuts the leading conjunction down to its last blank. AND and the padded OR are both
    // five characters, so ' AND InvNumber>2' becomes 'WHERE InvNumber>2'.
    Statement query(m_db, u"SELECT "_s + key + u" FROM "_s + table + u" WHERE"_s + where.mid(4) +
                              u" ORDER BY "_s + key);
    std::vector<int> ids;
    // Rows come back in key order, so the expected ids are listed in ascending order.
    while (query.Step())
      ids.push_back(int(query.ColumnInt64(0)));
    return ids;
  }
  // Lets a test check that a table still holds all its rows.
  int Count(const QString& table) {
    Statement query(m_db, u"SELECT Count(*) FROM "_s + table);
    query.Step();
    return int(query.ColumnInt64(0));
  }

  TempDir m_dir;
  Database m_db;
};

TEST_F(ConditionQueryTest, EveryBuilderFindsItsRows) {
  struct Case {
    const char* name;
    std::function<void(QString&)> add;
    QString table;
    std::vector<int> expected;
  };
  const QString books = u"BooksTab"_s;
  const QString invs = u"InvsTab"_s;
  // Text matching ignores case, umlauts included, so ' die BRÜCKE am fluss' finds title 1 after
  // trimming. 'date up to' at 08:00 still finds copy 100 at 10:30 that day, because DateValue
  // drops the time. 'amount from' finds copy 100 at exactly 125000 and never copy 103, whose price
  // is NULL.
  const Case cases[] = {
      {"equal ignores case",
       [](QString& w) { AddTextCondition(w, u"Title"_s, u" die BRÜCKE am fluss"_s, {}, 0); },
       books,
       {1}},
      {"unequal",
       [](QString& w) { AddTextCondition(w, u"Title"_s, u"Der grüne Garten"_s, {}, 1); },
       books,
       {1, 3, 4}},
      {"contains",
       [](QString& w) { AddTextCondition(w, u"Title"_s, u"brück"_s, {}, 6); },
       books,
       {1, 3}},
      {"begins with ignores case",
       [](QString& w) { AddTextCondition(w, u"Title"_s, u"DIE"_s, {}, 9); },
       books,
       {1}},
      {"any word",
       [](QString& w) { AddTextCondition(w, u"Title"_s, u"Garten Köln xx"_s, {}, 7); },
       books,
       {2, 4}},
      {"all words",
       [](QString& w) { AddTextCondition(w, u"Title"_s, u"Brücke Fluss"_s, {}, 8); },
       books,
       {1}},
      // A pasted text of 30,000 words would nest deeper than the engine allows; words beyond the
      // first 50 are ignored.
      {"any of very many words",
       [](QString& w) {
         // Garten is the first word, inside the limit, and no title holds Wort, so only title 2 is
         // found.
         AddTextCondition(w, u"Title"_s, u"Garten "_s + u"Wort "_s.repeated(30000), {}, 7);
       },
       books,
       {2}},
      {"all of very many words",
       [](QString& w) {
         // kMaxCriterionWords copies of Fluss fill the limit exactly, so every Mond is dropped;
         // keeping even one Mond would make the AND find nothing.
         AddTextCondition(w, u"Title"_s,
                          u"Fluss "_s.repeated(kMaxCriterionWords) + u"Mond "_s.repeated(30000), {},
                          8);
       },
       books,
       {1}},
      {"search form",
       [](QString& w) { AddTextCondition(w, u"SearchTitle"_s, u"Brücke"_s, {}, 6); },
       books,
       {1, 3}},
      {"number",
       [](QString& w) { AddNumberCondition(w, u"InvNumber"_s, 2, -1, 4); },
       invs,
       {102, 103}},
      {"date ignores the time",
       [](QString& w) { AddDateCondition(w, u"Catalogized"_s, OleDate(2004, 3, 15), 0); },
       invs,
       {100, 103}},
      {"date up to",
       [](QString& w) { AddDateCondition(w, u"Catalogized"_s, OleDate(2004, 3, 15, 8, 0), 3); },
       invs,
       {100, 101, 103}},
      {"amount above",
       [](QString& w) { AddCurrencyCondition(w, u"Price"_s, Currency(12, 5000), 4); },
       invs,
       {102}},
      {"amount from",
       [](QString& w) { AddCurrencyCondition(w, u"Price"_s, Currency(12, 5000), 5); },
       invs,
       {100, 102}},
      {"amount equal",
       [](QString& w) { AddCurrencyCondition(w, u"Price"_s, Currency(8, 0), 0); },
       invs,
       {101}},
      {"yes", [](QString& w) { AddBoolCondition(w, u"Lendable"_s, 1, 0); }, invs, {100, 102, 103}},
      {"no", [](QString& w) { AddBoolCondition(w, u"Lendable"_s, 0, 0); }, invs, {101}},
      {"or",
       [](QString& w) {
         // This case switches the shared conjunction and back within the call: InvNumber=1 finds
         // 100 and Price>200000 finds 102. The first condition then starts with OR, which Ids cuts
         // off.
         SetConjunctionOr();
         AddNumberCondition(w, u"InvNumber"_s, 1, -1, 0);
         AddCurrencyCondition(w, u"Price"_s, Currency(20, 0), 4);
         SetConjunctionAnd();
       },
       invs,
       {100, 102}},
  };
  for (const Case& c : cases) {
    QString where;
    c.add(where);
    // The key column follows from the table: BookID for BooksTab, InvID otherwise.
    EXPECT_EQ(Ids(c.table, c.table == books ? u"BookID"_s : u"InvID"_s, where), c.expected)
        << c.name << ": " << where.toStdString();
  }
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(ConditionQueryTest, TypedTextCannotChangeTheStatement) {
  // None of these is part of a title, so as plain text they find nothing (unequal: everything).
  const QString attempts[] = {
      u"'; DROP TABLE BooksTab; --"_s,
      u"' OR '1'='1"_s,
      u"x' OR Title<>'"_s,
      u"Mond'--"_s,
      u"\" OR \"\"=\""_s,
      u"*"_s,
      u"%"_s,
      u"_"_s,
      u"[!a]*"_s,
      u"%Brücke%"_s,
      u"Brü*"_s,
      u"'); DELETE FROM InvsTab; --"_s,
  };
  for (const QString& attempt : attempts) {
    // These are the text codes the builder accepts. Unequal expects all four titles because no
    // title equals an attempt, and every other code expects none, so pattern characters such as *,
    // % and _ are matched as themselves.
    for (int16_t code : {0, 1, 6, 7, 8, 9}) {
      QString where;
      AddTextCondition(where, u"Title"_s, attempt, {}, code, kConjunctionAnd);
      // Word codes give no condition when every word is short, as with *, % or _.
      if (!where.isEmpty()) { // only short words give no condition at all
        const std::vector<int> expected =
            code == 1 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{};
        EXPECT_EQ(Ids(u"BooksTab"_s, u"BookID"_s, where), expected)
            << attempt.toStdString() << " code " << code << ": " << where.toStdString();
      }
      // The search form blanks out the separators; what is left is still one plain literal.
      where.clear();
      // Normalizing can leave words that occur in a title, so here only checks that the statement
      // runs.
      AddTextCondition(where, u"SearchTitle"_s, attempt, {}, code, kConjunctionAnd);
      if (!where.isEmpty()) {
        EXPECT_NO_THROW(Ids(u"BooksTab"_s, u"BookID"_s, where)) << where.toStdString();
      }
    }
  }
  // After every attempt, both tables still hold their four rows.
  EXPECT_EQ(Count(u"BooksTab"_s), 4);
  EXPECT_EQ(Count(u"InvsTab"_s), 4);
  EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace
