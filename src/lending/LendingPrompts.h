#pragma once

#include "common/OleDate.h"
#include "ui/ReadCode.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

// The questions the lending dialogs ask alike.
class LendingPrompts {
public:
  // The date from which the returns list shows returns, asked until it is a date; false (since
  // unchanged) when the operator cancels.
  static bool AskReturnsSince(OleDate& since, QWidget* parent);
  // The heading of the returns list for that date.
  static QString ReturnsHeading(const OleDate& since);
  // The InvID of the copy whose code the operator scans or types after prompt; none when
  // cancelled.
  static std::optional<int32_t> ScanCopy(const QString& prompt, CodeEntryMode mode,
                                         QWidget* parent);
};
