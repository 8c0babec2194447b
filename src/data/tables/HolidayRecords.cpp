/*
 * Binds HolidaysTab's id, start, end and comment columns by name to the members.
 */
#include "data/tables/HolidayRecords.h"

using namespace Qt::StringLiterals;

HolidayRecords::HolidayRecords(Database* db) : RecordSet(db) {
  Bind(u"HolidayID"_s, &m_HolidayID);
  Bind(u"From"_s, &m_From);
  Bind(u"Until"_s, &m_Until);
  Bind(u"Comment"_s, &m_Comment);
}
