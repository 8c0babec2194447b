#include "DemoLibrary.h"

#include "catalogue/CopyCellTexts.h"
#include "catalogue/MediaSearchCondition.h"
#include "catalogue/TitleTexts.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "data/tables/Address.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "support/GeneratedRows.h"
#include "ui/ColumnSortKey.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Dlg = VMMediaSearchDlg;

// The copies list's columns, in the list's order: title fields and copy fields.
const QString kCopyColumns =
    u"2s60,3s160,6s120,10s40,35s60,37s60,66s60,47s60,38s40,39s60,42s60,44s60,45s60,48s40,49s40,"
    u"46s60,57s40,"_s;
constexpr int16_t kCopyFields[] = {2, 3, 6, 10, 35, 37, 66, 47, 38, 39, 42, 44, 45, 48, 49, 46, 57};

struct CopiesSearch {
  const char* what;
  std::vector<std::pair<int16_t, QString>> rows;
};

// The demo library, or the demo with a few thousand generated titles and copies.
class MediaSearchCopiesTest : public DemoLibraryTest, public ::testing::WithParamInterface<int> {
protected:
  MediaSearchCopiesTest() {
    if (GetParam() > 0) AddGeneratedRows(library().db(), GetParam());
    SetConfig(u"Misc_BBaseSearchFields"_s, DbValue(QString()));
    SetConfig(u"List_BookBaseExemplars"_s, DbValue(kCopyColumns));
    // Every copy found is listed.
    SetConfig(u"Misc_BBaseMaxItems"_s, DbValue(int16_t{30000}));
  }

  // The rows as the copies mode read them before it read many titles' copies at once: the
  // titles of the search, and per title a selection of its copies meeting the copy condition.
  std::vector<ResultListModel::Row> RowsReadPerTitle(const CopiesSearch& search) {
    std::array<MediaSearchRow, Dlg::kRows> rows;
    for (size_t r = 0; r < search.rows.size(); ++r) {
      rows[r].field = search.rows[r].first;
      rows[r].text = search.rows[r].second;
    }
    // The rows joined by "Und", as the search joins them.
    SetConjunctionAnd();
    const MediaSearchConditions conditions = MediaSearchCondition::Build(rows);
    Books books(g_pDatabase);
    Invs invs(g_pDatabase);
    Media media(g_pDatabase);
    Address address(g_pDatabase);
    LocTree tree(g_pDatabase);
    Locations locations(g_pDatabase, &tree);
    CopyCellTexts copyTexts(&address, &locations);
    std::vector<ResultListModel::Row> listed;
    const int32_t titles = books.Find(conditions.title, 2, QString(), !conditions.copy.isEmpty());
    for (int32_t t = 0; t < titles; ++t) {
      books.SetPos(t);
      const int32_t copies = invs.Find(conditions.copy, books.GetBookID(), QString());
      for (int32_t c = 0; c < copies; ++c) {
        invs.SetPos(c);
        QStringList cells;
        for (const int16_t field : kCopyFields)
          cells << (field >= 35 && field <= 66 ? copyTexts.Text(field, invs)
                                               : TitleCellText(field, books, &media));
        listed.push_back({invs.GetInvID(), cells});
      }
    }
    return listed;
  }
};

// A search in copies mode lists the same copies with the same cells in the same order as when
// each title's copies were selected on their own, also under a copy condition.
TEST_P(MediaSearchCopiesTest, ReadingManyTitlesCopiesAtOnceListsWhatTheReadPerTitleListed) {
  const std::vector<CopiesSearch> searches = {
      {"main title", {{3, u"apfel"_s}}},
      {"main title and shelf mark", {{3, u"e"_s}, {37, u"o"_s}}},
  };
  for (const CopiesSearch& search : searches) {
    SCOPED_TRACE(search.what);
    // Listed as the search lists them: sorted by the first column.
    ResultListModel expected;
    expected.SetColumns(QStringList(int(std::size(kCopyFields)), QString()));
    expected.AddRows(RowsReadPerTitle(search));
    expected.SortByColumn(0, ColumnSortKind::Text);
    if (GetParam() > 0) {
      ASSERT_GT(expected.RowCount(), 50);
    }
    dialogs.Expect<Dlg>([&](Dlg& dlg) {
      ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
      for (size_t row = 0; row < search.rows.size(); ++row) {
        auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(Dlg::kFieldCombos.at(row)));
        combo->setCurrentIndex(combo->findData(int(search.rows[row].first)));
        ScriptedDialogs::SetText(dlg, Dlg::kCriterionEdits.at(row), search.rows[row].second);
      }
      ScriptedDialogs::Press(dlg, Dlg::kSearchButton);
      const ResultListModel* model = dlg.List()->Model();
      ASSERT_EQ(model->ColumnCount(), expected.ColumnCount());
      ASSERT_EQ(model->RowCount(), expected.RowCount());
      for (int row = 0; row < model->RowCount(); ++row) {
        QStringList cells;
        QStringList expectedCells;
        for (int column = 0; column < model->ColumnCount(); ++column) {
          cells << model->ItemText(row, column);
          expectedCells << expected.ItemText(row, column);
        }
        ASSERT_EQ(model->ItemData(row), expected.ItemData(row)) << row;
        ASSERT_EQ(cells, expectedCells) << cells.join(u'|').toStdString() << "\n"
                                        << expectedCells.join(u'|').toStdString();
      }
      ScriptedDialogs::Press(dlg, IDCANCEL);
    });
    Dlg dlg(nullptr);
    dlg.DoModal();
  }
}

INSTANTIATE_TEST_SUITE_P(DemoAndGenerated, MediaSearchCopiesTest, ::testing::Values(0, 1000));

} // namespace
