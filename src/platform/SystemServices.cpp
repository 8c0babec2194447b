/*
 * Hands each system service to the installed platform object, Platform::Instance(), so callers
 * need no platform reference of their own. FolderHasFiles is the one function that adds logic,
 * turning a file listing into a three-way answer.
 */
#include "platform/SystemServices.h"

int64_t GetDiskFree(const QString& path, int64_t* total) {
  return Platform::Instance().GetDiskFree(path, total);
}

bool IsFolderReadOnly(const QString& folder) {
  return Platform::Instance().IsFolderReadOnly(folder);
}

QString BrowseForFolder(const QString& title) {
  return Platform::Instance().BrowseForFolder(title);
}

QString GetPathRoot(const QString& path) { return Platform::Instance().GetPathRoot(path); }

unsigned GetPathDriveType(const QString& path) {
  return Platform::Instance().GetPathDriveType(path);
}

QString GetLocalComputerName() { return Platform::Instance().GetLocalComputerName(); }

bool ListFiles(const QString& folder, const QString& pattern, QStringList* files) {
  return Platform::Instance().ListFiles(folder, pattern, files);
}

int16_t FolderHasFiles(const QString& folder, const QString& pattern) {
  QStringList files;
  // A listing that fails gives 0, the same as no match. A successful listing with no plain files
  // in it gives -1, and any file gives 1.
  if (!ListFiles(folder, pattern, &files)) return 0;
  return files.isEmpty() ? -1 : 1;
}

int16_t CountDatabaseUsers(const QString& databasePath) {
  return Platform::Instance().CountDatabaseUsers(databasePath);
}

int AfxMessageBox(const QString& text, unsigned style) {
  return Platform::Instance().SystemMessageBox(text, style);
}
