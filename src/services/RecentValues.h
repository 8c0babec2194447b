#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class Text;

// A value entered into a field that keeps its recent entries (TextTab type 10 to 27).
struct RecentValue {
  int16_t type;
  QString value;
};

// Puts each value in front of the recent-entry list of its type (TextTab, Order 0 the newest, at
// most TextTypes::kRecentEntryCount rows): a value already in the list, in any letter case,
// leaves it as it is; otherwise the missing rows are first added as "---", every text moves one
// place back (the last one drops out) and the value becomes Order 0. The comparison is made on
// the values read, so a value with quotes is found like any other. An empty value changes nothing.
// The lists of one store are written in one transaction: a failed write leaves every list as it
// was, never half moved on with a text twice, and its error is shown after the rollback (or held by
// a transaction around this one). False after an error.
bool UpdateRecentValues(Text& texts, const std::vector<RecentValue>& values);
