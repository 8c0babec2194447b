#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

class CopiesPanelModel;
class EntryFields;
class QWidget;

// The copies dialog's panel on the screen, by control id: the fields' texts (set without a change
// signal), a field shown or hidden with its label, and the fields the settings switch on,
// registered with the dialog's entry fields, with their slots. It hands the fields' texts and slot
// values over to the model: the one place where what the screen holds reaches the model's rules.
class CopyPanelFields {
public:
  // control gives the dialog's control registered under an id (nullptr for none).
  CopyPanelFields(EntryFields& registry, std::function<QWidget*(int id)> control);

  QWidget* Control(int id) const { return m_control(id); }
  QString Text(int id) const;
  void SetText(int id, const QString& text);
  // The field and its label.
  void Show(int id, bool shown);
  // The fields the settings switch on become entry fields with their slots; the others are hidden
  // and the free fields carry the names configured for them. The model learns whether the
  // label-set and card-set fields are used (noCardSetReprint: never the card set).
  void RegisterSwitchedOn(CopiesPanelModel& model, bool noCardSetReprint);
  // The field's slot, -1 for a field that is not registered.
  int16_t SlotOf(int id) const { return m_slots.value(id, -1); }
  // -1, a null date or amount for a field that is not registered.
  int32_t SlotValue(int id) const;
  OleDate SlotDate(int id) const;
  Currency SlotAmount(int id) const;
  void SetSlotValue(int id, int32_t value);
  // The slot holds no value, date or amount.
  void ResetSlot(int id);
  // Each registered field is checked as when it loses the focus: its slot takes the id, date or
  // amount of its text.
  void ValidateAll();
  // The panel fields' texts and slot values become the model's.
  void HandOver(CopiesPanelModel& model) const;

private:
  // Makes the field an entry field of the field kind (field dictionary) with its check options.
  void Register(int id, int16_t kind, uint32_t checkOptions);

  EntryFields& m_registry;
  std::function<QWidget*(int id)> m_control;
  QHash<int, int16_t> m_slots;
};
