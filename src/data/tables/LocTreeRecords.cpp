/*
 * Binds a tree row's LocationID and FatherID columns to the record's fields.
 */
#include "data/tables/LocTreeRecords.h"

using namespace Qt::StringLiterals;

LocTreeRecords::LocTreeRecords(Database* db) : RecordSet(db) {
  Bind(u"LocationID"_s, &m_LocationID);
  Bind(u"FatherID"_s, &m_FatherID);
}
