#pragma once

#include "print/JobScript.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class Lends;
class Returns;

// The job script of a receipt of the lending desk, printed with a layout of kind 5
// ("Einzelausleihen") whose subtype is the receipt's kind, no marked entries and an empty
// heading. The loans (or the returns since a date) are those the desk's lists show, selected
// again in the order that filled the lists, so a receipt never takes whatever selection happens
// to be current.
namespace ReceiptScript {

inline constexpr int16_t kLayoutKind = 5;

enum Kind : int16_t {
  kLoanReceipt = 0,   // "Ausleihquittung": the user's current loans
  kReturnReceipt = 1, // "Rückgabequittung": the user's returns since a date
};

// The user (4), then per loan the loan (8), its copy (3) and group (7), or per return the return
// (10), its copy (12) and group (14), each followed by the copy's title (1) and an emit (17); the
// end (20) last. returnsSince is "%d.%m.%Y" (return receipts only). step runs once per loan or
// return (the progress window).
std::vector<JobScriptEntry> Write(Kind kind, int32_t userId, const QString& returnsSince,
                                  Lends& lends, Returns& returns,
                                  const std::function<void()>& step = {});

} // namespace ReceiptScript
