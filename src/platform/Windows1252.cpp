/*
 * Converts between QString and the 8-bit code page using one 32-entry table for bytes 0x80 to
 * 0x9F; every other byte maps to the code point of the same value. Decoding reads the table by
 * index and encoding searches it linearly. DecodeTextFile tries UTF-8 first and falls back to the
 * byte-wise decoding.
 */
#include "platform/Windows1252.h"

#include <QStringDecoder>

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char EncodeChar(char16_t c) {
  // Outside 0x80 to 0x9F a byte is its own code point, so these characters need no table.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    // The index found gives the byte, e.g. index 0 gives 0x80.
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  // Any other character, a lone surrogate included, becomes one '?'.
  return '?';
}

} // namespace

QString FromWindows1252(const QByteArray& bytes) {
  // One QChar per byte, and the loop writes every slot.
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte));
  }
  return text;
}

QByteArray ToWindows1252(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A valid pair lies outside the code page: one '?', and the low half is skipped.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      bytes.append('?');
      ++i;
      continue;
    }
    bytes.append(EncodeChar(c.unicode()));
  }
  return bytes;
}

QString DecodeTextFile(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  // One invalid sequence anywhere discards the UTF-8 result for the whole buffer.
  if (!utf8.hasError()) return text;
  return FromWindows1252(bytes);
}
