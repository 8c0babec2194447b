#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Jet's text comparison on UTF-8 text, shared by the collation, LIKE and the text functions.
//
// Order: German and case-insensitive (ä sorts with a, ö with o, ü with u, ß as ss, other
// accented Latin letters with their base letter); ties are broken on the case-folded text, so the
// order is total and two texts are equal exactly when they are equal ignoring case
// ("MÜLLER" = "müller", "Müller" != "Muller", "Straße" != "Strasse").
namespace JetText {

// Name under which the collation is registered (declared on every TEXT column).
inline constexpr const char* kCollationName = "JET";

// Decodes the code point at p (p < end) and advances p; a byte that starts no valid sequence
// decodes as itself, so any input is walked safely.
char32_t DecodeUtf8(const unsigned char*& p, const unsigned char* end);
// Appends the UTF-8 form of c to out (room for 4 bytes); returns the byte count.
int EncodeUtf8(char32_t c, char* out);

// Simple case folding (the equality of the collation compares folded code points).
char32_t FoldCase(char32_t c);
// The German sort key of a code point: one or two units (ß gives "ss"); returns the count.
int SortKey(char32_t c, char32_t key[2]);

// Negative, zero or positive like strcmp; the collation's order.
int Compare(const char* a, size_t na, const char* b, size_t nb);
// Order of two single characters (used by LIKE's character ranges).
int CompareChars(char32_t a, char32_t b);

// The ASCII case-folding table (A-Z to a-z, every other byte unchanged).
constexpr std::array<unsigned char, 256> MakeAsciiLower() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i + 32 : i);
  return t;
}
inline constexpr std::array<unsigned char, 256> kAsciiLower = MakeAsciiLower();

} // namespace JetText
