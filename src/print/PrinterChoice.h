#pragma once

#include "print/PrinterMetrics.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MemoryFile;
class PrintJob;
class PrintSurface;
class PrinterSurface;
class QPrinter;
class QWidget;

// The printer a print dialog prints on, kept between its set-ups: one of the CUPS printers or a
// PDF file. The list-print dialog, the card printing and the layout editor each hold one.
//
//   PrinterChoice printer;                 // allowPdf false at the public terminal
//   if (!printer.SetUpDefault()) ...       // "Kein Druckertreiber installiert !"
//   printer.Choose(this);                  // the set-up dialog ("&Einstellungen..")
//   printer.SetPage(width, height);        // A4 in the layout's orientation
//   if (printer.ReadyToPrint(this, u"Benutzerliste"_s)) job.Print(..., printer.Surface(), ...);
//   printer.Finish();                      // when the dialog lets its job go
//
// With a PDF target the file name is asked once, before the first document; every document up
// to Finish goes into that one file, each starting on a new page. The PDF is made in memory and
// written whole, and checked, at Finish: Qt's PDF writer does not tell of a failed write, and a
// full disk must not leave a cut file under the name.
class PrinterChoice {
public:
  // The caption of the PDF target among the printers.
  static const QString kPdfTarget;

  // allowPdf false offers the CUPS printers only (a reader at the public terminal must not write
  // files).
  explicit PrinterChoice(bool allowPdf = true);
  ~PrinterChoice();
  PrinterChoice(const PrinterChoice&) = delete;
  PrinterChoice& operator=(const PrinterChoice&) = delete;

  // Whether the set-up offers the PDF file; a change takes effect at the next SetUpDefault.
  void AllowPdf(bool allow) { m_allowPdf = allow; }

  // Takes the default CUPS printer (else the first one), or the PDF file when there is none;
  // false when not even that may be set up.
  bool SetUpDefault();
  // Runs the set-up dialog through the modal runner; the choice stays as it was on "Abbruch".
  void Choose(QWidget* parent);
  // A4 paper, landscape when the layout is wider than high, else portrait.
  void SetPage(double paperWidth, double paperHeight);

  // The targets the set-up offers: the CUPS printers, then the PDF file when allowed.
  QStringList Targets() const;
  // The chosen target, as the set-up names it; empty before SetUpDefault.
  QString Name() const { return m_name; }
  bool IsPdf() const { return m_name == kPdfTarget; }
  // Another target of Targets(); false, with nothing changed, for a name not offered.
  bool Select(const QString& name);

  PrinterMetrics Metrics();
  // Fits the page to the job's paper (A4 portrait while there is no job yet) and makes the job,
  // or sets it up again, for this printer's metrics.
  void FitJob(std::unique_ptr<PrintJob>& job, int16_t formKind, const QRect& previewArea,
              const QString& knownPlaceholders);
  QPrinter& Printer() { return *m_printer; }

  // Before each document: a PDF target without a file yet asks for one, proposing a file named
  // after what is printed (documentName, "Benutzerliste" gives "Benutzerliste.pdf"); false when
  // the prompt was cancelled, which prints nothing and says nothing.
  bool ReadyToPrint(QWidget* parent, const QString& documentName);
  // Where the documents go; valid until Finish or another target.
  PrintSurface& Surface();
  // Ends the open file (a PDF file is written now; "Fehler beim Drucken" when that fails); the
  // next document asks for a file again.
  void Finish();

  // The installed CUPS printers, the default first. Tests give their own list.
  static QStringList InstalledPrinters();
  static void SetPrinterSource(std::function<QStringList()> source);

private:
  void ApplyTarget();
  // Writes the PDF made in memory to the chosen file; true when written or nothing was printed.
  bool WritePdfFile() const;

  bool m_allowPdf;
  QString m_name;
  QString m_pdfFile;
  std::unique_ptr<MemoryFile> m_pdfContents;
  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<PrinterSurface> m_surface;
};
