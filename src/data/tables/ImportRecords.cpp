/*
 * Binds ImportsTab's id, type, name and schema columns by name to the members.
 */
#include "data/tables/ImportRecords.h"

using namespace Qt::StringLiterals;

ImportRecords::ImportRecords(Database* db) : RecordSet(db) {
  Bind(u"ImportID"_s, &m_ImportID);
  Bind(u"TypeID"_s, &m_TypeID);
  Bind(u"Name"_s, &m_Name);
  Bind(u"Scheme"_s, &m_Scheme);
}
