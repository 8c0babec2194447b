/*
 * Binds BookKeywordsTab's two ID columns to the record's members.
 */
#include "data/tables/BookKeywordRecords.h"

using namespace Qt::StringLiterals;

BookKeywordRecords::BookKeywordRecords(Database* db) : RecordSet(db) {
  Bind(u"BookID"_s, &m_BookID);
  Bind(u"KeywordID"_s, &m_KeywordID);
}
