/*
 * Keeps the two operator hooks in function-local statics, created on first use. While a hook is
 * empty, messages fall back to the system message box and no wait cursor is shown.
 */
#include "net/ServerUi.h"

#include "platform/Platform.h"

#include <utility>

namespace {

ServerUi::MessageHook& MessageHookSlot() {
  static ServerUi::MessageHook hook;
  return hook;
}

ServerUi::WaitCursorHook& WaitCursorHookSlot() {
  static ServerUi::WaitCursorHook hook;
  return hook;
}

} // namespace

void ServerUi::InstallMessageHook(MessageHook hook) { MessageHookSlot() = std::move(hook); }

void ServerUi::InstallWaitCursorHook(WaitCursorHook hook) {
  WaitCursorHookSlot() = std::move(hook);
}

void ServerUi::ShowMessage(const QString& text) {
  if (MessageHookSlot()) {
    MessageHookSlot()(text);
  } else {
    Platform::Instance().SystemMessageBox(text, MB_OK);
  }
}

ServerUi::WaitCursor::WaitCursor() {
  if (WaitCursorHookSlot()) WaitCursorHookSlot()(true);
}

// Whichever hook is installed when the object ends gets false.
ServerUi::WaitCursor::~WaitCursor() {
  if (WaitCursorHookSlot()) WaitCursorHookSlot()(false);
}
