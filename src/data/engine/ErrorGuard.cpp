#include "data/engine/ErrorGuard.h"

#include "platform/Platform.h"

#include <QStringList>

#include <utility>

namespace ErrorGuard {

namespace {

struct HeldState {
  int holders = 0;
  QStringList messages;
};

HeldState& Held() {
  static HeldState state;
  return state;
}

void ShowGuardMessage(const QString& text) {
  if (Held().holders > 0) {
    Held().messages.append(text);
    return;
  }
  Platform::Instance().SystemMessageBox(text, MB_OK);
}

} // namespace

void ShowDbError(const DbException& error) { ShowGuardMessage(error.Description()); }

void ShowMemoryError() { ShowGuardMessage(QStringLiteral("Nicht genügend Arbeitsspeicher.")); }

HeldMessages::HeldMessages() { ++Held().holders; }

HeldMessages::~HeldMessages() {
  ShowNow();
  --Held().holders;
}

void HeldMessages::ShowNow() {
  if (Held().holders != 1) return;
  const QStringList messages = std::exchange(Held().messages, {});
  for (const QString& text : messages)
    Platform::Instance().SystemMessageBox(text, MB_OK);
}

} // namespace ErrorGuard
