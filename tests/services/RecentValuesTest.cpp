/*
 * Checks how UpdateRecentValues keeps one text type's list of recent values: each parameter case
 * starts that type's rows from a known list, stores values one after another and compares the rows
 * by Order with the expected list. The cases expect a newest-first list of five, filled with "---"
 * placeholders, where a value already present in any letter case changes nothing. The store test
 * shows that a failing write of several lists in one call leaves every list unchanged and shows
 * its error once.
 */
#include "services/RecentValues.h"

#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int16_t kRecentType = TextTypes::RecentAuthors;

struct RecentCase {
  const char* name;
  QStringList before; // Order 0 first; empty: no rows
  // Passed to UpdateRecentValues one at a time, in this order.
  std::vector<QString> stored;
  // Expected texts by Order, compared with what List() reads back.
  QStringList after;
};

class RecentValuesTest : public ::testing::TestWithParam<RecentCase> {
protected:
  // The list's texts by Order, and the row count.
  QStringList List() {
    QStringList texts;
    Statement query(db.db(),
                    u"SELECT Text FROM TextTab WHERE TypeID="_s + QString::number(kRecentType) +
                        u" ORDER BY \"Order\""_s,
                    Statement::Dialect::Native);
    while (query.Step())
      texts << query.ColumnText(0);
    return texts;
  }

  FakePlatform platform;
  ProgramDatabase db;
};

TEST_P(RecentValuesTest, KeepsTheNewestFiveOnce) {
  const RecentCase& c = GetParam();
  // Clears any rows the database starts with for this type, so that before is the whole list.
  db.db().Execute(u"DELETE FROM TextTab WHERE TypeID="_s + QString::number(kRecentType));
  for (int order = 0; order < c.before.size(); ++order)
    db.Insert(u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (?, ?, ?)"_s,
              {DbValue(int32_t{kRecentType}), DbValue(int32_t{order}), DbValue(c.before[order])});
  Text texts(&db.db());
  for (const QString& value : c.stored)
    EXPECT_TRUE(UpdateRecentValues(texts, {{kRecentType, value}}));
  EXPECT_EQ(List(), c.after);
  // A successful update shows no message box.
  EXPECT_TRUE(platform.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RecentValuesTest,
    ::testing::Values(RecentCase{"EmptyListIsFilledWithPlaceholders",
                                 {},
                                 {u"Kästner"_s},
                                 {u"Kästner"_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s}},
                      RecentCase{"ShortListIsFilledThenRotated",
                                 {u"Ende"_s, u"Funke"_s},
                                 {u"Kästner"_s},
                                 {u"Kästner"_s, u"Ende"_s, u"Funke"_s, u"---"_s, u"---"_s}},
                      RecentCase{"FullListDropsTheOldest",
                                 {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s},
                                 {u"F"_s, u"G"_s},
                                 {u"G"_s, u"F"_s, u"A"_s, u"B"_s, u"C"_s}},
                      RecentCase{"ValueAlreadyThereKeepsTheOrder",
                                 {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s},
                                 {u"D"_s},
                                 {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}},
                      RecentCase{"ValueInAnotherLetterCaseKeepsTheOrder",
                                 {u"Müller"_s, u"Ärger"_s, u"C"_s, u"D"_s, u"E"_s},
                                 {u"müller"_s, u"ÄRGER"_s, u"e"_s},
                                 {u"Müller"_s, u"Ärger"_s, u"C"_s, u"D"_s, u"E"_s}},
                      RecentCase{"ValueDifferingByAnUmlautIsNew",
                                 {u"Muller"_s, u"B"_s},
                                 {u"Müller"_s},
                                 {u"Müller"_s, u"Muller"_s, u"B"_s, u"---"_s, u"---"_s}},
                      RecentCase{"ValueWithQuotesIsFoundAgain",
                                 {},
                                 {u"O'Brien \"Jr\""_s, u"O'Brien \"Jr\""_s},
                                 {u"O'Brien \"Jr\""_s, u"---"_s, u"---"_s, u"---"_s, u"---"_s}},
                      RecentCase{"EmptyValueChangesNothing", {u"A"_s}, {QString()}, {u"A"_s}}),
    [](const ::testing::TestParamInfo<RecentCase>& info) { return info.param.name; });

// A write that fails part way leaves every list of the store as it was: no list moved on by
// half, with one text in two places; the error is shown once, after the rollback.
TEST(RecentValuesStore, AFailedWriteLeavesEveryListAsItWas) {
  FakePlatform platform;
  ProgramDatabase db;
  // Both lists start as A to E at Orders 0 to 4.
  db.db().Execute(u"DELETE FROM TextTab WHERE TypeID IN (13, 16)"_s);
  for (const int16_t type : {TextTypes::RecentAuthors, TextTypes::RecentPublishers}) {
    for (int order = 0; order < 5; ++order)
      db.Insert(
          u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (?, ?, ?)"_s,
          {DbValue(int32_t{type}), DbValue(int32_t{order}), DbValue(QString(QChar(u'A' + order)))});
  }
  // Joins every row of both lists as "type:orderText", space-separated and sorted, into one
  // string, so a single comparison covers the whole state of both lists.
  const auto lists = [&] {
    Statement query(db.db(),
                    u"SELECT group_concat(TypeID || ':' || \"Order\" || Text, ' ') FROM "
                    u"(SELECT * FROM TextTab WHERE TypeID IN (13, 16) ORDER BY TypeID, "
                    u"\"Order\")"_s,
                    Statement::Dialect::Native);
    // An aggregate query yields its one row even over no rows.
    EXPECT_TRUE(query.Step());
    return query.ColumnText(0);
  };
  const QString before = lists();
  // Order 2 of the publishers cannot be written: the authors were rotated already.
  db.db().ExecuteNative(u"CREATE TEMP TRIGGER NoThirdPublisher BEFORE UPDATE ON TextTab WHEN "
                        u"NEW.TypeID=16 AND NEW.\"Order\"=2 "
                        u"BEGIN SELECT RAISE(ABORT, 'Liste gesperrt'); END"_s);
  Text texts(&db.db());
  // Each message box records the transaction depth at which it is shown; the expected {0} means no
  // transaction was still open.
  std::vector<int> depths;
  platform.setMessageObserver(
      [&](const QString&) { depths.push_back(db.db().TransactionDepth()); });
  // Answers the one expected error box.
  platform.queueMessageAnswer(IDOK);
  // Storing both values in one call puts the authors' rotation and the publishers' failing one in
  // the same write.
  EXPECT_FALSE(UpdateRecentValues(texts, {{TextTypes::RecentAuthors, u"Kästner"_s},
                                          {TextTypes::RecentPublishers, u"Dressler"_s}}));
  EXPECT_EQ(lists(), before);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"Liste gesperrt"_s));
  EXPECT_EQ(depths, std::vector<int>{0});
}

} // namespace
