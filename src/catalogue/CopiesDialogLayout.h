#pragma once

#include <QString>

class QLineEdit;
class VMCopiesDlg;

// Places the copies dialog's controls at their template positions (the title, the counters, the
// list with the mode texts and the pick tree over it, the panel in the order the operator goes
// through it, the buttons) and registers the panel's entry fields that the settings switch on.
class CopiesDialogLayout {
public:
  explicit CopiesDialogLayout(VMCopiesDlg& dlg) : m_dlg(dlg) {}

  void PlaceControls();
  // The fields switched on become entry fields with their slots; the others are hidden and the
  // free fields carry the names configured for them.
  void RegisterPanelFields();

private:
  QLineEdit* AddPanelEdit(int id, const QString& label, int column, int row, int widthUnits = 0);

  VMCopiesDlg& m_dlg;
};
