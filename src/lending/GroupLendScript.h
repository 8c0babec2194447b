#pragma once

#include "print/JobScript.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class Lends;
class Returns;

// The job script of a receipt or a distribution list of group lending, printed with a layout of
// kind 6 whose subtype is the script's kind, marked entries when the list has selected rows, and
// an empty heading. Every title row of the list gets its loans (or returns since a date) of the
// group, selected again in the detail order of the print dialog.
namespace GroupLendScript {

inline constexpr int16_t kLayoutKind = 6;

enum Kind : int16_t {
  kLoanReceipt = 0,      // "Ausleihquittung"
  kReturnReceipt = 1,    // "Rückgabequittung"
  kDistributionList = 5, // "Verteilliste"
};

// The group (6) and an emit (17); per title, in the order of bookIds, its first loan (8) and
// that loan's copy (3), or its first return (10) and that return's copy (12), the title (1) and
// an emit (17); with a detail list then per loan or return its copy (2) and user (4) with an
// emit (17) and a break (18) after them; the end (20) last. A title with no loan (return) of the
// group is left out. returnsSince is "%d.%m.%Y" (return receipts only); detailOrder an ORDER BY
// clause or empty. Every entry is returned, however large the class. step runs once per title.
std::vector<JobScriptEntry> Write(Kind kind, int32_t groupId, const std::vector<int32_t>& bookIds,
                                  bool detailList, const QString& detailOrder,
                                  const QString& returnsSince, Lends& lends, Returns& returns,
                                  const std::function<void()>& step = {});

} // namespace GroupLendScript
