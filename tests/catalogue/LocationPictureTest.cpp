/*
 * Tests the flood fill that lights areas of a floor plan, the location picture loaded from a
 * black-and-white bitmap, and the dialogs that show or edit location marks. Plan draws black lines
 * on a white picture, and the fixture saves it in the database folder under
 * LocationPicture::kFileName. Tests on the demo library drive the main window's location button
 * through ScriptedDialogs, typing a copy's code into the media-code prompt, then check the
 * messages, the shown picture and the CoordinatesTab rows.
 */
#include "DemoLibrary.h"

#include "catalogue/FloodFill.h"
#include "catalogue/LocationPicture.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "common/CodeEntryState.h"
#include "data/tables/Coordinates.h"
#include "ui/CodeEntryDialogs.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// A white picture with black lines drawn by draw.
QImage Plan(int width, int height, const std::function<void(QPainter&)>& draw) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  draw(painter);
  return image;
}

void Click(QWidget& widget, QPoint point) {
  QMouseEvent press(QEvent::MouseButtonPress, point, widget.mapToGlobal(point), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

int CountColour(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixelColor(x, y) == colour ? 1 : 0;
  return count;
}

TEST(FloodFillTest, FillsUpToTheBlackBorders) {
  // Fills pixels of the first colour, stopping at the second; Fill returns the number of pixels it
  // changed.
  const FloodFill red(Qt::red, Qt::black);
  // Two closed rooms of 3 x 3 inner pixels and an open corridor.
  const auto rooms = [](QPainter& p) {
    // With a one-pixel pen, drawRect(1, 1, 4, 4) covers x and y from 1 to 5, leaving 2 to 4
    // inside: 3 x 3 = 9 pixels.
    p.drawRect(1, 1, 4, 4);
    p.drawRect(6, 1, 4, 4);
    // The line at y = 7 stops at x = 8, so the area below it joins the rest of the picture.
    p.drawLine(0, 7, 8, 7);
  };
  QImage image = Plan(12, 10, rooms);
  // A point on a border fills nothing.
  EXPECT_EQ(red.Fill(image, {1, 1}), 0);
  EXPECT_EQ(image, Plan(12, 10, rooms));
  // A point outside the picture fills nothing.
  EXPECT_EQ(red.Fill(image, {-1, 3}), 0);
  // Several marks: each lights its own room; a second mark in a lit room adds nothing.
  EXPECT_EQ(red.Fill(image, {3, 3}), 9);
  EXPECT_EQ(red.Fill(image, {8, 2}), 9);
  EXPECT_EQ(red.Fill(image, {2, 2}), 0);
  // The two rooms give 9 + 9.
  EXPECT_EQ(CountColour(image, Qt::red), 18);
  // An area open to the picture's edge floods all connected white pixels, but not the rooms.
  const int white = CountColour(image, Qt::white);
  EXPECT_EQ(red.Fill(image, {11, 9}), white);
  EXPECT_EQ(CountColour(image, Qt::white), 0);
}

TEST(FloodFillTest, ALargeAreaNeedsNoDeepRecursion) {
  QImage image = Plan(775, 500, [](QPainter& p) { p.drawLine(0, 250, 400, 250); });
  // The only black pixels are the 401 of the line, x 0 to 400. Every other pixel of the 775 x 500
  // picture, 387099 in all, lies in one area filled from a single start point.
  EXPECT_EQ(FloodFill(Qt::red, Qt::black).Fill(image, {700, 10}), 775 * 500 - 401);
}

class LocationPictureTest : public DemoLibraryTest {
protected:
  QString Save(const QImage& image) {
    // The dialog tests below pass no path, so they depend on the picture being saved under this
    // name.
    const QString path = g_strDatabaseFolder + u'/' + LocationPicture::kFileName;
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }
  QString SaveMono(
      int width, int height, const std::function<void(QPainter&)>& draw = [](QPainter&) {}) {
    // Format_Mono gives the black-and-white format the picture requires; a colour picture of
    // allowed size fails with FormatError.
    return Save(Plan(width, height, draw).convertToFormat(QImage::Format_Mono));
  }
};

TEST_F(LocationPictureTest, PictureStatesAndPlaces) {
  // No file under this name gives LoadError.
  EXPECT_EQ(LocationPicture(g_strDatabaseFolder + u"/libpic.bmp"_s).GetState(),
            LocationPicture::State::LoadError);
  // A full-size 775 x 500 picture starts at (6, 6), and a smaller one is centred in that area: 6 +
  // (775 - 701) / 2 = 43 and 6 + (500 - 400) / 2 = 56.
  EXPECT_EQ(LocationPicture(SaveMono(775, 500)).Origin(), QPoint(6, 6));
  LocationPicture small(SaveMono(701, 400));
  EXPECT_EQ(small.GetState(), LocationPicture::State::Loaded);
  EXPECT_EQ(small.Origin(), QPoint(43, 56));
  LocationPicture wide(SaveMono(776, 400));
  // One pixel wider than 775 is rejected.
  EXPECT_EQ(wide.GetState(), LocationPicture::State::FormatError);
  EXPECT_EQ(wide.ErrorText(),
            u"Fehler: Die Grafik hat nicht das richtige Format (max. 775x500 Pixel, s/w)."_s);
  EXPECT_EQ(LocationPicture(Save(Plan(100, 100, [](QPainter&) {}))).GetState(),
            LocationPicture::State::FormatError);
}

TEST_F(LocationPictureTest, MarksLightTheirAreasOverThePanelColour) {
  const QColor panel(168, 192, 168);
  LocationPicture plan(SaveMono(775, 500, [](QPainter& p) { p.drawRect(100, 100, 50, 50); }));
  // Marks in dialog coordinates: inside the room, on its wall, and outside the picture.
  const QImage image = plan.Compose(panel, {{130, 130}, {106, 150}, {790, 10}});
  // Lit areas turn white, walls stay black and unlit white shows the panel colour; the room's
  // inside is 49 x 49 pixels.
  EXPECT_EQ(image.pixelColor(120, 120), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(10, 10), panel);
  EXPECT_EQ(CountColour(image, Qt::white), 49 * 49);
}

TEST_F(LocationPictureTest, TheLocationOfAScannedCopyAsAPath) {
  VMMainDlg main(nullptr);
  main.show();
  dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& prompt) {
    // The code of demo copy 175, which the location button looks up.
    ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, u"-000175"_s);
  });
  dialogs.ExpectMessage(u"Der Standort ist: Bücherei/Regal A - Bilderbücher und Erstleser"_s, 1);
  ScriptedDialogs::Press(main, VMMainDlg::kLocationButton);
  // The main window is not left minimized after the lookup.
  EXPECT_FALSE(main.isMinimized());

  // A copy whose location is unknown shows nothing.
  Exec(u"UPDATE InvsTab SET LocationID=NULL WHERE InvID=175"_s);
  dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& prompt) {
    ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, u"-000175"_s);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kLocationButton);
}

TEST_F(LocationPictureTest, WithThePictureTheCopysLocationIsMarked) {
  // Turns on the picture. The mark inserted for location 3 at (130, 130) lies in the drawn room,
  // so the grabbed dialog shows white there.
  SetConfig(u"Misc_UseLocPic"_s, DbValue(true));
  SaveMono(775, 500, [](QPainter& p) { p.drawRect(100, 100, 50, 50); });
  Exec(u"INSERT INTO CoordinatesTab (LocationID, XPos, YPos) VALUES (3, 130, 130)"_s);
  VMMainDlg main(nullptr);
  main.show();
  dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& prompt) {
    ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, u"-000175"_s);
  });
  dialogs.Expect<VMLocationPictureDlg>([](VMLocationPictureDlg& picture) {
    EXPECT_EQ(picture.Picture().GetState(), LocationPicture::State::Loaded);
    // The delete button stays hidden in the form opened from the main window.
    EXPECT_FALSE(picture.GetDlgItem(VMLocationPictureDlg::kDeleteButton)->isVisibleTo(&picture));
    const QImage shown = picture.grab().toImage();
    EXPECT_EQ(shown.pixelColor(130, 130), QColor(Qt::white));
    ScriptedDialogs::Press(picture, IDCANCEL);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kLocationButton);
}

TEST_F(LocationPictureTest, StaffSetAndDeleteMarksInTheEditableForm) {
  SaveMono(775, 500);
  Coordinates marks(g_pDatabase);
  marks.SelectLocation(4);
  // The owner's selection is borrowed: the main window's flow sets it the same way.
  class Owner : public VMDialog {
  public:
    explicit Owner(Coordinates* c) : VMDialog(1, 900, nullptr) {
      m_pCoordinates = c;
      // Marks the selection as borrowed, so the dialog works on the caller's marks, already
      // selected for location 4.
      m_bCoordinatesBorrowed = true;
    }
  } pickLists(&marks);
  VMLocationPictureDlg picture(u"Standorte"_s, u"Bücherei/Regal B - Kinderromane"_s, true,
                               &pickLists);
  picture.show();
  // (200, 200) lies on the picture and adds a mark. (785, 200) lies past the right edge at 6 + 775
  // = 781 and adds none, so one row with XPos 200 remains.
  Click(picture, {200, 200});
  Click(picture, {785, 200});
  EXPECT_EQ(Text(u"SELECT COUNT(*) || ',' || MIN(XPos) FROM CoordinatesTab WHERE LocationID=4"_s),
            u"1,200"_s);
  // Deleting removes every mark of the location.
  ScriptedDialogs::Press(picture, VMLocationPictureDlg::kDeleteButton);
  EXPECT_EQ(Text(u"SELECT COUNT(*) FROM CoordinatesTab WHERE LocationID=4"_s), u"0"_s);
}

TEST_F(LocationPictureTest, ThePublicPromptNeverAssignsCodesOrCapturesCopies) {
  // With these settings other entry modes could offer to assign a code or capture a copy. Both
  // hooks count their runs, to show that the public prompt calls neither.
  g_bCopiesWithoutCode = true;
  SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t(5000)));
  int dialogsRun = 0;
  CodeEntryDialogs::InstallAssignCode([&dialogsRun](const QString&) { ++dialogsRun; });
  CodeEntryDialogs::InstallQuickEntry(
      [&dialogsRun](const QString&, QWidget*) { return ++dialogsRun, IDOK; });
  dialogs.Expect<VMMediaCodeDlg>([this](VMMediaCodeDlg& prompt) {
    dialogs.ExpectMessage(u"Es gibt kein Medium mit diesem Code !"_s, 1);
    // An unknown code brings up the message and empties the edit.
    ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, u"-004000"_s);
    EXPECT_TRUE(
        qobject_cast<QLineEdit*>(prompt.GetDlgItem(VMMediaCodeDlg::kCodeEdit))->text().isEmpty());
    ScriptedDialogs::Press(prompt, IDCANCEL);
  });
  VMMediaCodeDlg prompt(u"Bitte scannen Sie den Barcode."_s, true, CodeEntryMode::Public, nullptr);
  EXPECT_EQ(prompt.DoModal(), IDCANCEL);
  // The prompt was cancelled without a match, so FoundID stays -1.
  EXPECT_EQ(prompt.FoundID(), -1);
  EXPECT_EQ(dialogsRun, 0);
  CodeEntryDialogs::InstallAssignCode({});
  CodeEntryDialogs::InstallQuickEntry({});
  // Restores the global and the hooks this test changed.
  g_bCopiesWithoutCode = false;
}

} // namespace
