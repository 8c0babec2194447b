#pragma once

#include "data/jet/JetReaderProcess.h"
#include "support/TempDir.h"

#include <QFile>
#include <QString>

// Another program in the place of the reader program while the object lives.
class ReaderProgramInstead {
public:
  explicit ReaderProgramInstead(const QString& program) { JetReaderProcess::SetProgram(program); }
  ~ReaderProgramInstead() { JetReaderProcess::SetProgram(QString()); }
  ReaderProgramInstead(const ReaderProgramInstead&) = delete;
  ReaderProgramInstead& operator=(const ReaderProgramInstead&) = delete;
};

// A script in dir that runs the reader program as if the folder it writes into were full: the
// files it writes may not grow beyond a part of one database page (the signal of that limit
// ignored), so its writes are refused as on a full disk. Empty when it cannot be written.
inline QString WriteFullFolderReader(const TempDir& dir) {
  const QByteArray script = "#!/bin/sh\nulimit -f 3\ntrap '' XFSZ\nexec '" +
                            QFile::encodeName(JetReaderProcess::Program()) + "' \"$@\"\n";
  const QString path = dir.filePath(QStringLiteral("voll.sh"));
  if (!dir.writeFile(QStringLiteral("voll.sh"), script) ||
      !QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner))
    return {};
  return path;
}
