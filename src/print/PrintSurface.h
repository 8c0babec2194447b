#pragma once

#include <QString>

class QPainter;

// Where a print run paints: one document of pages, in printer pixels. The card grid and the
// documents open it, change pages and close it; a failed page change aborts the document.
class PrintSurface {
public:
  virtual ~PrintSurface() = default;

  // Opens the document with its first page; false when the printer refuses.
  virtual bool Begin(const QString& documentName) = 0;
  // Ends the page and starts the next; false when either fails.
  virtual bool NewPage() = 0;
  // Ends the last page and the document; false when the printer reports an error.
  virtual bool End() = 0;
  // Gives up an open document after a failure.
  virtual void Abort() = 0;
  // The painter of the open page.
  virtual QPainter& Painter() = 0;
};
