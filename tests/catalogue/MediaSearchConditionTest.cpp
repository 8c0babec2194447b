/*
 * Checks how MediaSearchCondition turns search rows (field, text, chosen value, number and date
 * bounds) into a title condition and a copy condition. It also checks how Books::Find and
 * Invs::Find apply those conditions to a small catalogue that the fixture builds in a
 * ProgramDatabase. Search runs the title condition, then adds up, title by title, the copies that
 * meet the copy condition. The cases set the conjunction (Und or Oder) before calling Build, and
 * the fixture's destructor sets it back to And. ForNumber is checked to force And, and the keyword
 * tests attach keyword ids to titles and pass them as a comma list.
 */
#include "catalogue/MediaSearchCondition.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/DbValue.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A small catalogue:
//   Gartenzwerg  title "Der Gartenzwerg", author Hans Müller, notes "50% Rabatt", ISBN
//   3-12-345678-X;
//                one copy (mark "GAR 1", bill "R-17", 10.01.2024, 12,50, lent 3 times, on loan)
//   Gartenbau    series "GARTENBAU", author Eva Schmidt, editor Hans Müller, medium CD, empty
//                notes; two copies (20.02.2024 lent twice, 01.03.2024 lent 5 times at 20,00)
//   Rosen        subtitle "Gartenkunde", author Hans Meier, no notes; three copies of 15.03.2024
//   Tom          "Tom's Reise", authors "Li Wu"; ISBN-13 978-3-16-148410-0; four copies, one
//                not lendable and lent once
//   Brücken      "Über Brücken", no copies
class MediaSearchConditionTest : public ::testing::Test {
protected:
  // Media kinds 1 and 2 exist before any title refers to them. Copies get inventory numbers 1, 2,
  // ... in the order AddCopy is called: Gartenzwerg 1, Gartenbau 2 and 3, Rosen 4 to 6, Tom 7 to
  // 10.
  MediaSearchConditionTest() {
    Exec(u"INSERT INTO MediaTab (MediumID, Name) VALUES (1, 'Buch'), (2, 'CD')"_s);
    // The ISBN is stored without hyphens, so the ISBN cases that search "3-12 345678-x" only match
    // if ForNumber strips the hyphens and blanks and ignores the case of the X.
    ids[u"Gartenzwerg"_s] = AddTitle(u"Der Gartenzwerg"_s, {}, {}, u"Hans Müller"_s, {}, 1,
                                     u"50% Rabatt"_s, u"312345678X"_s);
    // The notes are an empty string here, not null, so the NoNotes case must treat an empty string
    // like a missing note and find Gartenbau too.
    ids[u"Gartenbau"_s] =
        AddTitle(u"Tiere"_s, u"GARTENBAU"_s, {}, u"Eva Schmidt"_s, u"Hans Müller"_s, 2, u""_s, {});
    ids[u"Rosen"_s] = AddTitle(u"Rosen"_s, {}, u"Gartenkunde"_s, u"Hans Meier"_s, {}, 1, {}, {});
    ids[u"Tom"_s] = AddTitle(u"Tom's Reise"_s, {}, {}, u"Li Wu"_s, {}, 1, {}, u"9783161484100"_s);
    ids[u"Brücken"_s] = AddTitle(u"Über Brücken"_s, {}, {}, {}, {}, 1, {}, {});

    // The returned InvID is kept for the loan row below. The raw price 125000 is the 12,50 named
    // in the list above.
    const int32_t lent =
        AddCopy(u"Gartenzwerg"_s, OleDate(2024, 1, 10), 3, 125000, u"GAR 1"_s, u"R-17"_s);
    AddCopy(u"Gartenbau"_s, OleDate(2024, 2, 20), 2);
    AddCopy(u"Gartenbau"_s, OleDate(2024, 3, 1), 5, 200000);
    for (int i = 0; i < 3; ++i)
      AddCopy(u"Rosen"_s, OleDate(2024, 3, 15), 0);
    // Only the first of Tom's four copies is not lendable, and it is also the only one lent once.
    // NotLendable therefore finds exactly 1 copy, and NotOnLoan counts all 4.
    for (int i = 0; i < 4; ++i)
      AddCopy(u"Tom"_s, OleDate(2024, 4, 1), i == 0 ? 1 : 0, -1, {}, {}, i != 0);
    // The loan row puts the Gartenzwerg copy on loan: Lent and Return are OLE day numbers 14 days
    // apart. OnLoan and NotOnLoan depend on this row.
    const int32_t user = library.AddUser(1, u"Leser"_s, u"Lea"_s);
    Exec(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (%1, %2, "
         u"45000, 45014, 0)"_s.arg(lent)
             .arg(user));
  }
  // Resets the conjunction to And after every test, so a case that switched to Or does not carry
  // over to the tests that follow.
  ~MediaSearchConditionTest() override { SetConjunctionAnd(); }

  void Exec(const QString& sql) { library.db().Execute(sql); }

  int32_t AddTitle(const QString& title, const QString& series, const QString& subtitle,
                   const QString& author, const QString& publisher, int32_t medium,
                   const QString& notes, const QString& isbn) {
    // Each Search* column holds the normalized text of its field. This is why "ÜBER BRÜCKEN" can
    // match "Über Brücken" and why a search with a quote can match "Tom's Reise".
    const auto search = [](const QString& text) {
      return DbValue(NormalizeSearchText(text, {}, {}));
    };
    // Notes that are null become DbValue() while an empty string stays a value, which lets the
    // tests tell "no notes" from "empty notes".
    return library.Insert(
        u"INSERT INTO BooksTab (Title, SearchTitle, Series, SearchSeries, Subtitle, "
        u"SearchSubtitle, Author, SearchAuthor, Publisher, SearchPublisher, MediumID, Script, "
        u"ISBN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {DbValue(title), search(title), DbValue(series), search(series), DbValue(subtitle),
         search(subtitle), DbValue(author), search(author), DbValue(publisher), search(publisher),
         DbValue(medium), notes.isNull() ? DbValue() : DbValue(notes), DbValue(isbn)});
  }
  // invNumber is pre-incremented, so the first copy gets 1. The MCode is "-" plus the number
  // padded to six digits, e.g. "-000003". A negative price is stored as DbValue(), and 200000 raw
  // is the 20,00 of the second Gartenbau copy. Status is always 1.
  int32_t AddCopy(const QString& title, const OleDate& billDate, int16_t lendTimes,
                  int64_t price = -1, const QString& mark = {}, const QString& bill = {},
                  bool lendable = true) {
    return library.Insert(
        u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status, LendTimes, BillDate, "
        u"Price, Mark, BillNumber) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"_s,
        {DbValue(ids.at(title)), DbValue(++invNumber),
         DbValue(u"-%1"_s.arg(invNumber, 6, 10, QLatin1Char('0'))), DbValue(lendable),
         DbValue(lendTimes), DbValue(billDate),
         price < 0 ? DbValue() : DbValue(Currency::FromRaw(price)), DbValue(mark), DbValue(bill)});
  }
  // Keywords 1 to n (besides the tree's root) given to the title.
  void GiveKeywords(const QString& title, int first, int last) {
    // Keyword k gets id k + 100. INSERT OR IGNORE lets two titles share a keyword that the first
    // call already created, while the link row is added for each title.
    for (int k = first; k <= last; ++k) {
      Exec(
          u"INSERT OR IGNORE INTO KeywordsTab (KeywordID, Name) VALUES (%1, 'S%1')"_s.arg(k + 100));
      Exec(u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (%1, %2)"_s.arg(ids.at(title))
               .arg(k + 100));
    }
  }
  // Produces the same ids GiveKeywords used, e.g. first 1 and last 2 give "101,102".
  static QString KeywordList(int first, int last) {
    QStringList list;
    for (int k = first; k <= last; ++k)
      list.append(QString::number(k + 100));
    return list.join(u',');
  }

  // The titles found and the number of their copies that meet the copy condition.
  std::pair<std::set<QString>, int32_t> Search(const MediaSearchConditions& conditions,
                                               const QString& keywords = {}) {
    // Both tables read from the fixture's database, so they see exactly the rows inserted above.
    Books books(&library.db());
    Invs invs(&library.db());
    std::set<QString> found;
    int32_t copies = 0;
    // The last argument tells Find whether a copy condition exists. The returned count bounds the
    // SetPos loop below.
    const int32_t count = books.Find(conditions.title, 2, keywords, !conditions.copy.isEmpty());
    for (int32_t i = 0; i < count; ++i) {
      books.SetPos(i);
      // Maps the current BookID back to the fixture's name by scanning ids, since ids only maps
      // the other way.
      for (const auto& [name, id] : ids) {
        if (id == books.GetBookID()) found.insert(name);
      }
      // The copy condition is applied to one title's copies at a time, and the counts are summed
      // over all found titles.
      copies += invs.Find(conditions.copy, books.GetBookID(), QString());
    }
    return {found, copies};
  }

  // Declared before library, so it is constructed first and destroyed last.
  FakePlatform platform;
  ProgramDatabase library;
  // Fixture name to BookID, filled by the constructor and read by AddCopy, GiveKeywords and
  // Search.
  std::map<QString, int32_t> ids;
  int32_t invNumber = 0;
};

// value defaults to -1 for rows without a chosen value. Choice rows pass the medium id, 1 or 0 for
// yes/no, or a count.
MediaSearchRow MediaRow(int16_t field, const QString& text, int32_t value = -1) {
  MediaSearchRow row;
  row.field = field;
  row.text = text;
  row.value = value;
  return row;
}
// The bounds travel in numFrom and numTo, and text is only the fixed string "range".
MediaSearchRow MediaRange(int16_t field, int32_t from, int32_t to) {
  MediaSearchRow row = MediaRow(field, u"range"_s);
  row.numFrom = from;
  row.numTo = to;
  return row;
}
// Field 41 takes an exact date and two bounds. An unused bound is passed as kNoMediaDate.
MediaSearchRow MediaBillDates(const OleDate& exact, const OleDate& from, const OleDate& to) {
  MediaSearchRow row = MediaRow(41, u"date"_s);
  row.date = exact;
  row.dateFrom = from;
  row.dateTo = to;
  return row;
}

// One parameterized case: the rows, whether they are joined by Oder, and the expected titles and
// copy count.
struct MediaSearchCase {
  const char* name;
  std::vector<MediaSearchRow> rows;
  bool any = false;
  std::set<QString> titles;
  // Copies of the found titles that meet the copy condition.
  int32_t copies = 0;
};

class MediaSearchCasesTest : public MediaSearchConditionTest,
                             public ::testing::WithParamInterface<MediaSearchCase> {};

TEST_P(MediaSearchCasesTest, FindsTheTitlesAndCopies) {
  const MediaSearchCase& c = GetParam();
  if (c.any)
    SetConjunctionOr();
  else
    SetConjunctionAnd();
  // Build runs after the conjunction is set, so the rows are joined as the case chose.
  const auto [titles, copies] = Search(MediaSearchCondition::Build(c.rows));
  EXPECT_EQ(titles, c.titles);
  EXPECT_EQ(copies, c.copies);
}

// A null OleDate marks a date or bound that the row leaves open.
const OleDate kNoMediaDate = OleDate::MakeNull();

// Worked counts: MainTitleOneWord finds Gartenzwerg by title, Gartenbau by series and Rosen by
// subtitle, so 1 + 2 + 3 = 6 copies. CopiesTwoToFour gives 2 + 3 + 4 = 9, and DateLowerBoundOnly
// gives Rosen 3 + Tom 4 = 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, MediaSearchCasesTest,
    ::testing::Values(
        MediaSearchCase{"NoRow", {}, false, {}, 0},
        MediaSearchCase{"RowWithoutField", {MediaRow(-1, u"Garten"_s)}, false, {}, 0},
        // Main title, series or subtitle; case ignored.
        MediaSearchCase{"MainTitleOneWord",
                        {MediaRow(3, u"garten"_s)},
                        false,
                        {u"Gartenzwerg"_s, u"Gartenbau"_s, u"Rosen"_s},
                        6},
        MediaSearchCase{
            "MainTitleUmlautsAndCase", {MediaRow(3, u"ÜBER BRÜCKEN"_s)}, false, {u"Brücken"_s}, 0},
        // Both words in the author or in the editor.
        MediaSearchCase{"AuthorsFirstNameAndSurname",
                        {MediaRow(6, u"Hans Müller"_s)},
                        false,
                        {u"Gartenzwerg"_s, u"Gartenbau"_s},
                        3},
        MediaSearchCase{"AuthorsOfTwoLettersAddNothing",
                        {MediaRow(3, u"Gartenzwerg"_s), MediaRow(6, u"Li Wu"_s)},
                        false,
                        {u"Gartenzwerg"_s},
                        1},
        MediaSearchCase{
            "AuthorsOfTwoLettersAloneFindNothing", {MediaRow(6, u"Li Wu"_s)}, false, {}, 0},
        MediaSearchCase{"EitherRowUnderOder",
                        {MediaRow(3, u"Gartenzwerg"_s), MediaRow(6, u"Meier"_s)},
                        true,
                        {u"Gartenzwerg"_s, u"Rosen"_s},
                        4},
        MediaSearchCase{"MediumKind", {MediaRow(1, u"CD"_s, 2)}, false, {u"Gartenbau"_s}, 2},
        MediaSearchCase{"DateRange",
                        {MediaBillDates(kNoMediaDate, OleDate(2024, 2, 1), OleDate(2024, 3, 10))},
                        false,
                        {u"Gartenbau"_s},
                        2},
        MediaSearchCase{"DateUpperBoundOnly",
                        {MediaBillDates(kNoMediaDate, kNoMediaDate, OleDate(2024, 2, 20))},
                        false,
                        {u"Gartenzwerg"_s, u"Gartenbau"_s},
                        2},
        MediaSearchCase{"DateLowerBoundOnly",
                        {MediaBillDates(kNoMediaDate, OleDate(2024, 3, 15), kNoMediaDate)},
                        false,
                        {u"Rosen"_s, u"Tom"_s},
                        7},
        MediaSearchCase{"SingleDate",
                        {MediaBillDates(OleDate(2024, 3, 15), kNoMediaDate, kNoMediaDate)},
                        false,
                        {u"Rosen"_s},
                        3},
        MediaSearchCase{"AmountFrom",
                        {[] {
                          // The lower bound is 150000 raw, i.e. 15,00. Only Gartenbau's 20,00 copy
                          // reaches it; Gartenzwerg's 12,50 copy stays below.
                          MediaSearchRow row = MediaRow(42, u"15,00.."_s);
                          row.amountFrom = Currency::FromRaw(150000);
                          return row;
                        }()},
                        false,
                        {u"Gartenbau"_s},
                        1},
        // The check drops a lower bound of 0.
        MediaSearchCase{"CopiesAtMostThree",
                        {MediaRange(103, -1, 3)},
                        false,
                        {u"Gartenzwerg"_s, u"Gartenbau"_s, u"Rosen"_s, u"Brücken"_s},
                        6},
        MediaSearchCase{"CopiesExactlyTwo", {MediaRow(103, u"2"_s, 2)}, false, {u"Gartenbau"_s}, 2},
        MediaSearchCase{"CopiesTwoToFour",
                        {MediaRange(103, 2, 4)},
                        false,
                        {u"Gartenbau"_s, u"Rosen"_s, u"Tom"_s},
                        9},
        MediaSearchCase{
            "LoansExactlyThree", {MediaRow(57, u"3"_s, 3)}, false, {u"Gartenzwerg"_s}, 1},
        MediaSearchCase{
            "LoansTwoToFive", {MediaRange(57, 2, 5)}, false, {u"Gartenzwerg"_s, u"Gartenbau"_s}, 3},
        MediaSearchCase{"OnLoan", {MediaRow(141, u"ja"_s, 1)}, false, {u"Gartenzwerg"_s}, 1},
        MediaSearchCase{"NotOnLoan",
                        {MediaRow(141, u"nein"_s, 0)},
                        false,
                        {u"Gartenbau"_s, u"Rosen"_s, u"Tom"_s},
                        9},
        MediaSearchCase{"NotLendable", {MediaRow(48, u"nein"_s, 0)}, false, {u"Tom"_s}, 1},
        MediaSearchCase{"NoNotes",
                        {MediaRow(143, u"nein"_s, 0)},
                        false,
                        {u"Gartenbau"_s, u"Rosen"_s, u"Tom"_s, u"Brücken"_s},
                        9},
        MediaSearchCase{"WithNotes", {MediaRow(143, u"ja"_s, 1)}, false, {u"Gartenzwerg"_s}, 1},
        // "%" is an ordinary character, a quote a blank.
        MediaSearchCase{"PercentIsAText", {MediaRow(31, u"%"_s)}, false, {u"Gartenzwerg"_s}, 1},
        MediaSearchCase{
            "QuoteCountsAsABlank", {MediaRow(37, u"GAR'1"_s)}, false, {u"Gartenzwerg"_s}, 1},
        MediaSearchCase{"QuoteInTheMainTitle", {MediaRow(3, u"Tom's"_s)}, false, {u"Tom"_s}, 4},
        MediaSearchCase{
            "QuoteCannotEndTheText", {MediaRow(31, u"x') OR 1=1 OR ('x"_s)}, false, {}, 0},
        MediaSearchCase{"SeparatorsOnlyAddNothing", {MediaRow(3, u"'"_s)}, false, {}, 0}),
    [](const ::testing::TestParamInfo<MediaSearchCase>& info) { return info.param.name; });

// Keywords alone: the empty row condition joins them with " AND ", whatever the choice.
TEST_F(MediaSearchConditionTest, KeywordsAloneUnderOderNeedEveryKeyword) {
  // Gartenzwerg has keywords 101 and 102, Gartenbau only 101. Even under Oder, Gartenbau must drop
  // out because it lacks 102.
  GiveKeywords(u"Gartenzwerg"_s, 1, 2);
  GiveKeywords(u"Gartenbau"_s, 1, 1);
  SetConjunctionOr();
  EXPECT_EQ(Search(MediaSearchCondition::Build({}), KeywordList(1, 2)).first,
            std::set<QString>{u"Gartenzwerg"_s});
}

TEST_F(MediaSearchConditionTest, ThirtyFiveKeywordsUnderUndNeedEveryOne) {
  // Gartenbau lacks only keyword 135, so every one of the 35 ids must be checked for it to drop
  // out.
  GiveKeywords(u"Gartenzwerg"_s, 1, 35);
  GiveKeywords(u"Gartenbau"_s, 1, 34);
  SetConjunctionAnd();
  EXPECT_EQ(Search(MediaSearchCondition::Build({}), KeywordList(1, 35)).first,
            std::set<QString>{u"Gartenzwerg"_s});
}

struct MediaNumberCase {
  const char* name;
  MediaSearchCondition::Number kind;
  QString value;
  std::set<QString> titles;
  int32_t copies;
};

class MediaSearchNumberTest : public MediaSearchConditionTest,
                              public ::testing::WithParamInterface<MediaNumberCase> {};

// Or is set on purpose, so the next check shows that ForNumber itself switches the conjunction
// back to And.
TEST_P(MediaSearchNumberTest, FindsByTheNumber) {
  SetConjunctionOr();
  const MediaSearchConditions conditions =
      MediaSearchCondition::ForNumber(GetParam().kind, GetParam().value);
  EXPECT_EQ(CurrentConjunction(), kConjunctionAnd);
  const auto [titles, copies] = Search(conditions);
  EXPECT_EQ(titles, GetParam().titles);
  EXPECT_EQ(copies, GetParam().copies);
}

using enum MediaSearchCondition::Number;

// InvNumber "3" is the third copy added, Gartenbau's second one, so 1 copy. "3a" and "0" find
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Numbers, MediaSearchNumberTest,
    ::testing::Values(
        MediaNumberCase{
            "IsbnWithHyphensBlanksAndSmallX", Isbn, u"3-12 345678-x"_s, {u"Gartenzwerg"_s}, 1},
        MediaNumberCase{"Isbn13", Isbn, u"978-3-16-148410-0"_s, {u"Tom"_s}, 4},
        MediaNumberCase{"InventoryNumber", InvNumber, u"3"_s, {u"Gartenbau"_s}, 1},
        MediaNumberCase{"InventoryNumberNoWholeNumber", InvNumber, u"3a"_s, {}, 0},
        MediaNumberCase{"InventoryNumberZero", InvNumber, u"0"_s, {}, 0},
        MediaNumberCase{"ShelfMark", Mark, u"gar 1"_s, {u"Gartenzwerg"_s}, 1},
        MediaNumberCase{"BillNumber", BillNumber, u"R-17"_s, {u"Gartenzwerg"_s}, 1},
        MediaNumberCase{"BillNumberWithAQuote", BillNumber, u"R-17' OR 'x'='x"_s, {}, 0}),
    [](const ::testing::TestParamInfo<MediaNumberCase>& info) { return info.param.name; });

// "Ausleihungen" takes numbers and ranges in its row, as "Exemplare" does.
TEST(MediaSearchEditTest, LoansRowIsRegisteredAsACountAndDatesTakeRanges) {
  // Field 57 (loans) maps to the edit kind of field 103 (copies), so it takes the same numbers and
  // ranges. Field 3 keeps its own kind.
  EXPECT_EQ(MediaSearchCondition::EditKind(57), 103);
  EXPECT_EQ(MediaSearchCondition::EditKind(3), 3);
  EXPECT_EQ(MediaSearchCondition::EditOptions(47), 5u);
  EXPECT_EQ(MediaSearchCondition::EditOptions(53), 2u);
  EXPECT_EQ(MediaSearchCondition::EditOptions(57), 0u);
}

} // namespace
