/*
 * Binds GroupsTab's id, name and leader columns by name to the members.
 */
#include "data/tables/GroupRecords.h"

using namespace Qt::StringLiterals;

GroupRecords::GroupRecords(Database* db) : RecordSet(db) {
  Bind(u"GroupID"_s, &m_GroupID);
  Bind(u"Name"_s, &m_Name);
  Bind(u"UserID"_s, &m_UserID);
}
