/*
 * Tests the Abstracts table wrapper on an in-memory database built by CreateSchema. Each test
 * writes abstracts through Add and reads them back through Find and FindUser. FakePlatform records
 * every message the wrapper shows, so a test can require that none or exactly one appeared.
 */
#include "data/tables/Abstracts.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AbstractsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    // Fixed IDs let the tests name titles 10 and 11 and users 1 to 3 directly. User 3 never gets
    // an abstract, so FindUser(3) must fail.
    m_db.Execute(u"INSERT INTO BooksTab (BookID, Title) VALUES (10, 'Emil'), (11, 'Momo')"_s);
    m_db.Execute(
        u"INSERT INTO UsersTab (UserID, UserCode, Surname) VALUES (1, 1, 'Abel'), (2, 2, 'Berg'), (3, 3, 'Cem')"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(AbstractsTest, FindNeedsBothTitleAndUser) {
  Abstracts abstracts(&m_db);
  abstracts.Add(10, 1, u"Spannend"_s);
  abstracts.Add(11, 2, u"Lustig"_s);
  abstracts.Add(10, 2, u"Zu lang"_s);

  // Find needs the pair: titles 10 and user 2 each have another abstract, but only (10, 2) gives
  // "Zu lang".
  ASSERT_TRUE(abstracts.Find(10, 2));
  EXPECT_EQ(abstracts.GetAbstract(), u"Zu lang"_s);
  EXPECT_FALSE(abstracts.Find(11, 1));
  EXPECT_TRUE(abstracts.FindUser(1));
  EXPECT_FALSE(abstracts.FindUser(3));

  // The Find comes again so that Edit changes the (10, 2) row. A fresh object then rereads it, so
  // both the edit and the deletion of (11, 2) must have reached the file.
  ASSERT_TRUE(abstracts.Find(10, 2));
  abstracts.Edit(u"Etwas lang"_s);
  abstracts.Find(11, 2);
  abstracts.Delete();
  Abstracts reread(&m_db);
  ASSERT_TRUE(reread.Find(10, 2));
  EXPECT_EQ(reread.GetAbstract(), u"Etwas lang"_s);
  EXPECT_EQ(reread.GetBookID(), 10);
  EXPECT_EQ(reread.GetUserID(), 2);
  EXPECT_FALSE(reread.Find(11, 2));
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(AbstractsTest, AnAbstractOfAnUnknownUserIsRefusedWithTheEngineError) {
  Abstracts abstracts(&m_db);
  m_platform.queueMessageAnswer(IDOK);
  // User 99 does not exist, so the row is refused. The queued IDOK answers the one message, and
  // Count stays 0.
  abstracts.Add(10, 99, u"?"_s);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(abstracts.Count(), 0);
}

} // namespace
