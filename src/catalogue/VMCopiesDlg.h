#pragma once

#include "catalogue/CopyNumberingFields.h"
#include "ui/VMDialog.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CopyCellTexts;
class QLineEdit;
class QRadioButton;
class CopyValueChecks;
class ResultList;
class VMColorStatic;

// The copies dialog: every copy of the current title of the borrowed Books object with its
// counters, the list of all or of the found copies, and a panel that starts new copies, copies
// modelled on one, or edits one or several copies at once ("*" where their values differ), and
// deletes copies. It ends with 215 ("&Titeldaten..": the opener shows the title dialog) or 2.
class VMCopiesDlg : public VMDialog {
  Q_OBJECT
  // The jobs of the panel beside the dialog work on its fields and state.
  friend class CopiesDialogLayout;
  friend class CopyCommonFields;
  friend class CopyMethodMemory;
  friend class CopyNumberingFields;
  friend class CopyPanelChecks;
  friend class CopyPanelFocus;
  friend class CopyPanelValues;
  friend class CopyValuesGathering;

public:
  enum Mode : int16_t { kBrowse = 0, kNew = 243, kEdit = 183, kCopy = 597 };

  static constexpr int kTitleText = 164;
  static constexpr int kOrderedCount = 538;
  static constexpr int kInStockCount = 166;
  static constexpr int kDeletedCount = 565;
  static constexpr int kAllRadio = 667;
  static constexpr int kFoundRadio = 668;
  static constexpr int kAllCount = 248;
  static constexpr int kFoundCount = 246;
  static constexpr int kCopyList = 325;
  static constexpr int kModeTitle = 723;
  static constexpr int kModeText = 722;
  static constexpr int kPickTree = 424;
  static constexpr int kNewButton = 243;
  static constexpr int kEditButton = 183;
  static constexpr int kCopyButton = 597;
  static constexpr int kDeleteButton = 198;
  static constexpr int kListFieldsButton = 455;
  static constexpr int kCancelInputButton = 596;
  static constexpr int kTitleDataButton = 215;

  static constexpr int kCountEdit = 179;
  static constexpr int kCatalogizedEdit = 520;
  static constexpr int kMCodeEdit = 272;
  static constexpr int kInvNumberText = 508;
  static constexpr int kInvYearEdit = 743;
  static constexpr int kInvNumberEdit = 741;
  static constexpr int kInvSlash = 742;
  static constexpr int kMarkEdit = 267;
  static constexpr int kMarkPrefixEdit = 744;
  static constexpr int kMarkCounterEdit = 611;
  static constexpr int kMarkPostfixEdit = 745;
  static constexpr int kAcquisitionEdit = 598;
  static constexpr int kDealerEdit = 513;
  static constexpr int kBillNumberEdit = 526;
  static constexpr int kBillDateEdit = 757;
  static constexpr int kPriceEdit = 170;
  static constexpr int kPricePaidEdit = 601;
  static constexpr int kTaxEdit = 612;
  static constexpr int kOwnerEdit = 515;
  static constexpr int kLocationEdit = 115;
  static constexpr int kStatusEdit = 131;
  static constexpr int kLendableEdit = 168;
  static constexpr int kDismissionEdit = 605;
  static constexpr int kRecipientEdit = 603;
  static constexpr int kDismissionDateEdit = 607;
  static constexpr int kProceedsEdit = 609;
  static constexpr int kVariable1Edit = 577;
  static constexpr int kVariable2Edit = 578;
  static constexpr int kCommentsEdit = 269;
  static constexpr int kLabelSetEdit = 637;
  static constexpr int kCardSetEdit = 641;
  // The label of a panel field is registered under its edit's id plus this.
  static constexpr int kLabelOffset = 10000;
  // The four dismissal fields, enabled together.
  static constexpr std::array<int, 4> kDismissalFields{kDismissionEdit, kRecipientEdit,
                                                       kDismissionDateEdit, kProceedsEdit};

  // copyCondition selects the copies the opener found (empty: none); noCardSetReprint never
  // offers the catalogue-card set; startNew enters new-copy mode at once.
  VMCopiesDlg(const QString& copyCondition, bool noCardSetReprint, bool startNew, QWidget* parent);
  ~VMCopiesDlg() override;

  // Installs the dialog as the one the duplicate-title dialog opens for new copies.
  static void InstallAsNewCopiesDialog();

  int16_t Mode() const { return m_nMode; }
  int16_t Count() const { return m_nCount; }
  int16_t InvNumMethod() const { return m_nInvNumMethod; }
  int16_t MarkMethod() const { return m_nMarkMethod; }
  int16_t MCodeMethod() const { return m_nMCodeMethod; }
  int16_t InvNumMethodMulti() const { return m_nInvNumMethodMulti; }
  int16_t MarkMethodMulti() const { return m_nMarkMethodMulti; }
  int16_t MCodeMethodMulti() const { return m_nMCodeMethodMulti; }
  int16_t AuxCodeLength() const { return m_nAuxCodeLength; }
  // The slot of a registered panel field, -1 for one that is not registered.
  int16_t SlotOfField(int editId) const { return m_nSlots.value(editId, -1); }
  int32_t SlotValue(int editId) const;
  OleDate SlotDate(int editId) const;
  Currency SlotAmount(int editId) const;
  QString FieldText(int editId) const;
  // The InvIDs of the selected rows in list order.
  std::vector<int32_t> SelectedCopies() const;
  ResultList* CopyList() const { return m_lstCopies; }

  // Fills the panel with the first selected copy (the list's selection handler).
  void ShowSelectedCopy();
  // Switches between Browse mode and an editing mode.
  void EnablePanel(bool editing, bool dismissalEditable, bool lendableEditable);
  void ShowAllCopies();
  void ShowFoundCopies();

  // The checks of a typed or generated value: 0 accepted, else the refusal's code after its
  // message was shown. copyId is -1 for a copy not yet stored.
  int16_t CheckInvNumber(const QString& year, const QString& number, int32_t copyId,
                         const QString& oldNumber);
  int16_t CheckMark(const QString& mark, int32_t copyId, int32_t titleId);
  int16_t CheckMediaCodes(const QString& code, int32_t copyId);

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  // "&OK": checks the panel, gathers every copy's number, mark and code and stores the copies.
  void OnOK() override;
  void OnCancel() override;
  // A method chosen in the pick tree (kinds -2, -3, -4).
  void OnCustomPickListChoice(uint32_t choice) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit* Edit(int id) const;
  void SetFieldText(int id, const QString& text);
  void ShowField(int id, bool shown);
  void CountCopies();
  // A copy of the current Invs record as a list row's texts.
  QStringList CopyRowTexts(CopyCellTexts& texts);
  void FillList(int32_t count);

  void OnNewCopy();
  void OnCopyCopy();
  void OnEditCopy();
  void OnDeleteCopies();
  void OnListFields();
  void PresetCardSets();
  void ResetSlot(int editId);
  void OnCountChange();
  void OnCountFocus();
  void OnCountKillFocus();
  void OnLabelSetFocus();
  void OnCardSetFocus();
  void OnCancelInput();
  void OnTitleData();
  bool MCodeOptionOn() const;

  QString m_strCopyCondition;
  bool m_bNoCardSetReprint;
  bool m_bStartNew;
  int16_t m_nMode = kBrowse;
  int16_t m_nCount = 1;
  bool m_bUseLabelSet = false;
  bool m_bUseCardSet = false;
  int16_t m_nInvNumMethod = 0;
  int16_t m_nMarkMethod = 0;
  int16_t m_nMCodeMethod = 0;
  int16_t m_nInvNumMethodSingle = 0;
  int16_t m_nMarkMethodSingle = 0;
  int16_t m_nMCodeMethodSingle = 0;
  int16_t m_nInvNumMethodMulti = 0;
  int16_t m_nMarkMethodMulti = 0;
  int16_t m_nMCodeMethodMulti = 0;
  int16_t m_nAuxCodeLength = -1;
  // While false the field normalisers put texts back without a beep (a count change).
  bool m_bBeepOnReset = true;
  QHash<int, int16_t> m_nSlots;
  std::unique_ptr<CopyValueChecks> m_pChecks;
  CopyNumberingFields m_numbering{*this};

  ResultList* m_lstCopies;
  QRadioButton* m_radAll;
  QRadioButton* m_radFound;
  VMColorStatic* m_stcModeTitle;
  VMColorStatic* m_stcModeText;
  PickTree* m_treePick;
};
