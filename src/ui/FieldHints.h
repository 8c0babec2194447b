#pragma once

#include <QString>

#include <cstdint>

// The hint text shown for an entry field of a field kind (the field dictionary's number): a
// heading naming the field, its size, the ways of entering a value and an extra advice. Empty for
// a kind without hints. The variable fields are named by their current dictionary label.
QString FieldHintText(int16_t kind, const QString& currencySymbol);
