/*
 * Reads a list element's column entries from its text into ListColumn values.
 */
#include "print/ListColumn.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

ListColumn ParseListColumnEntry(const QString& entry) {
  ListColumn column;
  const qsizetype colon = entry.indexOf(u':');
  bool ok = false;
  // The field is the text before the first colon, or the whole entry without one. For example,
  // "12:Titel@3w40s2" gives field 12, heading "Titel", sequence 3, width 40 and gap 2.
  const int16_t field = entry.left(colon < 0 ? entry.size() : colon).trimmed().toShort(&ok);
  column.field = ok ? field : int16_t{-1};
  if (colon < 0) return column;
  const qsizetype at = entry.lastIndexOf(u'@');
  // The '@' is searched from the end, so a heading may hold '@'. An '@' only before the colon, or
  // none, makes the rest of the entry the heading.
  if (at < colon) {
    column.heading = entry.mid(colon + 1);
    return column;
  }
  column.heading = entry.mid(colon + 1, at - colon - 1);
  // 'w' and 's' are searched only after the '@'. A missing part leaves width or gap at 0, and a
  // sequence that is not a number reads as 0.
  const qsizetype w = entry.indexOf(u'w', at);
  const qsizetype s = w < 0 ? -1 : entry.indexOf(u's', w);
  // QString's number conversions use "." whatever the locale.
  column.sequence = entry.mid(at + 1, w < 0 ? -1 : w - at - 1).toShort();
  if (w >= 0) column.width = entry.mid(w + 1, s < 0 ? -1 : s - w - 1).toDouble();
  if (s >= 0) column.gap = entry.mid(s + 1).toDouble();
  return column;
}

} // namespace

std::vector<ListColumn> ListColumn::Parse(const QString& text) {
  std::vector<ListColumn> columns;
  for (const QString& raw : text.split(u";_"_s)) {
    const QString entry = raw.trimmed();
    if (entry.isEmpty()) continue;
    // Entries past the 50th are dropped, not parsed.
    if (columns.size() >= static_cast<size_t>(kMaxColumns)) break;
    columns.push_back(ParseListColumnEntry(entry));
  }
  return columns;
}
