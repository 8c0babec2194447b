#pragma once

#include "lending/LendingDialog.h"
#include "lending/LoansOverview.h"
#include "ui/ResultListModel.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ListPrintRun;
class QComboBox;
class QLineEdit;
class QSpinBox;
class ResultList;
class VMColorStatic;
struct LoanPrintSetup;

// The open loans of the library: by borrower (single loans, single and group loans, group loans)
// or summarised by group and title, optionally only those overdue for some weeks, with the
// number of borrowers (or groups) and media; and, for a scanned copy, every open loan of its
// borrower. Each row carries the LendID of its loan. The dialog creates its own table objects and
// writes only its list-column setup. Always ends with 2.
class VMLoansOverviewDlg : public LendingDialog {
  Q_OBJECT

public:
  static constexpr int kCategoryCombo = 729;
  static constexpr int kCategoryLabel = 292;
  static constexpr int kWeeksLabel = 289;
  // The weeks number with its arrows (the edit and its spin in one control).
  static constexpr int kWeeksSpin = 363;
  static constexpr int kList = 128;
  static constexpr int kBorrowersCount = 160;
  static constexpr int kBorrowersLabel = 296;
  static constexpr int kMediaCount = 262;
  static constexpr int kMediaLabel = 298;
  static constexpr int kShowButton = 113;
  // The reminders button keeps the template's id, which is the loan receipt's in the other
  // lending dialogs: its command is the overview's own.
  static constexpr int kRemindersButton = 132;
  static constexpr int kPrintRemindersCommand = 1132;
  static constexpr int kPrintButton = 367;

  explicit VMLoansOverviewDlg(QWidget* parent);
  ~VMLoansOverviewDlg() override;

  int16_t Category() const { return m_nCategory; }
  ResultList* List() const { return m_lstLoans; }
  // The LendIDs of the rows in list order.
  std::vector<int32_t> RowLendIDs() const;

  // The handlers, as the controls call them.
  void OnCategoryChange();
  void OnWeeksSpin();
  void OnShow();
  void OnListFields() override;
  void OnBorrowerInfo();
  void OnPrintList();
  void OnPrintReminders();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  // The category returns to none chosen (with group lending) or the list is emptied.
  void ResetSelection();
  // The list for a new category: columns saved, list emptied, columns of the new list kind.
  void SwitchCategory(int16_t category);
  // Appends the row of the current records to the rows that go in at the top of the list.
  void AddLoanRow(std::vector<ResultListModel::Row>& rows);
  // Puts the rows in, last walked first, and shows the counts.
  void ShowRows(std::vector<ResultListModel::Row> rows, const LoanOverviewCounts& counts);
  LoansOverview& Overview();
  // The LendIDs of the selected rows in list order.
  std::vector<int32_t> SelectedLendIDs() const;
  // Starts a print of the list with the setup setupFor gives for the category and whether rows
  // are selected, and hands print the run and the LendIDs chosen (all rows or the selected ones);
  // an empty list only beeps.
  void PrintRows(
      LoanPrintSetup (*setupFor)(int16_t category, bool rowsSelected),
      const std::function<void(ListPrintRun& run, const std::vector<int32_t>& lendIds)>& print);
  // The reminders of the loans lendIds, one document per addressee, in the started run.
  void PrintReminders(ListPrintRun& run, const std::vector<int32_t>& lendIds);
  // Sets the date of the last reminder run to today; an error is shown and the run goes on.
  static void MarkRemindersPrinted();

  int16_t m_nCategory = kNoLoanCategory;
  int16_t m_nWeeks = 0;
  bool m_bGroupLends = false;
  bool m_bSingleLends = false;
  std::unique_ptr<LoansOverview> m_pOverview;

  VMColorStatic* m_stcCategory;
  QComboBox* m_cmbCategory;
  QSpinBox* m_spnWeeks;
  ResultList* m_lstLoans;
  QLineEdit* m_edtBorrowers;
  QLineEdit* m_edtMedia;
};
