#include "platform/OpenFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

OpenFileName::Found OpenFileName::Of(const FileIdentity& file) {
  const QDir descriptors(u"/proc/self/fd"_s);
  Found found;
  for (const QString& descriptor : descriptors.entryList(QDir::AllEntries | QDir::System)) {
    const QString link = descriptors.filePath(descriptor);
    // The link leads to the open file itself, whether or not a name still does.
    struct stat opened {};
    if (::stat(QFile::encodeName(link).constData(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        FileIdentity{uint64_t(opened.st_dev), uint64_t(opened.st_ino)} != file)
      continue;
    found.state = State::Nameless;
    // The name the system keeps is the file's only while it still leads to this file: a deleted
    // file's keeps its last name with " (deleted)" behind it, and another file may lie there now.
    const QString name = QFileInfo(link).symLinkTarget();
    if (!name.isEmpty() && FileIdentity::Of(name) == file) return {State::Named, name};
  }
  return found;
}
