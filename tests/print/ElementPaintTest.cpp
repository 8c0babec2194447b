#include "PdfPrintTest.h"
#include "print/Code39Painter.h"
#include "print/ListColumn.h"
#include "print/TextElement.h"

#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

using PdfOutput::Word;

// The preview of a layout painted offscreen into an image of the preview area.
QImage PaintPreview(PrintJob& job, LayoutElement* selected, const QSize& size = {420, 594}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const std::vector<JobScriptEntry> script = {{kOpEmit, -1}, {kOpEnd, -1}};
  job.DrawPreview(script, nullptr, selected, painter);
  return image;
}

bool IsDark(QRgb pixel) { return qGray(pixel) < 128; }

// The runs of image rows inside box that hold dark pixels: one per line of text.
int DarkBands(const QImage& image, const QRect& box) {
  int bands = 0;
  bool inBand = false;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    bool dark = false;
    for (int x = box.left(); x <= box.right() && !dark; ++x)
      dark = IsDark(image.pixel(x, y));
    if (dark && !inBand) ++bands;
    inBand = dark;
  }
  return bands;
}

using ElementPaintTest = PdfPrintTest;

TEST_F(ElementPaintTest, FlagsFiveGiveTheBoldUnderlinedFaceWithoutItalic) {
  const auto job = NewPdfJob(5);
  job->AddElement(kTextElement,
                  Text(20.0, 20.0, 150.0, 1.0, u"Fett & unterstrichen"_s, 240, u"Arial"_s, 5));
  ASSERT_TRUE(PrintToPdf(*job, {{kOpEmit, -1}, {kOpEnd, -1}}));
  const QStringList fonts = PdfOutput::Fonts(m_pdf);
  EXPECT_TRUE(fonts.filter(u"LiberationSans-Bold"_s).size() == 1) << fonts.join(u' ').toStdString();
  EXPECT_TRUE(fonts.filter(u"Italic"_s).isEmpty()) << fonts.join(u' ').toStdString();

  // "&" is an ordinary character. The underline: a dark row under the words that runs nearly
  // their whole width.
  const std::vector<Word> words = Words();
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[1].text, u"&"_s);
  const QImage page(PdfOutput::RenderPage(m_pdf, 1, 150));
  const double px = 150 / 25.4;
  const int left = static_cast<int>(words[0].left * px) + 2;
  const int right = static_cast<int>(words[2].right * px) - 2;
  bool underlined = false;
  for (int y = static_cast<int>(words[0].top * px); y <= static_cast<int>(words[0].bottom * px) + 2;
       ++y) {
    int dark = 0;
    for (int x = left; x <= right; ++x)
      dark += IsDark(page.pixel(x, y)) ? 1 : 0;
    underlined = underlined || dark >= (right - left) * 9 / 10;
  }
  EXPECT_TRUE(underlined);
}

TEST_F(ElementPaintTest, ALongTextBreaksAtTheSameWordsInThePdfAndInThePreview) {
  const QString text =
      u"Die Bibliothek der Musterschule leiht Bücher, Zeitschriften und Spiele an alle Klassen "
      u"aus und bittet um pünktliche Rückgabe der entliehenen Medien"_s;
  const auto job = NewPdfJob(5);
  LayoutElement* element = job->AddElement(kTextElement, Text(10.0, 10.0, 60.0, 8.0, text, 200));
  ASSERT_TRUE(PrintToPdf(*job, {{kOpEmit, -1}, {kOpEnd, -1}}));
  const QStringList lines = static_cast<TextElement*>(element)->PrinterLines(*job, text);
  ASSERT_GE(lines.size(), 4);
  ASSERT_LE(lines.size(), 8);
  const std::vector<Word> words = Words();
  const double line = 200 * 25.4 / 720.0;
  for (qsizetype i = 0; i < lines.size(); ++i)
    EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 10.0 + i * line).join(u' '), lines[i]);

  // The preview (four pixels a millimetre) shows as many lines in the element's box.
  job->InitPrinter(5, QRect(0, 0, 840, 1188), PrinterMetrics::Of(m_printer), AllPlaceholderNames(),
                   false);
  const QImage preview = PaintPreview(*job, nullptr, {840, 1188});
  const LayoutGeometry& g = job->Geometry();
  const QRect box(static_cast<int>(g.CardView.left + 10.0 * g.CardScale) + 2,
                  static_cast<int>(g.CardView.top + 10.0 * g.CardScale) + 2,
                  static_cast<int>(60.0 * g.CardScale) - 4,
                  static_cast<int>(8.0 * line * g.CardScale) - 4);
  EXPECT_EQ(DarkBands(preview, box), lines.size());
}

TEST_F(ElementPaintTest, OnlyATextPastThePrintableCardIsOutsideNeverASetting) {
  // A printer with 5 mm borders all round, ten pixels a millimetre.
  const PrinterMetrics bordered{254, 254, QRect(0, 0, 2100, 2970), QRect(50, 50, 2000, 2870)};
  PrintJob job(kLabelForm, QRect(0, 0, 420, 594), bordered, AllPlaceholderNames(), false);
  EXPECT_EQ(job.FindElementOutsidePrintable(), nullptr);
  // The labels of the left column lose 5 mm on the left, those of the bottom row 0.4 mm below.
  job.AddElement(kTextElement, Text(6.0, 6.0, 40.0, 3.0, u"passt"_s));
  EXPECT_EQ(job.FindElementOutsidePrintable(), nullptr);
  // Ten lines of 3.5 mm from 6 mm down pass the card's 36 mm.
  LayoutElement* tall = job.AddElement(kTextElement, Text(6.0, 6.0, 40.0, 10.0, u"zu lang"_s));
  EXPECT_EQ(job.FindElementOutsidePrintable(), tall);
}

// A detail list prints under its list's rows: a top stored beyond the sheet asks nothing, a
// left edge beyond it does.
TEST_F(ElementPaintTest, ADetailListIsOutsideOnlyByItsLeftEdge) {
  const PrinterMetrics bordered{254, 254, QRect(0, 0, 2100, 2970), QRect(50, 50, 2000, 2870)};
  PrintJob job(4, QRect(0, 0, 420, 594), bordered, AllPlaceholderNames(), false);
  job.AddElement(kListElement, List(10.0, 20.0, u"70:Name@1w60s0"_s));
  LayoutElement* detail = job.AddElement(kDetailListElement, List(15.0, 400.0, u"3:Titel@1w60s0"_s));
  EXPECT_EQ(job.FindElementOutsidePrintable(), nullptr);
  job.SetElement(detail, List(300.0, 20.0, u"3:Titel@1w60s0"_s));
  EXPECT_EQ(job.FindElementOutsidePrintable(), detail);
}

TEST_F(ElementPaintTest, ASelectedPaperShowsTheSheetWithoutAnyText) {
  const auto job = NewJob(kLabelForm);
  job->AddElement(kTextElement, Text(2.0, 2.0, 60.0, 2.0, u"XXXXXXXXXXXX"_s, 400));
  const QImage image = PaintPreview(*job, job->GetElementAt(kPaperElement));
  const QRect sheet = job->Geometry().PaperView.ToRect(false).ToQRect().adjusted(1, 1, -2, -2);
  int dark = 0;
  for (int y = sheet.top(); y <= sheet.bottom(); ++y)
    for (int x = sheet.left(); x <= sheet.right(); ++x)
      dark += IsDark(image.pixel(x, y)) ? 1 : 0;
  EXPECT_EQ(dark, 0);
  // The sheet's frame is there.
  EXPECT_TRUE(IsDark(image.pixel(sheet.left() - 1, sheet.center().y())));
}

TEST_F(ElementPaintTest, TheSelectedElementLiesRedOnTop) {
  const auto job = NewJob(kLabelForm);
  LayoutElement* frame = job->AddElement(kRectangleElement, {10.0, 10.0, 40.0, 20.0, {}, {}, 0, 0});
  // A text drawn after rectangles in list order would cover it, were it not drawn last.
  job->AddElement(kTextElement, Text(10.0, 10.0, 30.0, 1.0, u"████████"_s, 300));
  const QImage image = PaintPreview(*job, frame);
  const LayoutGeometry& g = job->Geometry();
  const QPoint corner(static_cast<int>(g.CardView.left + 10.0 * g.CardScale + 0.5),
                      static_cast<int>(g.CardView.top + 10.0 * g.CardScale + 0.5));
  EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(corner + QPoint(20, 0))), QColor(Qt::red));
}

TEST_F(ElementPaintTest, AHugeTextDrawsStraightIntoThePreview) {
  // 500 mm by 500 lines at 1200 dpi would be a bitmap of gigabytes.
  PrintJob job(5, QRect(0, 0, 420, 594),
               {1200, 1200, QRect(0, 0, 9921, 14031), QRect(0, 0, 9921, 14031)},
               AllPlaceholderNames(), false);
  job.AddElement(kTextElement, Text(0.0, 0.0, 500.0, 500.0, QString(4000, u'W'), 100));
  const QImage image = PaintPreview(job, nullptr);
  const QRect card = job.Geometry().CardView.ToRect(false).ToQRect();
  EXPECT_TRUE(IsDark(image.pixel(card.left() + 3, card.top() + 3)));
}

TEST(ListColumnTest, ColumnDefinitionsAreReadWithPointsAndAtMostFifty) {
  const std::vector<ListColumn> columns =
      ListColumn::Parse(u" 3:Haupttitel@1w80.5s2.25;_124:Nr.@2w10s0 ;_x:Falsch@3w5s1;_"_s);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].field, 3);
  EXPECT_EQ(columns[0].heading, u"Haupttitel"_s);
  EXPECT_EQ(columns[0].sequence, 1);
  EXPECT_DOUBLE_EQ(columns[0].width, 80.5);
  EXPECT_DOUBLE_EQ(columns[0].gap, 2.25);
  EXPECT_EQ(columns[1].field, ListColumn::kRowNumberField);
  EXPECT_EQ(columns[1].heading, u"Nr."_s);
  EXPECT_EQ(columns[2].field, -1);

  QStringList many;
  for (int i = 0; i < 60; ++i)
    many.append(u"3:T@1w1s0"_s);
  EXPECT_EQ(ListColumn::Parse(many.join(u";_"_s)).size(), 50u);
  EXPECT_TRUE(ListColumn::Parse(QString()).empty());
}

TEST(Code39DataTest, CodesWithoutTheirStarsAndTextsCode39CannotCarry) {
  const std::pair<QString, QString> cases[] = {
      {u"*-002745*"_s, u"-002745"_s}, {u"*+012343*"_s, u"+012343"_s},
      {u"*.246810*"_s, u".246810"_s}, {u"AB123456"_s, u"AB123456"_s},
      {u"*Ab123456*"_s, QString()},   {u"**"_s, QString()},
      {u"*A*B*"_s, QString()},        {u"Ä1"_s, QString()},
  };
  for (const auto& [text, data] : cases)
    EXPECT_EQ(Code39Painter::Data(text), data) << text.toStdString();
}

} // namespace
