/*
 * Sets switches and names of variable fields in ConfigTab, runs SetVariableFieldLabels and checks
 * the labels it writes into the global FieldDisplayNames: a configured name where the switch is
 * on, the built-in label where it is off.
 */
#include "services/VariableFieldLabels.h"

#include "common/FieldDictionary.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(VariableFieldLabelsTest, ConfiguredNamesWhereTheSwitchIsOn) {
  FakePlatform platform;
  ProgramDatabase db;
  db.db().Execute(u"UPDATE ConfigTab SET Book_Var1=1, Book_Var1Name='Reihe', Book_Comments=1, "
                  u"Book_Var4Name='Notiz', Inv_Var2=0, Inv_Var2Name='Spender', User_Comments=1, "
                  u"User_Var3Name='Allergien'"_s);
  db.SetConfig(u"User_Var1"_s, DbValue(false));
  // A stale label shows that the off switch rewrites the entry rather than leaving it alone.
  FieldDisplayNames[55] = u"alt"_s;
  SetVariableFieldLabels();
  EXPECT_EQ(FieldDisplayNames[18], u"Reihe"_s);
  EXPECT_EQ(FieldDisplayNames[17], u"Notiz"_s);
  EXPECT_EQ(FieldDisplayNames[79], u"Allergien"_s);
  // A switch turned off gives the built-in label back.
  EXPECT_EQ(FieldDisplayNames[55], u"Variabel2"_s);
  EXPECT_EQ(FieldDisplayNames[80], u"Variabel1"_s);
}

} // namespace
