#pragma once

#include "ui/VMDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>
#include <vector>

// A dialog of 300 x 200 dialog units (450 x 325 pixels) with push buttons of the given control
// ids; it records every command it receives before the base handles it.
class TestDlg : public VMDialog {
public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 325;

  explicit TestDlg(std::initializer_list<int> buttons, QWidget* parent = nullptr)
      : VMDialog(1, 900, parent) {
    SetTemplateSize(300, 200);
    int row = 0;
    for (int id : buttons) {
      AddButton(id, QString::number(id), QRect(10, 60 + 16 * row++, 40, 14));
    }
  }

  QLineEdit* AddEdit(int id, int row) {
    auto* edit = new QLineEdit;
    AddControl(id, edit, QRect(100, 60 + 16 * row, 80, 12));
    return edit;
  }

  using VMDialog::AddControl;
  using VMDialog::HoldsOnly;
  using VMDialog::m_bNoCancelPlace;
  using VMDialog::m_bNoHelpPlace;
  using VMDialog::m_bNoMinimizeButton;
  using VMDialog::m_bNoOKPlace;
  using VMDialog::m_bNoTitle;
  using VMDialog::m_MoveButtons;
  using VMDialog::m_rcPanels;
  using VMDialog::TakesCodes;

  std::vector<int> commands;

protected:
  bool OnCommand(int id) override {
    commands.push_back(id);
    return VMDialog::OnCommand(id);
  }
};
