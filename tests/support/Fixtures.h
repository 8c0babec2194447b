#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>

// Files of other programs kept in tests/fixtures/ (their sources in import/SOURCES.md).
inline QString MdbFixture(const char* name) {
  return QStringLiteral(TAVIK_FIXTURES_DIR "/import/mdb/") + QString::fromUtf8(name);
}

// A file of the import sources, by its path below tests/fixtures/import/ ("dbf/dbase_83.dbf").
inline QString ImportFixture(const QString& relative) {
  return QStringLiteral(TAVIK_FIXTURES_DIR "/import/") + relative;
}

// The SHA-256 of a file's bytes; empty when it cannot be read.
inline QByteArray FileSha256(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
