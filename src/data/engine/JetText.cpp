#include "data/engine/JetText.h"

#include <QChar>
#include <QString>

#include <array>

namespace JetText {

namespace {

constexpr const std::array<unsigned char, 256>& kLowerTable = kAsciiLower;

// Folding and sort keys of the first code points are tabled; above that Qt's tables serve.
constexpr char32_t kTabled = 0x2000;

struct Tables {
  char32_t fold[kTabled];
  char32_t key[kTabled][2];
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
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// The next sort-key unit of a text, or kEnd at its end.
constexpr char32_t kEnd = 0;

struct KeyReader {
  const unsigned char* p;
  const unsigned char* end;
  char32_t pending = 0;

  char32_t Next(const Tables& t) {
    if (pending) {
      const char32_t c = pending;
      pending = 0;
      return c;
    }
    if (p >= end) return kEnd;
    if (*p < 0x80) return kLowerTable[*p++] + 1;
    char32_t c = DecodeUtf8(p, end);
    c = c < kTabled ? t.fold[c] : QChar::toCaseFolded(c);
    if (c >= kTabled) return c + 1;
    if (t.key[c][1]) pending = t.key[c][1] + 1;
    return t.key[c][0] + 1;
  }
};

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

  // ASCII runs: one table look-up per byte, as a case-insensitive byte compare.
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

  const Tables& t = GetTables();
  const unsigned char* const sa = pa;
  const unsigned char* const sb = pb;
  KeyReader ra{pa, ea};
  KeyReader rb{pb, eb};
  for (;;) {
    const char32_t ka = ra.Next(t);
    const char32_t kb = rb.Next(t);
    if (ka != kb) return ka < kb ? -1 : 1;
    if (ka == kEnd) break;
  }

  // Equal German keys: the case-folded code points decide.
  pa = sa;
  pb = sb;
  for (;;) {
    if (pa >= ea || pb >= eb) return (pa >= ea ? 0 : 1) - (pb >= eb ? 0 : 1);
    const char32_t ca = FoldCase(DecodeUtf8(pa, ea));
    const char32_t cb = FoldCase(DecodeUtf8(pb, eb));
    if (ca != cb) return ca < cb ? -1 : 1;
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
