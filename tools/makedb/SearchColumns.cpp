/*
 * Fills the search columns of every title. All rows are read into memory first, and the SELECT is
 * finished and destroyed before any UPDATE runs. One prepared UPDATE is then bound, stepped and
 * reset for each title.
 */
#include "SearchColumns.h"

#include "data/engine/ConditionBuilders.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

void FillSearchColumns(Database& db) {
  // The texts and their search columns, in the order of the statements below.
  constexpr int kTexts = 5;
  // The five texts are in the order of the SELECT, which matches the order of the SET list.
  struct Title {
    int32_t id;
    std::array<DbValue, kTexts> texts;
  };
  std::vector<Title> titles;
  {
    Statement select(db,
                     u"SELECT BookID, Title, Subtitle, Series, Author, Publisher FROM BooksTab"_s,
                     Statement::Dialect::Native);
    while (select.Step()) {
      // BookID arrives as a 64-bit integer and is narrowed to int32_t.
      Title title{static_cast<int32_t>(select.ColumnInt64(0)), {}};
      for (int i = 0; i < kTexts; ++i)
        title.texts[i] = select.Column(i + 1);
      titles.push_back(title);
    }
  }
  Statement update(db,
                   u"UPDATE BooksTab SET SearchTitle = ?, SearchSubtitle = ?, SearchSeries = ?, "
                   u"SearchAuthor = ?, SearchPublisher = ? WHERE BookID = ?"_s,
                   Statement::Dialect::Native);
  // The title dialog blanks out both quote characters besides the usual separators.
  const QString quotes = u"'\""_s;
  for (const Title& title : titles) {
    for (int i = 0; i < kTexts; ++i) {
      const DbValue& text = title.texts[i];
      // Parameters 1..5 are the five Search columns. A NULL text binds NULL, while any other text
      // is normalized with both quote characters and an empty last argument.
      update.Bind(i + 1, text.IsNull() ? DbValue()
                                       : DbValue(NormalizeSearchText(text.ToText(), quotes, {})));
    }
    // Parameter 6 is BookID in the WHERE clause.
    update.Bind(kTexts + 1, DbValue(title.id));
    update.Step();
    // Reset lets the same prepared statement be bound and stepped again for the next title.
    update.Reset();
  }
}
