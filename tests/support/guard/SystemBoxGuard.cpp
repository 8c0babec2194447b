#include "platform/Platform.h"

#include <QString>

#include <gtest/gtest.h>

// Linked into every test program. A test that installs no test platform runs on the real one,
// which answers a system message box with its first button when no window can be shown: a
// "Yes" nobody scripted. While each test runs, such a box fails the test instead, as the test
// platform's unscripted boxes do (a notice gets "OK", a question is cancelled). A test that
// installs a hook of its own replaces this one until the test ends.
namespace {

class SystemBoxGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    InstallMessageBoxHook([](const QString& text, unsigned style) {
      ADD_FAILURE() << "system message box with no test platform to script it: "
                    << text.toStdString();
      return (style & 0x0Fu) == MB_OK ? int{IDOK} : int{IDCANCEL};
    });
  }
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override { InstallMessageBoxHook({}); }
};

const bool kSystemBoxGuardRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SystemBoxGuard);
  return true;
}();

} // namespace
