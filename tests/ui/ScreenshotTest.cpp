#include "TestDlg.h"
#include "UiTest.h"

#include "support/gui/Screenshots.h"
#include "ui/ProgressControl.h"
#include "ui/VMAboutDlg.h"
#include "ui/VMBusyWaitDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMProgressDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the common dialogs for review, written to TAVIK_SCREENSHOT_DIR or the temporary
// folder's "tavik-screenshots".
class ScreenshotTest : public UiTest {
protected:
  static void Save(QWidget& widget, const QString& name) {
    widget.show();
    const QImage image = widget.grab().toImage();
    // The header colour fills the top left of every one of these windows.
    EXPECT_EQ(image.pixelColor(8, 8), PanelColors::Header()) << qPrintable(name);
    EXPECT_TRUE(image.save(QDir(ScreenshotFolder()).filePath(name))) << qPrintable(name);
  }
};

TEST_F(ScreenshotTest, CommonDialogs) {
  VMMessageDlg question(
      u"Wollen Sie den Medientitel \"Die Schatzinsel\" mit allen seinen "
      u"Exemplaren wirklich löschen ?\n\nDie Ausleihen würden ebenfalls gelöscht !"_s,
      u"Ja, löschen"_s, u"Abbruch"_s, QString(), nullptr);
  Save(question, u"message-box.png"_s);

  // Seven lines need the smaller font.
  QString longText;
  for (int i = 1; i <= 7; ++i) {
    longText += u"Zeile %1 einer längeren Meldung.\n"_s.arg(i);
  }
  VMMessageDlg longBox(longText, u"OK"_s, u"Ignorieren"_s, u"Abbruch"_s, nullptr);
  Save(longBox, u"message-box-long.png"_s);

  auto* progress =
      new VMProgressDlg(u"Die Datenbank wird komprimiert. Bitte warten ..."_s, 10, nullptr);
  progress->Create();
  for (int i = 0; i < 4; ++i) {
    progress->m_ctlProgress->StepIt();
  }
  Save(*progress, u"progress.png"_s);
  progress->DestroyWindow();

  // The window of a long wait for another workstation, with the keyboard on its button.
  VMBusyWaitDlg wait(nullptr);
  wait.SetSecondsLeft(29);
  wait.show();
  wait.activateWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), wait.GetDlgItem(IDCANCEL));
  Save(wait, u"busy-wait.png"_s);

  VMAboutDlg about(true, nullptr);
  Save(about, u"about.png"_s);

  TestDlg plain({IDOK, IDCANCEL, VMDialog::kHelpButton});
  const std::pair<int, QString> captions[] = {
      {IDOK, u"OK"_s}, {IDCANCEL, u"Abbruch"_s}, {VMDialog::kHelpButton, u"Hilfe"_s}};
  for (const auto& [id, caption] : captions) {
    qobject_cast<QPushButton*>(plain.GetDlgItem(id))->setText(caption);
  }
  Save(plain, u"dialog.png"_s);
}

} // namespace
