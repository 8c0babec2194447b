#include "catalogue/TitleIndexConditions.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/JetText.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/tables/Books.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <random>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::vector<int32_t> TitleIds(Database& db, const QString& condition) {
  Statement query(db, u"SELECT BookID FROM BooksTab WHERE "_s + condition + u" ORDER BY BookID"_s);
  std::vector<int32_t> ids;
  while (query.Step())
    ids.push_back(static_cast<int32_t>(query.ColumnInt64(0)));
  return ids;
}

// The condition as the search was built before the index: LIKE on the three columns.
QString ScanCondition(const QString& extract) {
  const QString pattern = SqlLiterals::Quote(u'*' + SqlLiterals::EscapeLike(extract) + u'*');
  return u"(SearchTitle LIKE "_s + pattern + u" OR SearchSubtitle LIKE "_s + pattern +
         u" OR SearchSeries LIKE "_s + pattern + u')';
}

QString FromUcs4(char32_t c) { return QString::fromUcs4(&c, 1); }

// A library of generated titles (with authors, editors and publisher names) from pieces that the
// index and the collation may treat apart: umlauts and ß in both cases, capital ß, accented
// letters, the long s and the Kelvin sign, digits, punctuation, typed wildcards and quotes.
class GeneratedLibraryTest : public ::testing::Test {
protected:
  static inline const QStringList kPieces = {
      u"gar"_s,   u"ten"_s,   u"GAR"_s,   u"Mül"_s,   u"MÜL"_s,  u"ler"_s, u"stra"_s, u"ße"_s,
      u"SSE"_s,   u"ẞe"_s,    u"ss"_s,    u"äpf"_s,   u"ÄPF"_s,  u"el"_s,  u"ö"_s,    u"Ö"_s,
      u"oe"_s,    u"café"_s,  u"CAFÉ"_s,  u"noël"_s,  u"à"_s,    u"À"_s,   u"ñ"_s,    u"ø"_s,
      u"Å"_s,     u"Å"_s,     u"ſ"_s,     u"K"_s,     u"k"_s,    u"ı"_s,   u"İ"_s,    u"i"_s,
      u"2024"_s,  u"1"_s,     u"0"_s,     u"²"_s,     u"x-1"_s,  u"."_s,   u","_s,    u"!"_s,
      u"*"_s,     u"?"_s,     u"#"_s,     u"[a]"_s,   u"%"_s,    u"\""_s,  u"_"_s,    u"Buch"_s,
      u"buch"_s,  u"welt"_s,  u"WELT"_s,  u"über"_s,  u"ÜBER"_s, u"ue"_s,  u"Ærø"_s,  u"œuvre"_s,
      u"Ωmega"_s, u"ωmega"_s, u"ΣΟΦΊΑ"_s, u"σοφία"_s, u"ς"_s,    u"Ǆ"_s,   u"ǆ"_s,    u"ǅ"_s,
  };

  static QString Generate(std::mt19937& random, int minPieces, int maxPieces) {
    std::uniform_int_distribution<int> count(minPieces, maxPieces);
    std::uniform_int_distribution<qsizetype> piece(0, kPieces.size() - 1);
    std::bernoulli_distribution blank(0.25);
    QString text;
    for (int n = count(random); n > 0; --n) {
      text += kPieces[piece(random)];
      if (blank(random)) text += u' ';
    }
    return text.trimmed();
  }

  GeneratedLibraryTest() {
    std::mt19937 random(45);
    std::bernoulli_distribution present(0.4);
    Transaction transaction(library.db());
    std::bernoulli_distribution padded(0.2);
    const auto text = [&](int maxPieces) {
      if (!present(random)) return DbValue();
      // The publisher name's test trims the column, the others test it as stored.
      return DbValue(padded(random) ? u' ' + Generate(random, 1, maxPieces) + u"  "_s
                                    : Generate(random, 1, maxPieces));
    };
    for (int i = 0; i < 3000; ++i) {
      const QString title = Generate(random, 1, 6);
      titles << title;
      library.Insert(u"INSERT INTO BooksTab (Title, SearchTitle, SearchSubtitle, SearchSeries, "
                     u"SearchAuthor, SearchPublisher, Press) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                     {DbValue(title), DbValue(title), text(4), text(3), text(4), text(3), text(3)});
    }
    transaction.Commit();
  }

  // The title, the author or editor and the publisher name tested with the extract each find
  // what the scan's tests find.
  void ExpectScanResult(const QString& extract) {
    Database& db = library.db();
    EXPECT_EQ(TitleIds(db, TitleIndexConditions::TitleContains(extract)),
              TitleIds(db, ScanCondition(extract)))
        << "title " << extract.toStdString();
    QString authors;
    AddTextCondition(authors, u"SearchAuthor"_s, extract, QString(), 8, u"("_s);
    if (!authors.isEmpty()) {
      AddTextCondition(authors, u"SearchPublisher"_s, extract, QString(), 8, u" OR "_s);
      authors += u')';
    }
    EXPECT_EQ(TitleIndexConditions::AuthorOrEditor(extract).isEmpty(), authors.isEmpty());
    if (!authors.isEmpty()) {
      EXPECT_EQ(TitleIds(db, TitleIndexConditions::AuthorOrEditor(extract)), TitleIds(db, authors))
          << "author " << extract.toStdString();
    }
    QString press;
    AddTextCondition(press, u"Press"_s, extract, QString(), 6, u" "_s);
    EXPECT_EQ(TitleIds(db, TitleIndexConditions::Contains(u"Press"_s, extract)),
              TitleIds(db, press))
        << "press " << extract.toStdString();
  }

  // Extracts cut from the titles at random, in changed case, and random runs of pieces.
  void ExpectRandomExtractsFoundAsByTheScan(int count) {
    std::mt19937 random(4545);
    std::bernoulli_distribution upper(0.3);
    std::uniform_int_distribution<int> length(1, 8);
    int indexed = 0;
    for (int i = 0; i < count; ++i) {
      QString extract;
      if (i % 5 == 4) {
        extract = Generate(random, 1, 3);
      } else {
        const QString& title =
            titles[std::uniform_int_distribution<qsizetype>(0, titles.size() - 1)(random)];
        const qsizetype size = std::min<qsizetype>(length(random), title.size());
        const qsizetype from =
            std::uniform_int_distribution<qsizetype>(0, title.size() - size)(random);
        extract = title.mid(from, size);
        if (upper(random)) extract = extract.toUpper();
      }
      if (TitleIndexConditions::UsesIndex(extract)) ++indexed;
      ExpectScanResult(extract);
    }
    // Most extracts go through the index, or the comparison proves little.
    EXPECT_GT(indexed, count / 2);
  }

  ProgramDatabase library;
  QStringList titles;
};

TEST_F(GeneratedLibraryTest, IndexedSearchFindsExactlyTheScansTitles) {
  const QStringList fixed = {
      u"gar"_s,    u"GARTEN"_s,  u"gArTeN"_s,  u"müller"_s, u"MÜLLER"_s,    u"muller"_s,
      u"straße"_s, u"STRASSE"_s, u"strasse"_s, u"STRAẞE"_s, u"äpfel"_s,     u"ÄPFEL"_s,
      u"apfel"_s,  u"café"_s,    u"cafe"_s,    u"CAFÉ"_s,   u"noël"_s,      u"noel"_s,
      u"2024"_s,   u"024"_s,     u"x-1"_s,     u"*ga"_s,    u"ga*"_s,       u"???"_s,
      u"[a]"_s,    u"#20"_s,     u"100%"_s,    u"\"ga"_s,   u"a\"\""_s,     u"ſſſ"_s,
      u"sss"_s,    u"kkk"_s,     u"KKK"_s,     u"ååå"_s,    u"ÅÅÅ"_s,       u"ııı"_s,
      u"iii"_s,    u"İİİ"_s,     u"σοφ"_s,     u"ΣΟΦ"_s,    u"ǆǆǆ"_s,       u"ǅǅǅ"_s,
      u"ga"_s,     u"ß"_s,       u"ü"_s,       u"  "_s,     u"buch welt"_s, u"ten ten"_s,
  };
  for (const QString& extract : fixed)
    ExpectScanResult(extract);
  ExpectRandomExtractsFoundAsByTheScan(100);
}

TEST_F(GeneratedLibraryTest, IndexedSearchFindsExactlyTheScansTitlesStress) {
  ExpectRandomExtractsFoundAsByTheScan(500);
}

// The title form, the quick entry and the media merge write titles through the table class:
// the search finds what they added and changed, and no longer what they deleted.
TEST(TitleIndexConditionsWrites, TheSearchFollowsWritesThroughTheTableClass) {
  ProgramDatabase library;
  Database& db = library.db();
  const auto found = [&db](const QString& extract) {
    EXPECT_TRUE(TitleIndexConditions::UsesIndex(extract));
    return TitleIds(db, TitleIndexConditions::TitleContains(extract));
  };
  Books books(&db);
  ASSERT_TRUE(books.AddNew());
  books.SetTitle(u"Die Brücke"_s);
  books.SetSearchTitle(u"Die Bruecke"_s);
  ASSERT_TRUE(books.Update());
  const int32_t bridge = books.GetSet()->m_BookID;
  ASSERT_TRUE(books.AddNew());
  books.SetTitle(u"Momo"_s);
  books.SetSearchTitle(u"Momo"_s);
  ASSERT_TRUE(books.Update());
  const int32_t momo = books.GetSet()->m_BookID;
  EXPECT_EQ(found(u"BRUECK"_s), std::vector<int32_t>{bridge});

  ASSERT_TRUE(books.SelectByID(bridge));
  ASSERT_TRUE(books.Edit());
  books.SetSearchTitle(u"Die Zeitdiebe"_s);
  ASSERT_TRUE(books.Update());
  EXPECT_EQ(found(u"bruecke"_s), std::vector<int32_t>{});
  EXPECT_EQ(found(u"zeitdieb"_s), std::vector<int32_t>{bridge});

  ASSERT_TRUE(books.SelectByID(bridge));
  ASSERT_TRUE(books.Delete());
  EXPECT_EQ(found(u"zeitdieb"_s), std::vector<int32_t>{});
  EXPECT_EQ(found(u"momo"_s), std::vector<int32_t>{momo});
}

// A character the index is used for finds by its trigrams exactly the characters the collation
// takes for equal to it, none more and none fewer: the index alone finds the scan's titles.
TEST(TitleIndexFolding, TheIndexFoldsEveryIndexedCharacterAsTheCollation) {
  ProgramDatabase library;
  Database& db = library.db();
  db.ExecuteNative(u"CREATE VIRTUAL TABLE FoldProbe USING fts5(x, tokenize='trigram')"_s);
  std::map<char32_t, std::vector<char32_t>> byFold; // the characters the collation equates
  {
    Transaction transaction(db);
    for (char32_t c = 1; c < 0x10000; ++c) {
      if (c >= 0xD800 && c < 0xE000) continue;
      byFold[JetText::FoldCase(c)].push_back(c);
      db.ExecuteNative(u"INSERT INTO FoldProbe(rowid, x) VALUES(?1, ?2)"_s,
                       {DbValue(int32_t(c)), DbValue(u'q' + FromUcs4(c) + u'q')});
    }
    transaction.Commit();
  }
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (!TitleIndexConditions::FoldsAlike(c)) continue;
    QString phrase = u'q' + FromUcs4(c) + u'q';
    phrase.replace(u'"', u"\"\""_s);
    Statement query(db, u"SELECT rowid FROM FoldProbe WHERE FoldProbe MATCH ?1"_s,
                    Statement::Dialect::Native);
    query.Bind(1, DbValue(QString(u'"' + phrase + u'"')));
    std::set<char32_t> found;
    while (query.Step())
      found.insert(static_cast<char32_t>(query.ColumnInt64(0)));
    const std::vector<char32_t>& equal = byFold[JetText::FoldCase(c)];
    for (const char32_t t : equal)
      EXPECT_TRUE(found.contains(t))
          << "U+" << std::hex << uint32_t(c) << " misses U+" << uint32_t(t);
    for (const char32_t t : found)
      EXPECT_TRUE(std::find(equal.begin(), equal.end(), t) != equal.end())
          << "U+" << std::hex << uint32_t(c) << " finds U+" << uint32_t(t);
  }
}

} // namespace
