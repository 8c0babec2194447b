#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// What the dialog base needs from parts of the program that sit above it: the application's main
// window and what the main window does when a chained close reaches it. Start-up and the main
// window fill these in; an empty hook does nothing.
class DialogLinks {
public:
  using ExitProgramHook = std::function<void(bool endWindows, bool restart, bool maintain)>;

  // The application's main window; a dialog without a parent window belongs to it.
  static QWidget* MainWindow();
  static void SetMainWindow(QWidget* window);

  // Kills the search form's clock timer (g_nSearchTimer) when the program closes.
  static void KillSearchTimer();
  static void SetKillSearchTimer(std::function<void()> hook);

  // Ends the run (ExitProgram).
  static void ExitProgram(bool endWindows, bool restart, bool maintain);
  static void SetExitProgram(ExitProgramHook hook);

  // The terminal-mode flag (g_bTerminalMode).
  static bool TerminalMode();
  static void SetTerminalMode(std::function<bool()> hook);

  // Empties every link (tests).
  static void Reset();
};
