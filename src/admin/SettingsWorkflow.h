#pragma once

#include "data/engine/AtomicWrite.h"

#include <QString>

#include <cstdint>

class AdminMenuButtons;
class VMDialog;

// "Grundeinstellungen..": the administration menu's settings workflow. Runs the settings dialog
// over the menu (hidden meanwhile) with the settings record in edit mode, saves it at "OK"
// together with the names of the school and the library in the information record (a save
// refused as busy keeps the dialog open with every edit), or drops the edit; then applies what the
// records alone do not: the server values and the database password (while the server program has
// released the database), the names of the variable fields, the menu's lending buttons and the
// shell setting of the terminal mode. The customer rule follows a changed school name from the next
// open of the database, as it is set there.
class SettingsWorkflow {
public:
  // Results: the menu stays open, or the id the menu ends with.
  static constexpr int kMenuStays = 0;
  static constexpr int kNoDatabase = 211;
  static constexpr int kExitAndRestart = 376;

  static int Run(VMDialog& menu, AdminMenuButtons& buttons);

private:
  // Stores the settings record and the two names in one transaction. When nothing was stored (after
  // the engine's message) both records are back at their stored values, except after a busy
  // refusal: the settings record is then in edit mode again, to be filled and saved once more.
  static AtomicWrite::Outcome Save(const QString& institution, const QString& library);
  // The notice on the server values, the password and the settings file ("" for none);
  // databaseLost is set when the database could not be opened again after the password change.
  static QString ApplyServerValues(const QString& computer, int32_t port, const QString& password,
                                   bool& databaseLost);
  // Applies the terminal-mode setting to this account's shell setting: off gives the desktop back
  // (kExitAndRestart when the operator wants that now); turnedOn (in this dialog) makes the next
  // start ask whether this account is to be the terminal.
  static int SwitchShell(VMDialog& menu, AdminMenuButtons& buttons, bool turnedOn);
};
