#include "platform/FileMoves.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

bool Exists(const QString& path) {
  // A dangling symbolic link still occupies the name.
  return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

bool MoveFileNoReplace(const QString& from, const QString& to) {
  return Platform::Instance().RenameFile(from, to, false);
}

bool RenameNoReplace(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
    return true;
  // Only a file system that cannot refuse a replacement gets the fallback; every other error
  // (the target exists, the source is missing, no permission) is the answer.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  return MoveFileByLink(from, to);
}

bool MoveFileByLink(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  if (link(source.constData(), target.constData()) != 0) return false;
  if (unlink(source.constData()) != 0) {
    unlink(target.constData());
    return false;
  }
  return true;
}

bool SyncFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = Platform::Instance().SyncFile(fd);
  ::close(fd);
  return synced;
}

QString JournalPath(const QString& databasePath) { return databasePath + u"-journal"_s; }

bool MoveDatabaseFile(const QString& from, const QString& to) {
  if (!QFileInfo(from).isFile() || Exists(JournalPath(to))) return false;
  if (!MoveFileNoReplace(from, to)) return false;
  if (!Exists(JournalPath(from))) return true;
  if (MoveFileNoReplace(JournalPath(from), JournalPath(to))) return true;
  // The file must not stay apart from its journal: put it back. This cannot meet another file,
  // since from was ours a moment ago.
  MoveFileNoReplace(to, from);
  return false;
}

bool RemoveDatabaseFile(const QString& path) {
  // The file first: a file left behind without its journal would be read as if its cut-off
  // write had finished, while a journal left behind keeps every database move away from the name.
  for (const QString& name : {path, JournalPath(path)}) {
    if (Exists(name) && !QFile::remove(name)) return false;
  }
  return true;
}

bool DatabaseFileExists(const QString& path) { return Exists(path) || Exists(JournalPath(path)); }

QString FreeDatabaseName(const QString& stem, const QString& tail) {
  QString name = stem + tail;
  for (int number = 2; DatabaseFileExists(name); ++number)
    name = stem + QString::number(number) + tail;
  return name;
}

namespace {

// path split before its extension: the stem and the tail the numbers go between.
std::pair<QString, QString> AsideStemAndTail(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.isEmpty()) return {path, QString()};
  return {path.chopped(suffix.size() + 1), u'.' + suffix};
}

} // namespace

QString FreeAsideName(const QString& path) {
  const auto [stem, tail] = AsideStemAndTail(path);
  return FreeDatabaseName(stem, tail);
}

bool HoldsAsideName(const QString& path) {
  const auto [stem, tail] = AsideStemAndTail(path);
  const QString stemName = QFileInfo(stem).fileName();
  const QFileInfo first(path);
  for (const QString& name :
       first.dir().entryList({stemName + u'*' + tail}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QString number = name.mid(stemName.size(), name.size() - stemName.size() - tail.size());
    bool numbered = false;
    if (number.isEmpty() || (number.toInt(&numbered) >= 2 && numbered)) return true;
  }
  return false;
}
