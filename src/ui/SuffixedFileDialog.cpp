#include "ui/SuffixedFileDialog.h"

#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QString SuffixedFileDialog::WithSuffix(const QString& name, const QString& suffix) {
  const QString ending = QLatin1Char('.') + suffix;
  if (name.isEmpty() || suffix.isEmpty() || name.endsWith(ending, Qt::CaseInsensitive)) return name;
  return name + ending;
}

void SuffixedFileDialog::accept() {
  const QString file = selectedFiles().value(0);
  const QString suffixed = WithSuffix(file, defaultSuffix());
  if (acceptMode() == AcceptSave && suffixed != file && !QFileInfo(file).isDir()) {
    // The name typed gets the suffix where it stands: selectFile leaves the name field as it is
    // while it has the keyboard, which it has when the name is ended with Enter.
    auto* typed = findChild<QLineEdit*>(u"fileNameEdit"_s);
    if (typed != nullptr && !typed->text().isEmpty()) {
      typed->setText(WithSuffix(typed->text(), defaultSuffix()));
    } else {
      selectFile(suffixed);
    }
  }
  QFileDialog::accept();
}
