#include "services/CoreStartState.h"

#include "common/CodeEntryState.h"
#include "common/FieldDictionary.h"
#include "common/SettingsFile.h"
#include "data/engine/ConditionBuilders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

// Runs in a fresh process of the test program, where nothing has set a value yet: the values as
// the process starts are the start values (the conjunction " AND ", no quick-capture title), and
// the start routine, which every test ends with, sets the same ones.
TEST(CoreStartStateDeathTest, AFreshProcessStartsWithTheValuesTheRoutineSets) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto sameAsTheRoutine = [] {
    const QString conjunction = CurrentConjunction();
    const int32_t quickTitle = g_lLastQuickEntryTitle;
    const ForeignCodeForm foreignCodes = g_ForeignCodeForm;
    const int32_t port = g_lServerPort;
    const auto inUse = FieldInUse;
    SetCoreStartState();
    std::cerr << "conjunction at start: '" << conjunction.toStdString() << "'\n";
    return conjunction == kConjunctionAnd && CurrentConjunction() == conjunction &&
           g_lLastQuickEntryTitle == quickTitle && g_ForeignCodeForm == foreignCodes &&
           g_lServerPort == port && FieldInUse == inUse;
  };
  EXPECT_EXIT(std::exit(sameAsTheRoutine() ? 0 : 1), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}
