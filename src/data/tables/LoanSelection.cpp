/*
 * Builds one SELECT over a loan or return table. Outer joins are added only when bookId or the
 * ORDER BY text refers to a joined table, and the conditions are appended after them.
 */
#include "data/tables/LoanSelection.h"

using namespace Qt::StringLiterals;

QString LoanSelectionSql(const QString& table, int32_t userId, int32_t bookId,
                         QStringList conditions, const QString& order) {
  // Joins are chosen by searching the order text: for example, " ORDER BY UsersTab.Surname" joins
  // only the users.
  const bool joinLocations = order.contains(u"LocationsTab.Name"_s);
  const bool joinCopies = bookId >= 0 || joinLocations || order.contains(u"InvsTab."_s);
  const bool joinUsers =
      order.contains(u"Surname"_s) || order.contains(u"UsersTab."_s) || order.contains(u"Group"_s);

  QString sql = u"SELECT "_s + table + u".* FROM "_s + table;
  if (joinCopies) sql += u" LEFT JOIN InvsTab ON "_s + table + u".InvID=InvsTab.InvID"_s;
  // The locations join through InvsTab, and joinLocations always brings InvsTab in.
  if (joinLocations)
    sql += u" LEFT JOIN LocationsTab ON LocationsTab.LocationID=InvsTab.LocationID"_s;
  if (joinUsers) sql += u" LEFT JOIN UsersTab ON "_s + table + u".UserID=UsersTab.UserID"_s;

  if (userId >= 0) conditions.append(table + u".UserID="_s + QString::number(userId));
  if (bookId >= 0) conditions.append(u"InvsTab.BookID="_s + QString::number(bookId));
  if (!conditions.isEmpty()) sql += u" WHERE "_s + conditions.join(u" AND "_s);
  return sql + order;
}
