#include "DemoLibrary.h"

#include "catalogue/TitleTexts.h"
#include "data/tables/Books.h"
#include "data/tables/Media.h"

#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using TitleTextsTest = DemoLibraryTest;

// The fields of a title: its columns, its medium kind, its copy counts, its main title without stop
// words, and three the list shows empty (0, 16, 21).
constexpr int16_t kTitleFields[] = {0,  1,  2,   3,   4,   5,   6,   7,   8,  9,
                                    10, 11, 12,  13,  14,  15,  16,  17,  18, 19,
                                    20, 21, 104, 105, 106, 107, 118, 135, 140};

// The list rows, read with only the columns their cells need, are those of each title read whole,
// in the selection's order (a search's, and one in an order of its own), for each field of a title
// a column can show, on its own: every text column of the titles is filled, and some copies are
// ordered or deleted. Afterwards the last listed title is current, read whole.
TEST_F(TitleTextsTest, ListRowsShowWhatTheTitlesReadWholeShow) {
  Exec(u"UPDATE BooksTab SET Series='Reihe ' || BookID, Volume='Band ' || BookID, "
       u"Publisher='Hrsg. ' || BookID, Edition=BookID || '. Aufl.', City='Ort ' || BookID, "
       u"Press='Verlag ' || BookID, Year=1900 + BookID, Language='Deutsch', "
       u"Pages=BookID || ' S.', Additional='CD ' || BookID, ISBN='978-' || BookID, "
       u"Comments='Bem. ' || BookID, Variable1='V1 ' || BookID, Variable2='V2 ' || BookID, "
       u"Variable3='V3 ' || BookID, Title='Die Welt ' || BookID, Script='Notiz ' || BookID, "
       u"Abstract='Inhalt ' || BookID"_s);
  Exec(u"UPDATE InvsTab SET Status=0 WHERE InvID % 7 = 0"_s);
  Exec(u"UPDATE InvsTab SET Status=2 WHERE InvID % 11 = 0"_s);
  Books books(g_pDatabase);
  Media media(g_pDatabase);
  for (const bool search : {true, false}) {
    SCOPED_TRACE(search ? "search" : "own order");
    const int32_t count = search ? books.Find(u" AND BooksTab.BookID>0"_s, 2)
                                 : books.Reopen(u"SELECT * FROM BooksTab ORDER BY Press DESC"_s);
    ASSERT_GT(count, 20);
    // All but the last three titles.
    const int32_t listed = count - 3;
    for (int16_t field : kTitleFields) {
      std::vector<ResultListModel::Row> whole;
      for (int32_t position = 0; position < listed; ++position) {
        books.SetPos(position);
        whole.push_back({books.GetBookID(), {TitleCellText(field, books, &media)}});
      }
      const std::vector<ResultListModel::Row> rows =
          TitleListRows(books, &media, std::span(&field, 1), listed);
      ASSERT_EQ(rows.size(), size_t(listed));
      for (int32_t i = 0; i < listed; ++i) {
        ASSERT_EQ(rows[size_t(i)].itemData, whole[size_t(i)].itemData) << i;
        ASSERT_EQ(rows[size_t(i)].texts, whole[size_t(i)].texts)
            << "row " << i << " field " << field;
      }
      const QString id = QString::number(whole.back().itemData);
      ASSERT_EQ(books.GetBookID(), whole.back().itemData);
      ASSERT_EQ(books.GetScript(), u"Notiz "_s + id);
      ASSERT_EQ(books.GetAbstract(), u"Inhalt "_s + id);
    }
  }
}

} // namespace
