/*
 * Binds AbstractsTab's three columns to the record's members for each row read.
 */
#include "data/tables/AbstractRecords.h"

using namespace Qt::StringLiterals;

AbstractRecords::AbstractRecords(Database* db) : RecordSet(db) {
  Bind(u"BookID"_s, &m_BookID);
  Bind(u"UserID"_s, &m_UserID);
  Bind(u"Abstract"_s, &m_Abstract);
}
