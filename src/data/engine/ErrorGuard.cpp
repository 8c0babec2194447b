#include "data/engine/ErrorGuard.h"

#include "platform/Platform.h"

namespace ErrorGuard {

namespace {

Hold* g_pInnermostHold = nullptr;

const QString kOutOfMemory = QStringLiteral("Nicht genügend Arbeitsspeicher.");

} // namespace

void ShowDbError(const DbException& error) {
  if (g_pInnermostHold != nullptr) {
    g_pInnermostHold->Keep(error.Description());
    return;
  }
  Platform::Instance().SystemMessageBox(error.Description(), MB_OK);
}

void ShowMemoryError() {
  if (g_pInnermostHold != nullptr) {
    g_pInnermostHold->Keep(kOutOfMemory);
    return;
  }
  Platform::Instance().SystemMessageBox(kOutOfMemory, MB_OK);
}

Hold::Hold() : m_outer(g_pInnermostHold) { g_pInnermostHold = this; }

Hold::~Hold() { g_pInnermostHold = m_outer; }

void Hold::Keep(const QString& description) {
  if (m_failed) return;
  m_failed = true;
  m_description = description;
}

void Hold::Show() const {
  if (m_failed) Platform::Instance().SystemMessageBox(m_description, MB_OK);
}

} // namespace ErrorGuard
