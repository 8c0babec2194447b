#pragma once

// GoogleTest printers for the values the tests compare, so that a failure shows texts, dates and
// sizes instead of "2-byte object <…>". Every test program includes this header first (the build
// puts it in front of each of its files). Texts are printed as UTF-8.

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

#include <cstdint>
#include <ostream>
#include <string>

#ifdef TAVIK_GUI_TEST_PROGRAM
#include <QColor>
#include <QImage>
#endif

// A QStringList, as every list, prints its elements with these printers.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QChar& c, std::ostream* os) {
  *os << '\'' << QString(c).toStdString() << "' (U+"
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
