#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Reading printed PDFs back with poppler-utils and zbar-tools.
namespace PdfOutput {

// A word of the text layer, its box in mm from the page's top left corner; pages count from 1.
struct Word {
  int page;
  QString text;
  double left;
  double top;
  double right;
  double bottom;
};

// The output of a program (run to its end); fails the test when it cannot run.
QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
// Every word of pdf (pdftotext -bbox), and the number of pages.
std::vector<Word> Words(const QString& pdf, int* pages = nullptr);
// The words on one line of a page: those whose top lies within 0.5 mm of top, left to right.
QStringList LineAt(const std::vector<Word>& words, int page, double top);
// The printed lines of pdf, page by page and top to bottom, each the texts of its words joined by
// blanks; words in skipped are left out, and pageBreak (when not empty) stands between pages.
QStringList Lines(const QString& pdf, const QStringList& skipped = {},
                  const QString& pageBreak = {});
// The font names pdffonts lists.
QStringList Fonts(const QString& pdf);
// The barcodes zbarimg reads on page (rendered at 300 dpi), as their data.
QStringList Barcodes(const QString& pdf, int page);
// The path of page rendered as a PNG at dpi.
QString RenderPage(const QString& pdf, int page, int dpi);

} // namespace PdfOutput
