/*
 * Converts tax rates between doubles and German text, with a comma decimal and " %" after; Value
 * reads either separator.
 */
#include "common/TaxRate.h"

#include "common/Conversions.h"

using namespace Qt::StringLiterals;

QString TaxRate::Text(double rate) {
  if (!(rate > 0.0)) return {};
  return QString::number(rate, 'g', 7).replace(u'.', u',') + u" %"_s;
}

double TaxRate::Value(const QString& text) {
  return StrToDouble(QString(text).replace(u',', u'.'));
}
