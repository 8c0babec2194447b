#pragma once

#include <QString>

#include <cstdint>

// Catalogues, in one step, a copy of the title bookId that carries the pre-printed media code
// mcode: in stock and lendable, this year with the next automatic inventory number (taken from
// the settings row, so no number is handed out twice), at the location "Schnellerfassung" (created
// below the root of the location tree when missing), catalogued now. Returns the new InvID, or -1
// when no copy was stored: a database error (shown), or no automatic inventory number fixed yet
// (the operator is told).
int32_t QuickEntry(int32_t bookId, const QString& mcode);
