#pragma once

#include "data/engine/BusyWait.h"

// The window the program shows for a long wait for another workstation's write (VMBusyWaitDlg
// behind BusyWait::WindowHooks). It stands application-modal, so input reaches it alone; while it
// stands the windows paint (exposes, resizes, their own updates) but no timer, socket or queued
// call of the program runs (QueuedCall), and no window below it learns of the focus it took (a
// field's checks on leaving it would run inside the wait).
namespace BusyWaitWindow {

BusyWait::WindowHooks Hooks();

} // namespace BusyWaitWindow
