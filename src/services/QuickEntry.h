#pragma once

#include <QString>

#include <cstdint>

// Why QuickEntry stored no copy.
enum class QuickEntryFailure {
  None,
  Write,                  // an engine error (shown, or held by the caller's transaction)
  NoInventoryNumber,      // no automatic inventory number fixed yet
  InventoryNumbersUsedUp, // the next automatic inventory number would pass the largest one
};

struct QuickEntryResult {
  int32_t invId = -1; // the new copy, -1 when none was stored
  QuickEntryFailure failure = QuickEntryFailure::Write;
};

// Catalogues, in one transaction, a copy of the title bookId that carries the pre-printed media
// code mcode: in stock and lendable, this year with the next automatic inventory number (taken
// from the settings row, so no number is handed out twice), at the location "Schnellerfassung"
// (created below the root of the location tree when missing), catalogued now. Shows nothing but
// engine errors: a failure of the inventory counter is the caller's to show
// (QuickEntryFailureText), once no write transaction of its own is open any more.
QuickEntryResult QuickEntry(int32_t bookId, const QString& mcode);

// The operator's message for a failure of the inventory counter; empty for the other results.
QString QuickEntryFailureText(QuickEntryFailure failure);
