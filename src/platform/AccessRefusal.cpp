#include "platform/AccessRefusal.h"

#include "platform/AccountGroups.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The sentences for a folder or file this account may not use; the group's permission bits say
// whether joining the group is enough.
QString Refusal(const QString& path, bool folder, const struct stat& info) {
  const QString group = AccountGroups::Name(info.st_gid);
  const mode_t needed = folder ? (S_IRGRP | S_IXGRP) : S_IRGRP;
  const QString what = folder ? u"den Ordner '"_s : u"die Datei '"_s;
  const QString text = u"Das Benutzerkonto '"_s + Platform::Instance().AccountName() +
                       u"' darf "_s + what + path +
                       (folder ? u"' nicht öffnen."_s : u"' nicht lesen."_s);
  // No library's accounts belong in a group of the system (root's, say): the folder or file is
  // the one to open up.
  if (AccountGroups::IsSystemGroup(info.st_gid))
    return text + u" Bitte lassen Sie "_s + (folder ? u"den Ordner"_s : u"die Datei"_s) +
           u" für die Gruppe der Bibliothek freigeben."_s;
  if ((info.st_mode & needed) == needed)
    return text + u" Bitte lassen Sie dieses Benutzerkonto in die Gruppe '"_s + group +
           (folder ? u"' des Ordners aufnehmen."_s : u"' der Datei aufnehmen."_s);
  return text + u" Bitte lassen Sie "_s + (folder ? u"den Ordner"_s : u"die Datei"_s) +
         u" für die Gruppe '"_s + group +
         u"' freigeben und dieses Benutzerkonto in diese Gruppe aufnehmen."_s;
}

} // namespace

QString AccessRefusal::For(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
  // Every folder on the way must be searchable, from the root down.
  QString folder;
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    folder += u'/' + parts[i];
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return QString();
    if (::access(name.constData(), X_OK) != 0)
      return errno == EACCES ? Refusal(folder, true, info) : QString();
  }
  const QByteArray name = QFile::encodeName(absolute);
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) return QString();
  const bool isFolder = S_ISDIR(info.st_mode);
  if (::access(name.constData(), isFolder ? (R_OK | X_OK) : R_OK) != 0 && errno == EACCES)
    return Refusal(absolute, isFolder, info);
  return QString();
}
