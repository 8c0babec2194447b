/*
 * Finds due dates through the opening calendar and holds the text the due-date prompts start with.
 */
#include "services/DueDate.h"

#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/tables/Config.h"
#include "data/tables/OpeningCalendar.h"

QString LastDueDateText;

OleDate ExtendDueDate(int32_t days) {
  // Without a loaded config set, 0 is passed as the weekdays.
  const int16_t weekdays = g_pConfigSet != nullptr ? g_pConfigSet->m_Lend_FeeDays : int16_t{0};
  return OpeningCalendar::Load(*g_pDatabase, weekdays).NextOpenDay(GetToday(false) + days);
}
