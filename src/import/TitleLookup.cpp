/*
 * Builds two in-memory hash indexes from BooksTab, from folded ISBN and from folded search title
 * to BookIDs, so that duplicate candidates are found without a text search in SQL. The constructor
 * fills both indexes once from the database, Add extends them with each title the run writes, and
 * Candidates turns a source title's values into keys and merges the hits of both indexes. Stored
 * keys are always made with TrimmedFolded, while source keys go through IsbnKey and TitleKey.
 */
#include "import/TitleLookup.h"

#include "common/TextHelpers.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/JetTextKeys.h"
#include "data/engine/Statement.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// A book whose ISBN and search title are both empty is in neither index; a book with both values
// is in each.
TitleLookup::TitleLookup(Database& db) {
  Statement titles(db, u"SELECT BookID, ISBN, SearchTitle FROM BooksTab"_s,
                   Statement::Dialect::Native);
  while (titles.Step()) {
    const auto bookId = static_cast<int32_t>(titles.ColumnInt64(0));
    const QString isbn = JetTextKeys::TrimmedFolded(titles.ColumnText(1));
    const QString title = JetTextKeys::TrimmedFolded(titles.ColumnText(2));
    if (!isbn.isEmpty()) m_isbns[isbn].push_back(bookId);
    if (!title.isEmpty()) m_titles[title].push_back(bookId);
  }
}

// The source values as the search-condition builders write them into the statement.
QString TitleLookup::IsbnKey(const QString& isbn) {
  QString value = isbn;
  // The value is trimmed first, then quotes become blanks, then it is folded without another trim,
  // so a quote at either end leaves a blank in the key.
  Trimmed(value);
  value.replace(u'\'', u' ');
  return JetTextKeys::Folded(value);
}

QString TitleLookup::TitleKey(const QString& title) {
  QString value = title;
  Trimmed(value);
  // The title is brought into search form before the quote replacement so that it compares with
  // the stored SearchTitle.
  value = NormalizeSearchText(value, {}, {});
  value.replace(u'\'', u' ');
  return JetTextKeys::Folded(value);
}

std::vector<int32_t> TitleLookup::Candidates(const QString& isbn, const QString& title) const {
  std::vector<int32_t> found;
  const auto collect = [&found](const QHash<QString, std::vector<int32_t>>& index,
                                const QString& key) {
    if (key.isEmpty()) return;
    const auto hit = index.constFind(key);
    if (hit != index.constEnd()) found.insert(found.end(), hit->begin(), hit->end());
  };
  if (!isbn.isEmpty()) collect(m_isbns, IsbnKey(isbn));
  if (!title.isEmpty()) collect(m_titles, TitleKey(title));
  // A BookID hit through both ISBN and title appears once: ISBN hits {7, 3} and title hits {3, 9}
  // give {3, 7, 9}.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

void TitleLookup::Add(int32_t bookId, const QString& isbn, const QString& searchTitle) {
  // The written values are keyed like the constructor's database values, not through IsbnKey or
  // TitleKey.
  const QString isbnKey = JetTextKeys::TrimmedFolded(isbn);
  const QString titleKey = JetTextKeys::TrimmedFolded(searchTitle);
  if (!isbnKey.isEmpty()) m_isbns[isbnKey].push_back(bookId);
  if (!titleKey.isEmpty()) m_titles[titleKey].push_back(bookId);
}
