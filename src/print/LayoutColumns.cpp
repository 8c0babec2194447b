/*
 * Holds one Slot per field a list offers and converts between the slots and a list element's
 * stored column text. Load first resets every slot to its defaults and then shows the columns
 * parsed from the text; Text writes the shown slots back in slot order and numbers them again from
 * 1.
 */
#include "print/LayoutColumns.h"

#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "print/ListColumn.h"

using namespace Qt::StringLiterals;

LayoutColumns::LayoutColumns(const std::vector<int>& fields) {
  for (const int field : fields) {
    Slot slot;
    slot.field = field;
    // The field number indexes FieldDisplayNames, so it must be a known field.
    slot.heading = FieldDisplayNames[static_cast<size_t>(field)];
    m_slots.push_back(slot);
  }
}

void LayoutColumns::Load(const QString& text) {
  for (Slot& slot : m_slots) {
    slot.shown = false;
    slot.heading = FieldDisplayNames[static_cast<size_t>(slot.field)];
    slot.width = 5.0;
    slot.gap = 0.0;
  }
  for (const ListColumn& column : ListColumn::Parse(text)) {
    for (Slot& slot : m_slots) {
      // A column whose field has no slot is dropped. If a field is defined twice, the later
      // definition wins.
      if (slot.field != column.field) continue;
      slot.shown = true;
      slot.heading = column.heading;
      slot.width = column.width;
      slot.gap = column.gap;
      break;
    }
  }
}

QString LayoutColumns::Text() const {
  QString text;
  int number = 0;
  for (const Slot& slot : m_slots) {
    if (!slot.shown) continue;
    // The number counts only shown slots, so hidden slots leave no gaps: with three slots and the
    // middle one hidden, the numbers are 1 and 2.
    text += QString::number(slot.field) + u':' + slot.heading + u'@' + QString::number(++number) +
            u'w' + DoubleToStr(slot.width, false) + u's' + DoubleToStr(slot.gap, false) + u";_"_s;
  }
  return text;
}

bool LayoutColumns::IsStorableHeading(const QString& heading) {
  return !heading.contains(u'@') && !heading.contains(u";_"_s);
}
