/*
 * Binds a location row's LocationID and Name columns to the record's fields.
 */
#include "data/tables/LocationRecords.h"

using namespace Qt::StringLiterals;

LocationRecords::LocationRecords(Database* db) : RecordSet(db) {
  Bind(u"LocationID"_s, &m_LocationID);
  Bind(u"Name"_s, &m_Name);
}
