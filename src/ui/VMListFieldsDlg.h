#pragma once

#include "ui/VMDialog.h"

#include <cstdint>

class QListWidget;
class VMColorStatic;

// The list-column chooser (help id 7): the fields of a result list in its column order, each with
// a check box; OK writes the ticks into the caller's visibility flags. The column order itself
// does not change.
class VMListFieldsDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kHint = 289;
  static constexpr int kFieldList = 572;

  // order: field numbers, at most 145, ended by -1; shown: flags by field number, rewritten on OK
  // for the listed fields only. Both belong to the caller and outlive the dialog.
  VMListFieldsDlg(const int16_t* order, bool* shown, QWidget* parent);

  QListWidget* FieldList() const { return m_lstFields; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  void OnOK564();

  VMColorStatic* m_stcHint;
  QListWidget* m_lstFields;
  const int16_t* m_pOrder;
  bool* m_pShown;
};
