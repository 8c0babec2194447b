#pragma once

#include <QString>

#include <functional>

// What the server link shows the operator. The link lives in the core library, which has no
// dialogs: the gui installs the program's message box and the wait cursor behind these hooks.
class ServerUi {
public:
  // Shows text in the program's message box with the one button "OK". The text may come from
  // the server and must be shown as plain text.
  using MessageHook = std::function<void(const QString& text)>;
  // true shows the wait cursor, false takes back the latest showing; calls nest.
  using WaitCursorHook = std::function<void(bool show)>;

  // An empty hook restores the default: messages go to the plain system message box, the wait
  // cursor is not shown.
  static void InstallMessageHook(MessageHook hook);
  static void InstallWaitCursorHook(WaitCursorHook hook);

  static void ShowMessage(const QString& text);

  // Shows the wait cursor for the lifetime of the object.
  class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
  };
};
