#pragma once

class VMDialog;
class QScrollArea;
class QWidget;

// A dialog larger than the room its screen offers (an 800 x 600 screen, which the start accepts)
// shows its panels and controls in a scroll area of the room's size instead of spilling off the
// screen. Its controls keep their places and ids; only their parent becomes the scrolled surface.
// The room is the screen's available area less the frame a window manager draws around the
// window, title bar and borders, so that the whole window, frame included, lies on the screen.
class DialogScroller {
public:
  // Wraps the dialog's content when it does not fit its screen; call once, after its layout and
  // placing, before it is first shown. The frame counted is that of the windows shown so far
  // (none before the first, and none without a window manager). A dialog placed at its full size
  // (centred, as a rule) is shrunk about its centre and kept inside the room, so that scrolling
  // reaches every part of it. True when it was wrapped.
  //
  // A window manager frames a window only once it is shown: whenever the dialog's frame turns out
  // other than the one it was fitted for, it is fitted again (wrapped when it no longer fits) and
  // moved as far as needed to bring its whole frame onto the screen.
  static bool FitIntoScreen(VMDialog& dialog);
  // The widget the dialog's controls lie on: the scrolled surface, or the dialog itself.
  static QWidget* Surface(VMDialog& dialog);
  // Scrolls a wrapped dialog so that control, which lies on its surface, can be seen.
  static void EnsureVisible(VMDialog& dialog, QWidget* control);
};
