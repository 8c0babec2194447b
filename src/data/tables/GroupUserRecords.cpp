/*
 * Binds GroupUsersTab's two columns, group and user, to the record's members.
 */
#include "data/tables/GroupUserRecords.h"

using namespace Qt::StringLiterals;

GroupUserRecords::GroupUserRecords(Database* db) : RecordSet(db) {
  Bind(u"GroupID"_s, &m_GroupID);
  Bind(u"UserID"_s, &m_UserID);
}
