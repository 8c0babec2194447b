#pragma once

#include <QRect>
#include <QString>

class PickTree;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class ResultList;
class VMColorStatic;
class VMDialog;

// The copies dialog's controls at their template positions (the title, the counters, the list
// with the mode texts and the pick tree over it, the panel in the order the operator goes through
// it, the buttons), and the controls the dialog keeps at hand.
class CopiesDialogLayout {
public:
  // The dialog's own ways to add a control and a button (protected members of the dialog base).
  using AddControl = void (VMDialog::*)(int id, QWidget* control, const QRect& dialogUnits);
  using AddButton = QPushButton* (VMDialog::*)(int id, const QString& caption,
                                               const QRect& dialogUnits);

  // Places the controls on the dialog.
  CopiesDialogLayout(VMDialog& dialog, AddControl addControl, AddButton addButton);

  ResultList* List() const { return m_list; }
  QRadioButton* AllRadio() const { return m_allRadio; }
  QRadioButton* FoundRadio() const { return m_foundRadio; }
  VMColorStatic* ModeTitle() const { return m_modeTitle; }
  VMColorStatic* ModeText() const { return m_modeText; }
  PickTree* Tree() const { return m_tree; }

private:
  ResultList* m_list = nullptr;
  QRadioButton* m_allRadio = nullptr;
  QRadioButton* m_foundRadio = nullptr;
  VMColorStatic* m_modeTitle = nullptr;
  VMColorStatic* m_modeText = nullptr;
  PickTree* m_tree = nullptr;
};
