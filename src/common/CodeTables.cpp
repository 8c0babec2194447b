/*
 * Looks up a stored code's text; codes outside the table give an empty string.
 */
#include "common/CodeTables.h"

QString CodeText(CodeTable table, int64_t code) {
  if (code < 0 || code >= static_cast<int64_t>(table.size())) return QString();
  return table[static_cast<size_t>(code)].toString();
}
