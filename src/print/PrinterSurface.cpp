#include "print/PrinterSurface.h"

#include <QPrinter>

PrinterSurface::~PrinterSurface() {
  if (m_painter.isActive()) m_painter.end();
}

bool PrinterSurface::HasError() const { return m_printer.printerState() == QPrinter::Error; }

bool PrinterSurface::Begin(const QString& documentName) {
  // The next document of a file kept open follows on a new page.
  if (m_keepOpen && m_painter.isActive()) return NewPage();
  m_printer.setDocName(documentName);
  m_aborted = false;
  return m_painter.begin(&m_printer) && !HasError();
}

bool PrinterSurface::NewPage() { return m_printer.newPage() && !HasError(); }

bool PrinterSurface::End() {
  if (m_keepOpen) return !HasError();
  return m_painter.end() && !HasError();
}

bool PrinterSurface::Close() {
  if (!m_painter.isActive()) return true;
  return m_painter.end() && !HasError();
}

void PrinterSurface::Abort() {
  // A file kept open holds the other documents of its dialog too: only this document ends, and
  // the next one follows on a new page. Its pages drawn so far stay, as a PDF being written
  // cannot take pages back.
  if (m_keepOpen) return;
  m_aborted = true;
  m_printer.abort();
  if (m_painter.isActive()) m_painter.end();
}
