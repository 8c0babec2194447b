/*
 * Keeps the two installed dialog hooks in function-local statics. The Run functions call them and
 * report when none is installed.
 */
#include "ui/CodeEntryDialogs.h"

namespace {

CodeEntryDialogs::AssignCode& AssignCodeHook() {
  static CodeEntryDialogs::AssignCode hook;
  return hook;
}

CodeEntryDialogs::QuickEntry& QuickEntryHook() {
  static CodeEntryDialogs::QuickEntry hook;
  return hook;
}

} // namespace

void CodeEntryDialogs::InstallAssignCode(AssignCode hook) { AssignCodeHook() = std::move(hook); }

void CodeEntryDialogs::InstallQuickEntry(QuickEntry hook) { QuickEntryHook() = std::move(hook); }

bool CodeEntryDialogs::RunAssignCode(const QString& code) {
  if (!AssignCodeHook()) return false;
  // The hook returns nothing, so true only says that a dialog ran.
  AssignCodeHook()(code);
  return true;
}

std::optional<int> CodeEntryDialogs::RunQuickEntry(const QString& code, QWidget* parent) {
  if (!QuickEntryHook()) return std::nullopt;
  return QuickEntryHook()(code, parent);
}
