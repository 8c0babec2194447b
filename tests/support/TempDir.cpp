/*
 * Wraps a QTemporaryDir for one test and writes or reads whole files by name inside it.
 */
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

TempDir::TempDir() { EXPECT_TRUE(m_dir.isValid()) << m_dir.errorString().toStdString(); }

bool TempDir::writeFile(const QString& name, const QByteArray& bytes) const {
  QFile file(filePath(name));
  // A short write also returns false and leaves a partial file behind.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray TempDir::readFile(const QString& name) const {
  QFile file(filePath(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
