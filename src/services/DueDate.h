#pragma once

#include "common/OleDate.h"

#include <QString>

#include <cstdint>

// The due date of a loan of days days from today: the first day on or after today + days on which
// the library is open (OpeningCalendar: open weekdays of Lend_FeeDays outside the holiday
// periods, the calendar the overdue fee counts with), at 00:00.
OleDate ExtendDueDate(int32_t days);

// The due date last accepted by the due-date prompts of group lending and of the group choice, as
// "%d.%m.%Y"; empty at program start. Both prompts start with it.
extern QString LastDueDateText;
