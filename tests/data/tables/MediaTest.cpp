/*
 * Tests Media, the kinds of media, on an in-memory database. Add returns a new id, or -1 after
 * showing a message, and SelectAll reloads every kind and returns the count. FindName, FindID,
 * Edit and Delete work on the current row.
 */
#include "data/tables/Media.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MediaTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(MediaTest, KindsAreFoundByIdAndByName) {
  Media media(&m_db);
  EXPECT_EQ(media.GetCount(), 0);
  const int32_t book = media.Add(u"Buch"_s);
  const int32_t cd = media.Add(u"CD-ROM"_s);
  const int32_t quoted = media.Add(u"Kinder's Buch"_s);
  EXPECT_GT(book, 0);
  EXPECT_NE(book, cd);
  EXPECT_EQ(media.SelectAll(), 3);

  // false searches by prefix without regard to case, so cd finds CD-ROM; true needs the whole
  // name.
  ASSERT_TRUE(media.FindName(u"cd"_s, false));
  EXPECT_EQ(media.GetMediumID(), cd);
  EXPECT_FALSE(media.FindName(u"cd"_s, true));
  ASSERT_TRUE(media.FindName(u"Kinder's Buch"_s, true));
  EXPECT_EQ(media.GetMediumID(), quoted);
  ASSERT_TRUE(media.FindName(QString(), false)); // an empty prefix matches the first kind
  EXPECT_EQ(media.GetName(), u"Buch"_s);

  ASSERT_TRUE(media.FindID(cd));
  media.Edit(u"CD"_s);
  // Delete removes the current row, the kind just renamed.
  media.Delete();
  EXPECT_EQ(media.SelectAll(), 2);
  EXPECT_FALSE(media.FindID(cd));
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(MediaTest, AFailedAddAnswersMinusOne) {
  Media media(&m_db);
  m_platform.queueMessageAnswer(IDOK);
  // The test expects a 256-character name to fail; the queued IDOK answers the message that is
  // shown.
  EXPECT_EQ(media.Add(QString(256, u'x')), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(media.SelectAll(), 0);
}

} // namespace
