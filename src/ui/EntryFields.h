#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QPointer>
#include <QString>
#include <Qt>

#include <array>
#include <cstdint>

class QObject;
class QTreeWidgetItem;
class QWidget;
class PickTree;
class VMDialog;

// The registered entry fields of a data-entry dialog and its pick list. A dialog registers each
// entry field with a field kind (the field dictionary's number) and binds one tree as its pick
// list; from then on, when a registered field takes the focus the pick list shows what may be
// entered there (recent values, a selection list, media kinds, addresses, the keyword or location
// tree, holiday periods, card sets) and a hint; a click on an entry takes it into the field; when
// the field loses the focus its text is checked and completed (EntryFieldChecks), and the record
// id, list position, number, date or amount is kept in the field's slot for the dialog's save.
//
//   SetPickList(tree, EntryFields::kShowRecent | EntryFields::kValidate);
//   m_nPublisherSlot = AdoptTavEdit(publisherEdit, 11, 0);
//   m_nBillDateSlot = AdoptTavEdit(billDateEdit, 41, EntryFields::kNoFutureDate);
class EntryFields {
public:
  static constexpr int kMaxEdits = 50;
  // Control ids: the undo button of a completion, and the hint field.
  static constexpr int kUndoButton = 527;
  static constexpr int kHintField = 727;

  // Options of SetPickList.
  static constexpr uint32_t kShowRecent = 0x1;
  static constexpr uint32_t kValidate = 0x2;
  static constexpr uint32_t kMaterialsAsList = 0x4;  // kind 14 is a comma-separated list
  static constexpr uint32_t kCommentsAsList = 0x8;   // kinds 17 and 46 are comma-separated lists
  static constexpr uint32_t kKeepKeywords = 0x10;    // taking a keyword keeps the others chosen
  static constexpr uint32_t kMediumPreset = 0x20;    // kind 1 starts with medium kind 0
  static constexpr uint32_t kLocationPreset = 0x40;  // kind 45 starts with the tree's root
  static constexpr uint32_t kLendablePreset = 0x80;  // kind 48 starts at 1 and restores
  static constexpr uint32_t kStatusPreset = 0x100;   // kind 49 starts at 1 and restores
  static constexpr uint32_t kNewKeywords = 0x200;    // typed keywords may be created
  static constexpr uint32_t kShowPaths = 0x400;      // keyword choice and location paths shown
  static constexpr uint32_t kOwnSetLayouts = 0x800;  // card sets list their own layout rows
  static constexpr uint32_t kCardSetPreset = 0x1000; // kinds 136/137 start with set 1/2
  static constexpr uint32_t kTakeLayoutAmount = 0x2000;
  static constexpr uint32_t kNewEntries = 0x4000; // "n:" / "neu:" adds list entries, locations
  static constexpr uint32_t kFlagStandardMedium = 0x8000;

  // Check options of a slot (AdoptTavEdit).
  static constexpr uint32_t kDateRange = 0x1;
  static constexpr uint32_t kAmountRange = 0x2;
  static constexpr uint32_t kNoFutureDate = 0x4;
  static constexpr uint32_t kNoPastDate = 0x8;

  explicit EntryFields(VMDialog& dialog);
  virtual ~EntryFields();
  EntryFields(const EntryFields&) = delete;
  EntryFields& operator=(const EntryFields&) = delete;

  // Registers the field (a one-line or multi-line edit) in the next slot; the slot, -1 when all 50
  // are taken (reported).
  int16_t AdoptTavEdit(QWidget* edit, int16_t kind, uint32_t checkOptions);
  // Gives a registered slot a kind and check options and applies the option presets; creates a
  // table object the kind needs when the dialog has none (reported).
  int16_t AdoptTavEdit(int16_t slot, int16_t kind, uint32_t checkOptions);
  void ClearEditRegistry();
  // Takes the tree as pick list; the option bits are added to those set before.
  void SetPickList(PickTree* tree, uint32_t options);

  // Fills the pick list for the kind; -1: for the registered field that has the focus, unless
  // the list shows that field's entries already. A fill that failed is made again at the next.
  void FillPickList(int16_t kind);
  // The hint of the kind into the hint field.
  void ShowFieldHint(QWidget* hintField, int16_t kind);
  // Takes the selected pick-list entry into the active field (WM_USER+1).
  void TakePickListEntry();
  // Selects the pick list's first entry (WM_USER+3).
  void SelectFirstPickListEntry();
  // Puts back the text typed before the last completion and disables the undo button.
  void RestoreEditFocus();

  // Checks and completes the active field (its focus went).
  void ValidateField();
  // Checks and completes the field of the slot as when it loses the focus, for a caller that reads
  // the slot's values while the field may hold text no change of focus has checked.
  void ValidateField(int16_t slot);
  // "u" or "u" and a digit n: the recent value with Order n-1 (n = 1 for "u" alone).
  bool TakeRecentValue(const QString& text, int16_t type);
  // Completes the beginning of an entry of the selection list of the type.
  bool MatchSelectionList(const QString& text, int16_t type, bool clearWrong, bool restorePrevious);

  bool HasPickListOption(uint32_t option) const { return (m_nPickListOptions & option) != 0; }
  // What the checks of a registered field keep in its slot: the record id, list position or
  // number (-1 for none), the date and the amount.
  int32_t ValueOfSlot(int16_t slot) const { return m_nEditValue.at(static_cast<size_t>(slot)); }
  OleDate DateOfSlot(int16_t slot) const { return m_dtValue.at(static_cast<size_t>(slot)); }
  Currency AmountOfSlot(int16_t slot) const { return m_cyValue.at(static_cast<size_t>(slot)); }
  void SetValueOfSlot(int16_t slot, int32_t value) {
    m_nEditValue.at(static_cast<size_t>(slot)) = value;
  }
  // The slot holds no value, date or amount.
  void ClearSlot(int16_t slot);
  // A registered field holds one line of text, which a multi-line edit only wraps.
  bool IsRegisteredField(const QWidget* edit) const { return SlotOf(edit) >= 0; }

protected:
  // The choice of an entry of a list the dialog filled itself (active kind below -1).
  virtual void OnCustomPickListChoice(uint32_t itemData);

  std::array<QPointer<QWidget>, kMaxEdits> m_pEdits{};
  std::array<int16_t, kMaxEdits> m_nEditIDs{};
  uint16_t m_nEdits = 0;
  std::array<int16_t, kMaxEdits> m_nEditKind{};
  std::array<uint32_t, kMaxEdits> m_nEditExtra{};
  // Record id, list position (Order) or number of each slot; -1 = none.
  std::array<int32_t, kMaxEdits> m_nEditValue{};
  std::array<int32_t, kMaxEdits> m_nNumFrom{};
  std::array<int32_t, kMaxEdits> m_nNumTo{};
  std::array<OleDate, kMaxEdits> m_dtValue{};
  std::array<OleDate, kMaxEdits> m_dtFrom{};
  std::array<OleDate, kMaxEdits> m_dtTo{};
  std::array<Currency, kMaxEdits> m_cyValue{};
  std::array<Currency, kMaxEdits> m_cyFrom{};
  std::array<Currency, kMaxEdits> m_cyTo{};
  int16_t m_nActiveSlot = -1;
  QPointer<QWidget> m_pActiveEdit;
  QPointer<QWidget> m_pUndoEdit;
  QString m_strUndoText;
  uint32_t m_nPickListOptions = 0;
  // Lowered while a check asks a question and when the main window closes: the pick list and
  // the checks then ignore focus changes.
  bool m_bPickListOn = true;
  // The pick list shows the entries of the active field's kind (a fill that failed does not).
  bool m_bPickListFilled = false;

private:
  friend class EntryFieldChecks;
  friend class PickListFiller;

  int16_t SlotOf(const QWidget* edit) const;
  void ApplyPresets(int16_t slot);
  // The new text of the active field for the taken entry; false when the entry is refused.
  bool TakenText(const QTreeWidgetItem& item, QString& text);
  // The focus came into the field or left it: the pick list is filled or the field checked, each
  // in the event guard (an error ends it with its message; the field keeps its text).
  void OnEditFocus(QWidget* edit, bool in, Qt::FocusReason reason);
  void RunChecks(QWidget* edit, int16_t slot);

  VMDialog& m_dialog;
  QObject* m_focusFilter;
};
