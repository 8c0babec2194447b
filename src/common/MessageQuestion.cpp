#include "common/MessageQuestion.h"

#include "platform/SystemServices.h"

namespace {

MessageQuestion::Hook& InstalledHook() {
  static MessageQuestion::Hook hook;
  return hook;
}

} // namespace

void MessageQuestion::InstallHook(Hook hook) { InstalledHook() = std::move(hook); }

int MessageQuestion::Ask(const QString& text, const QString& caption1, const QString& caption2,
                         const QString& caption3) {
  if (const Hook& hook = InstalledHook()) return hook(text, caption1, caption2, caption3);
  AfxMessageBox(text, MB_OK);
  return 1;
}
