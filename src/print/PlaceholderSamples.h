#pragma once

#include <QString>

// The values the layout designer shows for the placeholders: fixed examples, and the real
// date, institution and library. A field without a sample shows "FEHLER".
class PlaceholderSamples {
public:
  static QString Of(int field);
};
