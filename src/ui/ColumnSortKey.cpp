#include "ui/ColumnSortKey.h"

#include "common/Conversions.h"
#include "common/Currency.h"
#include "common/TextHelpers.h"
#include "data/engine/JetText.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// "d.m.yyyy", optionally followed by "h:mm" or "h:mm:ss": seconds on a continuous line, or
// nothing when the text is no such date. withTime false drops the time of day.
std::optional<int64_t> ReadDate(const QString& text, bool withTime) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
  if (!date.isValid()) return std::nullopt;
  int64_t seconds = date.toJulianDay() * kSecondsPerDay;
  if (withTime && match.hasCaptured(4)) {
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.hasCaptured(6) ? match.captured(6).toInt() : 0);
    if (!time.isValid()) return std::nullopt;
    seconds += time.msecsSinceStartOfDay() / 1000;
  }
  return seconds;
}

int Sign(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Calls f with each code point of text; a lone surrogate reads as '?', as in its UTF-8 form.
template <typename F> void ForEachCodePoint(QStringView text, F f) {
  const char16_t* p = text.utf16();
  const char16_t* const end = p + text.size();
  while (p < end) {
    const char16_t unit = *p++;
    if (!QChar::isSurrogate(unit)) {
      f(char32_t{unit});
    } else if (QChar::isHighSurrogate(unit) && p < end && QChar::isLowSurrogate(*p)) {
      f(QChar::surrogateToUcs4(unit, *p++));
    } else {
      f(U'?');
    }
  }
}

inline void AppendUtf8(QVarLengthArray<char, 256>& out, char32_t c) {
  if (c < 0x80) {
    out.append(static_cast<char>(c));
    return;
  }
  char bytes[4];
  out.append(bytes, JetText::EncodeUtf8(c, bytes));
}

// Bytes that compare with memcmp as JetText::Compare compares the texts. First the German sort-key
// units, each plus one so that a text's end (the key's end or the mark 0) sorts before any unit.
// Then the mark 0 and the case-folded code points, which break ties; a text whose folded code
// points are all ASCII leaves them out, as its units already say them, and it sorts before every
// other text with the same units, as a key sorts before the longer keys it begins. Both parts are
// UTF-8 (its 4-byte form also carries the unit 0x110000), whose byte order is the code points'.
std::string CollationKey(QStringView text) {
  QVarLengthArray<char, 256> key;
  bool foldedAscii = true;
  ForEachCodePoint(text, [&key, &foldedAscii](char32_t c) {
    if (c < 0x80) {
      AppendUtf8(key, JetText::kAsciiLower[c] + 1U);
      return;
    }
    char32_t units[2] = {0, 0};
    const int count = JetText::SortKey(c, units);
    for (int i = 0; i < count; ++i)
      AppendUtf8(key, units[i] + 1);
    foldedAscii = foldedAscii && JetText::FoldCase(c) < 0x80;
  });
  if (!foldedAscii) {
    key.append('\0');
    ForEachCodePoint(text, [&key](char32_t c) { AppendUtf8(key, JetText::FoldCase(c)); });
  }
  return std::string(key.constData(), static_cast<size_t>(key.size()));
}

constexpr size_t kPrefixBytes = 8;

// The first bytes of a key as a number (missing bytes as 0): keys whose prefixes differ compare as
// their prefixes.
uint64_t PrefixOf(const std::string& key) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < kPrefixBytes; ++i)
    prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0U);
  return prefix;
}

// Keys with equal prefixes: only the bytes behind the prefixes are read.
int CompareBehindPrefix(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  if (common > kPrefixBytes) {
    const int r =
        std::memcmp(a.data() + kPrefixBytes, b.data() + kPrefixBytes, common - kPrefixBytes);
    if (r != 0) return r < 0 ? -1 : 1;
  }
  return Sign(static_cast<int64_t>(a.size()), static_cast<int64_t>(b.size()));
}

} // namespace

ColumnSortKey::ColumnSortKey(ColumnSortKind kind, const QString& text) {
  if (text.isEmpty()) return;
  m_group = Value;
  switch (kind) {
    case ColumnSortKind::Number:
      m_first = StrToLong(text);
      return;
    case ColumnSortKind::InvNumber:
      m_first = StrToLong(text.left(4));
      m_second = StrToLong(text.mid(5));
      return;
    case ColumnSortKind::Amount: {
      Currency amount;
      if (StrToCurrency(amount, text, true) && amount.IsValid()) {
        m_first = amount.raw();
        return;
      }
      break;
    }
    case ColumnSortKind::Date:
    case ColumnSortKind::DateTime:
      if (const auto seconds = ReadDate(text, kind == ColumnSortKind::DateTime)) {
        m_first = *seconds;
        return;
      }
      break;
    case ColumnSortKind::TextNumber: {
      QString lead;
      QString trail;
      int32_t number = 0;
      SplitTrailingNumber(text, lead, number, trail, false);
      m_lead = CollationKey(QStringView(lead).trimmed());
      m_leadPrefix = PrefixOf(m_lead);
      m_first = number;
      m_trail = CollationKey(QStringView(trail).trimmed());
      return;
    }
    case ColumnSortKind::Text:
      break;
  }
  // Plain texts, and amounts and dates that do not read as one.
  m_group = kind == ColumnSortKind::Text ? Value : Unread;
  m_lead = CollationKey(text);
  m_leadPrefix = PrefixOf(m_lead);
}

int ColumnSortKey::Compare(const ColumnSortKey& a, const ColumnSortKey& b) {
  if (const int r = CompareHeads(a.GetHead(), b.GetHead()); r != 0) return r;
  if (const int r = CompareBehindPrefix(a.m_lead, b.m_lead); r != 0) return r;
  if (const int r = Sign(a.m_first, b.m_first); r != 0) return r;
  if (const int r = Sign(a.m_second, b.m_second); r != 0) return r;
  return Sign(a.m_trail.compare(b.m_trail), 0);
}
