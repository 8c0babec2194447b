#pragma once

#include "catalogue/CopyValuesGathering.h"

#include <QString>

#include <cstdint>
#include <vector>

class VMCopiesDlg;

// The checks of the copies dialog's panel before "&OK" gathers anything: the typed inventory
// number, shelf mark and media code, the generators' start values and every value they will
// produce, the fields that must be filled, and the question before copies with loans are set to
// "gelöscht". A refusal shows its message and puts the focus on the field.
class CopyPanelChecks {
public:
  explicit CopyPanelChecks(VMCopiesDlg& dlg) : m_dlg(dlg) {}

  // False: refused. deleteLoans: the operator agreed that the edited copies' loans go.
  bool CheckPanel(const std::vector<EditedCopy>& edited, bool& deleteLoans);

private:
  bool Refuse(int16_t result, int focusId);
  bool Notice(const QString& text, int focusId);
  bool IsMixed(int editId) const;

  VMCopiesDlg& m_dlg;
};
