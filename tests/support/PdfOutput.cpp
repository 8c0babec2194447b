/*
 * Runs the poppler-utils and zbar programs on a printed PDF and turns their output into values a
 * test can compare. Run starts a program, waits for it with no time limit and returns its standard
 * output; every other function goes through it. Words parses the boxes pdftotext writes, and
 * LineAt and Lines group those words into printed lines, taking tops within 0.5 mm as one line.
 * Barcodes first renders the page through RenderPage, then hands the PNG to zbarimg.
 */
#include "support/PdfOutput.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PdfOutput {

namespace {

// A point is 1/72 inch, so 72 pt are 25.4 mm; a word at 100 pt from the top lies about 35.28 mm
// down.
constexpr double kMmPerPoint = 25.4 / 72.0;

} // namespace

QString Run(const QString& program, const QStringList& arguments, int* exitCode) {
  QProcess process;
  process.start(program, arguments);
  // No time limit: a busy computer only makes it slower.
  EXPECT_TRUE(process.waitForFinished(-1)) << program.toStdString();
  // The exit code is written only when the caller passes somewhere to put it.
  if (exitCode) *exitCode = process.exitCode();
  return QString::fromUtf8(process.readAllStandardOutput());
}

std::vector<Word> Words(const QString& pdf, int* pages) {
  const QString html = Run(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
  std::vector<Word> words;
  int page = 0;
  // One pattern finds both tags in document order: each "<page " match moves the page count on, so
  // words carry pages counted from 1.
  static const QRegularExpression tag(
      uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0) == u"<page "_s) {
      ++page;
      continue;
    }
    QString text = m.captured(5);
    // pdftotext escapes these characters in the word text; they are turned back into the
    // characters themselves.
    text.replace(u"&amp;"_s, u"&"_s).replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s);
    text.replace(u"&quot;"_s, u"\""_s).replace(u"&apos;"_s, u"'"_s);
    words.push_back({page, text, m.captured(1).toDouble() * kMmPerPoint,
                     m.captured(2).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                     m.captured(4).toDouble() * kMmPerPoint});
  }
  if (pages) *pages = page;
  return words;
}

QStringList LineAt(const std::vector<Word>& words, int page, double top) {
  std::vector<Word> line;
  for (const Word& w : words)
    if (w.page == page && std::abs(w.top - top) < 0.5) line.push_back(w);
  std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
  QStringList texts;
  for (const Word& w : line)
    texts.append(w.text);
  return texts;
}

QStringList Lines(const QString& pdf, const QStringList& skipped, const QString& pageBreak) {
  std::vector<Word> words = Words(pdf);
  // A word sorts below another only when its top is more than 0.5 mm lower, so words of one line
  // keep pdftotext's order.
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
    return a.page != b.page ? a.page < b.page : a.top + 0.5 < b.top;
  });
  QStringList lines;
  int page = -1;
  double top = -1.0;
  for (const Word& w : words) {
    if (skipped.contains(w.text)) continue;
    const bool newPage = w.page != page;
    // The break goes only between pages, never before the first line.
    if (newPage && !lines.isEmpty() && !pageBreak.isEmpty()) lines.append(pageBreak);
    // The tolerance is measured against the previous word, not the line's first: tops 10.0, 10.3,
    // 10.9 give two lines, since 10.9 > 10.3 + 0.5.
    if (lines.isEmpty() || newPage || w.top > top + 0.5)
      lines.append(w.text);
    else
      lines.last() += u' ' + w.text;
    page = w.page;
    top = w.top;
  }
  return lines;
}

QStringList Fonts(const QString& pdf) {
  QStringList names;
  const QStringList lines = Run(u"pdffonts"_s, {pdf}).split(u'\n');
  // The first two lines pdffonts prints are its header and a rule, and each name is the first
  // blank-separated field.
  for (qsizetype i = 2; i < lines.size(); ++i)
    if (!lines[i].trimmed().isEmpty()) names.append(lines[i].section(u' ', 0, 0));
  return names;
}

QString RenderPage(const QString& pdf, int page, int dpi) {
  const QString prefix = pdf + u"-page"_s + QString::number(page);
  Run(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-f"_s, QString::number(page), u"-l"_s,
                      QString::number(page), u"-png"_s, u"-singlefile"_s, pdf, prefix});
  // With -singlefile pdftoppm adds no page number, so the file is the prefix plus ".png".
  return prefix + u".png"_s;
}

QStringList Barcodes(const QString& pdf, int page) {
  const QString png = RenderPage(pdf, page, 300);
  EXPECT_TRUE(QFileInfo::exists(png));
  QStringList codes =
      Run(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, png}).split(u'\n', Qt::SkipEmptyParts);
  // Sorted so that a comparison does not depend on the order zbarimg reports the codes in.
  codes.sort();
  return codes;
}

} // namespace PdfOutput
