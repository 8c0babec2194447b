/*
 * Ties the copies panel's control ids to their widgets and to the slots EntryFields hands out when
 * a field is registered. RegisterSwitchedOn walks the settings-driven field table: it registers
 * the switched-on fields, which records their slots in m_slots, hides the others, names the free
 * fields and adds the label-set and card-set fields. It ends with HandOver, so the model holds
 * every panel field's text and slot values from the start. The slot accessors fall back to -1 or a
 * null date or amount for an unregistered id, so any field may be asked.
 */
#include "catalogue/CopyPanelFields.h"

#include "catalogue/CopiesDialogIds.h"
#include "catalogue/CopiesPanelModel.h"
#include "data/tables/ConfigRecords.h"
#include "ui/DialogTables.h"
#include "ui/EntryFields.h"
#include "ui/VMColorStatic.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Ids = CopiesDialogIds;

// A registered panel field: its edit, field kind, check options and switch (nullptr: always).
struct CopiesPanelField {
  int id;
  // Field kind passed to AdoptTavEdit.
  int16_t kind;
  // Check options, such as kNoFutureDate on the two date fields.
  uint32_t options;
  // Setting read as config.*on in RegisterSwitchedOn.
  bool ConfigRecords::*on;
};

// In the order the panel registers them.
const std::array<CopiesPanelField, 17> kCopiesPanelFields{{
    {Ids::kAcquisitionEdit, 38, 0, &ConfigRecords::m_Inv_Acquisition},
    {Ids::kDealerEdit, 39, 0, &ConfigRecords::m_Inv_Dealer},
    {Ids::kBillNumberEdit, 40, 0, &ConfigRecords::m_Inv_BillNumber},
    {Ids::kBillDateEdit, 41, EntryFields::kNoFutureDate, &ConfigRecords::m_Inv_BillDate},
    {Ids::kPriceEdit, 42, 0, &ConfigRecords::m_Inv_Price},
    {Ids::kPricePaidEdit, 43, 0, &ConfigRecords::m_Inv_PricePaid},
    {Ids::kTaxEdit, 56, 0, &ConfigRecords::m_Inv_Tax},
    {Ids::kOwnerEdit, 44, 0, &ConfigRecords::m_Inv_Owner},
    {Ids::kStatusEdit, 49, 0, &ConfigRecords::m_Inv_Status},
    {Ids::kLendableEdit, 48, 0, &ConfigRecords::m_Inv_Lendable},
    {Ids::kDismissionEdit, 50, 0, &ConfigRecords::m_Inv_Dismission},
    {Ids::kRecipientEdit, 51, 0, &ConfigRecords::m_Inv_Recipient},
    {Ids::kDismissionDateEdit, 52, EntryFields::kNoFutureDate,
     &ConfigRecords::m_Inv_DismissionDate},
    {Ids::kProceedsEdit, 53, 0, &ConfigRecords::m_Inv_Proceeds},
    {Ids::kVariable1Edit, 54, 0, &ConfigRecords::m_Inv_Var1},
    {Ids::kVariable2Edit, 55, 0, &ConfigRecords::m_Inv_Var2},
    {Ids::kLocationEdit, 45, 0, &ConfigRecords::m_Inv_Location},
}};

} // namespace

CopyPanelFields::CopyPanelFields(EntryFields& registry, std::function<QWidget*(int id)> control)
    : m_registry(registry), m_control(std::move(control)) {}

// Only line edits and plain-text edits have text here. Another kind of control, or no control for
// the id (qobject_cast yields nullptr), gives an empty string.
QString CopyPanelFields::Text(int id) const {
  QWidget* control = Control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return text->toPlainText();
  return QString();
}

// Only line edits are written. QSignalBlocker keeps the edit's change signals from firing while
// the text is set and lifts the block when it goes out of scope.
void CopyPanelFields::SetText(int id, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) {
    const QSignalBlocker blocker(edit);
    edit->setText(text);
  }
}

// The label's id is the field's id plus kLabelOffset; either control may be missing and is then
// skipped.
void CopyPanelFields::Show(int id, bool shown) {
  if (QWidget* edit = Control(id)) edit->setVisible(shown);
  if (QWidget* label = Control(id + CopiesDialogIds::kLabelOffset)) label->setVisible(shown);
}

// Registering an id again replaces the slot stored for it.
void CopyPanelFields::Register(int id, int16_t kind, uint32_t checkOptions) {
  m_slots.insert(id, m_registry.AdoptTavEdit(Control(id), kind, checkOptions));
}

int32_t CopyPanelFields::SlotValue(int id) const {
  const int16_t slot = SlotOf(id);
  return slot < 0 ? -1 : m_registry.ValueOfSlot(slot);
}

OleDate CopyPanelFields::SlotDate(int id) const {
  const int16_t slot = SlotOf(id);
  return slot < 0 ? OleDate::MakeNull() : m_registry.DateOfSlot(slot);
}

Currency CopyPanelFields::SlotAmount(int id) const {
  const int16_t slot = SlotOf(id);
  return slot < 0 ? Currency::MakeNull() : m_registry.AmountOfSlot(slot);
}

void CopyPanelFields::SetSlotValue(int id, int32_t value) {
  if (const int16_t slot = SlotOf(id); slot >= 0) m_registry.SetValueOfSlot(slot, value);
}

void CopyPanelFields::ResetSlot(int id) {
  if (const int16_t slot = SlotOf(id); slot >= 0) m_registry.ClearSlot(slot);
}

void CopyPanelFields::ValidateAll() {
  // In the order the fields were registered.
  QList<int16_t> registered = m_slots.values();
  // m_slots is a hash without order, so its slots are sorted; slots below 0 are skipped.
  std::sort(registered.begin(), registered.end());
  for (const int16_t slot : std::as_const(registered)) {
    if (slot >= 0) m_registry.ValidateField(slot);
  }
}

void CopyPanelFields::HandOver(CopiesPanelModel& model) const {
  // Every panel field is handed over, registered or not; an unregistered one arrives as not
  // registered with -1 and null values.
  for (const int id : CopiesDialogIds::kPanelFields)
    model.SetField(id, {Text(id), SlotOf(id) >= 0, SlotValue(id), SlotDate(id), SlotAmount(id)});
}

void CopyPanelFields::RegisterSwitchedOn(CopiesPanelModel& model, bool noCardSetReprint) {
  const ConfigRecords& config = model.Settings();
  Show(Ids::kMarkEdit, config.m_Inv_Mark);
  // Hides the edit and clears its label's text.
  const auto hide = [this](int id) {
    Control(id)->hide();
    qobject_cast<VMColorStatic*>(Control(id + Ids::kLabelOffset))->clear();
  };
  for (const CopiesPanelField& field : kCopiesPanelFields) {
    if (config.*field.on) {
      Register(field.id, field.kind, field.options);
    } else {
      hide(field.id);
    }
  }
  // The comments field is not in the table; it has its own kind, 46.
  if (config.m_Inv_Comments) {
    Register(Ids::kCommentsEdit, 46, 0);
  } else {
    hide(Ids::kCommentsEdit);
  }
  // The free fields carry the names configured for them.
  const struct {
    bool on;
    const QString& name;
    int id;
  } variables[] = {{config.m_Inv_Var1, config.m_Inv_Var1Name, Ids::kVariable1Edit},
                   {config.m_Inv_Var2, config.m_Inv_Var2Name, Ids::kVariable2Edit},
                   {config.m_Inv_Comments, config.m_Inv_Var3Name, Ids::kCommentsEdit}};
  for (const auto& variable : variables) {
    if (variable.on)
      qobject_cast<VMColorStatic*>(Control(variable.id + Ids::kLabelOffset))
          ->setText(variable.name + u':');
  }

  // The label-set field needs card sets without cards printed in advance. The card-set field needs
  // printable catalogue cards and no noCardSetReprint.
  const bool labelSet = config.m_Misc_UseCardSets && !config.m_Misc_CardsInAdvance;
  if (labelSet) Register(Ids::kLabelSetEdit, 136, 0);
  const bool cardSet = config.m_Misc_UseCardSets && g_bCatalogueCardsPrintable && !noCardSetReprint;
  if (cardSet) Register(Ids::kCardSetEdit, 137, 0);
  model.UseSetFields(labelSet, cardSet);
  // The model knows the registered fields from the start.
  HandOver(model);
}
