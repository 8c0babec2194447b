#include "LibraryUiTest.h"

#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMListFieldsDlg.h"

#include <QHeaderView>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// The copies dialog's list (help id 18): fields 35, 37, 66, 47, 38, ... in that order.
class ListColumnsTest : public LibraryUiTest {
protected:
  QStringList Headers(const ResultList& list) {
    QStringList headers;
    for (int c = 0; c < list.ColumnCount(); ++c)
      headers.append(list.Model()->ColumnHeader(c));
    return headers;
  }
  static QString Label(int field) { return FieldDisplayNames[static_cast<size_t>(field)]; }
  QString StoredInventorySetting() {
    Statement query(m_db, u"SELECT List_Inventory FROM ConfigTab"_s);
    EXPECT_TRUE(query.Step());
    return query.ColumnText(0);
  }
};

TEST_F(ListColumnsTest, AStoredSettingBuildsTheColumnsInTheBuiltInOrderAndRoundTrips) {
  g_pConfigSet->m_List_Inventory = u"66s5,35s80,37h100,999s10,"_s;
  BaseDlg dlg(nullptr, 18);
  auto* list = new ResultList;
  dlg.AddControl(600, list, QRect(10, 40, 280, 120));
  dlg.LoadListColumns(list, 0);

  EXPECT_EQ(dlg.m_nListID, 600);
  EXPECT_EQ(Headers(*list), (QStringList{Label(35), Label(66)}));
  EXPECT_EQ(list->ColumnWidth(0), 80);
  EXPECT_EQ(list->ColumnWidth(1), 20); // 5 is raised to 20
  EXPECT_EQ(dlg.m_nListColumns, 2);

  const QString text = dlg.BuildListSetting();
  // 100, the width of every column before they sized themselves, reads as sizing itself (0).
  EXPECT_TRUE(text.startsWith(u"35s80,37h0,38h0,"_s)) << text.toStdString();
  EXPECT_TRUE(text.contains(u",66s20,"_s));
  EXPECT_EQ(text.count(u','), 23);
  BaseDlg again(nullptr, 18);
  again.ApplyListSetting(18, false, text);
  EXPECT_EQ(again.BuildListSetting(), text);

  // The operator widens a column; saving stores the widths read from the list.
  list->header()->resizeSection(1, 150);
  dlg.SaveListColumns();
  EXPECT_TRUE(StoredInventorySetting().contains(u",66s150,"_s));
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(ListColumnsTest, AnEmptySettingHidesEveryFieldSizingItself) {
  BaseDlg dlg(nullptr, 18);
  dlg.ApplyListSetting(18, false, QString());
  QString expected;
  for (int field :
       {35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 66})
    expected += QString::number(field) + u"h0,"_s;
  EXPECT_EQ(dlg.BuildListSetting(), expected);
  EXPECT_EQ(dlg.ColumnField(0), -1);
}

TEST_F(ListColumnsTest, AMalformedSettingShowsOnlyRealFieldsAtSaneWidths) {
  BaseDlg dlg(nullptr, 18);
  auto* list = new ResultList;
  dlg.AddControl(600, list, QRect(10, 40, 280, 120));
  g_pConfigSet->m_List_Inventory =
      u"abc,x5s,35,-1s50,200s60,s40,37 s 50,35s,66s99999999,38q10,47h,,48s30,"_s;
  dlg.LoadListColumns(list, 0);
  // 35 "35s" (no width: it sizes itself), 37 "37 s 50", 66 at the widest width; nothing after the
  // empty part.
  EXPECT_EQ(Headers(*list), (QStringList{Label(35), Label(37), Label(66)}));
  EXPECT_EQ(list->ColumnWidth(0), ListColumns::kOwnWidth);
  EXPECT_EQ(list->ColumnWidth(1), 50);
  EXPECT_EQ(list->ColumnWidth(2), ListColumns::kMaxWidth);
  EXPECT_FALSE(dlg.m_bColShown[48]);
}

// Columns without a width of their own take what their header and first rows need, the last one
// fills the list; a width the operator drags is what the dialog keeps, the others stay unstored.
TEST_F(ListColumnsTest, ColumnsTakeTheWidthTheyNeedAndKeepTheDraggedOne) {
  g_pConfigSet->m_List_Inventory = u"35s0,37s100,66s0,"_s;
  BaseDlg dlg(nullptr, 18);
  auto* list = new ResultList;
  dlg.AddControl(600, list, QRect(10, 40, 380, 120));
  dlg.LoadListColumns(list, 0);
  dlg.show();
  const QString title = u"Der Bücherdrache und die siebzehn Geheimnisse"_s;
  list->Model()->AddRows({{1, {title, u"2003/10"_s, u"A"_s}}, {2, {u"Kurz"_s, u"1"_s, u"B"_s}}});
  QHeaderView* header = list->header();
  const QFontMetrics metrics = list->fontMetrics();
  EXPECT_GT(header->sectionSize(0), metrics.horizontalAdvance(title));
  EXPECT_LT(header->sectionSize(0), metrics.horizontalAdvance(title) + 40);
  EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
  EXPECT_LT(header->sectionSize(1), 95); // its header is wider than its texts, and short
  // The last column fills the rest, nothing of the list stays blank.
  EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
            list->viewport()->width());
  dlg.SaveListColumns();
  EXPECT_TRUE(StoredInventorySetting().startsWith(u"35s0,37s0,"_s));
  EXPECT_TRUE(StoredInventorySetting().contains(u",66s0,"_s));
  // A text wider than the list: the columns still fit within it, none below its header.
  list->Model()->AddRow(4, {title + title + title, u"2003/12"_s, u"D"_s});
  EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
            list->viewport()->width());
  EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
  EXPECT_GE(header->sectionSize(2), header->sectionSizeHint(2));

  // The operator drags the first column narrower: it keeps that width, through the rows of the
  // next fill too, and the dialog stores it.
  header->resizeSection(0, 120);
  list->Model()->Clear();
  list->Model()->AddRows({{3, {title + title, u"2003/11"_s, u"C"_s}}});
  EXPECT_EQ(header->sectionSize(0), 120);
  EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2),
            list->viewport()->width());
  dlg.SaveListColumns();
  EXPECT_TRUE(StoredInventorySetting().startsWith(u"35s120,37s0,"_s));
  dlg.hide();
}

TEST_F(ListColumnsTest, AFieldOutOfUseLeavesTheListAndItsSetting) {
  FieldInUse[37] = false;
  BaseDlg dlg(nullptr, 18);
  dlg.ApplyListSetting(18, false, u"35s100,37s100,"_s);
  EXPECT_FALSE(dlg.m_bColAvailable[37]);
  EXPECT_FALSE(dlg.m_bColShown[37]);
  EXPECT_FALSE(dlg.BuildListSetting().contains(u"37"_s));
  EXPECT_EQ(dlg.ColumnField(1), -1);
}

TEST_F(ListColumnsTest, VariantsAndTitleListsReadTheirOwnSettingAndSortByTheShownField) {
  g_pConfigSet->m_List_SearchRes = u"1s50,2s50,3s50,118s50,"_s;
  BaseDlg dlg(nullptr, 30);
  auto* list = new ResultList;
  dlg.AddControl(600, list, QRect(10, 40, 280, 120));
  dlg.LoadListColumns(list, 0);
  // The fourth column shows field 118 (after 3 in the built-in order).
  EXPECT_EQ(dlg.ColumnField(3), 118);
  EXPECT_EQ(Headers(*list).at(3), Label(118));

  EXPECT_EQ(ListColumns::SettingOf(20, true), &ConfigRecords::m_List_GroupLendLists);
  EXPECT_EQ(ListColumns::SettingOf(2, true), &ConfigRecords::m_List_BookBaseExemplars);
  EXPECT_EQ(ListColumns::BuiltInOrder(2, true).size(), 43u);
  EXPECT_EQ(ListColumns::SettingOf(7, false), nullptr);

  // A header click sorts by the column's field: inventory numbers by year and number.
  g_pConfigSet->m_List_Inventory = u"37s50,35s50,"_s;
  BaseDlg copies(nullptr, 18);
  auto* copyList = new ResultList;
  copies.AddControl(600, copyList, QRect(10, 40, 280, 120));
  copies.LoadListColumns(copyList, 0);
  copyList->Model()->AddRows({{1, {u"2003/10"_s, u"A 1"_s}}, {2, {u"2003/9"_s, u"A 2"_s}}});
  emit copyList->header()->sectionClicked(0);
  EXPECT_EQ(copyList->Model()->ItemData(0), 2);
}

TEST_F(ListColumnsTest, ChooseListColumnsRebuildsAfterOkAndChangesNothingAfterCancel) {
  g_pConfigSet->m_List_Inventory = u"35s80,37h60,"_s;
  BaseDlg dlg(nullptr, 18);
  auto* list = new ResultList;
  dlg.AddControl(600, list, QRect(10, 40, 280, 120));
  dlg.LoadListColumns(list, 0);

  // Cancel after changing ticks.
  dialogs.Expect<VMListFieldsDlg>([](VMListFieldsDlg& chooser) {
    chooser.FieldList()->item(0)->setCheckState(Qt::Unchecked);
    ScriptedDialogs::Press(chooser, IDCANCEL);
  });
  EXPECT_FALSE(dlg.ChooseListColumns());
  EXPECT_TRUE(dlg.m_bColShown[35]);

  dialogs.Expect<VMListFieldsDlg>([](VMListFieldsDlg& chooser) {
    QListWidget* fields = chooser.FieldList();
    ASSERT_EQ(fields->count(), 23);
    EXPECT_EQ(fields->item(1)->text(), FieldDisplayNames[37]);
    EXPECT_EQ(fields->item(0)->checkState(), Qt::Checked);
    fields->item(1)->setCheckState(Qt::Checked);
    ScriptedDialogs::Press(chooser, VMDialog::kSecondOK);
  });
  EXPECT_TRUE(dlg.ChooseListColumns());
  EXPECT_EQ(Headers(*list), (QStringList{Label(35), Label(37)}));
  EXPECT_EQ(list->ColumnWidth(1), 60);
}

TEST_F(ListColumnsTest, TheChooserListsAWholeOrderWithoutEndMarkAndKeepsOtherFlags) {
  std::array<int16_t, ListColumns::kListFields> order{};
  for (int i = 0; i < ListColumns::kListFields; ++i)
    order[static_cast<size_t>(i)] = static_cast<int16_t>(i);
  std::array<bool, ListColumns::kListFields> shown{};
  VMListFieldsDlg all(order.data(), shown.data(), nullptr);
  dialogs.Expect<VMListFieldsDlg>([](VMListFieldsDlg& chooser) {
    EXPECT_EQ(chooser.FieldList()->count(), ListColumns::kListFields);
    chooser.FieldList()->item(3)->setCheckState(Qt::Checked);
    ScriptedDialogs::Press(chooser, VMDialog::kSecondOK);
  });
  EXPECT_EQ(all.DoModal(), IDOK);
  EXPECT_TRUE(shown[3]);

  const std::array<int16_t, 3> few = {5, 2, -1};
  std::array<bool, ListColumns::kListFields> flags{};
  flags[9] = true;
  VMListFieldsDlg some(few.data(), flags.data(), nullptr);
  dialogs.Expect<VMListFieldsDlg>([](VMListFieldsDlg& chooser) {
    EXPECT_EQ(chooser.FieldList()->item(0)->text(), FieldDisplayNames[5]);
    ScriptedDialogs::Press(chooser, VMDialog::kSecondOK);
  });
  EXPECT_EQ(some.DoModal(), IDOK);
  EXPECT_TRUE(flags[9]); // not offered, kept
}

} // namespace
