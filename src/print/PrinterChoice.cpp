/*
 * Holds the chosen output of a print dialog, either an installed printer or a PDF file, around one
 * high-resolution QPrinter. Select configures the printer for the target. FitJob sizes the page
 * and builds or refits a PrintJob from the printer's metrics. For PDF, ReadyToPrint asks for a
 * file name and routes the output into a memory file. Finish closes the surface, writes the PDF
 * after a successful run and reports a failure; it runs on every change of target and on
 * destruction.
 */
#include "print/PrinterChoice.h"

#include "platform/MemoryFile.h"
#include "platform/Platform.h"
#include "platform/WholeFileWriter.h"
#include "print/PdfFolder.h"
#include "print/PrintJob.h"
#include "print/PrinterSurface.h"
#include "print/VMPrinterSetupDlg.h"
#include "ui/ModalRunner.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

using namespace Qt::StringLiterals;

const QString PrinterChoice::kPdfTarget = u"PDF-Datei"_s;

namespace {

std::function<QStringList()>& PrinterChoiceSource() {
  // A function-local static. A source set through SetPrinterSource replaces the system's printer
  // list.
  static std::function<QStringList()> source;
  return source;
}

// The file name proposed for a PDF of the document: characters that a file name on a Linux disk or
// a stick formatted elsewhere cannot hold become "-"; "" leaves the name to the operator.
QString PdfFileName(const QString& documentName) {
  QString name = documentName.trimmed();
  for (QChar& c : name)
    if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) c = u'-';
  // Leading dots are stripped, so "..x" gives "x.pdf" and a name of dots alone gives no proposal.
  while (name.startsWith(u'.'))
    name.remove(0, 1);
  return name.isEmpty() ? QString() : name + u".pdf"_s;
}

} // namespace

PrinterChoice::PrinterChoice(bool allowPdf)
    : m_allowPdf(allowPdf), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrinterChoice::~PrinterChoice() { Finish(); }

QStringList PrinterChoice::InstalledPrinters() {
  if (PrinterChoiceSource()) return PrinterChoiceSource()();
  QStringList names = QPrinterInfo::availablePrinterNames();
  const QString standard = QPrinterInfo::defaultPrinterName();
  // The default printer moves to the front only when it is in the list, so SetUpDefault picks it.
  if (!standard.isEmpty() && names.removeAll(standard) > 0) names.prepend(standard);
  return names;
}

void PrinterChoice::SetPrinterSource(std::function<QStringList()> source) {
  PrinterChoiceSource() = std::move(source);
}

QStringList PrinterChoice::Targets() const {
  QStringList targets = InstalledPrinters();
  if (m_allowPdf) targets.append(kPdfTarget);
  return targets;
}

bool PrinterChoice::SetUpDefault() {
  const QStringList targets = Targets();
  if (targets.isEmpty()) return false;
  return Select(targets.first());
}

bool PrinterChoice::Select(const QString& name) {
  if (!Targets().contains(name)) return false;
  // Choosing the same target again keeps the open surface and the chosen PDF file.
  if (name == m_name) return true;
  // The previous target's document is closed, and written or reported, before the printer is
  // switched.
  Finish();
  m_name = name;
  ApplyTarget();
  return true;
}

void PrinterChoice::ApplyTarget() {
  if (IsPdf()) {
    m_printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    m_printer->setPrinterName(m_name);
  }
}

void PrinterChoice::Choose(QWidget* parent) {
  VMPrinterSetupDlg setup(Targets(), m_name, parent);
  if (setup.DoModal() == IDOK) Select(setup.Choice());
}

void PrinterChoice::SetPage(double paperWidth, double paperHeight) {
  // The paper is always A4; only the orientation follows the layout. A size of 297 by 210 gives
  // landscape, while equal sizes, or the zeros from FitJob without a job, give portrait.
  m_printer->setPageSize(QPageSize(QPageSize::A4));
  m_printer->setPageOrientation(paperHeight < paperWidth ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
}

PrinterMetrics PrinterChoice::Metrics() { return PrinterMetrics::Of(*m_printer); }

bool PrinterChoice::ReadyToPrint(QWidget* parent, const QString& documentName) {
  // A printer needs no file, and a PDF file already chosen is reused until Finish clears it.
  if (!IsPdf() || !m_pdfFile.isEmpty()) return true;
  const QString file = ModalRunner::Instance().GetSaveFileName(
      parent, u"Drucken in eine PDF-Datei"_s, PdfFolder::Start(), u"PDF-Dateien (*.pdf)"_s,
      u"pdf"_s, PdfFileName(documentName));
  // Cancelling the file dialog cancels the print.
  if (file.isEmpty()) return false;
  PdfFolder::Remember(file);
  auto contents = std::make_unique<MemoryFile>();
  if (!contents->IsOpen()) {
    Platform::Instance().SystemMessageBox(u"Fehler beim Drucken"_s, MB_OK);
    return false;
  }
  m_pdfFile = file;
  m_pdfContents = std::move(contents);
  // QPrinter writes into the memory file. The chosen file is written only by WritePdfFile after
  // the surface has closed.
  m_printer->setOutputFileName(m_pdfContents->Path());
  return true;
}

void PrinterChoice::FitJob(std::unique_ptr<PrintJob>& job, int16_t formKind,
                           const QRect& previewArea, const QString& knownPlaceholders) {
  // Without a job, portrait A4 is set before the metrics are read.
  if (job)
    SetPage(job->GetPaperWidth(), job->GetPaperHeight());
  else
    SetPage(0.0, 0.0);
  const PrinterMetrics metrics = Metrics();
  if (!job)
    job = std::make_unique<PrintJob>(formKind, previewArea, metrics, knownPlaceholders, false);
  else
    job->InitPrinter(formKind, previewArea, metrics, knownPlaceholders, false);
}

PrintSurface& PrinterChoice::Surface() {
  // Created on first use, once per target, until Finish resets it.
  if (!m_surface) m_surface = std::make_unique<PrinterSurface>(*m_printer, IsPdf());
  return *m_surface;
}

void PrinterChoice::Finish() {
  if (m_surface) {
    // An aborted document has been reported; nothing of it is written.
    const bool aborted = m_surface->Aborted();
    const bool closed = m_surface->Close();
    if (!aborted && !(closed && WritePdfFile()))
      Platform::Instance().SystemMessageBox(u"Fehler beim Drucken"_s, MB_OK);
  }
  m_surface.reset();
  m_pdfContents.reset();
  m_pdfFile.clear();
}

bool PrinterChoice::WritePdfFile() const {
  // A printer target, or a PDF run with no file chosen, has nothing to write.
  if (!IsPdf() || !m_pdfContents) return true;
  const std::optional<QByteArray> contents = m_pdfContents->ReadAll();
  if (!contents) return false;
  // No document begun: no file, as for a printer nothing was sent.
  if (contents->isEmpty()) return true;
  // A PDF ends with its trailer: without it, a write into memory failed.
  if (!contents->trimmed().endsWith("%%EOF")) return false;
  // The whole document is written to the chosen file at once.
  return WholeFileWriter::WriteFile(m_pdfFile, *contents);
}
