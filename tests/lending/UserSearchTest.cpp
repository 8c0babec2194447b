/*
 * Checks that UserSearch::Find selects exactly the users that a condition written directly in
 * SQLite selects. Each case fills a UserSearchCriteria. The fixture compares the IDs Find reports,
 * sorted and comma-joined, with the IDs that the written condition yields. Two added users, one
 * with an apostrophe in the surname and one with a percent sign in the class, test quoting and
 * pattern characters against real rows.
 */
#include "LendingTest.h"

#include "data/tables/Users.h"
#include "lending/UserSearch.h"

#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The demo library with a few users whose names and classes test the literals: Siobhan O'Brien
// of class 15a, and a class holding a percent sign.
class UserSearchTest : public LendingTest {
protected:
  UserSearchTest() {
    // The class is set afterwards with an UPDATE; '15a' also contains "5", so the contains-case
    // must find this row as well as the percent row.
    m_lOBrien = AddUser(u"O'Brien"_s, u"Siobhan"_s);
    Exec(u"UPDATE UsersTab SET [Group]='15a' WHERE UserID="_s + QString::number(m_lOBrien));
    const int32_t percent = AddUser(u"Prozent"_s, u"Paul"_s);
    Exec(u"UPDATE UsersTab SET [Group]='5%' WHERE UserID="_s + QString::number(percent));
  }

  // The UserIDs the search selects, ascending; "-" when it reports none.
  QString Found(const UserSearchCriteria& criteria) {
    Users users(g_pDatabase);
    // Find returns the row count and leaves the rows in users, where SetPos walks them. A count of
    // zero or less becomes "-", the same text Expected gives for no match.
    const int32_t count = UserSearch::Find(users, criteria);
    if (count <= 0) return u"-"_s;
    QList<int32_t> ids;
    for (int32_t i = 0; i < count; ++i) {
      users.SetPos(i);
      ids.append(users.GetUserID());
    }
    // Sorting makes the comparison independent of the order Find delivers rows in; Expected orders
    // by UserID in the same way.
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (const int32_t id : ids)
      texts.append(QString::number(id));
    return texts.join(u',');
  }
  // The UserIDs of a condition read in SQLite's own dialect, ascending.
  QString Expected(const QString& condition) {
    // group_concat over the ordered subquery yields text such as "3,17,42"; coalesce turns the
    // NULL of an empty result into "-".
    return Text(u"SELECT coalesce(group_concat(UserID, ','), '-') FROM (SELECT UserID FROM "
                u"UsersTab WHERE "_s +
                condition + u" ORDER BY UserID)"_s);
  }

  int32_t m_lOBrien = -1;
};

struct UserSearchCase {
  const char* name;
  std::function<void(UserSearchCriteria&)> set;
  QString expected; // a condition over UsersTab in SQLite's dialect
};

TEST_F(UserSearchTest, CriteriaSelectTheirUsers) {
  // An empty criteria set expects condition "0", so it selects nobody rather than everyone. A
  // loans value of 1 means "has loans" and 0 means "has none". orJoined switches the join of the
  // criteria from AND to OR.
  const UserSearchCase cases[] = {
      {"no criterion", [](UserSearchCriteria&) {}, u"0"_s},
      {"with loans", [](UserSearchCriteria& c) { c.loans = 1; },
       u"UserID IN (SELECT UserID FROM LendsTab)"_s},
      {"without loans and readers",
       [](UserSearchCriteria& c) {
         c.loans = 0;
         c.status = 1;
       },
       u"UserID NOT IN (SELECT UserID FROM LendsTab) AND Status=1"_s},
      {"Meier or borrower",
       [](UserSearchCriteria& c) {
         c.surname = u"Meier"_s;
         c.loans = 1;
         c.orJoined = true;
       },
       u"Surname='Meier' OR UserID IN (SELECT UserID FROM LendsTab)"_s},
      {"Meier and borrower",
       [](UserSearchCriteria& c) {
         // A surname typed in lower case with a trailing space must find the same users as
         // 'Meier'.
         c.surname = u"meier "_s;
         c.loans = 1;
       },
       u"Surname='Meier' AND UserID IN (SELECT UserID FROM LendsTab)"_s},
      {"class contains 5", [](UserSearchCriteria& c) { c.className = u"5"_s; },
       u"instr(\"Group\", '5')>0"_s},
      {"group alone", [](UserSearchCriteria& c) { c.groupId = 1; },
       u"UserID IN (SELECT UserID FROM GroupUsersTab WHERE GroupID=1)"_s},
      {"group or class 8b",
       [](UserSearchCriteria& c) {
         c.groupId = 1;
         // With a group chosen, the class is compared whole ('8b'), while the class alone is
         // compared as contained text.
         c.className = u"8b"_s;
         c.orJoined = true;
       },
       u"UserID IN (SELECT UserID FROM GroupUsersTab WHERE GroupID=1) OR \"Group\"='8b'"_s},
      {"group leaders with permission",
       [](UserSearchCriteria& c) {
         // teacher and permission combine with AND when orJoined is unset.
         c.teacher = 1;
         c.permission = 1;
       },
       u"Teacher=1 AND Permission=1"_s},
      {"no permission", [](UserSearchCriteria& c) { c.permission = 0; }, u"Permission=0"_s},
      {"updated that day", [](UserSearchCriteria& c) { c.from = c.to = OleDate(46247.0); },
       u"CAST(Actualized AS INTEGER)=46247"_s},
      {"updated from that day", [](UserSearchCriteria& c) { c.from = OleDate(46251.0); },
       u"CAST(Actualized AS INTEGER)>=46251"_s},
      {"first name and surname",
       [](UserSearchCriteria& c) {
         // firstName maps to the Name column, surname to Surname.
         c.firstName = u"Ella"_s;
         c.surname = u"Krause"_s;
       },
       u"Name='Ella' AND Surname='Krause'"_s},
      {"apostrophe kept", [](UserSearchCriteria& c) { c.surname = u"O'Brien"_s; },
       u"Surname='O''Brien'"_s},
      {"quote cannot end the literal", [](UserSearchCriteria& c) { c.surname = u"x' OR 'a'='a"_s; },
       u"0"_s},
      {"quote in the class", [](UserSearchCriteria& c) { c.className = u"a') OR (1=1"_s; }, u"0"_s},
      {"percent is a character", [](UserSearchCriteria& c) { c.className = u"%"_s; },
       u"\"Group\"='5%'"_s},
  };
  // The quoting cases expect a surname or class containing its own quotes to find nobody, because
  // the text stays one literal and cannot add an OR. A bare "%" finds only the class '5%', so the
  // percent sign is compared as a character.
  for (const UserSearchCase& test : cases) {
    UserSearchCriteria criteria;
    test.set(criteria);
    // The case name is streamed so a failing case names itself.
    EXPECT_EQ(Found(criteria), Expected(test.expected)) << test.name;
  }
}

} // namespace
