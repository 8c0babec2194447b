#include "print/DetailSortFields.h"

#include "common/FieldDictionary.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMostDetailColumns = 50;
// The user fields begin with the section marker 68; the sortable fields before it are copies'.
constexpr int16_t kFirstUserField = 68;

} // namespace

QString DetailSortTerm(int16_t field) {
  if (std::find(SortableDetailFields.begin(), SortableDetailFields.end(), field) ==
      SortableDetailFields.end())
    return {};
  if (field == 132) return u"InvsTab.InvYear, InvsTab.InvNumber"_s;
  if (field == 45) return u"LocationsTab.Name"_s;
  // Each column with its table, which tells the loan selections what to join; "Group", a word
  // of SQL, in brackets.
  const QString table = field >= kFirstUserField ? u"UsersTab."_s : u"InvsTab."_s;
  if (field == 78) return table + u"[Group]"_s;
  return table + FieldColumnNames[static_cast<size_t>(field)].toString();
}

std::vector<int16_t> SortableDetailColumns(const QString& columns) {
  std::vector<int16_t> fields;
  const QStringList parts = columns.split(u";_"_s);
  for (int i = 0; i < parts.size() && i < kMostDetailColumns; ++i) {
    bool number = false;
    const int field = parts[i].section(u':', 0, 0).trimmed().toInt(&number);
    if (number && field >= 0 && field < kFieldCount &&
        !DetailSortTerm(static_cast<int16_t>(field)).isEmpty())
      fields.push_back(static_cast<int16_t>(field));
  }
  return fields;
}

QString DetailOrderClause(const std::vector<int16_t>& fields) {
  QStringList terms;
  for (const int16_t field : fields)
    terms.append(DetailSortTerm(field));
  return terms.isEmpty() ? QString() : u" ORDER BY "_s + terms.join(u", "_s);
}
