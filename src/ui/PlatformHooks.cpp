#include "ui/PlatformHooks.h"

#include "platform/Platform.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QScreen>

namespace PlatformHooks {

void Install() {
  InstallMessageBoxHook([](const QString& text, unsigned style) {
    return ModalRunner::Instance().SystemMessageBox(text, style);
  });
  InstallFolderPickerHook(
      [](const QString& title) { return ModalRunner::Instance().BrowseForFolder(title); });
  InstallScreenSizeHook([] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize();
  });
  InstallBeepHook([](unsigned /*type*/) { QApplication::beep(); });
}

} // namespace PlatformHooks
