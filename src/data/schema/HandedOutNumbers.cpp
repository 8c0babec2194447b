/*
 * Builds one SQL expression from two SQL fragments the caller supplies.
 */
#include "data/schema/HandedOutNumbers.h"

using namespace Qt::StringLiterals;

QString HandedOutNumbers::FirstBeyondSql(const QString& numbers, const QString& from) {
  // The window runs after the filter, and lag defaults to n, so the first number from from on has
  // gap 0: 5, 6, 200006 give 200006.
  return u"(SELECT min(n) FROM (SELECT n, n - lag(n, 1, n) OVER (ORDER BY n) AS gap FROM ("_s +
         numbers + u") WHERE n >= "_s + from + u") WHERE gap > "_s + QString::number(kWidestGap) +
         u')';
}
