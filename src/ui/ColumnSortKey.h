#pragma once

#include <QString>

#include <cstdint>
#include <string>

// How a result-list column compares its texts when the operator sorts by it.
enum class ColumnSortKind : int8_t {
  Text = 0,       // the whole texts, case-insensitive
  Number = 1,     // whole numbers
  InvNumber = 2,  // inventory numbers "2003/10": year, then the number after the fifth character
  Amount = 3,     // amounts in the operator's currency format
  Date = 4,       // dates "%d.%m.%Y" (a time behind the date is ignored)
  DateTime = 5,   // dates with times "%d.%m.%Y %H:%M:%S"
  TextNumber = 6, // call numbers "Ab 12 c": leading text, trailing number, trailing text
};

// The sort key of one cell, made once per row so that sorting a long list compares prepared keys.
// The keys form a strict weak order (std::sort needs one): empty cells are equal and come first;
// then cells whose text reads as their kind's value, by value; then, for amounts and dates, texts
// that do not read as one, compared as texts. Texts compare in the database's order (German,
// case ignored), so a list sorts like a query's ORDER BY: each text is kept as a collation key
// whose bytes compare (memcmp) in that order, so comparing two keys decodes nothing.
class ColumnSortKey {
public:
  ColumnSortKey() = default;
  ColumnSortKey(ColumnSortKind kind, const QString& text);

  // Negative, zero or positive.
  static int Compare(const ColumnSortKey& a, const ColumnSortKey& b);

  // The first part of the order, small enough to be sorted beside a row number: keys whose heads
  // differ compare as their heads; keys with equal heads need Compare.
  struct Head {
    uint64_t prefix = 0;
    int8_t group = 0;
  };
  Head GetHead() const { return {m_leadPrefix, m_group}; }
  static int CompareHeads(Head a, Head b) {
    if (a.group != b.group) return a.group < b.group ? -1 : 1;
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    return 0;
  }
  friend bool operator<(const ColumnSortKey& a, const ColumnSortKey& b) {
    return Compare(a, b) < 0;
  }

private:
  enum Group : int8_t { Empty = 0, Value = 1, Unread = 2 };

  Group m_group = Empty;
  int64_t m_first = 0;
  int64_t m_second = 0;
  // Collation keys: of the whole text (Text kind and unread texts) or the leading part
  // (TextNumber). (std::string keeps short keys, such as years, in place.)
  std::string m_lead;
  // m_lead's first eight bytes as a number: most comparisons end there, without reading m_lead.
  uint64_t m_leadPrefix = 0;
  std::string m_trail;
};
