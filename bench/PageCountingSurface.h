#pragma once

#include "print/PrinterSurface.h"

// A print run on a QPrinter that counts the pages it was given, so that a print benchmark can
// tell a whole document from one that stopped early.
class PageCountingSurface : public PrinterSurface {
public:
  using PrinterSurface::PrinterSurface;

  bool Begin(const QString& documentName) override {
    m_pages = 1;
    return PrinterSurface::Begin(documentName);
  }
  bool NewPage() override {
    ++m_pages;
    return PrinterSurface::NewPage();
  }
  // The pages of the last document begun.
  int Pages() const { return m_pages; }

private:
  int m_pages = 0;
};
