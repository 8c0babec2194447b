/*
 * Tests the Text table of typed short entries. SelectType picks a type, returns its row count and
 * sets the type that Add writes into. FindText and FindOrder move to a row, which GetText, Edit
 * and Delete then act on. Each test runs on a fresh in-memory database that has the schema.
 */
#include "data/tables/Text.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "data/tables/TextTypes.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TextTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
  }

  // Reads GetText of every row in position order.
  static QStringList Texts(Text& text) {
    QStringList texts;
    for (int32_t i = 0; i < text.GetCount(); ++i) {
      text.SetPos(i);
      texts << text.GetText();
    }
    return texts;
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(TextTest, RowsOfATypeComeBackInTheOrderTheyWereStored) {
  Text text(&m_db);
  // A fresh schema holds no publishers.
  EXPECT_EQ(text.SelectType(TextTypes::Publishers), 0);
  text.Add(u"Zebra"_s, 0);
  text.Add(u"Alpha"_s, 0);
  text.SelectType(TextTypes::Languages);
  text.Add(u"Deutsch"_s, 0);
  text.SelectType(TextTypes::Publishers);
  text.Add(u"Mitte"_s, 0);
  EXPECT_EQ(text.SelectType(TextTypes::Publishers), 3);
  // Rows keep the order they were stored in, not alphabetical order, and rows of another type stay
  // out.
  EXPECT_EQ(Texts(text), (QStringList{u"Zebra"_s, u"Alpha"_s, u"Mitte"_s}));

  ASSERT_TRUE(text.FindText(u"Alpha"_s, true));
  text.Delete();
  // The new row goes after the remaining ones, not into the deleted row's place.
  text.Add(u"Neu"_s, 0);
  text.SelectType(TextTypes::Publishers);
  EXPECT_EQ(Texts(text), (QStringList{u"Zebra"_s, u"Mitte"_s, u"Neu"_s}));
  EXPECT_EQ(text.SelectType(TextTypes::Languages), 1);
}

TEST_F(TextTest, FindsByOrderAndByText) {
  Text text(&m_db);
  text.SelectType(TextTypes::RecentAuthors);
  for (int16_t order = 0; order < TextTypes::kRecentEntryCount; ++order)
    text.Add(order == 2 ? u"Kästner"_s : TextTypes::kRecentEntryPlaceholder.toString(), order);

  ASSERT_TRUE(text.FindOrder(2));
  EXPECT_EQ(text.GetText(), u"Kästner"_s);
  // An exact search ignores case, and it moves to the row so GetOrder gives 2.
  EXPECT_TRUE(text.FindText(u"KÄSTNER"_s, true));
  EXPECT_EQ(text.GetOrder(), 2);
  // An exact search needs the whole text, while a non-exact one matches the start.
  EXPECT_FALSE(text.FindText(u"Käst"_s, true));
  ASSERT_TRUE(text.FindText(u"Käst"_s, false));
  text.Edit(u"Ende"_s);
  ASSERT_TRUE(text.FindOrder(2));
  EXPECT_EQ(text.GetText(), u"Ende"_s);
  EXPECT_FALSE(text.FindOrder(5));
}

TEST_F(TextTest, FindTextLooksForQuotesLikeAnyOtherCharacter) {
  Text text(&m_db);
  text.SelectType(TextTypes::Places);
  text.Add(u"Saint-Jean-d'Angely"_s, 0);
  text.Add(u"Ort \"Mitte\""_s, 1);
  struct Case {
    QString typed;
    bool exact;
    QString found; // "" = none
  };
  // Quotes in the typed text match as plain characters, and a text shaped like an SQL condition
  // finds no row.
  for (const Case& c :
       {Case{u"Saint-Jean-d'Angely"_s, true, u"Saint-Jean-d'Angely"_s},
        Case{u"saint-jean-d'"_s, false, u"Saint-Jean-d'Angely"_s},
        Case{u"Saint-Jean-d'"_s, true, QString()},
        Case{u"Ort \"Mitte\""_s, true, u"Ort \"Mitte\""_s},
        Case{u"Ort \""_s, false, u"Ort \"Mitte\""_s}, Case{u"x' OR 'a'='a"_s, false, QString()}}) {
    SCOPED_TRACE(c.typed.toStdString());
    // An empty found text means the search must fail.
    EXPECT_EQ(text.FindText(c.typed, c.exact), !c.found.isEmpty());
    if (!c.found.isEmpty()) {
      EXPECT_EQ(text.GetText(), c.found);
    }
  }
  EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace
