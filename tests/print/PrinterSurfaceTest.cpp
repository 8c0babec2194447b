#include "print/PrinterSurface.h"

#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/GuiTestApplication.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(PrinterSurfaceTest, AnAbortedDocumentOfAFileKeptOpenLeavesTheOthersInTheFile) {
  TempDir dir;
  const QString pdf = dir.filePath(u"dokumente.pdf"_s);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageSize(QPageSize(QPageSize::A4));
  PrinterSurface surface(printer, true);
  const auto document = [&surface](const QString& text) {
    EXPECT_TRUE(surface.Begin(u"TAVIK Printjob"_s));
    surface.Painter().setFont(QFont(u"Liberation Sans"_s, 12));
    surface.Painter().drawText(QPointF(500, 500), text);
  };
  document(u"Erstes"_s);
  EXPECT_TRUE(surface.End());
  document(u"Zweites"_s);
  surface.Abort();
  document(u"Drittes"_s);
  EXPECT_TRUE(surface.End());
  EXPECT_TRUE(surface.Close());

  QStringList words;
  for (const PdfOutput::Word& word : PdfOutput::Words(pdf))
    words << word.text;
  EXPECT_TRUE(words.contains(u"Erstes"_s)) << words.join(u' ').toStdString();
  EXPECT_TRUE(words.contains(u"Drittes"_s)) << words.join(u' ').toStdString();
}

} // namespace
