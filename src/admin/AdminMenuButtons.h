#pragma once

// The buttons of the administration menu that workflows run from the menu change: the menu
// implements this and hands itself to them.
class AdminMenuButtons {
public:
  virtual ~AdminMenuButtons() = default;

  // Enables the lending buttons again by the rule of the menu's entry, with the settings now.
  virtual void EnableLendingButtons() = 0;
  // Disables "Programme starten.." (the program buttons of the terminal mode).
  virtual void DisableProgramButtons() = 0;
};
