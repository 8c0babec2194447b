#pragma once

#include "print/JobScript.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class Database;

// What a card print run prints: labels of copies, catalogue cards of titles, user cards.
enum class CardKind : int16_t { Labels = 0, CatalogueCards = 1, UserCards = 2 };

// Writes the job script of a card print run, one card per job, ended by 20. step is called once
// per job (the progress window).
class CardScript {
public:
  // Labels with the new media code numbers firstCode .. firstCode + count - 1.
  static std::vector<JobScriptEntry> InAdvance(int32_t firstCode, int32_t count,
                                               const std::function<void()>& step);
  // One card per record id (InvID, BookID or UserID by kind). A catalogue card of a layout with
  // a copy list (listLines set, the list's lines) lists at most that many of the title's copies
  // in shelf-mark order and closes the list with 18, also with no line, since the list reads
  // rows up to its 18 and would take the following cards; without a list no 18, which would
  // print one more card.
  static std::vector<JobScriptEntry> ForRecords(Database* db, CardKind kind,
                                                std::span<const int32_t> recordIds,
                                                std::optional<int32_t> listLines,
                                                const std::function<void()>& step);
};
