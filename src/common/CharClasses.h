#pragma once

#include <QChar>

// Character classes of the C library's "C" locale, so that reading typed numbers and dates never
// depends on the system's locale.

// Blank, tab, line feed, vertical tab, form feed or carriage return.
inline bool IsCSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || (u >= u'\t' && u <= u'\r');
}

inline bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
