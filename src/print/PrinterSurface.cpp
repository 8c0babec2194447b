#include "print/PrinterSurface.h"

#include <QPrinter>

PrinterSurface::~PrinterSurface() {
  if (m_pagePainter.isActive()) m_pagePainter.end();
  if (m_painter.isActive()) m_painter.end();
}

bool PrinterSurface::HasError() const { return m_printer.printerState() == QPrinter::Error; }

bool PrinterSurface::Begin(const QString& documentName) {
  if (m_keepOpen) {
    // The file takes the name of its first document.
    if (!m_painter.isActive()) m_printer.setDocName(documentName);
    m_pages.clear();
    StartPage();
    return true;
  }
  m_printer.setDocName(documentName);
  m_aborted = false;
  return m_painter.begin(&m_printer) && !HasError();
}

bool PrinterSurface::NewPage() {
  if (m_keepOpen) {
    StartPage();
    return true;
  }
  return m_printer.newPage() && !HasError();
}

bool PrinterSurface::End() {
  if (m_keepOpen) return AddPages();
  return m_painter.end() && !HasError();
}

bool PrinterSurface::Close() {
  if (!m_painter.isActive()) return true;
  return m_painter.end() && !HasError();
}

void PrinterSurface::Abort() {
  if (m_keepOpen) {
    // Only this document ends, and nothing of it reaches the file.
    if (m_pagePainter.isActive()) m_pagePainter.end();
    m_pages.clear();
    return;
  }
  m_aborted = true;
  m_printer.abort();
  if (m_painter.isActive()) m_painter.end();
}

void PrinterSurface::StartPage() {
  if (m_pagePainter.isActive()) m_pagePainter.end();
  m_pages.emplace_back();
  m_pagePainter.begin(&m_pages.back());
}

bool PrinterSurface::AddPages() {
  if (m_pagePainter.isActive()) m_pagePainter.end();
  const std::vector<QPicture> pages = std::move(m_pages);
  m_pages.clear();
  for (const QPicture& page : pages) {
    // The file's first page comes with its begin; every later one follows on a new page.
    const bool started = m_painter.isActive() ? m_printer.newPage() : m_painter.begin(&m_printer);
    if (!started || HasError()) return false;
    // A picture plays scaled from its own resolution to the printer's; its pages were drawn in
    // printer pixels already.
    m_painter.save();
    m_painter.scale(double(page.logicalDpiX()) / m_printer.logicalDpiX(),
                    double(page.logicalDpiY()) / m_printer.logicalDpiY());
    m_painter.drawPicture(0, 0, page);
    m_painter.restore();
  }
  return !HasError();
}
