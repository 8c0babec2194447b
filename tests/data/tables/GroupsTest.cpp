/*
 * Checks Groups in four ways. A failed find leaves no current group, so the getters answer an
 * empty name and -1 until a position is set again. Groups are found by user and by their whole
 * name, case ignored. Add, Edit and Delete reach the table, and a write the engine refuses is
 * shown as one message. The fixture adds users 7 and 8 as group leaders.
 */
#include "data/tables/Groups.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GroupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    m_db.Execute(u"INSERT INTO UsersTab (UserID, UserCode, Surname) VALUES (7, 7, 'Lehrer')"_s);
    m_db.Execute(u"INSERT INTO UsersTab (UserID, UserCode, Surname) VALUES (8, 8, 'Lehrerin')"_s);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(GroupsTest, AFailedFindAnswersNoGroupUntilTheNextPosition) {
  Groups groups(&m_db);
  groups.Add(u"Theater-AG"_s, 7);
  groups.Add(u"Chor"_s, 8);
  groups.SetPos(0);

  // No group 999 exists, so the getters answer their empty forms rather than the row at position
  // 0.
  EXPECT_FALSE(groups.FindID(999));
  EXPECT_EQ(groups.GetName(), QString());
  EXPECT_EQ(groups.GetGroupID(), -1);
  EXPECT_EQ(groups.GetUserID(), -1);
  groups.SetPos(1);
  EXPECT_EQ(groups.GetName(), u"Chor"_s);

  ASSERT_TRUE(groups.FindUser(7));
  EXPECT_EQ(groups.GetName(), u"Theater-AG"_s);
  // Part of a name does not match, and a failed find by name clears the current group as well.
  EXPECT_FALSE(groups.FindName(u"Theater"_s)); // the whole name
  EXPECT_EQ(groups.GetGroupID(), -1);
  ASSERT_TRUE(groups.FindName(u"theater-ag"_s));
  EXPECT_EQ(groups.GetUserID(), 7);
}

TEST_F(GroupsTest, AddEditAndDeleteWriteTheRow) {
  Groups groups(&m_db);
  groups.Add(u"Chor"_s, 7);
  ASSERT_TRUE(groups.FindName(u"Chor"_s));
  const int32_t id = groups.GetGroupID();
  EXPECT_GT(id, 0);

  // Edit changes the group found above, and a second Groups object reads the stored row.
  groups.Edit(u"Schulchor"_s, 8);
  Groups reread(&m_db);
  ASSERT_TRUE(reread.FindID(id));
  EXPECT_EQ(reread.GetName(), u"Schulchor"_s);
  EXPECT_EQ(reread.GetUserID(), 8);

  reread.Delete();
  EXPECT_EQ(reread.Count(), 0);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(GroupsTest, AWriteTheEngineRefusesIsShown) {
  Groups groups(&m_db);
  // Supplies the answer to the message the failed Add shows; the Add leaves the table empty.
  m_platform.queueMessageAnswer(IDOK);
  groups.Add(QString(300, u'x'), 7); // longer than the column allows
  ASSERT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(groups.Count(), 0);
}

} // namespace
