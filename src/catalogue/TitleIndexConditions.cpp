#include "catalogue/TitleIndexConditions.h"

#include "data/engine/ConditionBuilders.h"
#include "data/engine/SqlLiterals.h"
#include "data/schema/TitleIndex.h"

#include <QList>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Trigrams need three characters.
constexpr qsizetype kShortestIndexedText = 3;

const QStringList kTitleColumns = {u"SearchTitle"_s, u"SearchSubtitle"_s, u"SearchSeries"_s};

QString InKeys(const QString& keys) { return u"BooksTab.BookID IN ("_s + keys + u')'; }

// Every word of value in column: the index answers for the words it serves, each other word
// keeps its own test; "(...)" or "" when value gives no word.
QString AllWordsIn(const QString& column, const QString& value) {
  QStringList indexed;
  QStringList tests;
  for (const QString& word : ConditionWords(ConditionText(column, value))) {
    if (TitleIndexConditions::UsesIndex(word))
      indexed << word;
    else
      tests << WordTest(column, word);
  }
  if (!indexed.isEmpty()) tests.prepend(InKeys(TitleIndex::KeysSql({column}, indexed)));
  return tests.isEmpty() ? QString() : u'(' + tests.join(u" AND "_s) + u')';
}

} // namespace

bool TitleIndexConditions::FoldsAlike(char32_t c) {
  // The Latin letters, digits and signs up to Latin Extended-B, where the index's case folding
  // and the collation's agree both ways (the test walks every character of the Basic
  // Multilingual Plane; beyond it neither folds anything into this range).
  return c >= 0x20 && c < 0x250;
}

bool TitleIndexConditions::UsesIndex(const QString& text) {
  const QList<uint> characters = text.toUcs4();
  return characters.size() >= kShortestIndexedText &&
         std::all_of(characters.begin(), characters.end(),
                     [](uint c) { return FoldsAlike(char32_t(c)); });
}

QString TitleIndexConditions::TitleScan(const QString& extract) {
  const QString pattern = SqlLiterals::Quote(u'*' + SqlLiterals::EscapeLike(extract) + u'*');
  return u"(SearchTitle LIKE "_s + pattern + u" OR SearchSubtitle LIKE "_s + pattern +
         u" OR SearchSeries LIKE "_s + pattern + u')';
}

QString TitleIndexConditions::TitleKeys(const QString& extract) {
  return UsesIndex(extract) ? TitleIndex::KeysSql(kTitleColumns, {extract}) : QString();
}

QString TitleIndexConditions::TitleContains(const QString& extract) {
  const QString keys = TitleKeys(extract);
  return keys.isEmpty() ? TitleScan(extract) : u'(' + InKeys(keys) + u')';
}

QString TitleIndexConditions::Contains(const QString& column, const QString& value) {
  if (value.isEmpty()) return {};
  const QString text = ConditionText(column, value);
  // The test trims the column: a text that neither begins nor ends with a blank is contained
  // in the trimmed column exactly when it is in the column as stored.
  const bool indexed = TitleIndex::Columns().contains(column) && UsesIndex(text) &&
                       !text.startsWith(u' ') && !text.endsWith(u' ');
  return indexed ? InKeys(TitleIndex::KeysSql({column}, {text})) : ContainsTest(column, text);
}

QString TitleIndexConditions::AuthorOrEditor(const QString& value) {
  const QString author = AllWordsIn(u"SearchAuthor"_s, value);
  if (author.isEmpty()) return {};
  return u'(' + author + u" OR "_s + AllWordsIn(u"SearchPublisher"_s, value) + u')';
}
