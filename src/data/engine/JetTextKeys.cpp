/*
 * Builds in-memory lookup keys by passing each code point through JetText::FoldCase. TrimmedFolded
 * first drops blanks at both ends, then folds what remains.
 */
#include "data/engine/JetTextKeys.h"

#include "data/engine/JetText.h"

#include <QList>

#include <vector>

namespace JetTextKeys {

QString Folded(const QString& text) {
  const QList<uint> points = text.toUcs4();
  std::vector<char32_t> folded;
  folded.reserve(size_t(points.size()));
  for (const uint c : points)
    folded.push_back(JetText::FoldCase(char32_t(c)));
  return QString::fromUcs4(folded.data(), qsizetype(folded.size()));
}

QString TrimmedFolded(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  // Only U+0020 counts as a blank here, so tabs and other space characters stay in the key.
  while (begin < end && text[begin] == u' ')
    ++begin;
  while (end > begin && text[end - 1] == u' ')
    --end;
  return Folded(text.mid(begin, end - begin));
}

} // namespace JetTextKeys
