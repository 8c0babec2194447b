/*
 * Binds the three CardSetLayoutsTab columns to the record's members by name.
 */
#include "data/tables/CardSetLayoutRecords.h"

using namespace Qt::StringLiterals;

CardSetLayoutRecords::CardSetLayoutRecords(Database* db) : RecordSet(db) {
  Bind(u"CardSetID"_s, &m_CardSetID);
  Bind(u"LayoutID"_s, &m_LayoutID);
  Bind(u"Amount"_s, &m_Amount);
}
