/*
 * Binds all twenty-one columns of UsersTab to their members, in column order. The stored Password
 * column is included, so Users can read and set it.
 */
#include "data/tables/UserRecords.h"

using namespace Qt::StringLiterals;

UserRecords::UserRecords(Database* db) : RecordSet(db) {
  Bind(u"UserID"_s, &m_UserID);
  Bind(u"UserCode"_s, &m_UserCode);
  Bind(u"CardExemplar"_s, &m_CardExemplar);
  Bind(u"Actualized"_s, &m_Actualized);
  Bind(u"Surname"_s, &m_Surname);
  Bind(u"Name"_s, &m_Name);
  Bind(u"Identifier"_s, &m_Identifier);
  Bind(u"Sex"_s, &m_Sex);
  Bind(u"Birthday"_s, &m_Birthday);
  Bind(u"Street"_s, &m_Street);
  Bind(u"City"_s, &m_City);
  Bind(u"Telephone"_s, &m_Telephone);
  Bind(u"Group"_s, &m_Group);
  Bind(u"Comments"_s, &m_Comments);
  Bind(u"Variable1"_s, &m_Variable1);
  Bind(u"Variable2"_s, &m_Variable2);
  Bind(u"Status"_s, &m_Status);
  Bind(u"Permission"_s, &m_Permission);
  Bind(u"Teacher"_s, &m_Teacher);
  Bind(u"Account"_s, &m_Account);
  Bind(u"Password"_s, &m_Password);
}
