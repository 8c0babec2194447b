/*
 * Binds all fourteen columns of ReturnsTab, in column order, to the snapshot members that Returns
 * fills at each return and reads back.
 */
#include "data/tables/ReturnRecords.h"

using namespace Qt::StringLiterals;

ReturnRecords::ReturnRecords(Database* db) : RecordSet(db) {
  Bind(u"ReturnID"_s, &m_ReturnID);
  Bind(u"InvID"_s, &m_InvID);
  Bind(u"UserID"_s, &m_UserID);
  Bind(u"Lent"_s, &m_Lent);
  Bind(u"Return"_s, &m_Return);
  Bind(u"Extensions"_s, &m_Extensions);
  Bind(u"GroupID"_s, &m_GroupID);
  Bind(u"Returned"_s, &m_Returned);
  Bind(u"Penalty"_s, &m_Penalty);
  Bind(u"UserName"_s, &m_UserName);
  Bind(u"UserGender"_s, &m_UserGender);
  Bind(u"UserYOB"_s, &m_UserYOB);
  Bind(u"ClassName"_s, &m_ClassName);
  Bind(u"GroupName"_s, &m_GroupName);
}
