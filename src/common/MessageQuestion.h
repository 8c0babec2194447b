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
  // "Abbruch"), or nothing, where even that answer writes something.
  enum class Escape { AsTheBoxSays, NoAnswer };

  // An empty caption means no such button.
  static int Ask(const QString& text, const QString& caption1, const QString& caption2 = {},
                 const QString& caption3 = {}, Escape escape = Escape::AsTheBoxSays);
  // The question being asked takes no answer from Escape and the close box (for the hook).
  static bool EscapeGivesNoAnswer();
};
