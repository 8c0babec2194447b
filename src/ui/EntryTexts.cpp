#include "ui/EntryTexts.h"

#include "common/Conversions.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString ToggleListEntry(const QString& list, const QString& entry) {
  QStringList entries;
  for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
    if (const QString trimmed = part.trimmed(); !trimmed.isEmpty()) entries.append(trimmed);
  }
  const QString wanted = entry.trimmed();
  if (entries.removeAll(wanted) == 0) entries.append(wanted);
  return entries.join(u", "_s);
}

bool NormalizeTaxRate(QString& text) {
  QString rate = text.trimmed();
  rate.replace(u',', u'.');
  for (bool changed = true; changed;) {
    changed = false;
    while (rate.endsWith(u'%') || rate.endsWith(u' ')) {
      rate.chop(1);
      changed = true;
    }
    if (rate.contains(u'.')) {
      while (rate.endsWith(u'0')) {
        rate.chop(1);
        changed = true;
      }
      if (rate.endsWith(u'.')) {
        rate.chop(1);
        changed = true;
      }
    }
  }
  const double value = StrToDouble(rate);
  QString written = DoubleToStr(value, true);
  if (written.endsWith(u".0"_s)) written.chop(2);
  const qsizetype point = written.indexOf(u'.');
  if (written != rate || value < 1 || value > 25 || (point >= 0 && written.size() - point - 1 > 1))
    return false;
  text = written + u" %"_s;
  return true;
}

QString LayoutEntryAmount(const QString& entry) {
  const qsizetype open = entry.indexOf(u'[');
  const qsizetype close = entry.indexOf(u']', open + 1);
  if (open < 0 || close < 0) return {};
  return entry.mid(open + 1, close - open - 1);
}
