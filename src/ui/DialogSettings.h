#pragma once

// The few values of the settings record that the dialog base reads. Until a database is open no
// record exists (recordOpen false): then the minimize buttons are shown and Enter never moves to
// the next field. The settings record feeds these values whenever it is opened or changed.
struct DialogSettings {
  bool recordOpen = false;
  // Misc_ReturnLikeTab: Enter moves to the next entry field in dialogs without an OK button 1.
  bool returnLikeTab = false;
  // Misc_MinimizeButtons: the dialogs carry the small minimize button.
  bool minimizeButtons = true;

  static const DialogSettings& Current();
  static void Set(const DialogSettings& settings);
};
