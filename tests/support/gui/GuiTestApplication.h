#pragma once

class QApplication;

// The application object of a gui test program, the program's own (VMApp). Including this header
// registers a GoogleTest environment that creates the application before the first test (on the
// offscreen platform unless QT_QPA_PLATFORM names another) and installs a strict dialog script for
// the whole run, so that a modal window no test expects fails that test instead of waiting for an
// operator.
class GuiTestApplication {
public:
  // The application, created on first use.
  static QApplication& Ensure();
  // Registers the environment once; returns true.
  static bool RegisterEnvironment();
};

inline const bool kGuiTestEnvironmentRegistered = GuiTestApplication::RegisterEnvironment();
