#pragma once

#include "print/JobScript.h"

#include <QString>

#include <cstdint>
#include <vector>

class Invs;

// The job script of one title of the search result list: the title and its emit; with a detail
// list each of its copies (selected with the detail rows' order) and its emit, closed by a break.
// invs is left on the title's copies.
std::vector<JobScriptEntry> SearchResultTitleScript(Invs& invs, int32_t bookId, bool detailList,
                                                    const QString& detailOrder);
