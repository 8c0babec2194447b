#pragma once

#include <QString>

#include <cstdint>

class Text;

// Puts value in front of the recent-entry list of the type (TextTab, Order 0 the newest, at most
// TextTypes::kRecentEntryCount rows): a value already in the list leaves it as it is; otherwise
// the missing rows are first added as "---", every text moves one place back (the last one drops
// out) and the value becomes Order 0. The comparison is made on the values read, so a value with
// quotes is found like any other. An empty value changes nothing. Write errors are shown by texts.
void UpdateRecentValue(Text& texts, int16_t type, const QString& value);
