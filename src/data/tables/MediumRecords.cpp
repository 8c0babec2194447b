/*
 * Binds the two columns of MediaTab to the members that the Media table reads.
 */
#include "data/tables/MediumRecords.h"

using namespace Qt::StringLiterals;

MediumRecords::MediumRecords(Database* db) : RecordSet(db) {
  Bind(u"MediumID"_s, &m_MediumID);
  Bind(u"Name"_s, &m_Name);
}
