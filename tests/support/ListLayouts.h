#pragma once

#include "data/engine/DbValue.h"
#include "support/ProgramDatabase.h"

#include <QString>

#include <cstdint>
#include <vector>

// Print layouts written straight into a program database for the list-printing tests.
struct LayoutRow {
  int16_t kind;
  double x1;
  double y1;
  double x2;
  double y2;
  QString text;
  int32_t flags = 0;
};

// A text element of one line, Arial 10 pt.
inline LayoutRow TextRow(double x, double y, const QString& text) {
  return {4, x, y, 150.0, 1.0, text};
}
// A list (kind 7) or detail list (kind 8) in columns at x, y.
inline LayoutRow ListRow(int16_t kind, double x, double y, const QString& columns) {
  return {kind, x, y, 180.0, 0.0, columns, 16};
}

// A layout of form kind and subtype with the elements; its LayoutID.
inline int32_t AddListLayout(ProgramDatabase& db, int16_t kind, const QString& name,
                             int16_t subtype, const std::vector<LayoutRow>& elements) {
  const int32_t id =
      db.Insert(QStringLiteral("INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (?, ?, ?)"),
                {DbValue(kind), DbValue(name), DbValue(subtype)});
  for (const LayoutRow& e : elements)
    db.Insert(QStringLiteral("INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, "
                             "FontName, FontSize, Flags) VALUES (?, ?, ?, ?, ?, ?, ?, 'Arial', "
                             "100, ?)"),
              {DbValue(id), DbValue(e.kind), DbValue(e.x1), DbValue(e.y1), DbValue(e.x2),
               DbValue(e.y2), DbValue(e.text), DbValue(e.flags)});
  return id;
}
