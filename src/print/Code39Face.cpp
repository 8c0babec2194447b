#include "print/Code39Face.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The characters of Code 39 in code order, and for each its nine elements (bar, space, bar ...
// bar) as bits from the first element on: 1 is a wide element.
struct Code39Glyph {
  char16_t character;
  uint16_t wideElements;
};
constexpr std::array<Code39Glyph, 44> kCode39Glyphs{{
    {u' ', 0x0C4}, {u'$', 0x0A8}, {u'%', 0x02A}, {u'*', 0x094}, {u'+', 0x08A}, {u'-', 0x085},
    {u'.', 0x184}, {u'/', 0x0A2}, {u'0', 0x034}, {u'1', 0x121}, {u'2', 0x061}, {u'3', 0x160},
    {u'4', 0x031}, {u'5', 0x130}, {u'6', 0x070}, {u'7', 0x025}, {u'8', 0x124}, {u'9', 0x064},
    {u'A', 0x109}, {u'B', 0x049}, {u'C', 0x148}, {u'D', 0x019}, {u'E', 0x118}, {u'F', 0x058},
    {u'G', 0x00D}, {u'H', 0x10C}, {u'I', 0x04C}, {u'J', 0x01C}, {u'K', 0x103}, {u'L', 0x043},
    {u'M', 0x142}, {u'N', 0x013}, {u'O', 0x112}, {u'P', 0x052}, {u'Q', 0x007}, {u'R', 0x106},
    {u'S', 0x046}, {u'T', 0x016}, {u'U', 0x181}, {u'V', 0x0C1}, {u'W', 0x1C0}, {u'X', 0x091},
    {u'Y', 0x190}, {u'Z', 0x0D0},
}};

// One em holds a character: six narrow and three wide elements of 1:3 and a narrow gap.
constexpr int16_t kUnitsPerEm = 2048;
constexpr int16_t kNarrow = kUnitsPerEm / 16;
constexpr int16_t kWide = 3 * kNarrow;
constexpr int16_t kAscent = 1638;
constexpr int16_t kDescent = -410;
const QString kFamily = u"TAV 3of9"_s;

// Big-endian writing, as every TrueType table is.
class FaceWriter {
public:
  void U8(uint8_t value) { m_data.append(static_cast<char>(value)); }
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value >> 8));
    U8(static_cast<uint8_t>(value));
  }
  void S16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value >> 16));
    U16(static_cast<uint16_t>(value));
  }
  void Tag(const char (&tag)[5]) { m_data.append(tag, 4); }
  void Bytes(const QByteArray& bytes) { m_data.append(bytes); }
  void Zeros(int count) { m_data.append(count, '\0'); }
  void PadToFour() {
    while (m_data.size() % 4 != 0)
      U8(0);
  }
  void PutU32At(qsizetype offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
      m_data[offset + i] = static_cast<char>(value >> (24 - 8 * i));
  }
  qsizetype Size() const { return m_data.size(); }
  const QByteArray& Data() const { return m_data; }

private:
  QByteArray m_data;
};

uint32_t FaceChecksum(const QByteArray& data) {
  uint32_t sum = 0;
  for (qsizetype i = 0; i < data.size(); i += 4) {
    uint32_t word = 0;
    for (qsizetype j = 0; j < 4; ++j)
      word = (word << 8) | (i + j < data.size() ? static_cast<uint8_t>(data[i + j]) : 0u);
    sum += word;
  }
  return sum;
}

// A glyph: one rectangle (four points, clockwise) per bar, across the whole line.
QByteArray BarGlyph(uint16_t wideElements) {
  std::vector<std::pair<int16_t, int16_t>> bars;
  int16_t x = 0;
  for (int element = 0; element < 9; ++element) {
    const bool wide = (wideElements >> (8 - element)) & 1;
    const int16_t width = wide ? kWide : kNarrow;
    if (element % 2 == 0) bars.emplace_back(x, static_cast<int16_t>(x + width));
    x = static_cast<int16_t>(x + width);
  }
  FaceWriter glyph;
  glyph.S16(static_cast<int16_t>(bars.size()));
  glyph.S16(0);
  glyph.S16(kDescent);
  glyph.S16(x);
  glyph.S16(kAscent);
  for (size_t bar = 0; bar < bars.size(); ++bar)
    glyph.U16(static_cast<uint16_t>(4 * bar + 3));
  glyph.U16(0); // no instructions
  for (size_t point = 0; point < 4 * bars.size(); ++point)
    glyph.U8(0x01); // on the outline, coordinates as 16-bit deltas
  int16_t lastX = 0;
  int16_t lastY = 0;
  std::vector<std::pair<int16_t, int16_t>> points;
  for (const auto& [left, right] : bars)
    for (const auto& point : {std::pair{left, kDescent}, std::pair{left, kAscent},
                              std::pair{right, kAscent}, std::pair{right, kDescent}})
      points.push_back(point);
  for (const auto& point : points) {
    glyph.S16(static_cast<int16_t>(point.first - lastX));
    lastX = point.first;
  }
  for (const auto& point : points) {
    glyph.S16(static_cast<int16_t>(point.second - lastY));
    lastY = point.second;
  }
  glyph.PadToFour();
  return glyph.Data();
}

constexpr uint16_t kGlyphCount = static_cast<uint16_t>(kCode39Glyphs.size() + 1); // .notdef first
// The bars of a character end a narrow gap before the next one.
constexpr int16_t kBarsWidth = kUnitsPerEm - kNarrow;

QByteArray HeadTable() {
  FaceWriter t;
  t.U32(0x00010000);
  t.U32(0x00010000);
  t.U32(0); // checksum adjustment, set when the file is complete
  t.U32(0x5F0F3CF5);
  t.U16(0x000B); // baseline and left side bearing at 0, whole ppem
  t.U16(kUnitsPerEm);
  t.Zeros(16); // created, modified
  t.S16(0);
  t.S16(kDescent);
  t.S16(kBarsWidth);
  t.S16(kAscent);
  t.U16(0); // mac style
  t.U16(8); // lowest recommended ppem
  t.S16(2); // direction hint
  t.S16(1); // long offsets in loca
  t.S16(0); // glyph data format
  return t.Data();
}

QByteArray HheaTable() {
  FaceWriter t;
  t.U32(0x00010000);
  t.S16(kAscent);
  t.S16(kDescent);
  t.S16(0);
  t.U16(kUnitsPerEm);
  t.S16(0);
  t.S16(kNarrow);
  t.S16(kBarsWidth);
  t.S16(1);
  t.S16(0);
  t.S16(0);
  t.Zeros(8);
  t.S16(0);
  t.U16(kGlyphCount);
  return t.Data();
}

QByteArray MaxpTable() {
  FaceWriter t;
  t.U32(0x00010000);
  t.U16(kGlyphCount);
  t.U16(5 * 4); // points: five bars
  t.U16(5);     // contours
  t.U16(0);
  t.U16(0);
  t.U16(2); // zones
  t.Zeros(2 * 8);
  return t.Data();
}

QByteArray Os2Table() {
  FaceWriter t;
  t.U16(4);
  t.S16(kUnitsPerEm);
  t.U16(400);
  t.U16(5);
  t.U16(0); // embedding allowed
  for (const int16_t value : {410, 410, 0, 80, 410, 410, 0, 560, 100, 520, 0})
    t.S16(value); // sub- and superscripts, strike-out, family class
  t.Zeros(10);    // panose
  t.U32(1);       // Basic Latin
  t.Zeros(12);
  t.Tag("TAVK");
  t.U16(0x0040); // regular
  t.U16(u' ');
  t.U16(u'Z');
  t.S16(kAscent);
  t.S16(kDescent);
  t.S16(0);
  t.U16(static_cast<uint16_t>(kAscent));
  t.U16(static_cast<uint16_t>(-kDescent));
  t.U32(1); // Latin 1
  t.U32(0);
  t.S16(kAscent);
  t.S16(kAscent);
  t.U16(0);
  t.U16(u' ');
  t.U16(1);
  return t.Data();
}

// Format 4, one segment per character and the closing one.
QByteArray CmapTable() {
  const uint16_t segments = static_cast<uint16_t>(kCode39Glyphs.size() + 1);
  FaceWriter t;
  t.U16(0);
  t.U16(1);
  t.U16(3); // Windows, Unicode BMP
  t.U16(1);
  t.U32(12);
  t.U16(4);
  t.U16(static_cast<uint16_t>(16 + 8 * segments));
  t.U16(0);
  t.U16(static_cast<uint16_t>(2 * segments));
  uint16_t power = 1;
  uint16_t selector = 0;
  while (2 * power <= segments) {
    power = static_cast<uint16_t>(2 * power);
    ++selector;
  }
  t.U16(static_cast<uint16_t>(2 * power));
  t.U16(selector);
  t.U16(static_cast<uint16_t>(2 * segments - 2 * power));
  for (const Code39Glyph& glyph : kCode39Glyphs)
    t.U16(glyph.character);
  t.U16(0xFFFF);
  t.U16(0);
  for (const Code39Glyph& glyph : kCode39Glyphs)
    t.U16(glyph.character);
  t.U16(0xFFFF);
  for (size_t i = 0; i < kCode39Glyphs.size(); ++i)
    t.U16(static_cast<uint16_t>(i + 1 - kCode39Glyphs[i].character));
  t.U16(1);
  for (uint16_t i = 0; i < segments; ++i)
    t.U16(0);
  return t.Data();
}

QByteArray NameTable() {
  const std::pair<uint16_t, QString> names[] = {
      {1, kFamily}, {2, u"Regular"_s}, {4, kFamily}, {6, u"TAV3of9"_s}};
  FaceWriter t;
  t.U16(0);
  t.U16(static_cast<uint16_t>(std::size(names)));
  t.U16(static_cast<uint16_t>(6 + 12 * std::size(names)));
  QByteArray strings;
  for (const auto& [id, text] : names) {
    QByteArray utf16;
    for (const QChar c : text) {
      utf16.append(static_cast<char>(c.unicode() >> 8));
      utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    t.U16(3);
    t.U16(1);
    t.U16(0x0409);
    t.U16(id);
    t.U16(static_cast<uint16_t>(utf16.size()));
    t.U16(static_cast<uint16_t>(strings.size()));
    strings.append(utf16);
  }
  t.Bytes(strings);
  return t.Data();
}

QByteArray PostTable() {
  FaceWriter t;
  t.U32(0x00030000); // no glyph names
  t.U32(0);
  t.S16(-100);
  t.S16(50);
  t.U32(1); // fixed pitch
  t.Zeros(16);
  return t.Data();
}

} // namespace

namespace Code39Face {

QByteArray TrueTypeData() {
  QByteArray glyf;
  FaceWriter loca;
  FaceWriter hmtx;
  loca.U32(0); // .notdef: an empty glyph
  loca.U32(0);
  hmtx.U16(kUnitsPerEm);
  hmtx.S16(0);
  for (const Code39Glyph& glyph : kCode39Glyphs) {
    glyf.append(BarGlyph(glyph.wideElements));
    loca.U32(static_cast<uint32_t>(glyf.size()));
    hmtx.U16(kUnitsPerEm);
    hmtx.S16(0);
  }
  // In the order of their tags, as the table directory wants them.
  const std::pair<const char*, QByteArray> tables[] = {
      {"OS/2", Os2Table()},  {"cmap", CmapTable()}, {"glyf", glyf},        {"head", HeadTable()},
      {"hhea", HheaTable()}, {"hmtx", hmtx.Data()}, {"loca", loca.Data()}, {"maxp", MaxpTable()},
      {"name", NameTable()}, {"post", PostTable()},
  };
  const uint16_t count = static_cast<uint16_t>(std::size(tables));
  FaceWriter file;
  file.U32(0x00010000);
  file.U16(count);
  file.U16(8 * 16); // the largest power of two up to ten tables, times 16
  file.U16(3);
  file.U16(static_cast<uint16_t>(count * 16 - 8 * 16));
  uint32_t offset = 12 + 16u * count;
  qsizetype headAt = 0;
  for (const auto& [tag, data] : tables) {
    file.Bytes(QByteArray(tag, 4));
    file.U32(FaceChecksum(data));
    file.U32(offset);
    file.U32(static_cast<uint32_t>(data.size()));
    if (QByteArray(tag, 4) == "head") headAt = offset;
    offset += static_cast<uint32_t>((data.size() + 3) / 4 * 4);
  }
  for (const auto& [tag, data] : tables) {
    file.Bytes(data);
    file.PadToFour();
  }
  file.PutU32At(headAt + 8, 0xB1B0AFBAu - FaceChecksum(file.Data()));
  return file.Data();
}

QString Family() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFontFromData(TrueTypeData());
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? kFamily : families.first();
  }();
  return family;
}

} // namespace Code39Face
