#pragma once

#include "admin/ProgramButtonsCodec.h"
#include "ui/VMDialog.h"

#include <array>

class QPushButton;

// The program starter of the terminal mode: leave the program for the desktop, open the file
// manager, start a chosen file, or start one of six buttons that staff configure with a caption
// and a target (kept in the settings field Misc_Execute). Ends with 376 when the operator left
// for the desktop, else with the cancel result.
class VMProgramsDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kDesktopButton = 376;
  static constexpr int kFileManagerButton = 380;
  static constexpr int kStartFileButton = 384;
  static constexpr int kConfigureButton = 247;
  static constexpr std::array<int, ProgramButtonsCodec::kButtons> kProgramButtons = {406, 391, 394,
                                                                                     398, 401, 403};
  static constexpr int kExitAndRestart = 376;

  explicit VMProgramsDlg(QWidget* parent);

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  void SetConfigureMode(bool on);
  void ShowCaptions();
  void OnProgramButton(int index);
  void Configure(int index);
  // The file the operator chooses; "" when cancelled.
  QString ChooseFile();
  void StartTarget(const QString& target);
  void OnDesktop();
  // Stores the entries in the settings record; false after a write error (shown).
  bool Store();

  ProgramButtonsCodec::Entries m_entries;
  QPushButton* m_btnConfigure;
};
