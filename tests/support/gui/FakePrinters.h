#pragma once

#include "print/PrinterChoice.h"

#include <QStringList>

// The CUPS printers the print dialogs see while it lives: none unless given, so that the PDF
// file stands in and a test never reaches a real printer.
class FakePrinters {
public:
  explicit FakePrinters(QStringList names = {}) {
    PrinterChoice::SetPrinterSource([names] { return names; });
  }
  ~FakePrinters() { PrinterChoice::SetPrinterSource({}); }
  FakePrinters(const FakePrinters&) = delete;
  FakePrinters& operator=(const FakePrinters&) = delete;
};
