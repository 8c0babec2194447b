/*
 * Tests the Books wrapper over a library built with the LibraryTest helpers. It covers searches
 * with and without the copy join, and keyword criteria under "alle" and "mindestens eines". It
 * also covers selection by ID, Reopen of a saved statement, writes through read-only selections,
 * and copy counts. The search conjunction is a global, so SetUp and TearDown both reset it to AND.
 * Otherwise an OR set by one test would change the next test's searches.
 */
#include "data/tables/Books.h"

#include "common/Clock.h"
#include "data/engine/ConditionBuilders.h"
#include "support/LibraryRows.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

class BooksTest : public LibraryTest {
protected:
  void SetUp() override {
    LibraryTest::SetUp();
    SetConjunctionAnd();
  }
  void TearDown() override { SetConjunctionAnd(); }

  // The titles are sorted, so comparisons do not depend on the order Find returns rows in.
  QStringList Titles(Books& books) {
    QStringList titles;
    for (int32_t i = 0; i < books.GetCount(); ++i) {
      books.SetPos(i);
      titles.append(books.GetTitle());
    }
    titles.sort();
    return titles;
  }
  void Link(int32_t bookId, int32_t keywordId) {
    Insert(u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (?, ?)"_s,
           {DbValue(bookId), DbValue(keywordId)});
  }
};

} // namespace

TEST_F(BooksTest, FindsTitlesWhateverCopiesAndLoansExist) {
  AddTitle(u"Ohne Exemplar"_s);
  const int32_t withCopy = AddTitle(u"Mit Exemplar"_s);
  AddCopy(withCopy, 5);
  Books books(&m_db);

  // No loan in the whole library.
  EXPECT_EQ(books.Find(u" AND BooksTab.Title='ohne exemplar'"_s, 2), 1);
  // The condition is lower case but still finds "Ohne Exemplar", so the comparison ignores case.
  EXPECT_EQ(books.GetTitle(), u"Ohne Exemplar"_s);
  // '*' serves as the wildcard, so both titles ending in "Exemplar" match.
  EXPECT_EQ(books.Find(u" AND BooksTab.Title LIKE '*Exemplar'"_s, 2), 2);

  // The copy join: conditions on copies, and only titles with copies.
  EXPECT_EQ(books.Find(u" AND InvsTab.InvNumber=5"_s, 2, {}, true), 1);
  EXPECT_EQ(books.GetBookID(), withCopy);
  // The same LIKE as above now finds one title, because the copy join keeps only titles with
  // copies.
  EXPECT_EQ(books.Find(u" AND BooksTab.Title LIKE '*Exemplar'"_s, 2, {}, true), 1);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(BooksTest, KeywordsUnderAllAndUnderAny) {
  std::vector<int32_t> keywords;
  for (int i = 0; i < 60; ++i)
    keywords.push_back(
        Insert(u"INSERT INTO KeywordsTab (Name) VALUES (?)"_s, {DbValue(u"Wort %1"_s.arg(i))}));
  // "Alle" gets all 60 keywords and "Erste Hälfte" gets keywords 0 to 29. "Keines" gets none.
  const int32_t all = AddTitle(u"Alle"_s);
  const int32_t firstHalf = AddTitle(u"Erste Hälfte"_s);
  AddTitle(u"Keines"_s);
  for (int i = 0; i < 60; ++i) {
    Link(all, keywords[i]);
    if (i < 30) Link(firstHalf, keywords[i]);
  }
  // Joins keyword IDs from index from up to to-1 with commas. For example, ids(0, 31) lists 31
  // IDs.
  const auto ids = [&](int from, int to) {
    QStringList list;
    for (int i = from; i < to; ++i)
      list.append(QString::number(keywords[i]));
    return list.join(u',');
  };
  Books books(&m_db);

  // "alle": every keyword, however many; no criterion is dropped.
  EXPECT_EQ(books.Find({}, 2, ids(0, 31)), 1);
  EXPECT_EQ(books.GetTitle(), u"Alle"_s);
  EXPECT_EQ(books.Find({}, 2, ids(0, 60)), 1);
  EXPECT_EQ(books.Find({}, 2, ids(0, 30)), 2);

  // "mindestens eines": any of them, combined with the other criteria by OR.
  SetConjunctionOr();
  // Under OR, keywords 30 to 59 match only "Alle", and the title condition adds "Keines".
  EXPECT_EQ(books.Find(u" OR  BooksTab.Title='Keines'"_s, 2, ids(30, 60)), 2);
  EXPECT_EQ(Titles(books), (QStringList{u"Alle"_s, u"Keines"_s}));
  // Any of keywords 0 to 59 matches both titles that have keywords. The title "Nichts" matches
  // nothing, so the result stays 2.
  EXPECT_EQ(books.Find(u" OR  BooksTab.Title='Nichts'"_s, 2, ids(0, 60)), 2);

  // Keywords alone under " OR  ": the conjunction becomes " AND " and every keyword counts.
  EXPECT_EQ(books.Find({}, 2, ids(0, 31)), 1);
  EXPECT_EQ(CurrentConjunction(), kConjunctionAnd);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(BooksTest, FindWithoutCriterionLeavesTheSelectionAndAFailureIsShown) {
  AddTitle(u"Eins"_s);
  AddTitle(u"Zwei"_s);
  Books books(&m_db);
  SetConjunctionOr();
  // With no criterion, Find returns 0 and keeps the current selection of both titles. It also
  // resets the conjunction to AND.
  EXPECT_EQ(books.Find({}, 2, {}), 0);
  EXPECT_EQ(books.GetCount(), 2);
  EXPECT_EQ(CurrentConjunction(), kConjunctionAnd);

  m_platform.queueMessageAnswer(IDOK);
  // An unknown column makes Find return -1 and show one message.
  EXPECT_EQ(books.Find(u" AND NoSuchColumn=1"_s, 2), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  // An unknown ID selects nothing.
  EXPECT_FALSE(books.SelectByID(999));
}

TEST_F(BooksTest, SelectByIdThenEditWritesThatTitleAlsoAfterAReopen) {
  const int32_t first = AddTitle(u"Erster"_s);
  const int32_t other = AddTitle(u"Anderer"_s);
  AddTitle(u"Letzter"_s);
  Books books(&m_db);
  ASSERT_TRUE(books.SelectByID(first));
  EXPECT_EQ(books.GetCount(), 1);

  // The result list reads the statement and opens it again later.
  const QString sql = books.GetSelectionSQL();
  ASSERT_TRUE(books.SelectByID(other));
  // Reopen runs the saved statement for the first title, even though the object last selected the
  // other one. The edit must therefore change the first title.
  EXPECT_EQ(books.Reopen(sql), 1);
  ASSERT_TRUE(books.Edit());
  books.SetTitle(u"  Neuer Titel "_s);
  books.SetSearchTitle(u"neuer titel"_s);
  ASSERT_TRUE(books.Update());
  // Update trims the title it writes, and the object then shows the stored value.
  EXPECT_EQ(books.GetTitle(), u"Neuer Titel"_s);

  Books check(&m_db);
  ASSERT_TRUE(check.SelectByID(first));
  EXPECT_EQ(check.GetTitle(), u"Neuer Titel"_s);
  ASSERT_TRUE(check.SelectByID(other));
  EXPECT_EQ(check.GetTitle(), u"Anderer"_s);
  // The look-up of one title by its id, without the whole table.
  EXPECT_EQ(Books(&m_db, first).GetTitle(), u"Neuer Titel"_s);
  EXPECT_EQ(Books(&m_db, 999).GetCount(), 0);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM BooksTab WHERE Title='Letzter'"_s), 1);
}

TEST_F(BooksTest, EditOnAReadOnlySelectionKeepsTheCurrentTitle) {
  const int32_t wanted = AddTitle(u"Gesucht"_s);
  AddTitle(u"Letzter"_s);
  Books books(&m_db);
  // A statement over more than one table's rows cannot be written through.
  ASSERT_EQ(books.Reopen(u"SELECT * FROM BooksTab WHERE BookID="_s + QString::number(wanted) +
                         u" UNION SELECT * FROM BooksTab WHERE 1=0"_s),
            1);
  ASSERT_FALSE(books.GetSet()->CanUpdate());
  ASSERT_TRUE(books.Edit());
  books.SetComments(u"Klassensatz"_s);
  ASSERT_TRUE(books.Update());
  EXPECT_EQ(books.GetBookID(), wanted);
  EXPECT_EQ(Scalar(u"SELECT BookID FROM BooksTab WHERE Comments='Klassensatz'"_s), wanted);
  // Only the other title, "Letzter", keeps NULL comments, so exactly one row was written.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM BooksTab WHERE Comments IS NULL"_s), 1);
}

TEST_F(BooksTest, AddNewKnowsItsIdAndUpdateTrimsAndMakesItCurrent) {
  AddTitle(u"Vorhanden"_s);
  Books books(&m_db);
  ASSERT_TRUE(books.AddNew());
  // AddNew already knows the new row's ID before Update. Update must keep that same ID.
  const int32_t id = books.GetBookID();
  EXPECT_GT(id, 0);
  books.SetTitle(u" Neu "_s);
  books.GetSet()->m_Mark = u" AB "_s;
  ASSERT_TRUE(books.Update());
  EXPECT_EQ(books.GetBookID(), id);
  EXPECT_EQ(books.GetTitle(), u"Neu"_s);
  // Update trims the title, but m_Mark, set directly on the set, keeps its spaces.
  EXPECT_EQ(books.GetSet()->m_Mark, u" AB "_s);
  // Untouched texts stay NULL.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM BooksTab WHERE BookID="_s + QString::number(id) +
                   u" AND Subtitle IS NULL"_s),
            1);
}

// The title has five copies, and one more belongs to another title. Only copies 1 to 3, added with
// default arguments, count as available at first.
TEST_F(BooksTest, CopyCounts) {
  const int32_t book = AddTitle(u"Klassensatz"_s);
  const int32_t user = AddUser(1, u"Meier"_s);
  const int32_t group = AddGroup(u"5a"_s, user);
  const int32_t a = AddCopy(book, 1);
  AddCopy(book, 2);
  AddCopy(book, 3);
  const int32_t notLendable = AddCopy(book, 4, false);
  AddCopy(book, 5, true, 0);
  AddCopy(AddTitle(u"Anderer"_s), 6);
  Books books(&m_db);
  ASSERT_TRUE(books.SelectByID(book));

  EXPECT_EQ(books.GetAvailableExemplars(), 3);
  AddLoan(a, user, OleDate(2024, 5, 1), group);
  // Each loan lowers the available count by one. This includes the loan of copy 4, which was added
  // as not lendable.
  EXPECT_EQ(books.GetAvailableExemplars(), 2);
  // A lent copy that may not be lent counts against the available ones too.
  AddLoan(notLendable, user, OleDate(2024, 5, 1));
  EXPECT_EQ(books.GetAvailableExemplars(), 1);

  EXPECT_EQ(books.GetExemplars(0), 6);
  EXPECT_EQ(books.GetExemplars(1, group), 1);
  EXPECT_EQ(books.GetExemplars(2), 5);
  EXPECT_EQ(books.GetExemplars(4), 1);
  EXPECT_EQ(books.GetExemplars(5), 4);
  EXPECT_EQ(books.GetExemplars(6), 0);
  EXPECT_EQ(books.GetExemplars(7), 2);
  // The tests check each mode of GetExemplars against this library. Mode 3 is expected to return
  // -1.
  EXPECT_EQ(books.GetExemplars(3), -1);
}

TEST_F(BooksTest, SelectGroupReadsLoansOrReturnsSinceADay) {
  const int32_t lentNow = AddTitle(u"Jetzt verliehen"_s);
  const int32_t returned = AddTitle(u"Zurückgegeben"_s);
  const int32_t earlier = AddTitle(u"Früher zurück"_s);
  const int32_t user = AddUser(1, u"Meier"_s);
  const int32_t group = AddGroup(u"5a"_s, user);
  AddLoan(AddCopy(lentNow, 1), user, OleDate(2024, 5, 1), group);
  const auto addReturn = [&](int32_t invId, const OleDate& when) {
    Insert(u"INSERT INTO ReturnsTab (InvID, UserID, GroupID, Returned) VALUES (?, ?, ?, ?)"_s,
           {DbValue(invId), DbValue(user), DbValue(group), DbValue(when)});
  };
  addReturn(AddCopy(returned, 2), OleDate(2004, 2, 1, 15, 0));
  addReturn(AddCopy(earlier, 3), OleDate(2004, 1, 31, 23, 0));
  Books books(&m_db);

  // An empty date selects the titles lent in the group.
  books.SelectGroup(group, {});
  ASSERT_EQ(books.GetCount(), 1);
  EXPECT_EQ(books.GetBookID(), lentNow);
  // A date selects titles returned since that day. A return at 15:00 on the day counts, and one at
  // 23:00 the evening before does not.
  books.SelectGroup(group, u"01.02.2004"_s);
  ASSERT_EQ(books.GetCount(), 1);
  EXPECT_EQ(books.GetBookID(), returned);
  // A group with no loans selects nothing.
  books.SelectGroup(group + 1, {});
  EXPECT_EQ(books.GetCount(), 0);
}
