#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"
#include "data/lending/LendingService.h"
#include "lending/LoanActionsDialog.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <memory>

class DeskLists;
class DeskQuestions;
class LoanPeriodFields;
class QLineEdit;
class QPushButton;
class ResultList;
class VMColorStatic;

// The lending desk ("Einzelausleihe"): a user card and a copy's code are scanned or typed into the
// entry field, and the copy is lent, lent booked to a group, extended or taken back with its due
// date and overdue fee; payments go to the user's account. In scanner mode (Misc_Scanner) an
// action mode chosen beforehand (F4 to F8, a barcode command or a click on the mode display) runs
// on every copy scanned; in button mode the operator selects user and copy and presses an action
// button or F4 to F7. The writes go through the lending service, one transaction per action. The
// desk ends with the next staff dialog's id: 2 the public search, 120 system administration, 261
// group lending.
class VMLendDlg : public LoanActionsDialog {
  Q_OBJECT

public:
  // Controls of template 111.
  static constexpr int kEntryEdit = 139;
  static constexpr int kUserEdit = 140;
  static constexpr int kMediumEdit = 142;
  static constexpr int kAccountEdit = 158;
  static constexpr int kPeriodEdit = 635;
  static constexpr int kDueDateEdit = 365;
  static constexpr int kLoansList = 128;
  static constexpr int kActionLabel = 721;
  static constexpr int kModeDisplay = 723;
  static constexpr int kMediumLabel = 724;
  static constexpr int kEntryLabel = 725;
  static constexpr int kEntryHint = 726;
  static constexpr int kSwitchHint = 728;
  static constexpr int kBorrowerQuestionNote = 730;
  static constexpr int kScannerWithoutEnterCheck = 736;
  static constexpr int kNewUsersButton = 122;
  // Action modes: the ids of the action buttons; the desk has no borrower info button, the mode
  // takes the id of the other dialogs' one.
  static constexpr int kLend = kLendButton;
  static constexpr int kLendInGroup = 157;
  static constexpr int kExtend = kExtendButton;
  static constexpr int kTakeBack = kTakeBackButton;
  static constexpr int kPay = 177;
  static constexpr int kBorrowerInfo = kBorrowerInfoButton;
  static constexpr int kNoMode = -1;

  explicit VMLendDlg(QWidget* parent);
  ~VMLendDlg() override;

  // Makes the user the selected user and refreshes the display.
  void SelectUser(int32_t userId);
  // Makes the copy the selected copy, checks its loan state against the action mode and in
  // scanner mode runs the mode's action.
  void SelectMedium(int32_t invId);

  // A card read at a scanner's pace for the desk: unless the entry field took it, the desk holds
  // no pupil until its entry field takes a card (once the action running, if any, is done).
  void CardComing() override { m_bCardAwaited = true; }
  void CardGone() override;

  int ActionMode() const { return m_nMode; }
  int32_t SelectedUser() const { return m_lUser; }
  int32_t SelectedCopy() const { return m_lInv; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  bool FilterEvent(QObject* watched, QEvent* event) override;
  bool EndCodeEntry() override;

private:
  // While one lives an action of the desk runs (a command, a code read from the entry field): a
  // card that arrives meanwhile takes the pupil away once the action is done, so that the action
  // goes on with the pupil it began with (the fee paid, the receipt printed, the loan asked about).
  class Action;

  // --- Entry, modes and display
  // The entry field's text read as a code on each change, or as the whole code once Enter ended
  // it.
  void OnEntry(bool ended);
  void OnCommandNumber(int32_t number);
  void SetMode(int mode);
  // F4 to F8 (commands 731 to 735).
  void OnDeskKey(int key);
  void OnModeDisplayClicked();
  void OnBorrowerNoteClicked();
  void UpdateControls();
  void OnLoanChosen();
  // The desk holds no pupil, and says so where the pupil is shown.
  void ForgetPupil();
  void EnableActions(bool lent);
  void DisableActions();
  void FocusEntry();
  void ShowReturnsHeading();

  // --- Actions
  bool HasUserAndCopy();
  void OnLend() override;
  void OnLendInGroup();
  void OnExtend() override;
  void OnReturn() override;
  void OnPay();
  void OnReturnsSince() override;
  void PrintReceipt(bool returnReceipt) override;
  void OnListFields() override;
  void OnNewUsers();
  // The account of the selected user as it stands in the database.
  void RefreshAccount();

  bool m_bScanner;
  // Works on the desk's own table objects.
  std::unique_ptr<LendingService> m_service;
  std::unique_ptr<DeskLists> m_lists;
  std::unique_ptr<DeskQuestions> m_questions;
  // Owned by the period field.
  LoanPeriodFields* m_period = nullptr;
  int32_t m_lUser = -1;
  int32_t m_lInv = -1;
  // The loan of the selected copy as the desk showed it (-1: not lent): another desk may take
  // the copy back and lend it anew meanwhile.
  int32_t m_lLend = -1;
  int m_nMode = kNoMode;
  bool m_bAskBorrower = true;
  // A card is on its way to a field; actions running, and whether a card went astray while one
  // ran.
  bool m_bCardAwaited = false;
  int m_nActions = 0;
  bool m_bPupilLost = false;
  // Set while the desk writes the entry field itself.
  bool m_bWriting = false;
  QFont m_fntMode;
  OleDate m_dtReturnsSince;
  Currency m_curAccount;

  QLineEdit* m_edtEntry;
  QLineEdit* m_edtUser;
  QLineEdit* m_edtMedium;
  QLineEdit* m_edtAccount;
  QLineEdit* m_edtPeriod;
  QLineEdit* m_edtDueDate;
  VMColorStatic* m_stcModeDisplay;
  VMColorStatic* m_stcBorrowerNote;
  VMColorStatic* m_stcReturnsHeading;
  ResultList* m_lstLoans;
  ResultList* m_lstReturns;
};
