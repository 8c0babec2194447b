#pragma once

#include <QString>

#include <cstdint>

// The kinds of layout elements, as stored in ElementsTab.FieldID. The first four are the
// settings every layout holds once; the others draw.
enum ElementKind : int16_t {
  kPaperElement = 0,
  kMarginElement = 1,
  kCardElement = 2,
  kCountElement = 3,
  kTextElement = 4,
  kLineElement = 5,
  kRectangleElement = 6,
  kListElement = 7,
  kDetailListElement = 8,
};
inline constexpr int16_t kSettingElementCount = 4;

// The stored values of one layout element: four numbers (millimetres unless the kind says
// otherwise), a text, a font (size in tenths of a point) and style bits.
struct ElementValues {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  QString text;
  QString fontName;
  int16_t fontSize = 0;
  int32_t flags = 0;

  friend bool operator==(const ElementValues&, const ElementValues&) = default;
};
