#pragma once

#include "ui/SystemSounds.h"

// Puts the dialogs behind the platform layer's hooks: the plain system message box and the folder
// picker run through the modal runner, beeps and named sounds reach the sound theme (or the
// desktop's beep), and the screen size comes from the primary screen. The program calls this once,
// after creating its application object.
namespace PlatformHooks {

void Install(SystemSounds sounds = SystemSounds());

} // namespace PlatformHooks
