#include "common/Scrambler.h"

#include <array>

namespace {

// Letters, digits, "_" and "-": none of them has a meaning in a profile file.
constexpr char16_t Table[] = u"CaiTL5F3yXqBrIzEmxOj2D1woQGusW9nYVMg78-AH6KSNUhbZPdJ0_fRkpc4evtl";
constexpr int TableSize = static_cast<int>(std::size(Table)) - 1;

// Position of each ASCII character in the table, -1 for those outside it.
constexpr std::array<int, 128> Positions = [] {
  std::array<int, 128> positions{};
  positions.fill(-1);
  for (int k = 0; k < TableSize; ++k)
    positions[Table[k]] = k;
  return positions;
}();

} // namespace

QString DescrambleString(const QString& text, uint8_t direction) {
  const qsizetype shift = text.size() % TableSize;
  QString result(text);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const int k = c < Positions.size() ? Positions[c] : -1;
    if (k < 0) continue;
    const int step = static_cast<int>((shift + i) % TableSize);
    const int target =
        direction == SCRAMBLE ? (k + step) % TableSize : (k + TableSize - step) % TableSize;
    result[i] = QChar(Table[target]);
  }
  return result;
}
