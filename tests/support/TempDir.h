#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test, removed with everything in it when the object goes.
class TempDir {
public:
  TempDir();

  // The folder, without a closing "/".
  QString path() const { return m_dir.path(); }
  // path() + "/" + name.
  QString filePath(const QString& name) const { return m_dir.filePath(name); }
  // Writes bytes into the file name (created or replaced); false when that fails.
  bool writeFile(const QString& name, const QByteArray& bytes) const;
  // The bytes of the file name; empty when it cannot be read.
  QByteArray readFile(const QString& name) const;

private:
  QTemporaryDir m_dir;
};
