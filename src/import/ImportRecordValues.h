#pragma once

#include "data/engine/DbValue.h"
#include "import/SourceTable.h"

#include <vector>

// Gives the empty and Null values of one source record the replacement of their column's type,
// as the rules expect them: numbers and Yes/No 0, a currency amount 0, the zero date (which the
// rules treat as no value), the empty text; other types stay Null.
void PrepareImportValues(const std::vector<SourceColumn>& columns, std::vector<DbValue>& values);
