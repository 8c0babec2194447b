#pragma once

#include <QString>

// Text rules of the registered entry fields that need no widget.

// Removes the first whole occurrence of entry from a list of entries separated by ", " (with its
// ", "), or appends it when the list holds none; the rest of the text stays as typed. An entry
// stands whole between the list's ends and commas, so "CD" is not found inside "CD-ROM", and an
// entry that holds a comma itself ("Karte, gefaltet") is found as a whole.
QString ToggleListEntry(const QString& list, const QString& entry);

// Normalises a value-added-tax rate in place: "," read as ".", trailing "%", blanks and zeros of a
// fraction dropped, then written in the German form, "16 %" or "7,5 %". False (text unchanged)
// when it is not a number from 1 to 25 with at most one decimal.
bool NormalizeTaxRate(QString& text);

// The amount in "[amount] name", the text of a layout entry below a card set; "" without brackets.
QString LayoutEntryAmount(const QString& entry);
