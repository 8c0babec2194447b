#pragma once

#include <functional>

// The few values of the settings record that the dialog base reads. Until a database is open no
// record exists (recordOpen false): then the minimize buttons are shown and Enter never moves to
// the next field. They are read at each use, so a change saved in the settings takes effect at
// once.
struct DialogSettings {
  bool recordOpen = false;
  // Misc_ReturnLikeTab: Enter moves to the next entry field in dialogs without an OK button 1.
  bool returnLikeTab = false;
  // Misc_MinimizeButtons: the dialogs carry the small minimize button.
  bool minimizeButtons = true;

  // The values now: from the installed source, else the fixed values given to Set.
  static DialogSettings Current();
  // Fixed values (tests); they replace any source.
  static void Set(const DialogSettings& settings);
  // The reader of the settings record (installed at start); empty restores the fixed values.
  static void SetSource(std::function<DialogSettings()> source);
};
