/*
 * Keeps up to 50 entry fields of a dialog in parallel arrays indexed by slot, and ties their focus
 * changes to a pick list and to field checks. One event filter, installed on each registered
 * widget, passes focus in and out of entry edits to OnEditFocus: focus in fills the pick list for
 * the field's kind, and focus out runs EntryFieldChecks on the active field. FillPickList sets the
 * active field, its slot and the dialog's active kind. TakePickListEntry, TakenText and the checks
 * read them, so a field's entries can be taken only after it had the focus and a fill. Slot values
 * start at -1 or null and are written by presets, taken entries and checks.
 */
#include "ui/EntryFields.h"

#include "common/Conversions.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "platform/Platform.h"
#include "ui/EntryEdit.h"
#include "ui/EntryFieldChecks.h"
#include "ui/EntryTexts.h"
#include "ui/EventGuard.h"
#include "ui/FieldHints.h"
#include "ui/PickListFiller.h"
#include "ui/PickTree.h"
#include "ui/VMDialog.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Routes the focus changes of the registered fields to the pick list and the checks.
class FocusFilter : public QObject {
public:
  using Handler = std::function<void(QWidget*, bool, Qt::FocusReason)>;
  // The handler is called for every focus in and out of a watched entry edit, in both directions.
  FocusFilter(Handler handler) : m_handler(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Focus events of widgets that EntryEdit does not recognise pass by without a call.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        EntryEdit::IsEntryEdit(watched)) {
      m_handler(static_cast<QWidget*>(watched), event->type() == QEvent::FocusIn,
                static_cast<QFocusEvent*>(event)->reason());
    }
    // Always false: the filter only observes, so the widget still gets its own focus event.
    return false;
  }

private:
  Handler m_handler;
};

// Sets plain text on whichever of the four widget types the window is; any other widget is left
// unchanged.
void SetWindowText(QWidget* window, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(window)) {
    // A label is switched to plain text so that a hint holding markup characters is shown as
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(window)) {
    line->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(window)) {
    plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(window)) {
    rich->setPlainText(text);
  }
}

// Kinds whose taken entry also sets the slot's value to the entry's item data.
bool TakesItemData(int16_t kind) {
  // No kind listed here appears in TakenText's own switch, so these are decided before that
  // switch.
  switch (kind) {
    case 1:
    case 12:
    case 38:
    case 39:
    case 44:
    case 48:
    case 49:
    case 50:
    case 51:
    case 117:
    case 141:
    case 142:
    case 143:
      return true;
    default:
      return false;
  }
}

} // namespace

// The filter has no Qt parent; the destructor owns and deletes it.
EntryFields::EntryFields(VMDialog& dialog)
    : m_dialog(dialog),
      m_focusFilter(new FocusFilter([this](QWidget* edit, bool in, Qt::FocusReason reason) {
        OnEditFocus(edit, in, reason);
      })) {
  // Every slot, registered or not, starts with no value, no range, no date and no amount.
  m_nEditKind.fill(-1);
  m_nEditValue.fill(-1);
  m_nNumFrom.fill(-1);
  m_nNumTo.fill(-1);
  m_dtValue.fill(OleDate::MakeNull());
  m_dtFrom.fill(OleDate::MakeNull());
  m_dtTo.fill(OleDate::MakeNull());
  m_cyValue.fill(Currency::MakeNull());
  m_cyFrom.fill(Currency::MakeNull());
  m_cyTo.fill(Currency::MakeNull());
}

// Deleting a QObject also removes it as an event filter from the widgets it watched.
EntryFields::~EntryFields() { delete m_focusFilter; }

// --- Registry -----------------------------------------------------------------------------------

int16_t EntryFields::AdoptTavEdit(QWidget* edit, int16_t kind, uint32_t checkOptions) {
  // A 51st registration is reported and refused; the count stays at 50.
  if (m_nEdits >= kMaxEdits) {
    Platform::Instance().SystemMessageBox(u"AdoptTavEdit(): mehr als 50 Eingabefelder !"_s, MB_OK);
    return -1;
  }
  // Slots are handed out in registration order from 0: the slot is the count before the increment.
  const auto slot = static_cast<int16_t>(m_nEdits++);
  m_pEdits[slot] = edit;
  m_nEditIDs[slot] = static_cast<int16_t>(m_dialog.GetDlgCtrlID(edit));
  if (edit != nullptr) {
    // Removing first keeps a single installation of the filter when the same widget is registered
    // again.
    edit->removeEventFilter(m_focusFilter);
    edit->installEventFilter(m_focusFilter);
  }
  return AdoptTavEdit(slot, kind, checkOptions);
}

int16_t EntryFields::AdoptTavEdit(int16_t slot, int16_t kind, uint32_t checkOptions) {
  // Any slot below 50 is accepted, even one beyond the registered count.
  if (slot < 0 || slot >= kMaxEdits) return -1;
  m_nEditKind[slot] = kind;
  m_nEditExtra[slot] = checkOptions;

  // When the dialog already has the table, this does nothing; otherwise the gap is reported and
  // the table is created.
  const auto require = [](auto* table, const QString& name, auto create) {
    if (table != nullptr) return;
    Platform::Instance().SystemMessageBox(
        u"AdoptTavEdit(): "_s + name + u" nicht initialisiert !"_s, MB_OK);
    create();
  };
  VMDialog& d = m_dialog;
  switch (kind) {
    case 1:
      require(d.m_pMedia, u"m_pMedia"_s, [&] { d.NewMedia(false); });
      break;
    case 136:
    case 137:
      require(d.m_pCardSets, u"m_pCardSets"_s, [&] { d.NewCardSets(false); });
      break;
    case 16:
      require(d.m_pKeywords, u"m_pKeywords"_s, [&] { d.NewKeywords(false); });
      break;
    case 45:
      require(d.m_pLocations, u"m_pLocations"_s, [&] { d.NewLocations(false); });
      break;
    case 39:
    case 44:
    case 51:
    case 117:
      require(d.m_pAddress, u"m_pAddress"_s, [&] { d.NewAddress(false); });
      break;
    default:
      break;
  }
  // After the tables: the location preset reads the tree's root.
  ApplyPresets(slot);
  return slot;
}

// Starting at -1 means that registering a slot again without the preset option clears its value.
// For example, kind 137 with kCardSetPreset gets 2, and without that option it gets -1.
void EntryFields::ApplyPresets(int16_t slot) {
  int32_t value = -1;
  switch (m_nEditKind[slot]) {
    case 1:
      if (HasPickListOption(kMediumPreset)) value = 0;
      break;
    case 136:
      if (HasPickListOption(kCardSetPreset)) value = 1;
      break;
    case 137:
      if (HasPickListOption(kCardSetPreset)) value = 2;
      break;
    case 45:
      // The root is the row that is its own father, whatever its id.
      if (HasPickListOption(kLocationPreset) && m_dialog.m_pLocTree != nullptr)
        value = m_dialog.m_pLocTree->FindRoot();
      break;
    case 48:
      if (HasPickListOption(kLendablePreset)) value = 1;
      break;
    case 49:
      if (HasPickListOption(kStatusPreset)) value = 1;
      break;
    default:
      break;
  }
  m_nEditValue[slot] = value;
}

// Only the count is reset. The arrays keep their contents until new registrations overwrite them.
// Old widgets keep the filter, but SlotOf ignores them.
void EntryFields::ClearEditRegistry() { m_nEdits = 0; }

void EntryFields::ClearSlot(int16_t slot) {
  const auto index = static_cast<size_t>(slot);
  // at() throws for a slot outside 0..49; -1 becomes a huge size_t.
  m_nEditValue.at(index) = -1;
  m_dtValue.at(index) = OleDate::MakeNull();
  m_cyValue.at(index) = Currency::MakeNull();
}

void EntryFields::SetPickList(PickTree* tree, uint32_t options) {
  m_dialog.AttachPickTree(tree);
  // Options only accumulate; nothing here clears a bit.
  m_nPickListOptions |= options;
}

int16_t EntryFields::SlotOf(const QWidget* edit) const {
  for (int16_t slot = 0; slot < static_cast<int16_t>(m_nEdits); ++slot) {
    // A widget that was deleted reads as null through QPointer and so never matches.
    if (edit != nullptr && m_pEdits[slot] == edit) return slot;
  }
  return -1;
}

void EntryFields::OnEditFocus(QWidget* edit, bool in, Qt::FocusReason reason) {
  if (SlotOf(edit) < 0) return;
  if (!in) {
    // Only the active field is checked on focus out. A field that never became active through a
    // fill is not checked.
    if (edit == m_pActiveEdit) EventGuard::Run([this] { ValidateField(); });
    return;
  }
  // The message of a fill that failed took the window's focus and gives it back: the list is
  // filled again at the operator's next focus, not in a loop of messages while the cause lasts.
  if (reason == Qt::ActiveWindowFocusReason && edit == m_pActiveEdit && !m_bPickListFilled) return;
  EventGuard::Run([this] { FillPickList(-1); });
}

// --- Pick list ----------------------------------------------------------------------------------

void EntryFields::FillPickList(int16_t kind) {
  if (kind == -1) {
    // With the pick list off, or with no registered field focused, nothing changes, not even the
    // active field.
    QWidget* focused = QApplication::focusWidget();
    const int16_t slot = SlotOf(focused);
    if (focused == nullptr || !m_bPickListOn || slot < 0) return;
    const QWidget* previousEdit = m_pActiveEdit;
    const int16_t previousKind = m_dialog.m_nActiveKind;
    m_pActiveEdit = focused;
    m_nActiveSlot = slot;
    m_dialog.m_nActiveKind = m_nEditKind[slot];
    // The same field of the same kind with a filled list keeps its list; a new field or a new kind
    // fills again.
    if (previousEdit == focused) {
      if (previousKind == m_dialog.m_nActiveKind) {
        if (m_bPickListFilled) return;
      } else {
        // The field was registered anew with another kind: its old text means nothing there.
        EntryEdit::SetText(focused, QString());
      }
    }
  } else {
    // An explicit kind changes only the kind shown. The active field and slot stay as they were.
    m_dialog.m_nActiveKind = kind;
  }
  if (m_dialog.m_pPickList == nullptr) return;
  // False until Fill returns. If the event guard ends a failing fill, the flag stays false, and
  // the next focus of the field fills again (see the focus check above).
  m_bPickListFilled = false;
  m_dialog.m_pPickList->clear();
  if (QWidget* hint = m_dialog.GetDlgItem(kHintField)) ShowFieldHint(hint, m_dialog.m_nActiveKind);
  PickListFiller(m_dialog, m_nPickListOptions).Fill(m_dialog.m_nActiveKind);
  m_bPickListFilled = true;
}

void EntryFields::ShowFieldHint(QWidget* hintField, int16_t kind) {
  if (hintField == nullptr) return;
  SetWindowText(hintField, FieldHintText(kind, CurrencySymbol()));
}

void EntryFields::SelectFirstPickListEntry() {
  PickTree* tree = m_dialog.m_pPickList;
  // The first top-level entry may be one that TakePickListEntry refuses for field kinds.
  if (tree != nullptr && tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
}

void EntryFields::TakePickListEntry() {
  PickTree* tree = m_dialog.m_pPickList;
  QTreeWidgetItem* item = tree != nullptr ? tree->currentItem() : nullptr;
  if (item == nullptr) return;
  // The dialog's own lists pass the item data to the override and leave the field's text
  // untouched.
  if (m_dialog.m_nActiveKind < -1) {
    OnCustomPickListChoice(static_cast<uint32_t>(PickTree::ItemData(item)));
    return;
  }
  // For field kinds, only entries below a top-level item are taken.
  if (item->parent() == nullptr) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (m_pActiveEdit == nullptr || m_nActiveSlot < 0) return;
  QString text = EntryEdit::Text(m_pActiveEdit);
  // TakenText may already have written the slot's value. A false result leaves the field's text as
  // it was.
  if (!TakenText(*item, text)) return;
  EntryEdit::SetText(m_pActiveEdit, text);
  // The focus goes back to the field with the caret at the end, so typing continues after the
  // taken text.
  m_pActiveEdit->setFocus(Qt::OtherFocusReason);
  EntryEdit::SetCursorPosition(m_pActiveEdit, static_cast<int>(text.size()));
}

bool EntryFields::TakenText(const QTreeWidgetItem& item, QString& text) {
  const int16_t kind = m_dialog.m_nActiveKind;
  const auto data = static_cast<int32_t>(PickTree::ItemData(&item));
  const QString entry = item.text(0);
  int32_t& value = m_nEditValue[m_nActiveSlot];
  if (TakesItemData(kind)) {
    value = data;
    // The standard medium kind's entry carries a mark that is no part of its name.
    text = kind == 1 && m_dialog.m_pMedia != nullptr && m_dialog.m_pMedia->FindID(data)
               ? m_dialog.m_pMedia->GetName()
               : entry;
    return true;
  }
  switch (kind) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
    case 11:
    case 116:
      text = entry;
      return true;
    case 14:
    case 17:
    case 18:
    case 19:
    case 20:
    case 40:
    case 41:
    case 46:
    case 54:
    case 55: {
      // Example in list mode: the text "Paper, Ink" and the entry "Ink" give "Paper", and taking
      // "Ink" again gives "Paper, Ink".
      const bool listMode = (kind == 14 && HasPickListOption(kMaterialsAsList)) ||
                            ((kind == 17 || kind == 46) && HasPickListOption(kCommentsAsList));
      text = listMode ? ToggleListEntry(text, entry) : entry;
      return true;
    }
    case 16: {
      Keywords& keywords = *m_dialog.m_pKeywords;
      // Without kKeepKeywords, each take leaves only this keyword selected; with it, the keyword
      // is toggled among those already chosen.
      if (!HasPickListOption(kKeepKeywords)) keywords.ClearSelection();
      value = data;
      keywords.ToggleSelected(data);
      text = HasPickListOption(kShowPaths) ? keywords.GetSelectionText() : entry;
      return true;
    }
    case 45:
      value = data;
      text = HasPickListOption(kShowPaths) && m_dialog.m_pLocations->FindID(data)
                 ? m_dialog.m_pLocations->GetPath()
                 : entry;
      return true;
    case 136:
    case 137:
      // Children of a top-level item are card sets and set the value. Deeper rows are layout rows:
      // they are refused with a beep unless kTakeLayoutAmount is set, and otherwise they give only
      // the text between the first brackets (an entry "A [12]" gives "12"), with the value
      // unchanged.
      if (item.parent()->parent() == nullptr) {
        value = data;
        text = entry;
        return true;
      }
      if (!HasPickListOption(kTakeLayoutAmount)) {
        Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
        return false;
      }
      text = LayoutEntryAmount(entry);
      return true;
    default:
      // Other kinds keep the field's text; the caller still returns the focus with the caret at
      // the end.
      return true;
  }
}

void EntryFields::RestoreEditFocus() {
  // The saved text goes back into the edit the completion changed, which need not be the active
  // one.
  if (m_pUndoEdit != nullptr) EntryEdit::SetText(m_pUndoEdit, m_strUndoText);
  if (m_pActiveEdit != nullptr) {
    m_pActiveEdit->setFocus(Qt::OtherFocusReason);
    EntryEdit::SetCursorPosition(m_pActiveEdit,
                                 static_cast<int>(EntryEdit::Text(m_pActiveEdit).size()));
  }
  // One restore disables undo until a completion enables it again.
  if (QWidget* undo = m_dialog.GetDlgItem(kUndoButton)) undo->setEnabled(false);
}

// The default ignores the choice; a dialog that fills its own lists overrides it.
void EntryFields::OnCustomPickListChoice(uint32_t /*itemData*/) {}

// --- Checks -------------------------------------------------------------------------------------

void EntryFields::ValidateField() { RunChecks(m_pActiveEdit, m_nActiveSlot); }

void EntryFields::ValidateField(int16_t slot) {
  // A slot outside the registered range is ignored without a message.
  if (slot >= 0 && slot < static_cast<int16_t>(m_nEdits)) RunChecks(m_pEdits[slot], slot);
}

void EntryFields::RunChecks(QWidget* edit, int16_t slot) {
  // Without kValidate, with the pick list off, or without a widget or slot, the field's text is
  // left unchecked.
  if (!HasPickListOption(kValidate) || !m_bPickListOn || edit == nullptr || slot < 0) return;
  // A short-lived checker per call holds only references to this registry, the dialog and the
  // edit.
  EntryFieldChecks(*this, m_dialog, *edit, slot).Run();
}

bool EntryFields::TakeRecentValue(const QString& text, int16_t type) {
  // False when no field has become active through a fill.
  if (m_pActiveEdit == nullptr || m_nActiveSlot < 0) return false;
  return EntryFieldChecks(*this, m_dialog, *m_pActiveEdit, m_nActiveSlot)
      .TakeRecentValue(text, type);
}

bool EntryFields::MatchSelectionList(const QString& text, int16_t type, bool clearWrong,
                                     bool restorePrevious) {
  if (m_pActiveEdit == nullptr || m_nActiveSlot < 0) return false;
  return EntryFieldChecks(*this, m_dialog, *m_pActiveEdit, m_nActiveSlot)
      .MatchSelectionList(text, type, clearWrong, restorePrevious);
}
