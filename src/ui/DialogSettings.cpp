#include "ui/DialogSettings.h"

namespace {
DialogSettings g_settings;
}

const DialogSettings& DialogSettings::Current() { return g_settings; }

void DialogSettings::Set(const DialogSettings& settings) { g_settings = settings; }
