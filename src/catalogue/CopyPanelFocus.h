#pragma once

class QWidget;
class VMCopiesDlg;

// Where the focus goes in the copies dialog's panel: the first field an editing mode starts in,
// and the status field's rule (a deleted copy is not lendable and gets its dismissal fields, any
// other loses them) with the field the focus moves on to.
class CopyPanelFocus {
public:
  explicit CopyPanelFocus(VMCopiesDlg& dlg) : m_dlg(dlg) {}

  void SetFirstFocus(bool editing);
  // The status field lost the focus to newFocus.
  void OnStatusKillFocus(QWidget* newFocus);

private:
  VMCopiesDlg& m_dlg;
};
