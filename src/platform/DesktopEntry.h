#pragma once

#include <QString>
#include <QStringList>

// The command of a freedesktop.org desktop entry (as in ~/.config/autostart/*.desktop).
class DesktopEntry {
public:
  // The Exec= line of the file's [Desktop Entry] group as an argument vector; empty when the
  // file or the line is missing.
  static QStringList ExecCommand(const QString& file);
  // Splits an Exec= value by the desktop entry rules: blanks separate arguments, double quotes
  // group them (with \" \` \$ \\ inside), field codes such as %f and %U are dropped, %% is "%".
  static QStringList SplitExec(const QString& exec);
};
