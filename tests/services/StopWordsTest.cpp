/*
 * Tests StripStopWords, which gives a title's first word that is not a stop word. One test passes
 * the list directly; the expected results show case-insensitive, whole-word matching, extra spaces
 * ignored, a leading number skipped unless it is all there is, and empty input giving empty
 * output. The other reads the stop words from the text table's StopWords rows.
 */
#include "services/StopWords.h"

#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(StopWordsTest, TheFirstSignificantWord) {
  const QStringList stopWords = {u"der"_s, u"die"_s, u"das"_s};
  const struct {
    QString title;
    QString word;
  } cases[] = {
      {u"Der kleine Prinz"_s, u"kleine"_s},
      {u"3 Musketiere"_s, u"Musketiere"_s},
      {u"Die 3 Musketiere"_s, u"Musketiere"_s},
      {u"1984"_s, u"1984"_s},
      // Nothing but a stop word: the title stays, cut to its first word.
      {u"Die"_s, u"Die"_s},
      {u"  DAS   Boot "_s, u"Boot"_s},
      {u"Das die der Ende"_s, u"Ende"_s},
      {u"Dieter und der Hund"_s, u"Dieter"_s},
      {u"Fußµball"_s, u"Fuß"_s},
      {QString(), QString()},
  };
  // Streams the title so a failing case names itself.
  for (const auto& c : cases)
    EXPECT_EQ(StripStopWords(c.title, stopWords), c.word) << c.title.toStdString();
}

TEST(StopWordsTest, StopWordsComeFromTheTextTable) {
  FakePlatform platform;
  ProgramDatabase db;
  Text texts(&db.db());
  texts.SelectType(TextTypes::StopWords);
  texts.Add(u"the"_s, 0);
  texts.Add(u"a"_s, 1);
  // The capitalised "The" matches the stored lowercase "the".
  EXPECT_EQ(StripStopWords(u"The Hobbit"_s), u"Hobbit"_s);
  EXPECT_EQ(StripStopWords(u"A Tale of Two Cities"_s), u"Tale"_s);
}

} // namespace
