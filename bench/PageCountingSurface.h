#pragma once

#include "print/PrinterSurface.h"

// A print run on a QPrinter that counts the pages it was given, so that a print benchmark can
// tell a whole document from one that stopped early, and the times the print engine took the
// painter: once for each element it drew (a list once for all the rows it printed at a time), so
// that an element drawn twice shows in an exact count where a time cannot tell it from noise.
class PageCountingSurface : public PrinterSurface {
public:
  using PrinterSurface::PrinterSurface;

  bool Begin(const QString& documentName) override {
    m_pages = 1;
    m_drawings = 0;
    return PrinterSurface::Begin(documentName);
  }
  bool NewPage() override {
    ++m_pages;
    return PrinterSurface::NewPage();
  }
  QPainter& Painter() override {
    ++m_drawings;
    return PrinterSurface::Painter();
  }
  // The pages of the last document begun.
  int Pages() const { return m_pages; }
  // The painter taken in the last document begun.
  int Drawings() const { return m_drawings; }

private:
  int m_pages = 0;
  int m_drawings = 0;
};
