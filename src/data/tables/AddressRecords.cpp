/*
 * Binds AddressTab's seven columns by name to the record's members, which the Address table reads
 * and fills.
 */
#include "data/tables/AddressRecords.h"

using namespace Qt::StringLiterals;

AddressRecords::AddressRecords(Database* db) : RecordSet(db) {
  Bind(u"AddressID"_s, &m_AddressID);
  Bind(u"Name"_s, &m_Name);
  Bind(u"Address"_s, &m_Address);
  Bind(u"PostalAddress"_s, &m_PostalAddress);
  Bind(u"Telephone"_s, &m_Telephone);
  Bind(u"Fax"_s, &m_Fax);
  Bind(u"Comments"_s, &m_Comments);
}
