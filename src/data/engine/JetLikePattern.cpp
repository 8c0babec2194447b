/*
 * Compiles a Jet LIKE pattern once into a list of tokens, with bracket lists kept in m_sets and
 * referenced by index, then matches UTF-8 subjects against that list without allocating. Literals
 * are stored case-folded and each subject character is read both raw and folded, so literals
 * compare folded while digits and ranges see the raw code point. Matching walks tokens and subject
 * together and, on a mismatch, backs up only to the most recent star, which then takes one more
 * character.
 */
#include "data/engine/JetLikePattern.h"

#include "data/engine/JetText.h"

#include <QByteArray>

namespace {

using Bytes = const unsigned char*;

// Reads the next character of a subject: its raw code point and its folded form.
inline void NextChar(Bytes& p, Bytes end, char32_t* raw, char32_t* folded) {
  // ASCII is folded through the table without decoding; other characters are decoded and then
  // folded.
  if (*p < 0x80) {
    *raw = *p;
    *folded = JetText::kAsciiLower[*p];
    ++p;
    return;
  }
  *raw = JetText::DecodeUtf8(p, end);
  *folded = JetText::FoldCase(*raw);
}

// Moves p past one character without folding it.
inline void SkipChar(Bytes& p, Bytes end) {
  if (*p < 0x80)
    ++p;
  else
    JetText::DecodeUtf8(p, end);
}

} // namespace

JetLikePattern::JetLikePattern(const char* pattern, size_t length) { Compile(pattern, length); }

JetLikePattern::JetLikePattern(const QString& pattern) {
  const QByteArray utf8 = pattern.toUtf8();
  Compile(utf8.constData(), static_cast<size_t>(utf8.size()));
}

bool JetLikePattern::Matches(const QString& subject) const {
  const QByteArray utf8 = subject.toUtf8();
  return Matches(utf8.constData(), static_cast<size_t>(utf8.size()));
}

void JetLikePattern::Compile(const char* pattern, size_t length) {
  Bytes p = reinterpret_cast<Bytes>(pattern);
  const Bytes end = p + length;
  while (p < end) {
    const char32_t c = JetText::DecodeUtf8(p, end);
    switch (c) {
      case '*':
        // Runs of stars collapse into one, since "**" matches what "*" does and each star is a
        // backtracking point.
        if (m_tokens.empty() || m_tokens.back().kind != Kind::Star)
          m_tokens.push_back({Kind::Star, 0, 0});
        break;
      case '?':
        m_tokens.push_back({Kind::AnyChar, 0, 0});
        break;
      case '#':
        m_tokens.push_back({Kind::Digit, 0, 0});
        break;
      case '[': {
        // A list runs to the next "]"; without one the "[" stands for itself.
        Bytes q = p;
        std::vector<char32_t> items;
        bool closed = false;
        while (q < end) {
          const char32_t item = JetText::DecodeUtf8(q, end);
          if (item == ']') {
            closed = true;
            break;
          }
          items.push_back(item);
        }
        if (!closed) {
          m_tokens.push_back({Kind::Char, '[', 0});
          break;
        }
        p = q;
        Set set;
        size_t i = 0;
        // A leading "!" negates only when something follows it: "[!]" is a list holding "!".
        if (!items.empty() && items[0] == '!' && items.size() > 1) {
          set.negated = true;
          i = 1;
        }
        for (; i < items.size(); ++i) {
          // A "-" between two items makes a range; at the end of the list it is an ordinary item,
          // so "[a-]" holds "a" and "-".
          if (i + 2 < items.size() && items[i + 1] == '-') {
            // Range ends are stored as written and compared in the collation's order by Contains,
            // not folded.
            set.ranges.emplace_back(items[i], items[i + 2]);
            i += 2;
          } else {
            set.chars.push_back(JetText::FoldCase(items[i]));
          }
        }
        if (items.empty()) break; // "[]" matches the empty text: nothing to add
        m_sets.push_back(std::move(set));
        m_tokens.push_back({Kind::Set, 0, static_cast<int>(m_sets.size() - 1)});
        break;
      }
      default:
        m_tokens.push_back({Kind::Char, JetText::FoldCase(c), 0});
        break;
    }
  }
}

bool JetLikePattern::Set::Contains(char32_t c) const {
  // Single characters compare folded; ranges compare the raw character in collation order.
  const char32_t folded = JetText::FoldCase(c);
  bool found = false;
  for (char32_t item : chars) {
    if (item == folded) {
      found = true;
      break;
    }
  }
  for (size_t i = 0; !found && i < ranges.size(); ++i) {
    found = JetText::CompareChars(ranges[i].first, c) <= 0 &&
            JetText::CompareChars(c, ranges[i].second) <= 0;
  }
  // Comparing with negated inverts the answer for a "[!...]" list.
  return found != negated;
}

bool JetLikePattern::TokenMatches(const Token& token, char32_t folded, char32_t raw) const {
  switch (token.kind) {
    case Kind::Char:
      return token.ch == folded;
    case Kind::AnyChar:
      return true;
    case Kind::Digit:
      // Only ASCII 0 to 9 count as digits.
      return raw >= '0' && raw <= '9';
    case Kind::Set:
      return m_sets[static_cast<size_t>(token.set)].Contains(raw);
    case Kind::Star:
      // Stars are handled in Matches and never consume a character here.
      return false;
  }
  return false;
}

bool JetLikePattern::Matches(const char* subject, size_t length) const {
  Bytes s = reinterpret_cast<Bytes>(subject);
  const Bytes end = s + length;
  const size_t count = m_tokens.size();
  size_t t = 0;
  // The last star seen and the subject position it now stands up to: on a mismatch the star takes
  // one more character and matching resumes behind it.
  size_t starToken = count;
  Bytes starSubject = nullptr;
  // Pattern "a*c" on "abcbc": "a" matches, the star skips to the first "c", which matches, but the
  // tokens run out before the subject; the star then takes one more character, skips to the last
  // "c", and both end together.
  for (;;) {
    if (t < count && m_tokens[t].kind == Kind::Star) {
      if (t + 1 == count) return true; // a trailing star takes the rest
      starToken = t++;
      starSubject = s;
      // A literal ASCII character behind the star: skip straight to its next occurrence.
      const Token& next = m_tokens[t];
      // Only a non-ASCII byte or the sought byte stops the scan, so a non-ASCII character is left
      // to the general comparison.
      if (next.kind == Kind::Char && next.ch < 0x80) {
        while (s < end && *s < 0x80 && JetText::kAsciiLower[*s] != next.ch)
          ++s;
        starSubject = s;
      }
      continue;
    }
    // At the end of the subject only stars may remain.
    if (s == end) {
      while (t < count && m_tokens[t].kind == Kind::Star)
        ++t;
      return t == count;
    }
    if (t < count) {
      Bytes p = s;
      char32_t raw;
      char32_t folded;
      NextChar(p, end, &raw, &folded);
      if (TokenMatches(m_tokens[t], folded, raw)) {
        s = p;
        ++t;
        continue;
      }
    }
    if (starToken == count) return false;
    // The star takes one more character and tokens restart just behind it.
    SkipChar(starSubject, end);
    s = starSubject;
    t = starToken + 1;
    const Token& next = m_tokens[t];
    if (next.kind == Kind::Char && next.ch < 0x80) {
      while (s < end && *s < 0x80 && JetText::kAsciiLower[*s] != next.ch)
        ++s;
      starSubject = s;
    }
  }
}
