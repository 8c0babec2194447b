/*
 * Checks that Elements writes an element into the layout it has selected and reads all of its
 * fields back unchanged. It also checks that an element for a layout id with no row is refused
 * with one message and no row. The fixture's database has layouts 5 and 6.
 */
#include "data/tables/Elements.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ElementsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(
        u"INSERT INTO LayoutsTab (LayoutID, FormID, Name) VALUES (5, 1, 'Etikett'), (6, 1, 'Karte')"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(ElementsTest, ElementsAreAddedToTheSelectedLayoutAndReadBackAsStored) {
  Elements elements(&m_db);
  elements.SelectLayout(6);
  EXPECT_EQ(elements.GetCount(), 0);
  // The coordinates are binary fractions, so they are stored exactly and EXPECT_DOUBLE_EQ compares
  // them without rounding error.
  elements.Add(2, 10.25, 5.5, 80.125, 20.0, u"[%TITEL]"_s, u"Arial"_s, 105, 0x12);
  // Layout 5 stays empty, which shows that Add used the selected layout 6.
  elements.SelectLayout(5);
  EXPECT_EQ(elements.GetCount(), 0);
  elements.SelectLayout(6);
  ASSERT_EQ(elements.GetCount(), 1);
  elements.SetPos(0);

  int16_t fieldId = 0, fontSize = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QString text, fontName;
  int32_t flags = 0;
  // GetFields fills its out-parameters from the current row, here the only element, which
  // SetPos(0) made current.
  elements.GetFields(fieldId, x1, y1, x2, y2, text, fontName, fontSize, flags);
  EXPECT_EQ(fieldId, 2);
  EXPECT_DOUBLE_EQ(x1, 10.25);
  EXPECT_DOUBLE_EQ(y1, 5.5);
  EXPECT_DOUBLE_EQ(x2, 80.125);
  EXPECT_DOUBLE_EQ(y2, 20.0);
  EXPECT_EQ(text, u"[%TITEL]"_s);
  EXPECT_EQ(fontName, u"Arial"_s);
  EXPECT_EQ(fontSize, 105);
  EXPECT_EQ(flags, 0x12);
}

TEST_F(ElementsTest, AnElementOfAMissingLayoutIsRefusedWithTheEngineError) {
  Elements elements(&m_db);
  elements.SelectLayout(99);
  // Supplies the answer to the message the refused Add shows; afterwards the table is still empty.
  m_platform.queueMessageAnswer(IDOK);
  elements.Add(1, 0, 0, 1, 1, u"x"_s, u"Arial"_s, 100, 0);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(elements.Count(), 0);
}

} // namespace
