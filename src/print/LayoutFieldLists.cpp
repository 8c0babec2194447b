/*
 * Lists, for each form kind, the field numbers the layout editor offers, in the order it offers
 * them: placeholders for text elements, columns for lists, and columns for detail lists. Each list
 * is built from inclusive runs of numbers. The field numbers index FieldDisplayNames and
 * FieldVariableNames. The placeholder string, a label's subtype and the entry texts are all
 * derived from these lists.
 */
#include "print/LayoutFieldLists.h"

#include "common/FieldDictionary.h"

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A run of field numbers; a single field is a run from itself to itself.
using FieldRun = std::pair<int, int>;

// Runs are inclusive and kept in the given order without sorting or removing duplicates: {8, 20}
// gives 13 fields, and a run whose start is above its end gives none.
std::vector<int> ExpandFieldRuns(std::initializer_list<FieldRun> runs) {
  std::vector<int> fields;
  for (const FieldRun& run : runs)
    for (int field = run.first; field <= run.second; ++field)
      fields.push_back(field);
  return fields;
}

FieldRun One(int field) { return {field, field}; }

// LabelSubtype stops its search when it reaches this field.
constexpr int kMediumCodeField = 66;
// EntryText adds a prefix to every field that shares this field's label.
constexpr int kTitleVariable4Field = 17;

} // namespace

namespace LayoutFieldLists {

// Form kinds without a case of their own (3, 4, 7 and above, or negative ones) get only the five
// common fields; kinds 5 and 6 start with the same five and add their own.
std::vector<int> TextFields(int16_t formKind) {
  switch (formKind) {
    case 0:
      // 37 fields in this order, with 128 placed between 7 and 8; the first 33 come before field
      // 66.
      return ExpandFieldRuns({{1, 7},
                              One(128),
                              {8, 20},
                              One(31),
                              One(32),
                              One(132),
                              One(37),
                              {42, 46},
                              One(48),
                              One(54),
                              One(55),
                              One(66),
                              One(67),
                              One(113),
                              One(114)});
    case 1:
      return ExpandFieldRuns({{1, 3},
                              One(118),
                              {4, 7},
                              One(128),
                              {8, 20},
                              One(31),
                              One(32),
                              One(105),
                              One(113),
                              One(114)});
    case 2:
      return ExpandFieldRuns(
          {One(121), {70, 72}, One(127), {73, 81}, {98, 100}, One(113), One(114)});
    case 5:
      return ExpandFieldRuns({One(125),
                              One(115),
                              One(123),
                              One(113),
                              One(114),
                              One(121),
                              {70, 72},
                              One(127),
                              {75, 78},
                              One(85),
                              {79, 81}});
    case 6:
      return ExpandFieldRuns({One(125), One(115), One(123), One(113), One(114), {129, 131}});
    default:
      return ExpandFieldRuns({One(125), One(115), One(123), One(113), One(114)});
  }
}

// Each list starts with 124 and ends with 139; kinds 0 and 2, and kinds without a case, get no
// columns.
std::vector<int> ListFields(int16_t formKind) {
  switch (formKind) {
    case 1:
      return ExpandFieldRuns(
          {One(124), One(132), {37, 43}, One(56), {44, 55}, One(66), One(67), One(139)});
    case 3:
      return ExpandFieldRuns({One(124),
                              {1, 3},
                              One(118),
                              {4, 7},
                              One(128),
                              {8, 20},
                              {104, 107},
                              One(135),
                              One(140),
                              One(139)});
    case 4:
      return ExpandFieldRuns(
          {One(124), One(121), {70, 72}, One(127), {73, 85}, One(87), One(98), One(139)});
    case 5:
      return ExpandFieldRuns({One(124),
                              {1, 7},
                              One(128),
                              {17, 20},
                              One(132),
                              One(66),
                              One(37),
                              One(42),
                              One(43),
                              One(46),
                              One(54),
                              One(55),
                              One(57),
                              One(129),
                              {109, 112},
                              One(139)});
    case 6:
      return ExpandFieldRuns({One(124), {1, 7}, One(128), {17, 20}, {109, 111}, One(139)});
    case 7:
      // The same fields as kind 5, but with 121, 70 to 72, 127 and 78 to 81 placed before the
      // title fields.
      return ExpandFieldRuns({One(124), One(121), {70, 72}, One(127), {78, 81},   {1, 7},  One(128),
                              {17, 20}, One(132), One(66),  One(37),  One(42),    One(43), One(46),
                              One(54),  One(55),  One(57),  One(129), {109, 112}, One(139)});
    case 8:
      return ExpandFieldRuns(
          {One(124), {129, 131}, {1, 7}, One(128), {17, 20}, {109, 111}, One(139)});
    case 9:
      return ExpandFieldRuns({One(124), One(133), One(139)});
    case 10:
      return ExpandFieldRuns({One(124),
                              {1, 3},
                              One(118),
                              {4, 7},
                              One(128),
                              {8, 20},
                              One(132),
                              {37, 43},
                              One(56),
                              One(44),
                              One(45),
                              {47, 53},
                              One(46),
                              One(54),
                              One(55),
                              One(57),
                              One(66),
                              One(139)});
    default:
      return {};
  }
}

// Only kinds 3, 6 and 8 have detail columns; like the lists, each starts with 124 and ends with
// 139.
std::vector<int> DetailFields(int16_t formKind) {
  switch (formKind) {
    case 3:
      return ExpandFieldRuns({One(124),
                              One(132),
                              {37, 43},
                              One(56),
                              One(44),
                              One(45),
                              {47, 53},
                              One(46),
                              One(54),
                              One(55),
                              One(57),
                              One(66),
                              One(139)});
    case 6:
      return ExpandFieldRuns({One(124),
                              One(121),
                              {70, 72},
                              One(127),
                              {79, 81},
                              One(132),
                              One(66),
                              One(37),
                              One(46),
                              One(54),
                              One(55),
                              One(57),
                              One(139)});
    case 8:
      return ExpandFieldRuns({One(124),
                              One(121),
                              {70, 72},
                              One(127),
                              {79, 81},
                              One(132),
                              One(66),
                              One(37),
                              One(42),
                              One(43),
                              One(46),
                              One(54),
                              One(55),
                              One(57),
                              One(139)});
    default:
      return {};
  }
}

QString KnownPlaceholders(int16_t formKind) {
  // Each name ends up enclosed in "#" on both sides, for example "#A#B#", so a search for "#name#"
  // matches whole names only.
  QString known = u"#"_s;
  for (const int field : TextFields(formKind))
    known += FieldVariableNames[static_cast<size_t>(field)].toString() + u'#';
  return known;
}

int16_t LabelSubtype(const QStringList& texts) {
  // Checks kind 0's text fields up to the field before 66, which is the first 33. If any text
  // holds one of their "[%name]" placeholders, the result is 0; otherwise it is 1, including when
  // there are no texts at all.
  for (const int field : TextFields(0)) {
    if (field == kMediumCodeField) break;
    const QString placeholder =
        u"[%"_s + FieldVariableNames[static_cast<size_t>(field)].toString() + u']';
    for (const QString& text : texts)
      if (text.contains(placeholder)) return 0;
  }
  return 1;
}

QString EntryText(int field) {
  // The label is compared by its text, so any field whose label equals field 17's gets a prefix.
  const QString& label = FieldDisplayNames[static_cast<size_t>(field)];
  if (label != FieldDisplayNames[kTitleVariable4Field]) return label;
  // Prefixed by number range: up to 32 "Titel-" (this includes field 17 itself), 33 to 67
  // "Exemplar-", 68 to 100 "Benutzer-", and above 100 no prefix.
  if (field <= 32) return u"Titel-"_s + label;
  if (field <= 67) return u"Exemplar-"_s + label;
  if (field <= 100) return u"Benutzer-"_s + label;
  return label;
}

} // namespace LayoutFieldLists
