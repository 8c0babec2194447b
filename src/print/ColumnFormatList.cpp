/*
 * Builds and drives the column-format widgets of a list or detail list element. Fill puts the form
 * kind's field names into two list widgets, and ShowFor decides which of them, and which column
 * widgets, are visible. Load parses the element's text into a LayoutColumns and shows its first
 * slot. For each column the editor then calls Check, TakeOver and StoreCurrent: these move values
 * from the edits into m_taken, and from m_taken into the slot at m_current. Step counts from
 * m_taken, so arrows start from the last taken-over value, not from unparsed edit text.
 */
#include "print/ColumnFormatList.h"

#include "print/LayoutFieldLists.h"
#include "ui/VMColorStatic.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The smallest width a width spinner step can reach, in millimetres; the gap spinner uses
// LayoutEditorFields::kLowest instead.
constexpr double kColumnNarrowest = 5.0;

} // namespace

// Both spinners forward their arrow delta to the one callback, tagged Width or Gap so the caller
// knows which field to step.
ColumnFormatList::ColumnFormatList(const std::function<void(Spinner, int)>& spin)
    : m_listFields(new QListWidget), m_detailFields(new QListWidget),
      m_show(new QCheckBox(u"Anzeigen:"_s)), m_headingLabel(LayoutEditorFields::Label(u"Titel:"_s)),
      m_heading(new QLineEdit), m_widthLabel(LayoutEditorFields::Label(u"Breite (mm):"_s)),
      m_width(new QLineEdit),
      m_widthSpinner(LayoutEditorFields::SpinArrows([spin](int d) { spin(Width, d); })),
      m_gapLabel(LayoutEditorFields::Label(u"Abstand (mm):"_s)), m_gap(new QLineEdit),
      m_gapSpinner(LayoutEditorFields::SpinArrows([spin](int d) { spin(Gap, d); })) {}

void ColumnFormatList::Fill(int16_t formKind) {
  const auto fill = [](QListWidget& box, const std::vector<int>& fields) {
    box.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
      auto* item = new QListWidgetItem(LayoutFieldLists::EntryText(fields[i]));
      // The row's position in the form kind's field list is kept as item data, so the text shown
      // on the row does not matter.
      item->setData(Qt::UserRole, static_cast<int>(i));
      box.addItem(item);
    }
  };
  fill(*m_listFields, LayoutFieldLists::ListFields(formKind));
  fill(*m_detailFields, LayoutFieldLists::DetailFields(formKind));
}

void ColumnFormatList::ShowFor(int16_t kind) {
  // The column widgets appear for both list kinds, while each field list shows only for its own
  // kind; any other kind hides all of them.
  const bool list = kind == kListElement || kind == kDetailListElement;
  m_listFields->setVisible(kind == kListElement);
  m_detailFields->setVisible(kind == kDetailListElement);
  for (QWidget* column :
       std::initializer_list<QWidget*>{m_show, m_headingLabel, m_heading, m_widthLabel, m_width,
                                       m_widthSpinner, m_gapLabel, m_gap, m_gapSpinner})
    column->setVisible(list);
}

void ColumnFormatList::Load(int16_t kind, int16_t formKind, const ElementValues& values) {
  const bool inLines = values.flags & LayoutEditorFields::kInLines;
  const bool asBlock = values.flags & LayoutEditorFields::kAsBlock;
  // With kAsBlock the width has no meaning, so the label is emptied and the edit and spinner are
  // hidden; Check and TakeOver then skip the width. kInLines relabels the same field as a line
  // count.
  m_widthLabel->setText(asBlock ? QString() : inLines ? u"Zeilen:"_s : u"Breite (mm):"_s);
  m_width->setVisible(!asBlock);
  m_widthSpinner->setVisible(!asBlock);
  // emplace replaces the columns of any element loaded before, built on the field list that
  // matches the kind.
  m_columns.emplace(kind == kDetailListElement ? LayoutFieldLists::DetailFields(formKind)
                                               : LayoutFieldLists::ListFields(formKind));
  m_columns->Load(values.text);
  QListWidget* box = kind == kDetailListElement ? m_detailFields : m_listFields;
  // Setting row 0 would otherwise report a row change to the editor in the middle of loading; the
  // blocker keeps that quiet, and ShowColumn(0) shows the first column directly.
  const QSignalBlocker quiet(box);
  box->setCurrentRow(0);
  ShowColumn(0);
}

QListWidget* ColumnFormatList::ShownList() const {
  return m_detailFields->isHidden() ? m_listFields : m_detailFields;
}

void ColumnFormatList::ShowColumn(int slot) {
  // With nothing loaded or a slot out of range, m_current and the fields stay as they were.
  if (!m_columns || slot < 0 || slot >= static_cast<int>(m_columns->Slots().size())) return;
  m_current = slot;
  // The slot is copied, so edits change nothing in m_columns until StoreCurrent writes m_taken
  // back.
  m_taken = m_columns->Slots()[static_cast<size_t>(slot)];
  m_show->setChecked(m_taken.shown);
  m_heading->setText(m_taken.heading);
  m_width->setText(LayoutEditorFields::NumberText(m_taken.width));
  m_gap->setText(LayoutEditorFields::NumberText(m_taken.gap));
}

std::optional<LayoutEditorFields::Refusal> ColumnFormatList::Check() const {
  double value = 0.0;
  // The parsed number is thrown away; only whether parsing succeeds matters here. The checks run
  // in the order width, gap, heading, and the first failure is returned with its edit.
  if (!m_width->isHidden() && !LayoutEditorFields::ParseNumber(m_width->text(), value))
    return LayoutEditorFields::Refusal{m_width, LayoutEditorFields::RangeMessage()};
  if (!LayoutEditorFields::ParseNumber(m_gap->text(), value))
    return LayoutEditorFields::Refusal{m_gap, LayoutEditorFields::RangeMessage()};
  if (!LayoutColumns::IsStorableHeading(m_heading->text()))
    return LayoutEditorFields::Refusal{
        m_heading, u"Eine Spaltenüberschrift darf weder '@' noch ';_' enthalten."_s};
  return std::nullopt;
}

void ColumnFormatList::TakeOver() {
  // The parse results are ignored because Check has already passed. A hidden width leaves
  // m_taken's previous width in place.
  if (!m_width->isHidden()) LayoutEditorFields::ParseNumber(m_width->text(), m_taken.width);
  LayoutEditorFields::ParseNumber(m_gap->text(), m_taken.gap);
  m_taken.shown = m_show->isChecked();
  m_taken.heading = m_heading->text();
}

void ColumnFormatList::StoreCurrent() {
  // Nothing is written when no columns are loaded or when m_current lies past the loaded slots.
  if (!m_columns || m_current >= static_cast<int>(m_columns->Slots().size())) return;
  // The four values are assigned one by one, so the slot's own field stays as it was loaded.
  LayoutColumns::Slot& slot = m_columns->Slots()[static_cast<size_t>(m_current)];
  slot.shown = m_taken.shown;
  slot.heading = m_taken.heading;
  slot.width = m_taken.width;
  slot.gap = m_taken.gap;
}

void ColumnFormatList::Step(Spinner spinner, int delta) {
  QLineEdit* edit = spinner == Width ? m_width : m_gap;
  // Example: a taken-over width of 5 stepped by -1 gives 4, which the clamp raises back to 5. Only
  // the edit text changes; m_taken changes at the next TakeOver.
  const double value = (spinner == Width ? m_taken.width : m_taken.gap) + delta;
  const double lowest = spinner == Width ? kColumnNarrowest : LayoutEditorFields::kLowest;
  edit->setText(
      LayoutEditorFields::NumberText(std::clamp(value, lowest, LayoutEditorFields::kHighest)));
}
