/*
 * Instance returns the installed Platform, else a function-local LinuxPlatform made on first use;
 * Install only stores the pointer.
 */
#include "platform/Platform.h"

#include "platform/LinuxPlatform.h"

namespace {

Platform& LinuxInstance() {
  static LinuxPlatform platform;
  return platform;
}

Platform* g_installed = nullptr;

} // namespace

Platform& Platform::Instance() { return g_installed != nullptr ? *g_installed : LinuxInstance(); }

void Platform::Install(Platform* p) { g_installed = p; }
