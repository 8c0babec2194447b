#ifdef TAVIK_GUI_TEST_PROGRAM
#include "app/ProgramStartState.h"
#else
#include "services/CoreStartState.h"
#endif

#include <gtest/gtest.h>

// Linked into every test program. After each test the program-wide values go back to the
// program's start through the routine the program itself starts with, so the next test begins
// where a fresh process begins, whatever the test before it left. Nothing is set before a test:
// the first test of a process (and every test run alone or in a death test's fresh process) sees
// the values as the process started.
namespace {

class StartStateGuard : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
#ifdef TAVIK_GUI_TEST_PROGRAM
    SetProgramStartState();
#else
    SetCoreStartState();
#endif
  }
};

const bool kStartStateGuardRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StartStateGuard);
  return true;
}();

} // namespace
