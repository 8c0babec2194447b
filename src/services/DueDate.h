#pragma once

#include "common/OleDate.h"

#include <cstdint>

// The due date of a loan of days days from today: the first day on or after today + days on which
// the library is open (OpeningCalendar: open weekdays of Lend_FeeDays outside the holiday
// periods, the calendar the overdue fee counts with), at 00:00.
OleDate ExtendDueDate(int32_t days);
