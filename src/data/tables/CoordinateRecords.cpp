/*
 * Binds CoordinatesTab's three columns by name to the record's members.
 */
#include "data/tables/CoordinateRecords.h"

using namespace Qt::StringLiterals;

CoordinateRecords::CoordinateRecords(Database* db) : RecordSet(db) {
  Bind(u"LocationID"_s, &m_LocationID);
  Bind(u"XPos"_s, &m_XPos);
  Bind(u"YPos"_s, &m_YPos);
}
