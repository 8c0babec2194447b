#include "common/MessageQuestion.h"

#include "platform/SystemServices.h"

#include <utility>

namespace {

MessageQuestion::Hook& InstalledHook() {
  static MessageQuestion::Hook hook;
  return hook;
}

bool& EscapeIgnored() {
  static bool ignored = false;
  return ignored;
}

} // namespace

void MessageQuestion::InstallHook(Hook hook) { InstalledHook() = std::move(hook); }

bool MessageQuestion::EscapeGivesNoAnswer() { return EscapeIgnored(); }

int MessageQuestion::Ask(const QString& text, const QString& caption1, const QString& caption2,
                         const QString& caption3, Escape escape) {
  if (const Hook& hook = InstalledHook()) {
    // A question asked from within this one (none is) would find the flag as it was before.
    const bool before = std::exchange(EscapeIgnored(), escape == Escape::NoAnswer);
    const int answer = hook(text, caption1, caption2, caption3);
    EscapeIgnored() = before;
    return answer;
  }
  AfxMessageBox(text, MB_OK);
  return 1;
}
