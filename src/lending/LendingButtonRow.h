#pragma once

#include "ui/VMDialog.h"

#include <QRect>
#include <QString>

#include <array>
#include <utility>
#include <initializer_list>
#include <vector>

// The row of buttons at the foot of the lending desk and of group lending: three that lead to
// other staff dialogs, then the way back to the public search; the help button stands at the
// top right. The loans overview places its own three buttons the same way.
class LendingButtonRow {
public:
  struct Button {
    int id;
    QString caption;
    QRect place;
  };
  using Places = std::array<VMDialog::MoveButton, VMDialog::kMoveButtonCount>;

  // The buttons with their template places: the three given from the left, "öffentliche
  // &Recherche.." (IDCANCEL) at the right and "Hilfe".
  static std::vector<Button> Buttons(std::initializer_list<std::pair<int, QString>> leading);
  // The placement of the buttons ids from the left in the footer panel; withCancel adds IDCANCEL
  // at the right.
  static Places Placed(std::initializer_list<int> ids, bool withCancel);
};
