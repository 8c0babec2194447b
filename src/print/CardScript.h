#pragma once

#include "print/JobScript.h"

#include <cstdint>
#include <functional>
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
  // a copy list (listLines > 0) lists at most listLines of the title's copies in shelf-mark
  // order; the list's closing 18 is written only then, since without a list it would print one
  // more card.
  static std::vector<JobScriptEntry> ForRecords(Database* db, CardKind kind,
                                                std::span<const int32_t> recordIds,
                                                int32_t listLines,
                                                const std::function<void()>& step);
};
