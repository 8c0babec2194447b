#include "DemoLibrary.h"

#include "catalogue/VMMainDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "data/tables/Books.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QLineEdit>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingFound =
    u"Es wurden keine Medientitel gefunden die Ihren Suchkriterien entsprechen ! Sie "
    u"könnten es mit weniger oder allgemeineren Suchkriterien versuchen."_s;

// Searches from the main window of the demo library, as a reader does.
class PublicSearchTest : public DemoLibraryTest {
protected:
  struct Criteria {
    QString title = {};
    QString author = {};
    QString medium = {};
    QString mark = {};
    QString keywords = {};
    bool any = false;
  };

  // The BookIDs the result list shows; empty after the message that nothing was found.
  std::set<int32_t> Search(const Criteria& criteria, bool expectFound = true) {
    VMMainDlg main(nullptr);
    main.show();
    ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, criteria.title);
    ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, criteria.author);
    ScriptedDialogs::SetText(main, VMMainDlg::kMediumEdit, criteria.medium);
    ScriptedDialogs::SetText(main, VMMainDlg::kMarkEdit, criteria.mark);
    ScriptedDialogs::SetText(main, VMMainDlg::kKeywordEdit, criteria.keywords);
    ScriptedDialogs::Press(main, criteria.any ? VMMainDlg::kAnyRadio : VMMainDlg::kAllRadio);
    std::set<int32_t> found;
    if (expectFound) {
      dialogs.Expect<VMSearchResultDlg>([&found](VMSearchResultDlg& list) {
        const ResultListModel* rows = list.List()->Model();
        for (int row = 0; row < rows->RowCount(); ++row)
          found.insert(static_cast<int32_t>(rows->ItemData(row)));
        ScriptedDialogs::Press(list, IDCANCEL);
      });
    } else {
      dialogs.ExpectMessage(kNothingFound, 1);
    }
    ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
    EXPECT_EQ(dialogs.Pending(), 0u);
    return found;
  }

  std::set<int32_t> Union(std::set<int32_t> a, const std::set<int32_t>& b) {
    a.insert(b.begin(), b.end());
    return a;
  }
};

TEST_F(PublicSearchTest, EachCriterionFindsItsTitles) {
  const std::set<int32_t> grueffelo{2, 3};
  // The title extract in any case, umlaut and all, in title, subtitle or series.
  EXPECT_EQ(Search({.title = u"grüffelo"_s}), grueffelo);
  EXPECT_EQ(
      Search({.author = u"Donaldson"_s}),
      Ids(u"SELECT BookID FROM BooksTab WHERE instr(Author, 'Donaldson') OR instr(Publisher, 'Donaldson')"_s));
  // A keyword given by its path, ancestors cut to five letters as the selection text writes them.
  EXPECT_EQ(Search({.keywords = u"/Sachb/Tiere/Dinosaurier;  "_s}),
            Ids(u"SELECT BookID FROM BookKeywordsTab WHERE KeywordID=6"_s));
  // The medium kind completed from its beginning.
  EXPECT_EQ(Search({.medium = u"DV"_s}), Ids(u"SELECT BookID FROM BooksTab WHERE MediumID=3"_s));
  // The shelf mark exactly, ignoring case.
  EXPECT_EQ(Search({.mark = u"b don"_s}), Ids(u"SELECT BookID FROM InvsTab WHERE Mark='B Don'"_s));
  // A shelf mark that merely begins another does not match.
  EXPECT_TRUE(Search({.mark = u"B Do"_s}, false).empty());
}

TEST_F(PublicSearchTest, TypedWildcardsMatchOnlyThemselves) {
  Exec(u"UPDATE BooksTab SET Subtitle='Teil 1*2', SearchSubtitle='Teil 1*2' WHERE BookID=5"_s);
  // The search form turns "*" into a blank, so nothing but the text itself can match.
  EXPECT_EQ(Search({.title = u"1*2"_s}, false), std::set<int32_t>{});
  EXPECT_EQ(
      Search({.title = u"Fred*"_s}),
      Ids(u"SELECT BookID FROM BooksTab WHERE instr(lower(SearchTitle), 'fred') "
          u"OR instr(lower(SearchSubtitle), 'fred') OR instr(lower(SearchSeries), 'fred')"_s));
  // A title field of blanks only tests for the empty text, which every title contains.
  SetConfig(u"Misc_SResMaxItems"_s, DbValue(int16_t(1000)));
  EXPECT_EQ(Search({.title = u"   "_s}).size(), Ids(u"SELECT BookID FROM BooksTab"_s).size());
}

TEST_F(PublicSearchTest, AllNeedsEveryCriterionAndAnyOneOfThem) {
  const std::set<int32_t> dvds = Ids(u"SELECT BookID FROM BooksTab WHERE MediumID=3"_s);
  EXPECT_EQ(Search({.title = u"Grüffelo"_s, .medium = u"DVD"_s, .any = true}), Union({2, 3}, dvds));
  EXPECT_TRUE(Search({.title = u"Grüffelo"_s, .medium = u"DVD"_s}, false).empty());
  EXPECT_EQ(Search({.title = u"Grüffelo"_s, .mark = u"B Don"_s}), (std::set<int32_t>{2, 3}));
  // Keywords alone: every chosen keyword, also under "mindestens eines".
  EXPECT_EQ(Search({.keywords = u"Bilderbuch; Wildtiere"_s, .any = true}),
            Ids(u"SELECT BookID FROM BookKeywordsTab WHERE KeywordID=54 INTERSECT "
                u"SELECT BookID FROM BookKeywordsTab WHERE KeywordID=5"_s));
}

TEST_F(PublicSearchTest, TooFewCriteriaDependOnTheKeywordSwitch) {
  VMMainDlg main(nullptr);
  main.show();
  dialogs.ExpectMessage(
      u"Ihre Suchkriterien reichen nicht aus. Bitte geben Sie mehr Suchkriterien ein !"_s, 1);
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
  // An author text of short words only adds nothing either.
  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"de la"_s);
  dialogs.ExpectMessage(
      u"Ihre Suchkriterien reichen nicht aus. Bitte geben Sie mehr Suchkriterien ein !"_s, 1);
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);

  SetConfig(u"Book_Keywords"_s, DbValue(false));
  VMMainDlg withoutKeywords(nullptr);
  withoutKeywords.show();
  EXPECT_FALSE(withoutKeywords.GetDlgItem(VMMainDlg::kKeywordEdit)->isVisibleTo(&withoutKeywords));
  dialogs.ExpectMessage(kNothingFound, 1);
  ScriptedDialogs::Press(withoutKeywords, VMMainDlg::kSearchButton);
}

TEST_F(PublicSearchTest, AnUnknownMediumKindIsEmptiedWithABeep) {
  VMMainDlg main(nullptr);
  main.show();
  ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, u"Grüffelo"_s);
  ScriptedDialogs::SetText(main, VMMainDlg::kMediumEdit, u"Schallplatte"_s);
  dialogs.Expect<VMSearchResultDlg>(
      [](VMSearchResultDlg& list) { ScriptedDialogs::Press(list, IDCANCEL); });
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
  EXPECT_EQ(main.MediumID(), -1);
  EXPECT_TRUE(qobject_cast<QLineEdit*>(main.GetDlgItem(VMMainDlg::kMediumEdit))->text().isEmpty());
  EXPECT_FALSE(platform.beeps().empty());
}

TEST(PublicSearchCondition, QuotesInTypedTextCannotEndTheLiteral) {
  g_bSearchAuthor = g_bSearchPress = g_bSearchMark = true;
  PublicSearchCriteria criteria;
  criteria.title = u"O'Brien') OR 1=1 --"_s;
  criteria.mark = u"x' OR 'a'='a"_s;
  const PublicSearchCondition condition = BuildPublicSearchCondition(criteria);
  // The index's phrase and the shelf mark each stay one literal.
  EXPECT_EQ(condition.where.count(u'\''), 4) << condition.where.toStdString();
  EXPECT_TRUE(condition.where.contains(
      u"MATCH '{SearchTitle SearchSubtitle SearchSeries} : \"O Brien OR 1 1\"' ORDER BY rowid))"_s))
      << condition.where.toStdString();
  EXPECT_TRUE(condition.joinCopies);
  // With a second criterion the index's keys alone would not be the titles found.
  EXPECT_TRUE(condition.titleKeys.isEmpty());
  g_bSearchAuthor = g_bSearchPress = g_bSearchMark = false;
}

// The title alone is answered by the index's keys when the index serves the extract.
TEST(PublicSearchCondition, OnlyATitleTakesTheIndexKeys) {
  const struct {
    QString title;
    bool keys;
  } cases[] = {{u"Garten"_s, true}, {u"ga"_s, false}, {u"Σοφία"_s, false}};
  for (const auto& c : cases) {
    PublicSearchCriteria criteria;
    criteria.title = c.title;
    EXPECT_EQ(!BuildPublicSearchCondition(criteria).titleKeys.isEmpty(), c.keys)
        << c.title.toStdString();
  }
}

} // namespace
