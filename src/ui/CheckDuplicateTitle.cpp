#include "ui/CheckDuplicateTitle.h"

#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/tables/Books.h"
#include "ui/VMDialog.h"

namespace {

constexpr int16_t kNoDuplicate = 7;
constexpr int16_t kStoreAsNew = 1;

ExistingTitleDialog& InstalledDialog() {
  static ExistingTitleDialog dialog;
  return dialog;
}

// The window hides while the dialog runs and comes back afterwards; a dialog of the family only
// hides its window, so its own modal run goes on.
void ShowParent(QWidget* parent, bool visible) {
  if (parent == nullptr) return;
  if (auto* dialog = qobject_cast<VMDialog*>(parent))
    dialog->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  else
    parent->QWidget::setVisible(visible);
}

} // namespace

void InstallExistingTitleDialog(ExistingTitleDialog dialog) {
  InstalledDialog() = std::move(dialog);
}

int16_t CheckDuplicateTitle(const QString& title, const QString& isbn, BookRecords* entered,
                            QWidget* parent) {
  Books matches(g_pDatabase);
  int32_t count = 0;
  {
    // The search runs under " OR  "; the conjunction the search dialogs left is put back.
    const ScopedConjunction orSearch(kConjunctionOr);
    QString where;
    AddTextCondition(where, QStringLiteral("ISBN"), isbn, QString(), 0);
    AddTextCondition(where, QStringLiteral("SearchTitle"), title, QString(), 0);
    count = matches.Find(where, 2);
  }
  if (count <= 0) return kNoDuplicate;
  if (!InstalledDialog()) return kStoreAsNew;

  ShowParent(parent, false);
  const int16_t result = InstalledDialog()(matches, entered, parent);
  ShowParent(parent, true);
  return result;
}
