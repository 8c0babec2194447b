#pragma once

#include "support/PdfOutput.h"
#include "PrintJobTest.h"
#include "print/PrinterSurface.h"
#include "support/TempDir.h"

#include <QPageSize>
#include <QPrinter>

#include <vector>

// A print job on a PDF printer (A4, 600 dpi, no borders) in a temporary folder, and helpers to
// build layouts and scripts.
class PdfPrintTest : public PrintJobTest {
protected:
  void SetUp() override {
    PrintJobTest::SetUp();
    m_pdf = m_dir.filePath(QStringLiteral("job.pdf"));
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(m_pdf);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setResolution(600);
  }

  std::unique_ptr<PrintJob> NewPdfJob(int16_t formKind) {
    return std::make_unique<PrintJob>(formKind, QRect(0, 0, 420, 594),
                                      PrinterMetrics::Of(m_printer), AllPlaceholderNames(), false);
  }
  bool PrintToPdf(PrintJob& job, const std::vector<JobScriptEntry>& script,
                  const QStringList& texts = {}, int16_t startCell = 0) {
    m_texts = texts;
    PrinterSurface surface(m_printer);
    return job.Print(script, &m_texts, startCell, surface);
  }
  std::vector<PdfOutput::Word> Words(int* pages = nullptr) {
    return PdfOutput::Words(m_pdf, pages);
  }

  static ElementValues Text(double x, double y, double width, double lines, const QString& text,
                            int16_t size = 100, const QString& font = QStringLiteral("Arial"),
                            int32_t flags = 0) {
    return {x, y, width, lines, text, font, size, flags};
  }
  // A list in columns ("in Spalten"), the Arial font of size.
  static ElementValues List(double x, double y, const QString& columns, int16_t size = 100,
                            double lines = 0.0) {
    return {x, y, 180.0, lines, columns, QStringLiteral("Arial"), size, 16};
  }
  // One row per entry text from first on: 16 (index), 17.
  static std::vector<JobScriptEntry> EntryRows(int first, int count) {
    std::vector<JobScriptEntry> script;
    for (int i = first; i < first + count; ++i) {
      script.push_back({kOpSetEntryText, i});
      script.push_back({kOpEmit, -1});
    }
    return script;
  }

  TempDir m_dir;
  QPrinter m_printer{QPrinter::HighResolution};
  QString m_pdf;
  QStringList m_texts;
};
