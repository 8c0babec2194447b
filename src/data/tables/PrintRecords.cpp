/*
 * Binds the record and layout columns of PrintTab to the members that Print reads and writes.
 */
#include "data/tables/PrintRecords.h"

using namespace Qt::StringLiterals;

PrintRecords::PrintRecords(Database* db) : RecordSet(db) {
  Bind(u"RecordID"_s, &m_RecordID);
  Bind(u"LayoutID"_s, &m_LayoutID);
}
