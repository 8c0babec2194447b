#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// The X server a test program runs on under QT_QPA_PLATFORM=xcb (tests/support/x/run-under-x.sh
// starts one of 800 x 600, with or without the window manager openbox), for what only a real
// server shows: the frames a window manager draws, where windows really lie, and which window
// has the keyboard. Places and the keyboard are read from the server itself, not from what Qt
// asked for.
class RealScreen {
public:
  // Only against a wait that never ends: far above what a busy machine needs.
  static constexpr int kHangGuardMs = 120000;

  // True on an X server.
  static bool Active();
  // A window manager runs (it names its check window on the root window).
  static bool HasWindowManager();

  // Waits until window is shown on the screen and everything asked of the server and of the
  // window manager so far is done: the window framed, placed, resized and focused as asked.
  // False when the hang guard ran out. Without a server it returns true at once.
  static bool Settle(QWidget& window);

  // The window with its frame as it lies on the screen (its client area where nothing frames it).
  static QRect Frame(QWidget& window);
  // A widget as it lies on the screen: its place in its window, from where the window lies.
  static QRect OnScreen(QWidget& widget);
  // The window has the server's keyboard focus.
  static bool HasKeyboard(QWidget& window);
  // Types key with Alt held as a keyboard would, through the server; the keys go wherever the
  // server sends them.
  static void TypeAltKey(char key);
  // Shift+Tab in the text Type types.
  static constexpr char16_t kBacktab = u'\u21E4';
  // Types text through the server as a keyboard would, Shift held where a character needs it
  // ("\r" is Enter, "\t" Tab, kBacktab Shift+Tab, "\b" Backspace, "\x1b" Escape): the first key
  // delayMs after the keys and clicks before it (or now, where that has passed), the others at
  // once, as a scanner types, a millisecond apart. These are the input times the keys carry
  // whatever the load: the pause passes in real time too (the program runs meanwhile), and the
  // keys go to the window that has the server's keyboard then. Settle waits until they are there.
  static void Type(const QString& text, unsigned delayMs = 0);
  // Clicks a mouse button (the left or the right) through the server at the point of widget (its
  // middle when null), as the operator's mouse does.
  static void Click(QWidget& widget, QPoint at = QPoint(), Qt::MouseButton button = Qt::LeftButton);
  // The whole screen as it is shown, frames included.
  static QImage Picture();
};
