#pragma once

#include <QString>

// Where a file or folder chooser opens: the folder asked for, or the folder of the file asked for
// (which the chooser then selects), when it exists; anything else (nothing asked, a folder or
// file that is gone, such as a backup stick not plugged in, a relative path) opens the home
// folder, never the working folder, which is the program's own.
namespace FileDialogFolder {

QString StartAt(const QString& asked);

} // namespace FileDialogFolder
