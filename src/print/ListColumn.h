#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// One column of a list element: the field whose value it prints, its heading, its place as the
// layout editor numbers it, and its width and the space after it in mm. A list keeps its
// columns in its text as "field:heading@seqwWIDTHsGAP" entries joined by ";_".
struct ListColumn {
  static constexpr int kMaxColumns = 50;
  // The field that prints the running row number.
  static constexpr int16_t kRowNumberField = 124;

  int16_t field = -1;
  QString heading;
  int16_t sequence = 0;
  double width = 0.0;
  double gap = 0.0;

  // The columns of a list's text: entries trimmed, empty ones skipped, at most 50. Numbers are
  // read with "." whatever the locale; a field that is not a number is -1.
  static std::vector<ListColumn> Parse(const QString& text);
};
