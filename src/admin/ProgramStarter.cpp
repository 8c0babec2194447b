/*
 * Runs a button's target or the file manager through Platform::RunProgram, using xdg-open for
 * anything that is not itself a program.
 */
#include "admin/ProgramStarter.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The desktop's opener of files and folders by their type.
const QString kDesktopOpener = u"xdg-open"_s;

} // namespace

bool ProgramStarter::Start(const QString& target) {
  const QFileInfo file(target);
  // Folders and missing paths are refused here, before anything is started.
  if (target.isEmpty() || !file.isFile()) return false;
  if (file.isExecutable()) return Platform::Instance().RunProgram(file.absoluteFilePath(), {});
  return Platform::Instance().RunProgram(kDesktopOpener, {file.absoluteFilePath()});
}

bool ProgramStarter::StartFileManager() {
  return Platform::Instance().RunProgram(kDesktopOpener, {QDir::homePath()});
}
