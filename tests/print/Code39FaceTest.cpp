/*
 * Checks that the Code 39 face is a family Qt knows and can scale smoothly. Text drawn in it must
 * scan back as Code 39 with zbarimg.
 */
#include "print/Code39Face.h"

#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/GuiTestApplication.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Code39FaceTest, TheFaceIsAFamilyWhoseTextScansAsCode39) {
  const QString family = Code39Face::Family();
  EXPECT_EQ(family, u"TAV 3of9"_s);
  EXPECT_TRUE(QFontDatabase::families().contains(family));
  QFont font(family);
  font.setPixelSize(64);
  // QFontInfo reports the family actually matched, so a fallback font would fail here.
  EXPECT_EQ(QFontInfo(font).family(), family);
  EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(family));

  // Every character of Code 39 between the start and stop character "*".
  const QString data = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"_s;
  // 64 pixels for each character, including the two stars, plus 100 pixels of quiet margin on each
  // side.
  QImage image(64 * (data.size() + 2) + 200, 160, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The stars are Code 39's start and stop characters and are not part of the decoded data.
    painter.drawText(QPointF(100, 110), u'*' + data + u'*');
  }
  TempDir dir;
  const QString png = dir.filePath(u"face.png"_s);
  ASSERT_TRUE(image.save(png));
  // With --raw zbarimg prints only the data, so the result must equal data exactly, with the stars
  // left out.
  EXPECT_EQ(PdfOutput::Run(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, png}).trimmed(), data);
}

} // namespace
