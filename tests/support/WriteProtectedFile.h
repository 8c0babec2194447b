#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>

// A file whose every write permission an administrator took away (chmod a-w), as long as the
// object lives; its owner may write it again afterwards. Contents() is what it held when taken.
class WriteProtectedFile {
public:
  static constexpr QFile::Permissions kReadOnly =
      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

  explicit WriteProtectedFile(QString path) : m_path(std::move(path)) {
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) m_contents = file.readAll();
    m_protected = QFile::setPermissions(m_path, kReadOnly);
  }
  ~WriteProtectedFile() { QFile::setPermissions(m_path, kReadOnly | QFile::WriteOwner); }
  WriteProtectedFile(const WriteProtectedFile&) = delete;
  WriteProtectedFile& operator=(const WriteProtectedFile&) = delete;

  // False when the file could not be read or protected.
  bool IsProtected() const { return m_protected && !m_contents.isNull(); }
  const QByteArray& Contents() const { return m_contents; }
  // What the file holds now, and whether it still has no write permission (the owner's own
  // permission bits as Qt reports them for this account aside).
  QByteArray Now() const {
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool StillProtected() const {
    return (QFile::permissions(m_path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)) ==
           kReadOnly;
  }

private:
  QString m_path;
  QByteArray m_contents;
  bool m_protected = false;
};
