#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The catalogue's dialogs that code entry runs for a media code that no copy carries: the
// media-code assignment (VMAssignCodeDlg) and the quick title capture (VMQuickEntryDlg). The
// catalogue installs them; until it does, code entry goes on as if the dialog had changed nothing.
class CodeEntryDialogs {
public:
  // Runs VMAssignCodeDlg modally with the code and no parent; its result is not used.
  using AssignCode = std::function<void(const QString& code)>;
  // Runs VMQuickEntryDlg modally with the code and the parent; 1 when a copy with this code was
  // catalogued.
  using QuickEntry = std::function<int(const QString& code, QWidget* parent)>;

  // An empty hook removes the dialog again.
  static void InstallAssignCode(AssignCode hook);
  static void InstallQuickEntry(QuickEntry hook);

  // False when no dialog is installed.
  static bool RunAssignCode(const QString& code);
  // Nothing when no dialog is installed.
  static std::optional<int> RunQuickEntry(const QString& code, QWidget* parent);
};
