/*
 * Keeps the installed question hook and the Escape setting of the question in progress in
 * function-local statics. Ask sets the caller's Escape for the length of the hook's call, so the
 * hook can read it through EscapeGives.
 */
#include "common/MessageQuestion.h"

#include "platform/SystemServices.h"

#include <utility>

namespace {

MessageQuestion::Hook& InstalledHook() {
  static MessageQuestion::Hook hook;
  return hook;
}

MessageQuestion::Escape& EscapeOfTheQuestion() {
  static MessageQuestion::Escape escape = MessageQuestion::Escape::AsTheBoxSays;
  return escape;
}

} // namespace

void MessageQuestion::InstallHook(Hook hook) { InstalledHook() = std::move(hook); }

MessageQuestion::Escape MessageQuestion::EscapeGives() { return EscapeOfTheQuestion(); }

int MessageQuestion::Ask(const QString& text, const QString& caption1, const QString& caption2,
                         const QString& caption3, Escape escape) {
  if (const Hook& hook = InstalledHook()) {
    // A question asked from within this one (none is) would find the flag as it was before.
    const Escape before = std::exchange(EscapeOfTheQuestion(), escape);
    const int answer = hook(text, caption1, caption2, caption3);
    EscapeOfTheQuestion() = before;
    return answer;
  }
  // Without a hook the text goes to a plain OK box and 1 is returned, whatever captions were
  // given.
  AfxMessageBox(text, MB_OK);
  return 1;
}
