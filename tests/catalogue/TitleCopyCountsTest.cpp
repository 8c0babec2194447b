#include "DemoLibrary.h"

#include "catalogue/TitleCopyCounts.h"
#include "catalogue/TitleTexts.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using TitleCopyCountsTest = DemoLibraryTest;

// The counts read for all titles at once are those the title counts one by one give, on a library
// with ordered, deleted, lent and unlendable copies and titles without copies.
TEST_F(TitleCopyCountsTest, AgreeWithTheCountsOfEachTitle) {
  Exec(u"UPDATE InvsTab SET Status=0 WHERE InvID % 7 = 0"_s);
  Exec(u"UPDATE InvsTab SET Status=2 WHERE InvID % 11 = 0"_s);
  Exec(u"UPDATE InvsTab SET Lendable=0 WHERE InvID % 5 = 0"_s);
  Exec(u"INSERT INTO BooksTab (Title) VALUES ('Ohne Exemplare')"_s);
  const QString lendable = u" AND InvsTab.Lendable=True"_s;
  Books books(g_pDatabase);
  Invs invs(g_pDatabase);
  const int32_t count = books.Find(u" AND BooksTab.BookID>0"_s, 2);
  ASSERT_GT(count, 100);
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < count; ++i) {
    books.SetPos(i);
    ids.push_back(books.GetBookID());
  }
  TitleCopyCounts counts;
  counts.Load(*g_pDatabase, ids, lendable);
  // Every fifth title is compared (each one-by-one count is a statement of its own).
  for (int32_t i = 0; i < count; i += 5) {
    books.SetPos(i);
    for (const int16_t field : {104, 105, 106, 107, 135, 140})
      ASSERT_EQ(QString::number(counts.Count(ids[size_t(i)], field).value_or(-99)),
                TitleCellText(field, books, nullptr))
          << "title " << ids[size_t(i)] << " field " << field;
    ASSERT_EQ(counts.Count(ids[size_t(i)], 108).value_or(-99),
              invs.Find(lendable, ids[size_t(i)], QString()));
  }
  const int32_t empty = *Ids(u"SELECT BookID FROM BooksTab WHERE Title='Ohne Exemplare'"_s).begin();
  EXPECT_EQ(counts.Count(empty, 105), 0);
  EXPECT_EQ(counts.Count(empty, 108), 0);
  EXPECT_FALSE(counts.Count(ids[0], 3).has_value());
  EXPECT_FALSE(counts.Count(-5, 105).has_value());
}

} // namespace
