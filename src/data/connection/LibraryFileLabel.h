#pragma once

#include <QString>

// How a question names a file that holds a library, so that staff can tell whose it is: its path,
// the school its library belongs to and the day it was last changed, e.g. "'/…/tavik.db' (Schule:
// Astrid-Lindgren-Schule, zuletzt geändert am 14.12.2026)". What cannot be read is left out.
class LibraryFileLabel {
public:
  static QString Of(const QString& path);
};
