#include "TestDlg.h"
#include "UiTest.h"

#include "ui/PanelColors.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPanelsDlgWidth = TestDlg::kWidth;
constexpr int kPanelsDlgHeight = TestDlg::kHeight;

QImage Render(QWidget& widget) {
  widget.show();
  return widget.grab().toImage();
}

bool HasColorIn(const QImage& image, const QRect& area, const QColor& color) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y).rgb() == color.rgb()) {
        return true;
      }
    }
  }
  return false;
}

class VMDialogPanelsTest : public UiTest {};

TEST_F(VMDialogPanelsTest, PanelsAreFilledInTheirColours) {
  PanelColors::Set(QColor(10, 20, 200), QColor(20, 200, 10), QColor(200, 10, 20));
  TestDlg dlg({});
  dlg.m_bNoTitle = true;
  const QImage image = Render(dlg);
  EXPECT_EQ(image.pixelColor(6, 6), QColor(10, 20, 200));
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 8, 50), QColor(10, 20, 200));
  EXPECT_EQ(image.pixelColor(6, 57), QColor(20, 200, 10));
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 8, kPanelsDlgHeight - 59), QColor(20, 200, 10));
  EXPECT_EQ(image.pixelColor(6, kPanelsDlgHeight - 52), QColor(200, 10, 20));
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 8, kPanelsDlgHeight - 8), QColor(200, 10, 20));
  // Between the panels the button face shows.
  EXPECT_EQ(image.pixelColor(20, 54).rgb(), PanelColors::ButtonFace().rgb());
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 7, 30).rgb(), PanelColors::ButtonFace().rgb());
}

TEST_F(VMDialogPanelsTest, ButtonFaceColourTurnsEveryLaterDialogToFrames) {
  const QColor face = PanelColors::ButtonFace();
  PanelColors::Set(QColor(10, 20, 200), face, QColor(200, 10, 20));
  TestDlg first({});
  first.m_bNoTitle = true;
  Render(first);
  EXPECT_EQ(PanelColors::Header().rgb(), face.rgb());
  EXPECT_EQ(PanelColors::Body().rgb(), face.rgb());
  EXPECT_EQ(PanelColors::Footer().rgb(), face.rgb());

  TestDlg later({});
  later.m_bNoTitle = true;
  const QImage image = Render(later);
  // Two-pixel frames growing outwards from each rectangle, the inside in the button face.
  EXPECT_EQ(image.pixelColor(6, 6), QColor(0, 0, 144));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 144));
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 8, 50), QColor(0, 0, 144));
  EXPECT_EQ(image.pixelColor(7, 57), QColor(0, 144, 0));
  EXPECT_EQ(image.pixelColor(7, kPanelsDlgHeight - 7), QColor(144, 0, 0));
  EXPECT_EQ(image.pixelColor(20, 30).rgb(), face.rgb());
  EXPECT_EQ(image.pixelColor(4, 4).rgb(), face.rgb());
}

TEST_F(VMDialogPanelsTest, TitleOfTheHelpIdInTheTitleColour) {
  EXPECT_EQ(TestDlg({}).Title(), u"Alterung"_s);
  const QRect titleArea(16, 11, 200, 35);
  TestDlg titled({});
  EXPECT_TRUE(HasColorIn(Render(titled), titleArea, PanelColors::Title()));

  TestDlg untitled({});
  untitled.m_bNoTitle = true;
  EXPECT_FALSE(HasColorIn(Render(untitled), titleArea, PanelColors::Title()));
}

} // namespace
