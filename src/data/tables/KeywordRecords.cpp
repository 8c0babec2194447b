/*
 * Binds a keyword row's KeywordID and Name columns to the record's fields.
 */
#include "data/tables/KeywordRecords.h"

using namespace Qt::StringLiterals;

KeywordRecords::KeywordRecords(Database* db) : RecordSet(db) {
  Bind(u"KeywordID"_s, &m_KeywordID);
  Bind(u"Name"_s, &m_Name);
}
