#pragma once

#include "print/PrintSurface.h"

#include <QPainter>
#include <QPicture>

#include <vector>

class QPrinter;

// A print run on a QPrinter: a CUPS printer or a PDF file. Each Begin ... End is one document.
// With keepOpen (a PDF file that takes every document of one print dialog) End leaves the file
// open, the next Begin starts its document on a new page, and Close ends the file. There each
// document is drawn apart, one recorded picture a page, and goes into the file only at its End:
// Abort gives up the document without a trace, and the other documents stay whole.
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
  QPainter& Painter() override { return m_keepOpen ? m_pagePainter : m_painter; }

  // Ends a file kept open; false when the printer reports an error. Nothing to do otherwise.
  bool Close();
  // Whether the last document was aborted (its failure has been reported).
  bool Aborted() const { return m_aborted; }

private:
  bool HasError() const;
  // A file kept open: records the next page of the document.
  void StartPage();
  // A file kept open: the recorded pages of the complete document into the file.
  bool AddPages();

  QPrinter& m_printer;
  QPainter m_painter;
  bool m_keepOpen;
  bool m_aborted = false;
  // A file kept open: the document being drawn, page by page, and the painter on its last page.
  QPainter m_pagePainter;
  std::vector<QPicture> m_pages;
};
