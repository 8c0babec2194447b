#pragma once

// GoogleTest printers for the values the tests compare, so that a failure shows texts, dates and
// sizes instead of "2-byte object <…>". Every test program includes this header first (the build
// puts it in front of each of its files). Texts are printed as UTF-8, with what cannot be seen
// written as an escape.

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringBuilder>
#include <QStringView>

#include <cstdint>
#include <ostream>
#include <string>

#ifdef TAVIK_GUI_TEST_PROGRAM
#include <QColor>
#include <QImage>
#endif

namespace test_printers {

// Characters that show nothing or pass for others: controls, format characters (zero-width
// spaces, the soft hyphen, the byte order mark), every space but the blank (a no-break space looks
// like a blank), line and paragraph separators, unpaired surrogates, private and unassigned code
// points, and combining marks (an accent after its letter looks like the accented letter).
inline bool IsInvisible(char32_t code) {
  if (code == u' ') return false;
  switch (QChar::category(code)) {
  case QChar::Other_Control:
  case QChar::Other_Format:
  case QChar::Other_Surrogate:
  case QChar::Other_PrivateUse:
  case QChar::Other_NotAssigned:
  case QChar::Separator_Space:
  case QChar::Separator_Line:
  case QChar::Separator_Paragraph:
  case QChar::Mark_NonSpacing:
  case QChar::Mark_Enclosing:
    return true;
  default:
    return false;
  }
}

// The text as it reads between the quote characters given: tab, line feed and carriage return as
// \t, \n, \r, the quote and the backslash after a backslash, other invisible characters as
// \uXXXX (\UXXXXXXXX beyond the first plane), everything else as UTF-8. Two texts that print
// alike are alike, and a blank at a line's end shows before its \n.
inline std::string Escaped(QStringView text, char16_t quote) {
  std::string out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype start = i;
    char32_t code = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (code == u'\t') {
      out += "\\t";
    } else if (code == u'\n') {
      out += "\\n";
    } else if (code == u'\r') {
      out += "\\r";
    } else if (code == quote || code == u'\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (IsInvisible(code)) {
      const bool wide = code > 0xFFFF;
      out += wide ? "\\U" : "\\u";
      out += QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(wide ? 8 : 4, u'0').toStdString();
    } else {
      out += text.sliced(start, i - start + 1).toUtf8().toStdString();
    }
  }
  return out;
}

} // namespace test_printers

// A QStringList, as every list, prints its elements with these printers.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << test_printers::Escaped(text, u'"') << '"';
}
inline void PrintTo(const QChar& c, std::ostream* os) {
  *os << '\'' << test_printers::Escaped(QStringView(&c, 1), u'\'') << "' (U+"
      << QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0').toStdString() << ')';
}
// Protocol bytes: what is not printable shows as %XX.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << '"' << bytes.toPercentEncoding(" ~@>").toStdString() << '"';
}
// A text built with operator+ is printed as the text it makes.
template <class A, class B> void PrintTo(const QStringBuilder<A, B>& built, std::ostream* os) {
  PrintTo(typename QConcatenable<QStringBuilder<A, B>>::ConvertTo(built), os);
}
inline void PrintTo(const QDate& date, std::ostream* os) {
  *os << (date.isNull()    ? std::string("(null date)")
          : date.isValid() ? date.toString(Qt::ISODate).toStdString()
                           : std::string("(invalid date)"));
}
inline void PrintTo(const QDateTime& time, std::ostream* os) {
  *os << (time.isValid() ? time.toString(Qt::ISODateWithMs).toStdString()
                         : std::string("(invalid date and time)"));
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
  *os << "(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

inline void PrintTo(const OleDate& date, std::ostream* os) {
  if (date.IsNull()) {
    *os << "(null date)";
  } else if (!date.IsValid()) {
    *os << "(invalid date)";
  } else {
    *os << date.ToQDateTime().toString(Qt::ISODate).toStdString() << " (" << date.value() << ")";
  }
}
inline void PrintTo(const Currency& amount, std::ostream* os) {
  if (amount.IsNull()) {
    *os << "(null amount)";
  } else {
    const int64_t raw = amount.raw();
    const uint64_t magnitude =
        raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    *os << (raw < 0 ? "-" : "") << magnitude / Currency::kScale << '.'
        << QString::number(magnitude % Currency::kScale).rightJustified(4, u'0').toStdString();
    if (!amount.IsValid()) *os << " (invalid)";
  }
}

#ifdef TAVIK_GUI_TEST_PROGRAM
inline void PrintTo(const QColor& c, std::ostream* os) {
  *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
  if (c.alpha() != 255) *os << " alpha " << c.alpha();
}
// A small picture pixel by pixel (#rrggbb, row by row), a larger one by its size.
inline void PrintTo(const QImage& image, std::ostream* os) {
  *os << "image " << image.width() << " x " << image.height();
  if (image.isNull() || image.width() > 32 || image.height() > 32) return;
  for (int y = 0; y < image.height(); ++y) {
    *os << "\n ";
    for (int x = 0; x < image.width(); ++x)
      *os << ' ' << image.pixelColor(x, y).name().toStdString();
  }
}
#endif
