#pragma once

#include <cstdint>
#include <functional>

class QWidget;

// The staff dialogs that the main window's dispatcher runs, by their next-dialog identifier. The
// subsystem of each staff dialog registers a runner that runs its dialog modally over the given
// parent and returns the identifier of what comes next. An identifier without a runner counts as
// a dialog that failed to open: the dispatcher returns to the search form.
class StaffDialogs {
public:
  // The dispatcher's vocabulary.
  static constexpr int16_t kSearchForm = 2;
  static constexpr int16_t kSystemAdmin = 120;
  static constexpr int16_t kSingleLending = 153;
  static constexpr int16_t kExit = 211;
  static constexpr int16_t kGroupLending = 261;
  static constexpr int16_t kExitAndRestart = 376;

  using Runner = std::function<int(QWidget* parent)>;

  // An empty runner removes the identifier's dialog again.
  static void Register(int16_t id, Runner runner);
  static bool IsRegistered(int16_t id);
  // Runs the dialog of id; kSearchForm when none is registered.
  static int Run(int16_t id, QWidget* parent);
  // Removes every runner (tests).
  static void Reset();
};
