#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The statement of the loan and return selections (LendsTab, ReturnsTab): "SELECT table.* FROM
// table" with the tables that bookId and order need, and the conditions.
//
// The copies are joined for bookId >= 0 or an order naming "InvsTab." or "LocationsTab.Name",
// the locations for the latter, the users for an order naming "Surname", "UsersTab." or "Group".
// Joins that only serve the order are outer joins, so a copy without a location (or a history row
// whose copy or user is gone) keeps its place in the list. Columns of table are written with its
// name, as the joined tables have columns of the same names. conditions are the table's own group
// and date conditions, each naming its columns with the table's name; userId >= 0 and bookId >= 0
// add theirs. order is an ORDER BY clause (with its leading blank) or empty.
QString LoanSelectionSql(const QString& table, int32_t userId, int32_t bookId,
                         QStringList conditions, const QString& order);
