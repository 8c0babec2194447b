#pragma once

#include <QString>

// Starts the targets of the program buttons without a shell: a program file runs, any other file
// opens in the desktop's default program.
class ProgramStarter {
public:
  // False when target is no existing file or could not be started.
  static bool Start(const QString& target);
  // The desktop's file manager on the home folder.
  static bool StartFileManager();
};
