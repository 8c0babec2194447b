/*
 * Binds the four LayoutsTab columns of a print layout to the record's fields.
 */
#include "data/tables/LayoutRecords.h"

using namespace Qt::StringLiterals;

LayoutRecords::LayoutRecords(Database* db) : RecordSet(db) {
  Bind(u"LayoutID"_s, &m_LayoutID);
  Bind(u"FormID"_s, &m_FormID);
  Bind(u"Name"_s, &m_Name);
  Bind(u"SubtypeID"_s, &m_SubtypeID);
}
