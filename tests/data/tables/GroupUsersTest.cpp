/*
 * Checks GroupUsers, the membership rows between groups and users, on the LibraryTest fixture. It
 * covers adding members to the selected group, finding one, moving it to another group, deleting
 * it, and refusing a member whose user does not exist.
 */
#include "data/tables/GroupUsers.h"

#include "support/LibraryRows.h"

using namespace Qt::StringLiterals;

namespace {

class GroupUsersTest : public LibraryTest {};

} // namespace

TEST_F(GroupUsersTest, WorkOnTheMembersOfOneGroup) {
  const int32_t leader = AddUser(1, u"Meier"_s);
  const int32_t pupil = AddUser(2, u"Abel"_s);
  const int32_t first = AddGroup(u"5a"_s, leader);
  const int32_t second = AddGroup(u"5b"_s, leader);
  GroupUsers members(&m_db);

  // SelectGroup returns how many members the group has.
  EXPECT_EQ(members.SelectGroup(first), 0);
  ASSERT_TRUE(members.AddUser(pupil));
  ASSERT_TRUE(members.AddUser(leader));
  EXPECT_EQ(members.SelectGroup(first), 2);
  ASSERT_TRUE(members.FindUser(pupil));
  EXPECT_EQ(members.GetUserID(), pupil);
  // MoveToGroup moves the member that was found, so the first group keeps only the leader.
  ASSERT_TRUE(members.MoveToGroup(second));
  EXPECT_EQ(members.SelectGroup(second), 1);
  ASSERT_TRUE(members.FindUser(pupil));
  ASSERT_TRUE(members.Delete());
  EXPECT_EQ(members.SelectGroup(second), 0);

  // A member of no existing user is refused and reported.
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(members.AddUser(999));
  EXPECT_EQ(m_platform.messages().size(), 1u);
  // The refused add leaves only the leader's row in the first group.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM GroupUsersTab"_s), 1);
}
