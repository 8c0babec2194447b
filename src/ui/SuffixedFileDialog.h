#pragma once

#include <QFileDialog>
#include <QString>

// The program's file dialog. Saving, a name that does not end with the default suffix gets it,
// also a name with a dot of its own ("Quittung 14.12.2026" becomes "Quittung 14.12.2026.pdf"),
// to which Qt adds none, and the question before an existing file is replaced asks about the name
// with its suffix. The name is suffixed where the operator typed it, so the dialog saves what it
// shows.
class SuffixedFileDialog : public QFileDialog {
public:
  using QFileDialog::QFileDialog;

  // name, ending with "." and suffix (in any case); unchanged where name or suffix is empty.
  static QString WithSuffix(const QString& name, const QString& suffix);

  void accept() override;
};
