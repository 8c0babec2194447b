/*
 * Reads a QPrinter's resolution and page layout into PrinterMetrics, setting a PDF target's
 * margins to zero first so that its printable rectangle equals the whole sheet.
 */
#include "print/PrinterMetrics.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

PrinterMetrics PrinterMetrics::Of(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  const int resolution = printer.resolution();
  const QPageLayout layout = printer.pageLayout();
  return {resolution, resolution, layout.fullRectPixels(resolution),
          layout.paintRectPixels(resolution)};
}
