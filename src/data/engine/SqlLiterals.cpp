/*
 * Builds the literal pieces of criteria texts that cannot be bound: quoted texts and names, LIKE
 * text with its wildcards escaped, and a prefix condition whose length is counted in code points.
 */
#include "data/engine/SqlLiterals.h"

namespace SqlLiterals {

QString Quote(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\'', QStringLiteral("''"));
  return u'\'' + quoted + u'\'';
}

QString QuoteName(const QString& name) {
  return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString EscapeLike(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    // Each wildcard goes inside brackets, so "5*" becomes "5[*]" and matches only itself.
    if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
      escaped += u'[';
      escaped += c;
      escaped += u']';
    } else {
      escaped += c;
    }
  }
  return escaped;
}

QString Amount(const Currency& amount) { return QString::number(amount.raw()); }

int CharCount(const QString& text) {
  int count = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!text.at(i).isLowSurrogate()) ++count;
  return count;
}

QString PrefixCondition(const QString& column, const QString& text) {
  // Example: Name and O'Brien give Left(Name,7)='O''Brien'.
  return QStringLiteral("Left(") + column + u',' + QString::number(CharCount(text)) +
         QStringLiteral(")=") + Quote(text);
}

} // namespace SqlLiterals
