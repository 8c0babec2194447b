#pragma once

#include "print/SettingElement.h"

// The number of cards per record (X1, a whole number). The engine uses nothing of it: the print
// queue reads it from the stored layout and writes as many cards into the script. Nothing in
// the designer either.
class CountElement : public SettingElement {
public:
  using SettingElement::SettingElement;
};
