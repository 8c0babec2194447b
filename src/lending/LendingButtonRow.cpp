/*
 * Puts the footer buttons of the staff dialogs into a dialog by their ids and reports where each
 * one goes in the footer panel. Captions come from a fixed table by id. Add draws the buttons and
 * then returns the placement that Placed works out.
 */
#include "lending/LendingButtonRow.h"

#include "lending/LoanActionsDialog.h"
#include "lending/VMGroupLendDlg.h"
#include "lending/VMLendDlg.h"
#include "platform/Platform.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The buttons that lead from the desk and from group lending to other staff dialogs.
struct RowButton {
  int id;
  const char16_t* caption;
};
constexpr RowButton kRowButtons[] = {
    {LoanActionsDialog::kGroupLendingButton, u"&Gruppenausleihe.."},
    {LoanActionsDialog::kSystemAdminButton, u"&Systemverwaltung.."},
    {VMLendDlg::kNewUsersButton, u"&neuer Benutzer.."},
    {LoanActionsDialog::kSingleLendingButton, u"&Einzelausleihe.."},
    {VMGroupLendDlg::kGroupsButton, u"&Benutzergruppen.."},
};

QString RowButtonCaption(int id) {
  const auto* button = std::find_if(std::begin(kRowButtons), std::end(kRowButtons),
                                    [id](const RowButton& b) { return b.id == id; });
  // An id missing from the table gets an empty caption.
  return button == std::end(kRowButtons) ? QString() : QString::fromUtf16(button->caption);
}

} // namespace

LendingButtonRow::Places LendingButtonRow::Add(VMDialog& dialog, AddButton addButton,
                                               std::initializer_list<int> ids) {
  int left = 12;
  for (const int id : ids) {
    (dialog.*addButton)(id, RowButtonCaption(id), QRect(left, 312, 80, 15));
    // Each button is 80 units wide with a gap of 4, so three buttons start at 12, 96 and 180.
    left += 84;
  }
  (dialog.*addButton)(IDCANCEL, u"öffentliche &Recherche.."_s, QRect(400, 312, 108, 15));
  (dialog.*addButton)(VMDialog::kHelpButton, u"Hilfe"_s, QRect(452, 10, 56, 15));
  return Placed(ids, true);
}

LendingButtonRow::Places LendingButtonRow::Placed(std::initializer_list<int> ids, bool withCancel) {
  Places places{};
  size_t slot = 0;
  int16_t column = 1;
  // Columns count from 1 in the order of ids. The places must hold every id, the cancel entry and
  // the closing -1 entry.
  for (const int id : ids)
    places[slot++] = {static_cast<int16_t>(id), column++, 2, 1};
  if (withCancel) places[slot++] = {IDCANCEL, -1, 2, 2};
  places[slot] = {-1, 0, 0, 0};
  return places;
}
