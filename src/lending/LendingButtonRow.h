#pragma once

#include "ui/VMDialog.h"

#include <QRect>
#include <QString>

#include <array>
#include <initializer_list>

class QPushButton;

// The row of buttons at the foot of the lending desk and of group lending: three that lead to
// other staff dialogs, then the way back to the public search ("öffentliche &Recherche..",
// IDCANCEL); the help button stands at the top right. The loans overview places its own three
// buttons the same way.
class LendingButtonRow {
public:
  using Places = std::array<VMDialog::MoveButton, VMDialog::kMoveButtonCount>;
  using AddButton = QPushButton* (VMDialog::*)(int id, const QString& caption,
                                               const QRect& dialogUnits);

  // Adds the buttons ids from the left with their captions, the way back and "Hilfe" to dialog
  // through its addButton; their placement.
  static Places Add(VMDialog& dialog, AddButton addButton, std::initializer_list<int> ids);
  // The placement of the buttons ids from the left in the footer panel; withCancel adds IDCANCEL
  // at the right.
  static Places Placed(std::initializer_list<int> ids, bool withCancel);
};
