#include "ui/SuffixedFileDialog.h"

#include <QFileInfo>

QString SuffixedFileDialog::WithSuffix(const QString& name, const QString& suffix) {
  const QString ending = QLatin1Char('.') + suffix;
  if (name.isEmpty() || suffix.isEmpty() || name.endsWith(ending, Qt::CaseInsensitive)) return name;
  return name + ending;
}

void SuffixedFileDialog::accept() {
  const QString file = selectedFiles().value(0);
  const QString suffixed = WithSuffix(file, defaultSuffix());
  if (acceptMode() == AcceptSave && suffixed != file && !QFileInfo(file).isDir())
    selectFile(suffixed);
  QFileDialog::accept();
}
