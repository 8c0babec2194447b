#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/ElementRecords.h"

#include <QString>

#include <cstdint>

// The elements of a print layout: kind, rectangle in millimetres, text, font (size in tenths of
// a point) and flags. Elements are added to the layout of the last SelectLayout.
class Elements : public RecordTable<ElementRecords> {
public:
  explicit Elements(Database* db);

  // The layout's elements become the selection (the caller reads GetCount); guarded, false
  // after an error (shown).
  bool SelectLayout(int32_t layoutId);

  void GetFields(int16_t& fieldId, double& x1, double& y1, double& x2, double& y2, QString& text,
                 QString& fontName, int16_t& fontSize, int32_t& flags) const;
  // Guarded; false after an error (shown; nothing written).
  bool Add(int16_t fieldId, double x1, double y1, double x2, double y2, const QString& text,
           const QString& fontName, int16_t fontSize, int32_t flags);
};
