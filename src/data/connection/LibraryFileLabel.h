#pragma once

#include <QString>

// How a question names a file that holds a library, so that staff can tell whose it is and which
// of two files of one day is which: its path, the school and library its information row names,
// how many titles, users and loans it holds and when it was last changed, e.g. "'/…/tavik.db'
// (Schule: Astrid-Lindgren-Schule, 337 Titel, 66 Benutzer, 39 Ausleihen, zuletzt geändert am
// 14.12.2026 um 10:42 Uhr)". What cannot be read is left out.
class LibraryFileLabel {
public:
  static QString Of(const QString& path);
  // A library read from another file than the one staff know (a backup expanded into a working
  // copy): its contents from path, its name and day from shownAs.
  static QString Of(const QString& path, const QString& shownAs);
};
