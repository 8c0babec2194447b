#pragma once

#include "print/PrintSurface.h"

#include <QPainter>

class QPrinter;

// A print run on a QPrinter: a CUPS printer or a PDF file.
class PrinterSurface : public PrintSurface {
public:
  explicit PrinterSurface(QPrinter& printer) : m_printer(printer) {}
  ~PrinterSurface() override;
  PrinterSurface(const PrinterSurface&) = delete;
  PrinterSurface& operator=(const PrinterSurface&) = delete;

  bool Begin(const QString& documentName) override;
  bool NewPage() override;
  bool End() override;
  void Abort() override;
  QPainter& Painter() override { return m_painter; }

private:
  bool HasError() const;

  QPrinter& m_printer;
  QPainter m_painter;
};
