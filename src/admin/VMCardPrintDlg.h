#pragma once

#include "print/CardScript.h"
#include "print/CardSheetCount.h"
#include "print/PrinterChoice.h"
#include "ui/VMDialog.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class LayoutElement;
class PrintJob;
class QAbstractSlider;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class VMColorStatic;
class VMTransparentButton;

// Prints labels, catalogue cards and user cards, several to a sheet, from any free cell of a
// used sheet: the pending prints of a layout, labels with new media codes in advance, or
// replacements for records the operator enters. Nothing leaves the queue, no media code counts as
// used and no old user card becomes invalid until the operator confirms the printed cards as
// usable.
//
// Mode 0 prints labels (and catalogue cards when they can be printed), mode 2 user cards. The
// dialog ends with 2; without a printer or without a layout of the kind it says so and ends
// before it shows.
class VMCardPrintDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kLabelsRadio = 387;
  static constexpr int kCatalogueCardsRadio = 224;
  static constexpr int kLayoutLabel = 289;
  static constexpr int kLayoutCombo = 575;
  static constexpr int kPendingRadio = 654;
  static constexpr int kReplacementRadio = 393;
  static constexpr int kInputLabel = 656;
  static constexpr int kInputEdit = 660;
  static constexpr int kListLabel = 659;
  static constexpr int kReplacementList = 572;
  static constexpr int kRemoveButton = 198;
  static constexpr int kFilterLabel = 651;
  static constexpr int kFilterCombo = 287;
  static constexpr int kSortLabel = 360;
  static constexpr int kSortCombo = 218;
  static constexpr int kStartField = 686;
  static constexpr int kNoRemainderCheck = 574;
  static constexpr int kJobCountField = 662;
  static constexpr int kJobsNowField = 182;
  static constexpr int kJobsSpin = 690;
  static constexpr int kPagesNeededField = 418;
  static constexpr int kPagesNowField = 179;
  static constexpr int kPagesSpin = 687;
  static constexpr int kPrinterField = 571;
  static constexpr int kColumnSlider = 685;
  static constexpr int kRowSlider = 683;
  static constexpr int kSetupButton = 663;
  static constexpr int kPrintButton = 132;

  // mode 0: labels and catalogue cards; 2: user cards.
  VMCardPrintDlg(int16_t mode, QWidget* parent);
  ~VMCardPrintDlg() override;

  int DoModal();

  // The counting of cells, jobs and sheets the fields show.
  const CardSheetCount& Count() const { return m_Count; }
  CardKind Kind() const { return m_Kind; }
  PrintJob* Job() const { return m_pJob.get(); }
  const QRect& PreviewRect() const { return m_PreviewRect; }

  // Handlers (public for the modal runner's tests, which drive the controls through them too).
  void OnLayoutChanged();
  void SelectPendingJobs();
  void OnPendingJobs();
  void OnReplacements();
  void OnReplacementInput();
  void OnRemove();
  void OnHScroll();
  void OnVScroll();
  void OnJobsSpin(int change);
  void OnPagesSpin(int change);
  void OnNoRemainder();
  void OnPrint();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnCancel() override;
  void PaintClient(QPainter& painter) override;

private:
  // What the operator answered about the printed cards.
  enum class Usable { None = 1, NotAll = 2, All = 3 };

  bool InAdvance() const;
  void ChoosePrinter(bool show);
  // The layouts of the kind, sorted by name; false when there is none.
  bool SelectLayouts(CardKind kind);
  void SetupKind();
  void OnLabels();
  void OnCatalogueCards();
  void FillUserFilters();
  void LayOutSliders();
  void ResetStart();
  void ShowFields();
  void OnHelp();
  // Shows or hides the controls of the queue and of the replacement list.
  void ShowModeControls();
  // Makes the copy current in m_pInvs; false when there is none.
  bool FindCopy(int32_t invId);
  // Writes the replacement input back into its field.
  void WriteInput(const QString& text);

  // The print run's parts.
  std::vector<JobScriptEntry> WriteScript(int32_t count, int32_t firstCode,
                                          std::vector<int32_t>& records);
  // The lines of the layout's list element; none without one.
  std::optional<int32_t> ListLines() const;
  bool PrintScript(const std::vector<JobScriptEntry>& script, int32_t count);
  Usable AskUsable(int32_t count);
  // The record of the next usable card the operator scans; -1 when the prompt was cancelled.
  int32_t ScanNextUsable();
  QString ScanInstruction() const;
  void RemoveConfirmedEntries(const std::vector<int32_t>& confirmed, int32_t printed);

  CardSheetCount m_Count;
  bool m_ReplacementMode = false;
  QString m_KindName;
  QString m_ReplacementInput;
  QString m_StartText;
  QString m_PrinterName;
  QRect m_PreviewRect;
  int32_t m_LayoutID = -2;
  QString m_KnownPlaceholders;
  LayoutElement* m_CardElement = nullptr;
  int16_t m_Mode;
  CardKind m_Kind;
  std::unique_ptr<PrintJob> m_pJob;
  PrinterChoice m_Printer;

  VMTransparentButton* m_rdoLabels;
  VMTransparentButton* m_rdoCatalogueCards;
  VMTransparentButton* m_rdoPending;
  VMTransparentButton* m_rdoReplacements;
  QButtonGroup* m_grpKind;
  QButtonGroup* m_grpMode;
  VMColorStatic* m_stcLayout;
  VMColorStatic* m_stcInput;
  VMColorStatic* m_stcList;
  VMColorStatic* m_stcFilter;
  VMColorStatic* m_stcSort;
  QComboBox* m_cmbLayouts;
  QComboBox* m_cmbFilter;
  QComboBox* m_cmbSort;
  QLineEdit* m_edtInput;
  QListWidget* m_lstReplacements;
  QCheckBox* m_chkNoRemainder;
  QLineEdit* m_edtStart;
  QLineEdit* m_edtJobCount;
  QLineEdit* m_edtJobsNow;
  QLineEdit* m_edtPagesNeeded;
  QLineEdit* m_edtPagesNow;
  QLineEdit* m_edtPrinter;
  QAbstractSlider* m_sldColumn;
  QAbstractSlider* m_sldRow;
  bool m_bWritingInput = false;
};
