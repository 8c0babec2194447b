/*
 * Tests that BookKeywords links keywords to whichever title SelectBook chose last. This holds even
 * when that title had no links, so the selection is empty. Title 10 starts with keyword 5, title
 * 11 with none.
 */
#include "data/tables/BookKeywords.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BookKeywordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(u"INSERT INTO BooksTab (BookID, Title) VALUES (10, 'Emil'), (11, 'Momo')"_s);
    m_db.Execute(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (5, 'Tiere'), (6, 'Zeit')"_s);
    m_db.Execute(u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (10, 5)"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(BookKeywordsTest, ATitleWithoutLinksIsStillTheOneAddLinksTo) {
  BookKeywords links(&m_db);
  // The selection of title 11 is empty. Add must still write links for title 11, not for an
  // unknown title.
  links.SelectBook(11);
  EXPECT_EQ(links.GetCount(), 0);
  links.Add(6);
  links.Add(5);

  links.SelectBook(11);
  ASSERT_EQ(links.GetCount(), 2);
  EXPECT_TRUE(links.FindKeyword(6));
  links.SetPos(1);
  EXPECT_EQ(links.GetKeywordID(), 5);
  // Title 10 keeps only its link from SetUp. The two links just added went to title 11 alone.
  links.SelectBook(10);
  EXPECT_EQ(links.GetCount(), 1);
  EXPECT_FALSE(links.FindKeyword(6));
  EXPECT_TRUE(m_platform.messages().empty());
}

} // namespace
