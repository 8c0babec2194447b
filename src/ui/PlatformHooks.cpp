/*
 * Connects the platform layer's hooks to Qt. Message boxes and folder picking go through the
 * ModalRunner singleton, and beeps and named sounds go to the SystemSounds passed in.
 */
#include "ui/PlatformHooks.h"

#include "platform/Platform.h"
#include "ui/ModalRunner.h"

#include <QGuiApplication>
#include <QScreen>

namespace PlatformHooks {

void Install(SystemSounds sounds) {
  InstallMessageBoxHook([](const QString& text, unsigned style) {
    return ModalRunner::Instance().SystemMessageBox(text, style);
  });
  InstallFolderPickerHook(
      [](const QString& title) { return ModalRunner::Instance().BrowseForFolder(title); });
  InstallScreenSizeHook([] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the hook returns an empty QSize.
    return screen != nullptr ? screen->size() : QSize();
  });
  InstallBeepHook([sounds](unsigned type) { sounds.PlayBeep(type); });
  InstallSystemSoundHook([sounds](const QString& alias) { sounds.PlayAlias(alias); });
}

} // namespace PlatformHooks
