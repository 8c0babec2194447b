#include "lending/LendingButtonRow.h"

#include "platform/Platform.h"

using namespace Qt::StringLiterals;

std::vector<LendingButtonRow::Button>
LendingButtonRow::Buttons(std::initializer_list<std::pair<int, QString>> leading) {
  std::vector<Button> buttons;
  int left = 12;
  for (const auto& [id, caption] : leading) {
    buttons.push_back({id, caption, QRect(left, 312, 80, 15)});
    left += 84;
  }
  buttons.push_back({IDCANCEL, u"öffentliche &Recherche.."_s, QRect(400, 312, 108, 15)});
  buttons.push_back({VMDialog::kHelpButton, u"Hilfe"_s, QRect(452, 10, 56, 15)});
  return buttons;
}

LendingButtonRow::Places LendingButtonRow::Placed(std::initializer_list<int> ids,
                                                  bool withCancel) {
  Places places{};
  size_t slot = 0;
  int16_t column = 1;
  for (const int id : ids)
    places[slot++] = {static_cast<int16_t>(id), column++, 2, 1};
  if (withCancel) places[slot++] = {IDCANCEL, -1, 2, 2};
  places[slot] = {-1, 0, 0, 0};
  return places;
}
