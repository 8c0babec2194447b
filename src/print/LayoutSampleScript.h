#pragma once

#include "print/JobScript.h"

#include <cstdint>
#include <vector>

// The job scripts of the layout editor's preview and test print: rows of sample values instead
// of records (every operand -1, no texts), so each form kind shows what its lists hold.
namespace LayoutSampleScript {

// A catalogue card's list shows eleven rows below the card's own; a test print of a card without a
// list prints the card once (cardWithList false).
std::vector<JobScriptEntry> For(int16_t formKind, bool cardWithList = true);

} // namespace LayoutSampleScript
