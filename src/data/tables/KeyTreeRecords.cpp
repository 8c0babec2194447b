/*
 * Binds the KeywordID and FatherID columns of a tree row to the record's fields.
 */
#include "data/tables/KeyTreeRecords.h"

using namespace Qt::StringLiterals;

KeyTreeRecords::KeyTreeRecords(Database* db) : RecordSet(db) {
  Bind(u"KeywordID"_s, &m_KeywordID);
  Bind(u"FatherID"_s, &m_FatherID);
}
