#pragma once

#include <QRect>

class QPrinter;

inline constexpr double kMmPerInch = 25.4;

// What the engine needs to know of a printer, in device pixels: the resolution, the whole sheet
// and the part of it the printer can print on (relative to the sheet's top left corner). Tests
// give printers with borders as plain values.
struct PrinterMetrics {
  int dpiX = 0;
  int dpiY = 0;
  QRect paper;
  QRect printable;

  // The metrics from the printer's page layout. A PDF target is given page margins of 0 first:
  // a file has no border the printer cannot reach.
  static PrinterMetrics Of(QPrinter& printer);
};
