/*
 * Checks that ClassAgeing::Rename moves every pupil from each old class name to its new one as one
 * step: chains, merges, swaps, rings, apostrophes, an empty new name and names that differ only in
 * letter case. It also checks that a failure part way leaves every class as it was. The fixture
 * moves pupil 25 into "d'Art" and then snapshots every pupil's class into a temporary table.
 * RestoreClasses copies that snapshot back after each case, so all cases can run one after another
 * in a single test.
 */
#include "LendingTest.h"

#include "lending/ClassAgeing.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Raised by the trigger of the failure test, which expects the shown message to contain it.
const QString kAgeingFailure = u"eingeschleuster Fehler"_s;

// The demo library's classes: 5a 7..13, 5b 14..19, 6a 20..25, 6b 26..33, 7a 34..40, 7b 41..46,
// 8a 47..52, 8b 53..57, 9a 58..62, 10a 63..66; one pupil of 6a is moved into "d'Art".
class ClassAgeingTest : public LendingTest {
protected:
  ClassAgeingTest() {
    // The doubled quote stands for the apostrophe. With pupil 25 moved out, 6a holds 20..24, which
    // the expected lists rely on.
    Exec(u"UPDATE UsersTab SET [Group]='d''Art' WHERE UserID=25"_s);
    // Taken after the move, so RestoreClasses puts pupil 25 back into "d'Art" and not into 6a.
    g_pDatabase->ExecuteNative(
        u"CREATE TEMP TABLE FormerClasses AS SELECT UserID, \"Group\" FROM UsersTab"_s);
  }
  // Every pupil back in the class of the start.
  void RestoreClasses() {
    // Correlated subquery: each row gets the class its own UserID had in the snapshot.
    g_pDatabase->ExecuteNative(u"UPDATE UsersTab SET \"Group\"=(SELECT \"Group\" FROM "
                               u"FormerClasses f WHERE f.UserID=UsersTab.UserID)"_s);
  }

  // The pupils of a class spelt exactly so, by UserID.
  QString Pupils(const QString& className) {
    // group_concat over no rows gives NULL, so coalesce turns an empty class into "-". COLLATE
    // BINARY lists "7A" and "7a" apart even though the database's comparison treats them as one.
    Statement query(*g_pDatabase,
                    u"SELECT coalesce(group_concat(UserID, ','), '-') FROM (SELECT UserID FROM "
                    u"UsersTab WHERE \"Group\"=? COLLATE BINARY ORDER BY UserID)"_s,
                    Statement::Dialect::Native);
    query.Bind(1, DbValue(className));
    // The aggregate always yields exactly one row, so a failed Step means the query itself failed.
    EXPECT_TRUE(query.Step());
    return query.ColumnText(0);
  }
};

// oldNames[i] is renamed to newNames[i]. pupils lists only the classes the case checks.
struct ClassAgeingCase {
  const char* name;
  // Run before the renames (native SQL), empty for none.
  QString before;
  QStringList oldNames;
  QStringList newNames;
  // Class and its pupils afterwards.
  std::vector<std::pair<QString, QString>> pupils;
};

TEST_F(ClassAgeingTest, ClassesGetTheirNewNames) {
  // Renames act on the classes as they stood before. In the chain, 6a gets only 5a's 7..13 and not
  // also the old 6a pupils. 8a, which is not renamed away, keeps 47..52 and gains 7a's 34..40. In
  // "no new names" the empty new name leaves 9a as it was.
  const ClassAgeingCase cases[] = {
      {"chain without merging",
       {},
       {u"5a"_s, u"6a"_s, u"7a"_s},
       {u"6a"_s, u"7a"_s, u"8a"_s},
       {{u"5a"_s, u"-"_s},
        {u"6a"_s, u"7,8,9,10,11,12,13"_s},
        {u"7a"_s, u"20,21,22,23,24"_s},
        {u"8a"_s, u"34,35,36,37,38,39,40,47,48,49,50,51,52"_s}}},
      {"into a class that keeps its name",
       {},
       {u"5a"_s, u"6a"_s},
       {u"6a"_s, u"6a"_s},
       {{u"5a"_s, u"-"_s}, {u"6a"_s, u"7,8,9,10,11,12,13,20,21,22,23,24"_s}}},
      {"two classes exchange their names",
       {},
       {u"5a"_s, u"6a"_s},
       {u"6a"_s, u"5a"_s},
       {{u"5a"_s, u"20,21,22,23,24"_s}, {u"6a"_s, u"7,8,9,10,11,12,13"_s}}},
      {"a ring of three",
       {},
       {u"5b"_s, u"6b"_s, u"7b"_s},
       {u"6b"_s, u"7b"_s, u"5b"_s},
       {{u"5b"_s, u"41,42,43,44,45,46"_s},
        {u"6b"_s, u"14,15,16,17,18,19"_s},
        {u"7b"_s, u"26,27,28,29,30,31,32,33"_s}}},
      {"an apostrophe in both names",
       {},
       {u"d'Art"_s},
       {u"l'Art"_s},
       {{u"d'Art"_s, u"-"_s}, {u"l'Art"_s, u"25"_s}}},
      {"no new names",
       {},
       {u"9a"_s, u"10a"_s},
       {QString(), u"10a"_s},
       {{u"9a"_s, u"58,59,60,61,62"_s}}},
      // The database takes "7A" and "7a" for one class: 7a moves on before 6A takes its name.
      {"names that differ only in case",
       u"UPDATE UsersTab SET \"Group\"='6A' WHERE \"Group\"='6a'"_s,
       {u"6A"_s, u"7a"_s},
       {u"7A"_s, u"8a"_s},
       {{u"6A"_s, u"-"_s},
        {u"7A"_s, u"20,21,22,23,24"_s},
        {u"7a"_s, u"-"_s},
        {u"8a"_s, u"34,35,36,37,38,39,40,47,48,49,50,51,52"_s}}},
      {"a ring through the letter case",
       u"UPDATE UsersTab SET \"Group\"='6A' WHERE \"Group\"='6a'"_s,
       {u"6A"_s, u"7a"_s},
       {u"7a"_s, u"6A"_s},
       {{u"6A"_s, u"34,35,36,37,38,39,40"_s}, {u"7a"_s, u"20,21,22,23,24"_s}}},
      {"an apostrophe with a number",
       u"UPDATE UsersTab SET \"Group\"='d''Art 6' WHERE \"Group\"='d''Art'"_s,
       {u"d'Art 6"_s, u"5a"_s},
       {u"d'Art 7"_s, u"6a"_s},
       {{u"d'Art 6"_s, u"-"_s},
        {u"d'Art 7"_s, u"25"_s},
        {u"6a"_s, u"7,8,9,10,11,12,13,20,21,22,23,24"_s}}},
  };
  for (const ClassAgeingCase& test : cases) {
    // Only the letter-case cases and the apostrophe-with-number case prepare classes first.
    // RestoreClasses undoes that preparation too.
    if (!test.before.isEmpty()) g_pDatabase->ExecuteNative(test.before);
    EXPECT_TRUE(ClassAgeing::Rename(*g_pDatabase, test.oldNames, test.newNames)) << test.name;
    for (const auto& [className, pupils] : test.pupils)
      EXPECT_EQ(Pupils(className), pupils) << test.name << " " << className.toStdString();
    // Without this, the next case would start from the classes the last one left.
    RestoreClasses();
  }
  // No case may show a message, not even one that still ends in success.
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(ClassAgeingTest, AFailureInTheMiddleKeepsEveryClass) {
  // Aborts any update of a pupil whose class is still 6a. The 6a rename fails after the 5a rename
  // may already have run.
  Exec(u"CREATE TRIGGER NoSixthA BEFORE UPDATE OF \"Group\" ON UsersTab WHEN OLD.\"Group\"='6a' "
       u"BEGIN SELECT RAISE(ABORT, '"_s +
       kAgeingFailure + u"'); END"_s);
  // Answers the error box that the failure shows.
  platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(
      ClassAgeing::Rename(*g_pDatabase, {u"5a"_s, u"6a"_s, u"7a"_s}, {u"6a"_s, u"7a"_s, u"8a"_s}));
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(kAgeingFailure));
  // 5a keeps 7..13, and 6a keeps only 20..24 instead of gaining 5a's pupils. Any rename done
  // before the failure is undone as well.
  EXPECT_EQ(Pupils(u"5a"_s), u"7,8,9,10,11,12,13"_s);
  EXPECT_EQ(Pupils(u"6a"_s), u"20,21,22,23,24"_s);
  EXPECT_EQ(Pupils(u"7a"_s), u"34,35,36,37,38,39,40"_s);
  EXPECT_EQ(Pupils(u"8a"_s), u"47,48,49,50,51,52"_s);
}

} // namespace
