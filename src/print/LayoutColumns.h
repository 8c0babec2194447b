#pragma once

#include <QString>

#include <vector>

// The columns the layout editor offers for a list or detail list: one slot per field of the form
// kind's field list, in its order, each shown or not with its heading, width and gap. A list
// element stores its shown columns in its text as "field:heading@nwWIDTHsGAP;_", n counting
// them from 1 in field-list order.
class LayoutColumns {
public:
  struct Slot {
    int field = 0;
    bool shown = false;
    QString heading;
    double width = 5.0;
    double gap = 0.0;
  };

  // Every slot at its defaults: not shown, the field's label as heading, width 5 mm, no gap.
  explicit LayoutColumns(const std::vector<int>& fields);

  // Slots from a list's stored text; definitions of fields the list does not offer are dropped.
  void Load(const QString& text);
  // The stored text of the shown slots.
  QString Text() const;

  std::vector<Slot>& Slots() { return m_slots; }
  const std::vector<Slot>& Slots() const { return m_slots; }

  // A heading the stored form can carry: without "@" and ";_".
  static bool IsStorableHeading(const QString& heading);

private:
  std::vector<Slot> m_slots;
};
