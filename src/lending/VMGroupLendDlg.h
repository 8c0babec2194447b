#pragma once

#include "common/OleDate.h"
#include "lending/LoanActionsDialog.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GroupLending;
class GroupTitleLists;
class LendingService;
class QComboBox;
class QLineEdit;
class ResultList;
class VMColorStatic;

// Group lending ("Gruppenausleihe"): a group borrows one title at a time, one copy per
// participant, all due on the group's date and free of overdue fees. Staff choose the group, lend
// the title chosen in the loans list (or of a sample copy scanned) to the marked participants or
// to all, extend the group's loans of a title, take copies back, look up who holds a scanned copy,
// see the group's loans and its returns since a date, and print receipts and distribution lists.
// The writes go through the lending service, one transaction per loan or return. The dialog ends
// with the next staff dialog's id: 2 the public search, 120 system administration, 153 the
// lending desk.
class VMGroupLendDlg : public LoanActionsDialog {
  Q_OBJECT

public:
  // Controls of template 149.
  static constexpr int kGroupCombo = 277;
  static constexpr int kLeaderEdit = 317;
  static constexpr int kParticipantCountEdit = 210;
  static constexpr int kMarkedCountEdit = 454;
  static constexpr int kParticipantsList = 312;
  static constexpr int kLoansList = 319;
  static constexpr int kDistributionListButton = 134;
  static constexpr int kGroupsButton = 234;

  explicit VMGroupLendDlg(QWidget* parent);
  ~VMGroupLendDlg() override;

  int32_t SelectedGroup() const { return m_lGroup; }
  int32_t SelectedTitle() const { return m_lTitle; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;

private:
  // --- Groups and lists
  void FillGroupCombo();
  void OnGroupChanged();
  // Clears the group's state: no group, no title, no participants, no loans.
  void ClearGroup();
  // Falls back to the "(keine)" entry, found by its item data.
  void ChooseNoGroup();
  void OnParticipantsChanged();
  void RefreshLists();
  void OnLoanSelected();
  void OnReturnSelected();
  // Marks the participants in holders (UserID and the copy's InvID), unmarks the rest and shows
  // each holder's media code.
  void MarkHolders(const std::vector<std::pair<int32_t, int32_t>>& holders);
  void ShowReturnsHeading();
  void OnReturnsSince() override;
  void OnListFields() override;
  void OnGroups();

  // --- Actions
  void OnLend() override;
  // The title to lend: the selected one or that of a scanned sample copy; none when cancelled.
  std::optional<int32_t> TitleToLend();
  // Scans and checks copies for one participant until one is lent or the operator passes;
  // false when the operator aborts the lending.
  bool ServeParticipant(int32_t userId, int32_t bookId, const OleDate& due, int32_t& lent);
  // The end of a lending that was given up: the title noted at its start comes back.
  void GiveUpLending(int32_t notedTitle);
  static void ClearQuickCapture();
  std::optional<OleDate> AskDueDate();
  void OnExtend() override;
  void OnReturn() override;
  // Writes the return of the scanned copy after its questions; "keine Meldung mehr" clears
  // quickCaptureNote.
  void TakeBackCopy(int32_t invId, bool& quickCaptureNote);
  void OnBorrowerInfo();
  void PrintReceipt(bool returnReceipt) override;
  // kind is a GroupLendScript::Kind: 0 and 5 print from the loans list, 1 from the returns list.
  void Print(int16_t kind);

  // The copy as the only row of the copies selection, read anew.
  bool SelectCopy(int32_t invId);
  // The participants' UserIDs: the marked rows, or all.
  std::vector<int32_t> ParticipantIds(bool markedOnly) const;

  int32_t m_lGroup = -1;
  int32_t m_lTitle = -1;
  OleDate m_dtReturnsSince;
  QString m_strLeader;
  int32_t m_lParticipants = 0;
  int16_t m_nMarked = 0;
  // Set while the lists are filled or marked by the dialog itself.
  bool m_bFilling = false;
  std::unique_ptr<LendingService> m_service;
  std::unique_ptr<GroupLending> m_lending;
  std::unique_ptr<GroupTitleLists> m_titleLists;

  QComboBox* m_cmbGroups;
  QLineEdit* m_edtLeader;
  QLineEdit* m_edtParticipants;
  QLineEdit* m_edtMarked;
  ResultList* m_lstParticipants;
  ResultList* m_lstLoans;
  ResultList* m_lstReturns;
  VMColorStatic* m_stcReturnsHeading;
};
