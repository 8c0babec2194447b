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

// A document given up half way leaves nothing in a file kept open: not its first page, not the
// page it was drawing. The documents before and after it stay whole, each on its own pages.
TEST(PrinterSurfaceTest, AnAbortedDocumentOfAFileKeptOpenLeavesNoPageAndTheOthersWhole) {
  TempDir dir;
  const QString pdf = dir.filePath(u"dokumente.pdf"_s);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageSize(QPageSize(QPageSize::A4));
  PrinterSurface surface(printer, true);
  const auto draw = [&surface](const QString& text) {
    surface.Painter().setFont(QFont(u"Liberation Sans"_s, 12));
    surface.Painter().drawText(QPointF(500, 500), text);
  };
  ASSERT_TRUE(surface.Begin(u"TAVIK Printjob"_s));
  draw(u"Erstes"_s);
  ASSERT_TRUE(surface.NewPage());
  draw(u"Erstes-Ende"_s);
  EXPECT_TRUE(surface.End());
  ASSERT_TRUE(surface.Begin(u"TAVIK Printjob"_s));
  draw(u"Zweites"_s);
  ASSERT_TRUE(surface.NewPage());
  draw(u"Zweites-halb"_s);
  surface.Abort();
  ASSERT_TRUE(surface.Begin(u"TAVIK Printjob"_s));
  draw(u"Drittes"_s);
  EXPECT_TRUE(surface.End());
  EXPECT_TRUE(surface.Close());
  EXPECT_FALSE(surface.Aborted());

  int pages = 0;
  QStringList words;
  for (const PdfOutput::Word& word : PdfOutput::Words(pdf, &pages))
    words << word.text + u'@' + QString::number(word.page);
  EXPECT_EQ(words, (QStringList{u"Erstes@1"_s, u"Erstes-Ende@2"_s, u"Drittes@3"_s}));
  EXPECT_EQ(pages, 3);
}

} // namespace
