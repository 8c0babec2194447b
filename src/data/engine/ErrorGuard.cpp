#include "data/engine/ErrorGuard.h"

#include "platform/Platform.h"

namespace ErrorGuard {

void ShowDbError(const DbException& error) {
  Platform::Instance().SystemMessageBox(error.Description(), MB_OK);
}

void ShowMemoryError() {
  Platform::Instance().SystemMessageBox(QStringLiteral("Nicht genügend Arbeitsspeicher."), MB_OK);
}

} // namespace ErrorGuard
