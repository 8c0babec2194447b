/*
 * Builds the SELECT for the print queue. The base query joins by kind: copies with InvsTab (LEFT
 * JOIN LocationsTab when sorting by a name), titles with BooksTab, users with UsersTab, and any
 * other kind with no join. Optional record and layout filters and the caller's condition are then
 * appended, each ending in " AND ". One trailing " AND " is cut off before the order is added.
 */
#include "data/tables/Print.h"

using namespace Qt::StringLiterals;

Print::Print(Database* db) : RecordTable(u"PrintTab"_s, db, u"SELECT * FROM PrintTab"_s) {}

int32_t Print::Select(int32_t recordId, int32_t layoutId, int16_t kind, const QString& condition,
                      const QString& order) {
  QString sql;
  if (kind == kKindCopies && order.contains(u"Name"_s)) {
    // Joined outside, so that copies without a location stay in the queue.
    sql =
        u"SELECT PrintTab.* FROM PrintTab, InvsTab LEFT JOIN LocationsTab "
        u"ON LocationsTab.LocationID=InvsTab.LocationID WHERE InvsTab.InvID=PrintTab.RecordID AND "_s;
  } else if (kind == kKindCopies) {
    sql = u"SELECT PrintTab.* FROM PrintTab, InvsTab WHERE InvsTab.InvID=PrintTab.RecordID AND "_s;
  } else if (kind == kKindTitles) {
    sql =
        u"SELECT PrintTab.* FROM PrintTab, BooksTab WHERE BooksTab.BookID=PrintTab.RecordID AND "_s;
  } else if (kind == kKindUsers) {
    sql =
        u"SELECT PrintTab.* FROM PrintTab, UsersTab WHERE UsersTab.UserID=PrintTab.RecordID AND "_s;
  } else {
    sql = u"SELECT * FROM PrintTab WHERE "_s;
  }
  if (recordId >= 0) sql += u"PrintTab.RecordID="_s + QString::number(recordId) + u" AND "_s;
  if (layoutId >= 0) sql += u"PrintTab.LayoutID="_s + QString::number(layoutId) + u" AND "_s;
  sql += condition;
  // Example: kind copies, layoutId 5, empty condition. The text ends "...PrintTab.LayoutID=5 AND
  // ", and the chop leaves "...LayoutID=5".
  if (sql.endsWith(u" AND "_s)) sql.chop(5);
  sql += order;
  return RecordTable::Select(sql);
}

// The -1 check on IsOpen keeps readers from using a stale member after a failed Select.
int32_t Print::GetRecordID() const { return m_pSet->IsOpen() ? m_pSet->m_RecordID : -1; }

void Print::Add(int32_t recordId, int32_t layoutId) {
  Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_RecordID = recordId;
    m_pSet->m_LayoutID = layoutId;
    m_pSet->Update();
  });
}
