/*
 * Moves each entered value to the front of its type's recent-entry rows in TextTab.
 * UpdateRecentValues wraps all the lists in one transaction, and UpdateRecentValue works per type:
 * it reads the rows by Order, returns when the value is already listed, adds placeholder rows
 * where an Order is missing, then shifts each text one place back.
 */
#include "services/RecentValues.h"

#include "data/engine/AtomicWrite.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/JetTextKeys.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"

#include <array>

namespace {

void UpdateRecentValue(Text& texts, int16_t type, const QString& value) {
  if (value.isEmpty()) return;
  constexpr int count = TextTypes::kRecentEntryCount;
  std::array<QString, count> stored;
  std::array<bool, count> present{};
  const int32_t rows = texts.SelectType(type);
  for (int32_t row = 0; row < rows; ++row) {
    texts.SetPos(row);
    const int16_t order = texts.GetOrder();
    // Rows with an Order outside 0 to count-1, or a second row with an Order already seen, are
    // skipped, so the first row read for each Order counts.
    if (order < 0 || order >= count || present.at(static_cast<size_t>(order))) continue;
    present.at(static_cast<size_t>(order)) = true;
    stored.at(static_cast<size_t>(order)) = texts.GetText();
  }
  // Letter case counts as little as in the database's comparison: "müller" after "Müller" is
  // the value already there.
  const QString key = JetTextKeys::Folded(value);
  for (int order = 0; order < count; ++order) {
    if (present.at(static_cast<size_t>(order)) &&
        JetTextKeys::Folded(stored.at(static_cast<size_t>(order))) == key)
      return;
  }
  // Each missing Order gets a placeholder row, so the shift below finds a row at every place and
  // only the text at the last Order drops out.
  const QString placeholder = TextTypes::kRecentEntryPlaceholder.toString();
  for (int order = 0; order < count; ++order) {
    if (present.at(static_cast<size_t>(order))) continue;
    texts.Add(placeholder, static_cast<int16_t>(order));
    stored.at(static_cast<size_t>(order)) = placeholder;
  }
  // The type is selected again so that the rows just added are in the selection that FindOrder
  // searches.
  texts.SelectType(type);
  // With count 3, Order 2 takes stored[1], Order 1 takes stored[0] and Order 0 takes the value.
  for (int order = count - 1; order >= 0; --order) {
    if (!texts.FindOrder(static_cast<int16_t>(order))) continue;
    texts.Edit(order == 0 ? value : stored.at(static_cast<size_t>(order - 1)));
  }
}

} // namespace

// The lambda itself never refuses, so the result is what AtomicWrite::Run reports for the whole
// batch.
bool UpdateRecentValues(Text& texts, const std::vector<RecentValue>& values) {
  return AtomicWrite::Run(*texts.GetDatabase(), [&] {
    for (const RecentValue& recent : values)
      UpdateRecentValue(texts, recent.type, recent.value);
    return true;
  });
}
