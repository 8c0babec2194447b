#pragma once

#include "admin/AdminMenuButtons.h"
#include "ui/VMDialog.h"

class QPushButton;
class QTextEdit;

// The staff's central menu: every catalogue, user, lending, printing, import and maintenance
// function is one button away. It shows the notices of the run, counts the abstracts waiting for
// confirmation in a button caption, and offers a backup on leaving. Ends with the staff
// dispatcher's next dialog: 2 search form, 153 single lending, 211 leave, 261 group lending, 376
// leave and restart.
class VMSystemAdminDlg : public VMDialog, public AdminMenuButtons {
  Q_OBJECT

public:
  static constexpr int kMediaSearchButton = 206;
  static constexpr int kNewMediaButton = 215;
  static constexpr int kLabelsButton = 387;
  static constexpr int kAbstractsButton = 208;
  static constexpr int kMergeMediaButton = 225;
  static constexpr int kUserSearchButton = 199;
  static constexpr int kNewUsersButton = 122;
  static constexpr int kUserCardsButton = 390;
  static constexpr int kGroupsButton = 234;
  static constexpr int kUserImportButton = 203;
  static constexpr int kSingleLendingButton = 153;
  static constexpr int kGroupLendingButton = 261;
  static constexpr int kLoansOverviewButton = 299;
  static constexpr int kPickListsButton = 241;
  static constexpr int kLayoutsButton = 492;
  static constexpr int kSettingsButton = 227;
  static constexpr int kBackupButton = 186;
  static constexpr int kMaintenanceButton = 379;
  static constexpr int kExitButton = 211;
  static constexpr int kProgramsButton = 376;
  static constexpr int kNoticeField = 556;

  // The menu's own results beside 2 (the search form, its cancel).
  static constexpr int kSingleLending = 153;
  static constexpr int kGroupLending = 261;
  static constexpr int kExit = 211;
  static constexpr int kExitAndRestart = 376;

  explicit VMSystemAdminDlg(QWidget* parent);

  // Fills the notice field with the notices not yet given in this run.
  void CollectNotices();

  // AdminMenuButtons
  void EnableLendingButtons() override;
  void DisableProgramButtons() override;

  void setVisible(bool visible) override;

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintClient(QPainter& painter) override;

private:
  // Hides the menu while run runs, shows it again; run's result.
  template <class Run> int RunHidden(Run&& run);
  template <class Dialog> int RunDialog();
  void UpdateAbstractsCount();
  // The backup with the server's release around it; false when no database could be reopened.
  bool Backup();
  void OnMergeMedia();
  void OnMaintenance();
  void OnExit();
  void OnPrograms();
  void OnSettings();
  QPushButton* Button(int id) const;

  QTextEdit* m_edtNotices;
};
