#pragma once

#include <QString>

class DbException;

// What staff read about the hard-disk copy written back over a damaged or missing library: that
// it took the library's place, and where the damaged library was kept; or why it could not.
class WriteBackNotices {
public:
  // The notice once the copy took the library's place, naming the file that holds the damaged
  // library (with every change since the last maintained close, unless the check after the start
  // found the damage before anything was stored). setAside "" when nothing was kept: the library
  // was missing, and what was stored after the last close is not in the copy; lastSeen says
  // where the program last saw it, where it knows (LastSeenNote).
  static QString CopyWrittenBack(const QString& setAside, bool foundAfterTheStart,
                                 const QString& lastSeen = QString());

  // Says why the copy could not take the library's place (a full disk, a write-protected folder),
  // after why, which says what happened to the library: both stay as they are, and no backup is
  // offered, which would replace the library while the sound copy waits.
  static void TellFailed(const QString& why, const DbException& failure);
};
