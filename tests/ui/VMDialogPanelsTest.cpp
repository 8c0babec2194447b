/*
 * Renders test dialogs into images and checks pixels: the three panel colours from PanelColors,
 * the frames drawn instead when a panel colour equals the button face, and the title in the title
 * colour. PanelColors is shared state, so Set changes what every dialog rendered afterwards
 * paints. A separate test measures the contrast of a disabled check box caption against several
 * panel colour sets, then resets the colours.
 */
#include "TestDlg.h"
#include "UiTest.h"

#include "ui/PanelColors.h"

#include <QCheckBox>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPanelsDlgWidth = TestDlg::kWidth;
constexpr int kPanelsDlgHeight = TestDlg::kHeight;

QImage Render(QWidget& widget) {
  widget.show();
  return widget.grab().toImage();
}

// The area is scanned including its right and bottom edges, and only rgb() is compared, so alpha
// is ignored. The scan stops at the first match.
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
  // No title is drawn, so the sampled header pixels show only the fill.
  dlg.m_bNoTitle = true;
  const QImage image = Render(dlg);
  EXPECT_EQ(image.pixelColor(6, 6), QColor(10, 20, 200));
  // Panel rectangles have exclusive right and bottom edges. For the header (6,6)-(W-7,51), the
  // last filled pixel is therefore (W-8, 50).
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 8, 50), QColor(10, 20, 200));
  EXPECT_EQ(image.pixelColor(6, 57), QColor(20, 200, 10));
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 8, kPanelsDlgHeight - 59), QColor(20, 200, 10));
  EXPECT_EQ(image.pixelColor(6, kPanelsDlgHeight - 52), QColor(200, 10, 20));
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 8, kPanelsDlgHeight - 8), QColor(200, 10, 20));
  // Between the panels the button face shows.
  EXPECT_EQ(image.pixelColor(20, 54).rgb(), PanelColors::ButtonFace().rgb());
  // x W-7 is the header's exclusive right edge, so this pixel already lies outside it.
  EXPECT_EQ(image.pixelColor(kPanelsDlgWidth - 7, 30).rgb(), PanelColors::ButtonFace().rgb());
}

TEST_F(VMDialogPanelsTest, ButtonFaceColourTurnsEveryLaterDialogToFrames) {
  const QColor face = PanelColors::ButtonFace();
  // The body is given exactly the button face colour.
  PanelColors::Set(QColor(10, 20, 200), face, QColor(200, 10, 20));
  TestDlg first({});
  first.m_bNoTitle = true;
  Render(first);
  // Rendering one such dialog makes all three colours read back as the face, so every dialog made
  // afterwards draws frames.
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
  // The frame covers (6,6) and (5,5), and one pixel further out, at (4,4), the face shows again.
  EXPECT_EQ(image.pixelColor(4, 4).rgb(), face.rgb());
}

TEST_F(VMDialogPanelsTest, TitleOfTheHelpIdInTheTitleColour) {
  // The title text is the one TestDlg's Title() returns, and it is checked for pixels in the title
  // colour.
  EXPECT_EQ(TestDlg({}).Title(), u"Alterung"_s);
  const QRect titleArea(16, 11, 200, 35);
  TestDlg titled({});
  EXPECT_TRUE(HasColorIn(Render(titled), titleArea, PanelColors::Title()));

  TestDlg untitled({});
  untitled.m_bNoTitle = true;
  EXPECT_FALSE(HasColorIn(Render(untitled), titleArea, PanelColors::Title()));
}

} // namespace

// A disabled caption on a panel stays readable: at least 3:1 against every panel and the button
// face, whatever colours the settings give the panels (the style's grey vanished on green).
TEST(DisabledCaptionTest, ContrastsWithEveryPanel) {
  // Contrast ratio from sRGB relative luminance. Each channel is linearised, the channels are
  // weighted 0.2126, 0.7152 and 0.0722, and the ratio is (lighter + 0.05) / (darker + 0.05). Black
  // on white gives 1.05 / 0.05 = 21, and equal colours give 1.
  const auto contrast = [](const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
      const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
             0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  const std::array<std::array<QColor, 3>, 3> panelSets = {{
      {QColor(168, 168, 192), QColor(168, 192, 168), QColor(192, 168, 168)}, // the defaults
      {QColor(255, 255, 160), QColor(200, 255, 200), QColor(255, 220, 220)}, // light
      {QColor(20, 20, 90), QColor(10, 60, 10), QColor(90, 20, 20)},          // dark
  }};
  for (const auto& panels : panelSets) {
    // The trace names the body colour, so a failure shows which set it came from.
    SCOPED_TRACE(panels[1].name().toStdString());
    PanelColors::Set(panels[0], panels[1], panels[2]);
    TestDlg dlg({});
    auto* check = new QCheckBox(u"Fremd-Inv.Nr. übernehmen"_s, &dlg);
    check->setEnabled(false);
    const QColor caption = check->palette().color(QPalette::Disabled, QPalette::WindowText);
    for (const QColor& panel : panels)
      EXPECT_GE(contrast(caption, panel), 3.0) << panel.name().toStdString();
    // Still told apart from an enabled caption.
    EXPECT_NE(caption, check->palette().color(QPalette::Active, QPalette::WindowText));
  }
  // Resetting keeps the colours set here from reaching later tests.
  PanelColors::Reset();
}
