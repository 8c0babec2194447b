#pragma once

#include <QString>

// Text rules of the registered entry fields that need no widget.

// Adds entry to a list of entries separated by ", ", or removes it when the list holds it. Whole
// entries are compared (after trimming), so "CD" is not found inside "CD-ROM".
QString ToggleListEntry(const QString& list, const QString& entry);

// Normalises a value-added-tax rate in place: "," read as ".", trailing "%", blanks and zeros of a
// fraction dropped, then written as "16 %" or "7.5 %". False (text unchanged) when it is not a
// number from 1 to 25 with at most one decimal.
bool NormalizeTaxRate(QString& text);

// The amount in "[amount] name", the text of a layout entry below a card set; "" without brackets.
QString LayoutEntryAmount(const QString& entry);
