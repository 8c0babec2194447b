/*
 * Checks that Help stores one text per help id and finds it only by its exact id. It also checks
 * that Edit changes the text, and that non-ASCII text and a 1000-character text come back whole
 * through a second Help object.
 */
#include "data/tables/Help.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(HelpTest, TextsAreFoundByHelpId) {
  FakePlatform platform;
  Database db;
  db.Open(u":memory:"_s);
  CreateSchema(db);

  Help help(&db);
  EXPECT_EQ(help.Count(), 0);
  help.Add(22, u"Die Suche."_s);
  help.Add(35, QString(1000, u'h'));
  // Id 2 has no text, even though 22 has one.
  EXPECT_FALSE(help.FindDialog(2));
  ASSERT_TRUE(help.FindDialog(22));
  EXPECT_EQ(help.GetHelp(), u"Die Suche."_s);

  help.Edit(u"Die öffentliche Suche."_s);
  Help reread(&db);
  ASSERT_TRUE(reread.FindDialog(22));
  EXPECT_EQ(reread.GetHelp(), u"Die öffentliche Suche."_s);
  ASSERT_TRUE(reread.FindDialog(35));
  EXPECT_EQ(reread.GetHelp().size(), 1000);
  EXPECT_TRUE(platform.messages().empty());
}

} // namespace
