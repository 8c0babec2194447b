/*
 * Compares two names by wrapping each in a text-kind column sort key and comparing the keys.
 */
#include "lending/NameCollation.h"

#include "ui/ColumnSortKey.h"

int CollateNames(const QString& a, const QString& b) {
  return ColumnSortKey::Compare(ColumnSortKey(ColumnSortKind::Text, a),
                                ColumnSortKey(ColumnSortKind::Text, b));
}
