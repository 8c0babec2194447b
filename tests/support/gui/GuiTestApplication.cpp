#include "support/gui/GuiTestApplication.h"

#include "app/VMApp.h"
#include "support/gui/ScriptedDialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QApplication>& OwnedApplication() {
  static std::unique_ptr<QApplication> app;
  return app;
}

class GuiTestEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    GuiTestApplication::Ensure();
    m_strict = std::make_unique<ScriptedDialogs>();
  }

  void TearDown() override {
    m_strict.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OwnedApplication().reset();
  }

private:
  std::unique_ptr<ScriptedDialogs> m_strict;
};

} // namespace

QApplication& GuiTestApplication::Ensure() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return *existing;
  }
  // The offscreen screen is the smallest the program starts on, 800 x 600 (Qt's own is 800 x 800),
  // so that every dialog a test shows meets it. Such a screen is a terminal's, where no window
  // manager draws frames: windows have none there either.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" TAVIK_SOURCE_DIR "/tests/support/gui/offscreen-800x600.json");
  }
  static int argc = 1;
  static char name[] = "tavik-tests";
  static char* argv[] = {name, nullptr};
  // The program's own application object: events reach the tests' windows as they reach the
  // program's, through its last line of defence against errors.
  OwnedApplication() = std::make_unique<VMApp>(argc, argv);
  return *OwnedApplication();
}

bool GuiTestApplication::RegisterEnvironment() {
  static const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);
    return true;
  }();
  return registered;
}
