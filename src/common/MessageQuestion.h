#pragma once

#include <QString>

#include <functional>

// The program's message box (VMMessageDlg) as the core library sees it: a text over one to three
// buttons with the caller's captions; the result is the number of the button pressed (1, 2 or 3).
// The core has no dialogs, so the gui installs the message box behind this hook; tests install a
// scripted one.
class MessageQuestion {
public:
  using Hook = std::function<int(const QString& text, const QString& caption1,
                                 const QString& caption2, const QString& caption3)>;

  // An empty hook restores the default: the text goes to the plain system message box and the
  // answer is 1, the first button (in the program's questions the one that gives up).
  static void InstallHook(Hook hook);

  // What Escape and the close box give: what the box gives them (its first answer where that is
  // "Abbruch"), nothing, where even that answer writes something, or the first answer under
  // whatever caption, where it is the one that keeps everything as it is.
  enum class Escape { AsTheBoxSays, NoAnswer, FirstAnswer };

  // An empty caption means no such button.
  static int Ask(const QString& text, const QString& caption1, const QString& caption2 = {},
                 const QString& caption3 = {}, Escape escape = Escape::AsTheBoxSays);
  // What Escape and the close box give at the question being asked (for the hook).
  static Escape EscapeGives();
};
