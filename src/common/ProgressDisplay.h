#pragma once

#include <QString>

#include <functional>

// The progress window (VMProgressDlg) as the core library sees it: shown with a text and a number
// of steps, advanced step by step, closed by its owner. The gui installs the window behind the
// hooks; without them nothing is shown.
class ProgressDisplay {
public:
  struct Hooks {
    std::function<void(const QString& text, int steps)> open;
    std::function<void()> step;
    std::function<void()> close;
  };
  static void InstallHooks(Hooks hooks);

  ProgressDisplay(const QString& text, int steps);
  // Closes the window unless Close() did.
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  void Step();
  void Close();

private:
  bool m_open = true;
};
