#include "data/engine/ErrorGuard.h"

#include "platform/Platform.h"

#include <utility>

namespace ErrorGuard {

namespace {

HeldErrors*& CurrentHolder() {
  static HeldErrors* holder = nullptr;
  return holder;
}

void ShowOrHold(const QString& text) {
  if (HeldErrors* holder = CurrentHolder()) {
    holder->Hold(text);
    return;
  }
  Platform::Instance().SystemMessageBox(text, MB_OK);
}

} // namespace

void ShowDbError(const DbException& error) { ShowOrHold(error.Description()); }

void ShowMemoryError() { ShowOrHold(QStringLiteral("Nicht genügend Arbeitsspeicher.")); }

HeldErrors::HeldErrors() : m_previous(CurrentHolder()) { CurrentHolder() = this; }

HeldErrors::~HeldErrors() {
  CurrentHolder() = m_previous;
  // An error its owner did not show is not lost.
  ShowFirst();
}

void HeldErrors::Hold(const QString& text) {
  if (m_bHeld) return;
  m_bHeld = true;
  m_first = text;
}

void HeldErrors::ShowFirst() {
  if (!m_bHeld) return;
  m_bHeld = false;
  const QString text = std::exchange(m_first, QString());
  if (m_previous != nullptr) {
    m_previous->Hold(text);
    return;
  }
  Platform::Instance().SystemMessageBox(text, MB_OK);
}

} // namespace ErrorGuard
