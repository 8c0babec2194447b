#pragma once

#include <QString>

#include <optional>

class QDialog;

// What the modal runner asks in place of the operator while a script is installed (the tests'
// scripted dialogs). Each call answers one window; an empty answer means no handler expected that
// window, which the runner reports through ReportUnexpected and answers with a cancel result.
class ModalScript {
public:
  enum class FileDialogKind { Open, Save };

  virtual ~ModalScript() = default;

  // Acts on the shown dialog (fills fields, presses buttons); false when nothing expected it.
  virtual bool HandleDialog(QDialog& dialog) = 0;
  // The button id (IDOK, IDCANCEL, IDYES, ...) of a plain system message box.
  virtual std::optional<int> HandleSystemMessageBox(const QString& text, unsigned style) = 0;
  // The chosen file, "" when cancelled; folder is where the chooser opens, fileName the name it
  // proposes for a new file ("" for none).
  virtual std::optional<QString> HandleFileDialog(FileDialogKind kind, const QString& caption,
                                                  const QString& folder,
                                                  const QString& fileName) = 0;
  // The filter the file last answered was chosen under; "" for the first of the filters.
  virtual QString ChosenFileFilter() const { return {}; }
  // The chosen folder, "" when cancelled; folder is where the picker opens.
  virtual std::optional<QString> HandleFolderPicker(const QString& title,
                                                    const QString& folder) = 0;
  // A window nobody expected, or a dialog its handler left open.
  virtual void ReportUnexpected(const QString& what) = 0;
};
