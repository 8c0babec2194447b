/*
 * Binds all twenty-seven InvsTab columns by name to the record's members, in the order the members
 * are declared. The order runs from the id and media code through the loan counters, inventory and
 * purchase data to dismissal and the two Variable columns.
 */
#include "data/tables/InvRecords.h"

using namespace Qt::StringLiterals;

InvRecords::InvRecords(Database* db) : RecordSet(db) {
  Bind(u"InvID"_s, &m_InvID);
  Bind(u"MCode"_s, &m_MCode);
  Bind(u"BookID"_s, &m_BookID);
  Bind(u"LendTimes"_s, &m_LendTimes);
  Bind(u"LendSince"_s, &m_LendSince);
  Bind(u"InvNumber"_s, &m_InvNumber);
  Bind(u"InvYear"_s, &m_InvYear);
  Bind(u"Mark"_s, &m_Mark);
  Bind(u"Acquisition"_s, &m_Acquisition);
  Bind(u"DealerID"_s, &m_DealerID);
  Bind(u"BillNumber"_s, &m_BillNumber);
  Bind(u"BillDate"_s, &m_BillDate);
  Bind(u"Price"_s, &m_Price);
  Bind(u"PricePaid"_s, &m_PricePaid);
  Bind(u"Tax"_s, &m_Tax);
  Bind(u"OwnerID"_s, &m_OwnerID);
  Bind(u"LocationID"_s, &m_LocationID);
  Bind(u"Comments"_s, &m_Comments);
  Bind(u"Catalogized"_s, &m_Catalogized);
  Bind(u"Lendable"_s, &m_Lendable);
  Bind(u"Status"_s, &m_Status);
  Bind(u"Dismission"_s, &m_Dismission);
  Bind(u"RecipientID"_s, &m_RecipientID);
  Bind(u"DismissionDate"_s, &m_DismissionDate);
  Bind(u"Proceeds"_s, &m_Proceeds);
  Bind(u"Variable1"_s, &m_Variable1);
  Bind(u"Variable2"_s, &m_Variable2);
}
