#include "catalogue/TitleExtractCondition.h"

#include "data/engine/SqlLiterals.h"
#include "data/schema/TitleIndex.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Trigrams need three characters.
constexpr qsizetype kShortestIndexedExtract = 3;

} // namespace

bool TitleExtractCondition::FoldsAlike(char32_t c) {
  // The Latin letters, digits and signs up to Latin Extended-B, where the index's case folding
  // and the collation's agree both ways (the test walks every character of the Basic
  // Multilingual Plane; beyond it neither folds anything into this range).
  return c >= 0x20 && c < 0x250;
}

bool TitleExtractCondition::UsesIndex(const QString& extract) {
  const QList<uint> characters = extract.toUcs4();
  return characters.size() >= kShortestIndexedExtract &&
         std::all_of(characters.begin(), characters.end(),
                     [](uint c) { return FoldsAlike(char32_t(c)); });
}

QString TitleExtractCondition::Scan(const QString& extract) {
  const QString pattern = SqlLiterals::Quote(u'*' + SqlLiterals::EscapeLike(extract) + u'*');
  return u"(SearchTitle LIKE "_s + pattern + u" OR SearchSubtitle LIKE "_s + pattern +
         u" OR SearchSeries LIKE "_s + pattern + u')';
}

QString TitleExtractCondition::IndexKeys(const QString& extract) {
  if (!UsesIndex(extract)) return {};
  // The phrase in double quotes is taken literally by the index (its quotes doubled).
  const QString index = QString::fromUtf16(TitleIndex::kTable);
  QString phrase = extract;
  phrase.replace(u'"', u"\"\""_s);
  return u"SELECT rowid FROM "_s + index + u" WHERE "_s + index + u" MATCH "_s +
         SqlLiterals::Quote(u'"' + phrase + u'"') + u" ORDER BY rowid"_s;
}

QString TitleExtractCondition::Build(const QString& extract) {
  const QString keys = IndexKeys(extract);
  return keys.isEmpty() ? Scan(extract) : u"(BooksTab.BookID IN ("_s + keys + u"))"_s;
}
