#pragma once

#include "print/PrintSurface.h"

#include <QPainter>

class QPrinter;

// A print run on a QPrinter: a CUPS printer or a PDF file. Each Begin ... End is one document.
// With keepOpen (a PDF file that takes every document of one print dialog) End leaves the file
// open, the next Begin starts its document on a new page, Abort gives up only the document, and
// Close ends the file.
class PrinterSurface : public PrintSurface {
public:
  explicit PrinterSurface(QPrinter& printer, bool keepOpen = false)
      : m_printer(printer), m_keepOpen(keepOpen) {}
  ~PrinterSurface() override;
  PrinterSurface(const PrinterSurface&) = delete;
  PrinterSurface& operator=(const PrinterSurface&) = delete;

  bool Begin(const QString& documentName) override;
  bool NewPage() override;
  bool End() override;
  void Abort() override;
  QPainter& Painter() override { return m_painter; }

  // Ends a file kept open; false when the printer reports an error. Nothing to do otherwise.
  bool Close();
  // Whether the last document was aborted (its failure has been reported).
  bool Aborted() const { return m_aborted; }

private:
  bool HasError() const;

  QPrinter& m_printer;
  QPainter m_painter;
  bool m_keepOpen;
  bool m_aborted = false;
};
