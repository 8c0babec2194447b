/*
 * Binds the three CardSetsTab columns to the record's members by name.
 */
#include "data/tables/CardSetRecords.h"

using namespace Qt::StringLiterals;

CardSetRecords::CardSetRecords(Database* db) : RecordSet(db) {
  Bind(u"CardSetID"_s, &m_CardSetID);
  Bind(u"TypeID"_s, &m_TypeID);
  Bind(u"Name"_s, &m_Name);
}
