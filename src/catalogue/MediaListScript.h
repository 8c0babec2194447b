#pragma once

#include "print/JobScript.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class Invs;

// The job script that prints the media search's list (a list layout of kind 3 for titles or 10
// for copies): a leading list entry break, then per row
//   copies: (2, InvID), (1, -1), (17, -1)
//   titles: (0, BookID), (17, -1) and, when the layout holds a detail list, the title's copies
//           that meet the copy condition in the detail order as (2, InvID), (17, -1), then (18, -1)
// and the end (20, -1). Operands are -1 where the opcode takes none.
class MediaListScript {
public:
  static constexpr uint16_t kTitle = 0;
  static constexpr uint16_t kTitleOfCopy = 1;
  static constexpr uint16_t kCopy = 2;
  static constexpr uint16_t kEntry = 17;
  static constexpr uint16_t kDetailEnd = 18;
  static constexpr uint16_t kEnd = 20;
  // The list layouts of the two list modes.
  static constexpr int16_t kTitleListKind = 3;
  static constexpr int16_t kCopyListKind = 10;

  // rowIds are the ids of the rows to print in list order (InvIDs in copies mode, else
  // BookIDs); invs selects each title's copies; step runs once per row (the progress window).
  static std::vector<JobScriptEntry> Write(bool copiesMode, std::span<const int32_t> rowIds,
                                           Invs& invs, const QString& copyCondition,
                                           bool detailList, const QString& detailOrder,
                                           const std::function<void()>& step = {});
};
