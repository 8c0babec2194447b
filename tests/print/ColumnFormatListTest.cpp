/*
 * Tests ColumnFormatList, the editor panel for a list element's columns, held in a host widget
 * that is never shown. Fill offers the fields of a form kind. Load reads a column text in which
 * each column is field:heading@sequence, then w width and s gap, and ends with ";_". Editing a
 * column runs Check, then TakeOver, then StoreCurrent, and Text returns the rebuilt string.
 */
#include "print/ColumnFormatList.h"

#include "print/LayoutFieldLists.h"
#include "ui/VMColorStatic.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A title list's columns in a window that is never shown, as the editor holds them.
class ColumnFormatListTest : public ::testing::Test {
protected:
  // The form kind whose fields the panel is filled with and whose lists are loaded.
  static constexpr int16_t kTitleList = 3;

  // The spinner callback is ignored, as the tests call Step directly.
  ColumnFormatListTest() : m_format([](ColumnFormatList::Spinner, int) {}) {
    // Parenting every widget to the host makes the host own and delete them.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_format.ListFields(), m_format.DetailFields(), m_format.ShowCheck(),
             m_format.HeadingLabel(), m_format.HeadingEdit(), m_format.WidthLabel(),
             m_format.WidthEdit(), m_format.WidthSpinner(), m_format.GapLabel(), m_format.GapEdit(),
             m_format.GapSpinner()})
      widget->setParent(&m_host);
    m_format.Fill(kTitleList);
  }
  void Load(const QString& text, int32_t flags = LayoutEditorFields::kInColumns) {
    // ShowFor has to run before Load so that the fields match the element kind.
    m_format.ShowFor(kListElement);
    m_format.Load(kListElement, kTitleList, {10.0, 10.0, 30.0, 1.0, text, u"Arial"_s, 100, flags});
  }

  QWidget m_host;
  ColumnFormatList m_format;
};

TEST_F(ColumnFormatListTest, TheFieldListOffersTheFormKindsColumns) {
  const std::vector<int> fields = LayoutFieldLists::ListFields(kTitleList);
  ASSERT_EQ(m_format.ListFields()->count(), static_cast<int>(fields.size()));
  EXPECT_EQ(m_format.ListFields()->item(0)->text(), LayoutFieldLists::EntryText(fields[0]));
  EXPECT_EQ(m_format.DetailFields()->count(),
            static_cast<int>(LayoutFieldLists::DetailFields(kTitleList).size()));
}

TEST_F(ColumnFormatListTest, AChangedColumnIsStoredInTheListsText) {
  Load(u"124:Nr.@1w10.0s1.0;_"_s);
  EXPECT_TRUE(m_format.ShowCheck()->isChecked());
  EXPECT_EQ(m_format.HeadingEdit()->text(), u"Nr."_s);
  EXPECT_EQ(m_format.WidthEdit()->text(), u"10"_s);
  // Showing another column appends it after the loaded one with the next sequence, 2.
  m_format.ShowColumn(1);
  m_format.ShowCheck()->setChecked(true);
  m_format.HeadingEdit()->setText(u"Art"_s);
  // A decimal comma is accepted and stored with a point, as 12.5.
  m_format.WidthEdit()->setText(u"12,5"_s);
  // An empty result from Check means every shown field is acceptable.
  ASSERT_FALSE(m_format.Check());
  m_format.TakeOver();
  m_format.StoreCurrent();
  EXPECT_EQ(m_format.Text(), u"124:Nr.@1w10.0s1.0;_1:Art@2w12.5s0.0;_"_s);
}

TEST_F(ColumnFormatListTest, WidthGapAndHeadingAreRefusedInThatOrder) {
  Load(u"124:Nr.@1w10.0s1.0;_"_s);
  // Three wrong fields at once: 501 is out of range, x is no number and @ is the heading's
  // separator in the stored text.
  m_format.WidthEdit()->setText(u"501"_s);
  m_format.GapEdit()->setText(u"x"_s);
  m_format.HeadingEdit()->setText(u"a@b"_s);
  for (QLineEdit* wrong : {m_format.WidthEdit(), m_format.GapEdit(), m_format.HeadingEdit()}) {
    const auto refusal = m_format.Check();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, wrong);
    // Fixing the named field makes the next Check report the following one.
    wrong->setText(u"2"_s);
  }
  EXPECT_FALSE(m_format.Check());
}

TEST_F(ColumnFormatListTest, AListAsBlockHasNoWidthToCheck) {
  Load(u"124:Nr.@1w10.0s1.0;_"_s, LayoutEditorFields::kAsBlock);
  // As a block, the width field is hidden and not checked, so a non-number there passes.
  EXPECT_TRUE(m_format.WidthEdit()->isHidden());
  m_format.WidthEdit()->setText(u"breit"_s);
  EXPECT_FALSE(m_format.Check());
  // In lines the width field counts lines.
  Load(u"124:Nr.@1w10.0s1.0;_"_s, LayoutEditorFields::kInLines);
  EXPECT_EQ(m_format.WidthLabel()->text(), u"Zeilen:"_s);
}

TEST_F(ColumnFormatListTest, SpinnersKeepAColumnFiveMillimetresWideAtTheLeast) {
  // Width 5.5 would step down to 4.5, below the 5 mm least, so it stops at 5. The gap cannot step
  // below 0.
  Load(u"124:Nr.@1w5.5s0.5;_"_s);
  m_format.Step(ColumnFormatList::Width, -1);
  EXPECT_EQ(m_format.WidthEdit()->text(), u"5"_s);
  m_format.Step(ColumnFormatList::Gap, -1);
  EXPECT_EQ(m_format.GapEdit()->text(), u"0"_s);
  m_format.Step(ColumnFormatList::Gap, 1);
  EXPECT_EQ(m_format.GapEdit()->text(), u"1,5"_s);
}

} // namespace
