#include "DemoLibrary.h"

#include "catalogue/MediaSearchCondition.h"
#include "catalogue/MediaSearchListFill.h"
#include "catalogue/TitleCopyCounts.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "data/tables/Address.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"

#include <QHash>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class MediaSearchListFillTest : public DemoLibraryTest {
protected:
  MediaSearchListFill Fill(std::vector<int16_t> shownFields) {
    return MediaSearchListFill(books, invs, &media, &address, &locations, counts, copyCondition,
                               std::move(shownFields));
  }
  // The titles whose main title holds an "e" and that have a copy whose shelf mark holds an "o".
  int32_t Search() {
    std::array<MediaSearchRow, VMMediaSearchDlg::kRows> rows;
    rows[0].field = 3;
    rows[0].text = u"e"_s;
    rows[1].field = 37;
    rows[1].text = u"o"_s;
    SetConjunctionAnd();
    const MediaSearchConditions conditions = MediaSearchCondition::Build(rows);
    copyCondition = conditions.copy;
    return books.Find(conditions.title, 2, QString(), !copyCondition.isEmpty());
  }

  Books books{g_pDatabase};
  Invs invs{g_pDatabase};
  Media media{g_pDatabase};
  Address address{g_pDatabase};
  LocTree tree{g_pDatabase};
  Locations locations{g_pDatabase, &tree};
  TitleCopyCounts counts;
  QString copyCondition;
};

} // namespace

// The copies a title lists in copies mode are the copies found that titles mode shows for it,
// and a listing limit stops after the title that passed it.
TEST_F(MediaSearchListFillTest, CopiesModeListsTheCopiesTitlesModeCounts) {
  const int32_t titles = Search();
  ASSERT_GT(titles, 2);

  QHash<int32_t, int32_t> foundOfTitle;
  int32_t foundInTitles = 0;
  const std::vector<ResultListModel::Row> titleRows =
      Fill({3, 108}).TitleRows(titles, foundOfTitle, foundInTitles);
  ASSERT_EQ(titleRows.size(), static_cast<size_t>(titles));
  for (const ResultListModel::Row& row : titleRows)
    EXPECT_EQ(row.texts.at(1).toInt(), foundOfTitle.value(static_cast<int32_t>(row.itemData)));

  std::vector<ResultListModel::Row> copyRows;
  int32_t foundInCopies = 0;
  EXPECT_FALSE(Fill({35, 3}).CopyRows(titles, 30000, foundInCopies, copyRows));
  EXPECT_EQ(foundInCopies, foundInTitles);
  ASSERT_EQ(copyRows.size(), static_cast<size_t>(foundInTitles));
  QHash<int32_t, int32_t> listedOfTitle;
  for (const ResultListModel::Row& row : copyRows) {
    ASSERT_EQ(invs.Find(u" AND InvsTab.InvID="_s + QString::number(row.itemData), -1, QString()),
              1);
    ++listedOfTitle[invs.GetBookID()];
  }
  for (auto it = foundOfTitle.cbegin(); it != foundOfTitle.cend(); ++it)
    EXPECT_EQ(listedOfTitle.value(it.key()), it.value()) << it.key();

  // Limited to the first title's copies: the second title passes the limit and ends the list.
  const int32_t firstTitle = foundOfTitle.value(static_cast<int32_t>(titleRows[0].itemData));
  const int32_t secondTitle = foundOfTitle.value(static_cast<int32_t>(titleRows[1].itemData));
  ASSERT_GT(secondTitle, 0);
  std::vector<ResultListModel::Row> limited;
  int32_t foundLimited = 0;
  EXPECT_TRUE(Fill({35}).CopyRows(titles, firstTitle, foundLimited, limited));
  EXPECT_EQ(foundLimited, firstTitle + secondTitle);
  EXPECT_EQ(limited.size(), static_cast<size_t>(foundLimited));
}
