/*
 * Fills only the Null values of a record with a zero or empty value chosen by each column's DAO
 * type; values already set stay as they are.
 */
#include "import/ImportRecordValues.h"

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QString>

void PrepareImportValues(const std::vector<SourceColumn>& columns, std::vector<DbValue>& values) {
  // Only positions present in both lists are handled, so extra values or extra columns are left
  // alone.
  for (size_t n = 0; n < values.size() && n < columns.size(); ++n) {
    DbValue& value = values[n];
    if (!value.IsNull()) continue;
    switch (columns[n].type) {
      case DaoBoolean:
      case DaoByte:
      case DaoInteger:
      case DaoLong:
      case DaoSingle:
      case DaoDouble:
        value = DbValue(int32_t{0});
        break;
      case DaoCurrency:
        value = DbValue(Currency::FromRaw(0));
        break;
      case DaoDate:
        value = DbValue(OleDate(0.0));
        break;
      case DaoText:
      case DaoMemo:
        value = DbValue(QStringLiteral(""));
        break;
      default:
        break;
    }
  }
}
