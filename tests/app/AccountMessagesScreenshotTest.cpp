#include "AppTest.h"

#include "app/EarlierProgramFolder.h"
#include "app/MoveNote.h"
#include "app/SystemSettings.h"
#include "support/TempDir.h"
#include "support/gui/Screenshots.h"
#include "ui/VMMessageDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the start's messages about the accounts of a computer for review, written to
// TAVIK_SCREENSHOT_DIR or the temporary folder's "tavik-screenshots".
class AccountMessagesScreenshotTest : public AppTest {
protected:
  static void Save(const QString& text, const QString& caption2, const QString& name) {
    VMMessageDlg box(text, caption2.isEmpty() ? u"OK"_s : u"Nein"_s, caption2, QString(), nullptr);
    box.show();
    QCoreApplication::processEvents();
    const QImage image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(8, 8), PanelColors::Header()) << qPrintable(name);
    EXPECT_TRUE(image.save(QDir(ScreenshotFolder()).filePath(name))) << qPrintable(name);
  }
};

TEST_F(AccountMessagesScreenshotTest, StartMessages) {
  Save(MoveNote(u"/home/bibliothek/.local/share/tavik"_s, u"bibliothek"_s, u"12.03.2026"_s)
           .Question(u"/opt/tavik/bin"_s, u"/etc/xdg/tavik/tavik.ini"_s),
       u"Ja"_s, u"account-moved-library.png"_s);

  TempDir config;
  platform.setSystemConfigFolders({config.path()});
  ASSERT_TRUE(QDir().mkpath(config.filePath(u"tavik"_s)));
  ASSERT_TRUE(config.writeFile(
      u"tavik/tavik.ini"_s,
      (u"[TAVIK]\n"_s + ConfigString(ConfigRole::FolderKey) + u"=/srv/tavik/bibliothek\n"_s)
          .toUtf8()));
  SystemSettings noLibrary(Folder());
  ASSERT_EQ(noLibrary.Take(), SystemSettings::Result::Refused);
  Save(noLibrary.Message(), {}, u"account-system-settings-no-library.png"_s);
  ASSERT_TRUE(QFile::remove(config.filePath(u"tavik/tavik.ini"_s)));
  ASSERT_TRUE(QDir().mkpath(config.filePath(u"tavik/tavik.ini"_s)));
  SystemSettings unreadable(Folder());
  ASSERT_EQ(unreadable.Take(), SystemSettings::Result::Refused);
  Save(unreadable.Message(), {}, u"account-system-settings-unreadable.png"_s);

  TempDir earlier;
  ASSERT_TRUE(earlier.writeFile(ConfigString(ConfigRole::DatabaseFile), QByteArray(40000, 'x')));
  ASSERT_TRUE(earlier.writeFile(u"tavik.ini"_s, "[TAVIK]\n"));
  platform.setFreeBytes(Folder(), 300 * 1024);
  EarlierProgramFolder move(earlier.path(), Folder());
  ASSERT_EQ(move.Move(), EarlierProgramFolder::Result::Failed);
  Save(move.FailedMessage(), {}, u"account-move-no-room.png"_s);
}

} // namespace
