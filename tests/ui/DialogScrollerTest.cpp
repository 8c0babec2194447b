#include "TestDlg.h"
#include "UiTest.h"

#include "ui/DialogScroller.h"
#include "ui/PanelColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A dialog as large as the settings dialog (640 x 410 dialog units, 960 x 666 pixels), centred on
// the screen as most dialogs place themselves.
class LargeDlg : public TestDlg {
public:
  explicit LargeDlg(std::initializer_list<int> buttons = {IDOK, IDCANCEL}) : TestDlg(buttons) {
    SetTemplateSize(640, 410);
    AddEdit(500, 0);
    // Far down and to the right, beyond an 800 x 600 screen.
    AddControl(501, new QLineEdit, QRect(560, 330, 60, 12));
  }
  using VMDialog::SetTemplateSize;

protected:
  bool OnInitDialog() override {
    VMDialog::OnInitDialog();
    CenterOnDesktop();
    return true;
  }
};

class DialogScrollerTest : public UiTest {};

} // namespace

// The test screen is 800 x 600, the smallest the program starts on: a larger dialog scrolls, its
// controls keep their ids and places, and its panels are painted where they scroll.
TEST_F(DialogScrollerTest, ALargerDialogScrollsWithinTheScreen) {
  LargeDlg dlg;
  dlg.show();
  const QSize room = dlg.screen()->availableGeometry().size();
  ASSERT_EQ(room, QSize(800, 600));
  EXPECT_EQ(dlg.size(), room);
  QWidget* surface = DialogScroller::Surface(dlg);
  ASSERT_NE(surface, &dlg);
  EXPECT_EQ(surface->size(), QSize(960, 666));
  QWidget* farEdit = dlg.GetDlgItem(501);
  ASSERT_NE(farEdit, nullptr);
  EXPECT_EQ(farEdit->parentWidget(), surface);
  EXPECT_EQ(farEdit->geometry(), VMDialog::DialogUnitsToPixels(QRect(560, 330, 60, 12)));
  // The OK and Cancel buttons sit in the footer, bottom right, as in a dialog that fits.
  EXPECT_EQ(dlg.GetDlgItem(IDCANCEL)->geometry().topLeft(), QPoint(960 - 115, 666 - 42));
  auto* area = dlg.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
  EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
  // Scrolled to the far edit, the body panel shows around it.
  area->ensureWidgetVisible(farEdit);
  const QImage image = surface->grab().toImage();
  EXPECT_EQ(image.pixelColor(farEdit->x() - 3, farEdit->y()), PanelColors::Body());
  dlg.hide();
}

// Cut on one side only, a dialog scrolls that way alone: the other side grows by the scroll bar.
TEST_F(DialogScrollerTest, ADialogTooWideOnlyScrollsSideways) {
  LargeDlg dlg;
  dlg.SetTemplateSize(560, 350); // the copies dialog: 840 x 569
  dlg.show();
  auto* area = dlg.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(dlg.width(), 800);
  EXPECT_LE(dlg.height(), 600);
  EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
  dlg.hide();
}

// Centred at its full size, then shrunk into the screen, a dialog is centred again inside it:
// without a window manager nothing could move a title or a field off the screen back.
TEST_F(DialogScrollerTest, AShrunkDialogIsPlacedInsideTheScreen) {
  struct Case {
    const char* name;
    QSize units;
  };
  const Case cases[] = {{"cut on both sides (the settings dialog)", {640, 410}},
                        {"cut sideways (the copies dialog)", {560, 350}},
                        {"cut below", {500, 400}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LargeDlg dlg;
    dlg.SetTemplateSize(c.units.width(), c.units.height());
    dlg.show();
    const QRect room = dlg.screen()->availableGeometry();
    const QRect placed = dlg.geometry();
    EXPECT_TRUE(room.contains(placed)) << "at (" << placed.x() << ", " << placed.y() << ")";
    EXPECT_LE((placed.center() - room.center()).manhattanLength(), 2);
    dlg.hide();
  }
}

// With "Return wechselt zum nächsten Eingabefeld" on, Enter walks the fields of a dialog that
// scrolls as of one that fits, and scrolls to the field it reaches.
TEST_F(DialogScrollerTest, EnterMovesToTheNextFieldAndScrollsToIt) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  LargeDlg dlg({VMDialog::kSecondOK, IDCANCEL});
  dlg.show();
  QWidget* nearEdit = dlg.GetDlgItem(500);
  QWidget* farEdit = dlg.GetDlgItem(501);
  auto* area = dlg.findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  const auto seen = [area](QWidget* field) {
    const QRect place(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
    return area->viewport()->rect().contains(place);
  };
  nearEdit->setFocus();
  SendKey(nearEdit, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), farEdit);
  EXPECT_TRUE(seen(farEdit));
  SendKey(farEdit, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), nearEdit);
  EXPECT_TRUE(seen(nearEdit));
  EXPECT_TRUE(dlg.commands.empty());
  EXPECT_TRUE(platform.beeps().empty());
  dlg.hide();
}

// A dialog that draws more than its panels (the main window its title, the location picture its
// plan) shows it on the scrolled surface too.
TEST_F(DialogScrollerTest, AScrolledDialogShowsWhatItPaintsItself) {
  class PaintingDlg : public LargeDlg {
  public:
    void PaintClient(QPainter& painter) override {
      LargeDlg::PaintClient(painter);
      painter.fillRect(kMark, Qt::red);
    }
    const QRect kMark{300, 20, 40, 20};
  };
  PaintingDlg dlg;
  dlg.show();
  QWidget* surface = DialogScroller::Surface(dlg);
  ASSERT_NE(surface, &dlg);
  const QImage image = surface->grab().toImage();
  EXPECT_EQ(image.pixelColor(dlg.kMark.center()), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(dlg.kMark.left() - 3, dlg.kMark.top()), PanelColors::Header());
  dlg.hide();
}

// A click into what a scrolled dialog paints (a mark set into the location picture) reaches the
// dialog at its place on the dialog's full client area.
TEST_F(DialogScrollerTest, AClickOnTheScrolledSurfaceReachesTheDialog) {
  class ClickedDlg : public LargeDlg {
  public:
    std::vector<QPoint> clicks;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
      clicks.push_back(event->position().toPoint());
    }
  };
  ClickedDlg dlg;
  dlg.show();
  QWidget* surface = DialogScroller::Surface(dlg);
  ASSERT_NE(surface, &dlg);
  // Below the screen's height: on the surface only.
  const QPoint point(300, 640);
  QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, point);
  EXPECT_EQ(dlg.clicks, std::vector<QPoint>{point});
  dlg.hide();
}

TEST_F(DialogScrollerTest, ADialogThatFitsStaysAsItIs) {
  TestDlg dlg({IDOK});
  dlg.show();
  EXPECT_EQ(DialogScroller::Surface(dlg), &dlg);
  EXPECT_EQ(dlg.findChild<QScrollArea*>(), nullptr);
  EXPECT_EQ(dlg.size(), QSize(TestDlg::kWidth, TestDlg::kHeight));
  dlg.hide();
}
