/*
 * Tests the colour controls: each takes the body colour that PanelColors holds when it is made,
 * and VMColorStatic paints the colour set on it and shows its text as plain text.
 */
#include "UiTest.h"

#include "ui/VMColorEdit.h"
#include "ui/VMColorSlider.h"
#include "ui/VMColorStatic.h"

#include <QImage>

using namespace Qt::StringLiterals;

namespace {

class ColorControlsTest : public UiTest {};

TEST_F(ColorControlsTest, ControlsTakeTheBodyColourOfTheirMaking) {
  PanelColors::Set(QColor(1, 2, 3), QColor(100, 150, 200), QColor(4, 5, 6));
  VMColorEdit edit;
  VMColorSlider slider;
  VMColorStatic label;
  // A colour changed later shows only in controls made after the change.
  PanelColors::Set(QColor(1, 2, 3), QColor(9, 9, 9), QColor(4, 5, 6));
  EXPECT_EQ(edit.BackColor(), QColor(100, 150, 200));
  EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(100, 150, 200));
  EXPECT_EQ(slider.BackColor(), QColor(100, 150, 200));
  EXPECT_EQ(label.BackColor(), QColor(100, 150, 200));
  EXPECT_EQ(VMColorStatic().BackColor(), QColor(9, 9, 9));
}

TEST_F(ColorControlsTest, StaticPaintsTheColourSetOnIt) {
  VMColorStatic label;
  label.SetColor(QColor(168, 168, 192));
  label.setText(u"<b>kein Format</b>"_s);
  label.resize(200, 30);
  // The bottom-right pixel of the 200 x 30 grab shows the fill colour, and the bold markup stays
  // literal text because the format is plain.
  const QImage image = label.grab().toImage();
  EXPECT_EQ(image.pixelColor(199, 29), QColor(168, 168, 192));
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

} // namespace
