#include "platform/SharedFileAccess.h"

#include "platform/AccountGroups.h"
#include "platform/Platform.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool StatRegularFile(const QString& path, struct stat* info) {
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), info) == 0 &&
         S_ISREG(info->st_mode);
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// True when the bits give everyone what they give the group: then it does not matter which
// group the file has.
bool EveryoneMayUse(mode_t mode) { return ((mode >> 3) & ~mode & 07) == 0; }

// groupOf: the database, file or folder the group was taken from.
QString AccessFailureText(const QString& path, bool folder, gid_t group, const QString& groupOf,
                          bool groupFailed, int error) {
  const QString what = (folder ? u"Der Ordner '"_s : u"Die Datei '"_s) + path + u'\'';
  const QString reason = u" ("_s + QString::fromLocal8Bit(std::strerror(error)) + u")."_s;
  if (!groupFailed)
    return what +
           u" konnte nicht die Zugriffsrechte für die anderen Benutzer dieses Computers "
           u"erhalten"_s +
           reason;
  const QString name = AccountGroups::Name(group);
  // No library's accounts belong in a group of the system (root's, say): what gave its group
  // is the one to hand to the library's group.
  const QString advice =
      AccountGroups::IsSystemGroup(group)
          ? u" Bitte lassen Sie '"_s + groupOf + u"' der Gruppe der Bibliothek übergeben."_s
          : u" Bitte lassen Sie dieses Benutzerkonto in die Gruppe '"_s + name + u"' aufnehmen."_s;
  return what + u" konnte nicht der Gruppe '"_s + name + u"' übergeben werden"_s + reason +
         (folder ? u" Er"_s : u" Sie"_s) +
         u" gehört weiter der Gruppe dieses Benutzerkontos, andere Benutzer dieses Computers "
         u"können "_s +
         (folder ? u"ihn"_s : u"sie"_s) + u" deshalb vielleicht nicht benutzen."_s + advice;
}

} // namespace

SharedFileAccess SharedFileAccess::For(const QString& path, const QString& database) {
  SharedFileAccess access;
  struct stat like {};
  if (StatRegularFile(database, &like)) {
    // The owner keeps the use of the file whatever the database allows.
    access.m_mode = (like.st_mode & 0777) | S_IRUSR | S_IWUSR;
    access.m_groupOf = database;
  } else if (StatRegularFile(path, &like)) {
    access.m_mode = like.st_mode & 0777;
    access.m_groupOf = path;
  } else {
    access.m_mode = 0666 & ~CurrentUmask();
    struct stat folder {};
    const QByteArray folderPath = QFile::encodeName(QFileInfo(path).absolutePath());
    // A folder everyone may write (/tmp, a share open to all) is no folder of a group, whatever
    // its group: what is written there keeps to the umask rather than go to a group this account
    // is not in, or to one it shares with every other account (its own primary group, say).
    if (::stat(folderPath.constData(), &folder) == 0 && (folder.st_mode & S_IWGRP) != 0 &&
        (folder.st_mode & S_IWOTH) == 0 &&
        ((folder.st_mode & S_ISGID) != 0 || AccountGroups::Includes(folder.st_gid))) {
      access.m_group = folder.st_gid;
      access.m_groupOf = QFileInfo(path).absolutePath();
      access.m_mode = (access.m_mode & ~mode_t{S_IRWXG}) | S_IRGRP | S_IWGRP;
      access.m_shared = true;
    }
    return access;
  }
  // Root hands the file to the owner of the file it follows, as SQLite does with its journal.
  if (::geteuid() == 0) access.m_owner = like.st_uid;
  access.m_group = like.st_gid;
  access.m_shared = true;
  return access;
}

SharedFileAccess& SharedFileAccess::ReadableByEveryone() {
  m_mode |= S_IRUSR | S_IRGRP | S_IROTH;
  return *this;
}

QString SharedFileAccess::Give(int fd, const QString& path) const {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return QString();
  const bool folder = S_ISDIR(made.st_mode);
  const uid_t owner = m_owner != made.st_uid ? m_owner : kKeepOwner;
  const gid_t group = m_group != made.st_gid ? m_group : kKeepGroup;
  int groupError = 0;
  if ((owner != kKeepOwner || group != kKeepGroup) && ::fchown(fd, owner, group) != 0)
    groupError = errno;
  mode_t mode = m_mode;
  // A folder can be searched wherever it can be read, and keeps the set-group-id bit of a
  // shared folder it was made in, so that what is made in it takes the group too.
  if (folder) mode |= ((mode & 0444) >> 2) | (made.st_mode & S_ISGID);
  int modeError = 0;
  // Only a change is asked for: some file systems (FAT) refuse any change of the bits.
  if ((made.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0) modeError = errno;
  if (!m_shared || (modeError == 0 && (groupError == 0 || EveryoneMayUse(mode)))) return QString();
  return AccessFailureText(path, folder, m_group, m_groupOf, groupError != 0,
                           groupError != 0 ? groupError : modeError);
}

void SharedFileAccess::Tell(const QString& failure) {
  if (!failure.isEmpty())
    Platform::Instance().SystemMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
}
