/*
 * Binds the seven LendsTab columns to fields that start as the record set's NULL markers.
 */
#include "data/tables/LendRecords.h"

using namespace Qt::StringLiterals;

LendRecords::LendRecords(Database* db) : RecordSet(db) {
  Bind(u"LendID"_s, &m_LendID);
  Bind(u"InvID"_s, &m_InvID);
  Bind(u"UserID"_s, &m_UserID);
  Bind(u"Lent"_s, &m_Lent);
  Bind(u"Return"_s, &m_Return);
  Bind(u"Extensions"_s, &m_Extensions);
  Bind(u"GroupID"_s, &m_GroupID);
}
