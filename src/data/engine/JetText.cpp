#include "data/engine/JetText.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>

namespace JetText {

namespace {

constexpr const std::array<unsigned char, 256>& kLowerTable = kAsciiLower;

// Folding and sort keys of the first code points are tabled; above that Qt's tables serve.
constexpr char32_t kTabled = 0x2000;

// The end of a text among sort-key units: every unit of a character is its key + 1.
constexpr char32_t kEnd = 0;

struct Tables {
  char32_t fold[kTabled];
  char32_t key[kTabled][2];
  // The units of each code point: the key of its folding, + 1 (the second 0 for one unit).
  char32_t units[kTabled][2];
  Tables() {
    for (char32_t c = 0; c < kTabled; ++c)
      fold[c] = QChar::toCaseFolded(c);
    for (char32_t c = 0; c < kTabled; ++c) {
      key[c][0] = c;
      key[c][1] = 0;
    }
    for (char32_t c = 0x80; c < kTabled; ++c) {
      if (c >= 0xD800 && c < 0xE000) continue;
      const QString decomposed = QChar(c).decomposition();
      if (!decomposed.isEmpty() && decomposed.at(0).unicode() < 0x80 &&
          QChar(c).decompositionTag() == QChar::Canonical)
        key[c][0] = kLowerTable[decomposed.at(0).unicode()];
    }
    auto two = [this](char32_t c, char a, char b) {
      key[c][0] = static_cast<char32_t>(a);
      key[c][1] = static_cast<char32_t>(b);
    };
    two(0xDF, 's', 's');  // ß
    two(0xE6, 'a', 'e');  // æ
    two(0x153, 'o', 'e'); // œ
    key[0xF8][0] = 'o';   // ø
    key[0x111][0] = 'd';  // đ
    key[0xF0][0] = 'd';   // ð
    key[0x142][0] = 'l';  // ł
    key[0x131][0] = 'i';  // dotless i
    for (char32_t c = 0; c < kTabled; ++c)
      FoldedUnits(fold[c], units[c]);
  }
  // The units of an already folded code point.
  void FoldedUnits(char32_t folded, char32_t out[2]) const {
    if (folded >= kTabled) {
      out[0] = folded + 1;
      out[1] = kEnd;
      return;
    }
    out[0] = key[folded][0] + 1;
    out[1] = key[folded][1] ? key[folded][1] + 1 : kEnd;
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// Reads the code point at p (p < end): its folding and its units. ASCII and two-byte sequences
// (the German letters and the other accented Latin ones) are read here without a call.
inline void ReadCodePoint(const Tables& t, const unsigned char*& p, const unsigned char* end,
                          char32_t& folded, char32_t units[2]) {
  const unsigned char b0 = *p;
  if (b0 < 0x80) {
    ++p;
    folded = kLowerTable[b0];
    units[0] = folded + 1;
    units[1] = kEnd;
    return;
  }
  char32_t c;
  if (b0 >= 0xC2 && b0 <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
    c = (static_cast<char32_t>(b0 & 0x1F) << 6) | (p[1] & 0x3F);
    p += 2;
  } else {
    c = DecodeUtf8(p, end);
  }
  if (c < kTabled) {
    folded = t.fold[c];
    units[0] = t.units[c][0];
    units[1] = t.units[c][1];
    return;
  }
  folded = QChar::toCaseFolded(c);
  t.FoldedUnits(folded, units);
}

// Whether the 8 bytes at p and q are the same.
inline bool SameWord(const unsigned char* p, const unsigned char* q) {
  uint64_t x;
  uint64_t y;
  std::memcpy(&x, p, sizeof x);
  std::memcpy(&y, q, sizeof y);
  return x == y;
}

} // namespace

char32_t DecodeUtf8(const unsigned char*& p, const unsigned char* end) {
  const unsigned char b0 = *p++;
  if (b0 < 0x80) return b0;
  int extra;
  char32_t c;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    c = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    c = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    c = b0 & 0x07;
    min = 0x10000;
  } else {
    return b0;
  }
  if (end - p < extra) return b0;
  for (int i = 0; i < extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return b0;
    c = (c << 6) | (p[i] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return b0;
  p += extra;
  return c;
}

int EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return kLowerTable[c];
  return c < kTabled ? GetTables().fold[c] : QChar::toCaseFolded(c);
}

int SortKey(char32_t c, char32_t key[2]) {
  const char32_t f = FoldCase(c);
  if (f >= kTabled) {
    key[0] = f;
    return 1;
  }
  const Tables& t = GetTables();
  key[0] = t.key[f][0];
  key[1] = t.key[f][1];
  return key[1] ? 2 : 1;
}

int Compare(const char* a, size_t na, const char* b, size_t nb) {
  const auto* pa = reinterpret_cast<const unsigned char*>(a);
  const auto* pb = reinterpret_cast<const unsigned char*>(b);
  const auto* ea = pa + na;
  const auto* eb = pb + nb;

  // The same bytes at the beginning give the same keys: they are skipped a word at a time, back
  // to the end of their last ASCII character (where both texts are at a character's start),
  // and ASCII runs then take one table look-up per differing byte, as a case-insensitive byte
  // compare.
  const unsigned char* const start = pa;
  while (ea - pa >= 8 && eb - pb >= 8 && SameWord(pa, pb)) {
    pa += 8;
    pb += 8;
  }
  while (pa < ea && pb < eb && *pa == *pb) {
    ++pa;
    ++pb;
  }
  if (pa == ea && pb == eb) return 0;
  while (pa > start && pa[-1] >= 0x80) {
    --pa;
    --pb;
  }
  while (pa < ea && pb < eb) {
    const unsigned char x = *pa;
    const unsigned char y = *pb;
    if ((x | y) >= 0x80) break;
    if (x != y) {
      const unsigned char lx = kLowerTable[x];
      const unsigned char ly = kLowerTable[y];
      if (lx != ly) return lx < ly ? -1 : 1;
    }
    ++pa;
    ++pb;
  }
  if (pa == ea && pb == eb) return 0;

  // One walk gives both the German order and, for equal keys, the tie: the first case-folded
  // code point that differs. Code points are read side by side until one side has a second unit
  // pending (ß read against s); that happens only at code points whose foldings differ, so the
  // tie is known by then and later readings cannot change it.
  const Tables& t = GetTables();
  char32_t pendingA = kEnd;
  char32_t pendingB = kEnd;
  int tie = 0;
  for (;;) {
    char32_t foldedA = 0;
    char32_t foldedB = 0;
    char32_t ka = pendingA;
    char32_t kb = pendingB;
    pendingA = kEnd;
    pendingB = kEnd;
    char32_t units[2];
    if (ka == kEnd && pa < ea) {
      ReadCodePoint(t, pa, ea, foldedA, units);
      ka = units[0];
      pendingA = units[1];
    }
    if (kb == kEnd && pb < eb) {
      ReadCodePoint(t, pb, eb, foldedB, units);
      kb = units[0];
      pendingB = units[1];
    }
    if (ka != kb) return ka < kb ? -1 : 1;
    if (ka == kEnd) return tie;
    if (tie == 0 && foldedA != foldedB) tie = foldedA < foldedB ? -1 : 1;
  }
}

int CompareChars(char32_t a, char32_t b) {
  char bufA[4];
  char bufB[4];
  const int na = EncodeUtf8(a, bufA);
  const int nb = EncodeUtf8(b, bufB);
  return Compare(bufA, static_cast<size_t>(na), bufB, static_cast<size_t>(nb));
}

} // namespace JetText
