#include "ui/EntryTexts.h"

#include "common/Conversions.h"
#include "common/TaxRate.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The text before position, without trailing blanks.
QString BeforeEntry(const QString& list, qsizetype position) {
  QString before = list.left(position);
  while (before.endsWith(u' '))
    before.chop(1);
  return before;
}

// The position after end with leading blanks skipped.
qsizetype SkipBlanks(const QString& list, qsizetype end) {
  while (end < list.size() && list[end] == u' ')
    ++end;
  return end;
}

} // namespace

QString ToggleListEntry(const QString& list, const QString& entry) {
  const QString wanted = entry.trimmed();
  if (wanted.isEmpty()) return list;
  // The first place where the entry stands whole: at the start or after a comma, and at the end
  // or before one. Only it changes; the rest keeps the text as typed.
  for (qsizetype at = list.indexOf(wanted); at >= 0; at = list.indexOf(wanted, at + 1)) {
    const QString before = BeforeEntry(list, at);
    const qsizetype after = SkipBlanks(list, at + wanted.size());
    const bool startsWhole = before.isEmpty() || before.endsWith(u',');
    const bool endsWhole = after == list.size() || list[after] == u',';
    if (!startsWhole || !endsWhole) continue;
    if (after < list.size()) // the entry with its ", "
      return list.left(at) + list.mid(SkipBlanks(list, after + 1));
    // The last entry goes with the ", " before it.
    QString rest = before;
    if (rest.endsWith(u',')) rest.chop(1);
    return rest;
  }
  QString rest = list;
  while (rest.endsWith(u' '))
    rest.chop(1);
  if (rest.isEmpty()) return wanted;
  return rest + (rest.endsWith(u',') ? u" "_s : u", "_s) + wanted;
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
  text = TaxRate::Text(value);
  return true;
}

QString LayoutEntryAmount(const QString& entry) {
  const qsizetype open = entry.indexOf(u'[');
  const qsizetype close = entry.indexOf(u']', open + 1);
  if (open < 0 || close < 0) return {};
  return entry.mid(open + 1, close - open - 1);
}
