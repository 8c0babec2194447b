#pragma once

#include "ui/VMDialog.h"

class QCloseEvent;
class QShowEvent;

// The main window: the public search form, run modally by the application object for the whole
// run. Its caption is the program's main window title, by which a second start finds it. Every
// way out calls ExitProgram first (end the computer in terminal mode, no restart, maintain).
class VMMainDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kExitButton = 211;

  explicit VMMainDlg(QWidget* parent);

  // Ends the modal loop with 1.
  void CloseMainWindow();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  // Escape does nothing in the main window.
  void OnCancel() override {}
  // The close box leaves the program as the exit button does, but without the question, and only
  // while the settings let the public end the program.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void OnExit();
  void LeaveProgram();
  static bool PublicMayExit();
};
