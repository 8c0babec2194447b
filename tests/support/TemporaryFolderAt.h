/*
 * Points TMPDIR at a folder while the object lives, then restores the earlier value, or removes
 * the variable if it had none.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// $TMPDIR (QDir::tempPath()) points at folder while the object lives.
class TemporaryFolderAt {
public:
  explicit TemporaryFolderAt(const QString& folder)
      : m_wasSet(qEnvironmentVariableIsSet("TMPDIR")), m_previous(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(folder));
  }
  ~TemporaryFolderAt() {
    // An unset variable differs from an empty one, so m_wasSet chooses between restoring it and
    // unsetting it.
    if (m_wasSet)
      qputenv("TMPDIR", m_previous);
    else
      qunsetenv("TMPDIR");
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
  bool m_wasSet;
  QByteArray m_previous;
};
