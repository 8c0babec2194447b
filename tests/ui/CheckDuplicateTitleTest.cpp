/*
 * Tests CheckDuplicateTitle against a program database. It searches BooksTab for titles matching
 * the entered title or ISBN, shows the matches through a duplicate-title dialog hook and returns
 * that dialog's answer. The fixture fills the table directly. It installs a hook that records the
 * sorted titles it was shown, checks the record passed through and notes whether the parent was
 * visible while it ran. The tests also check that the conjunction the search dialogs chose is put
 * back.
 */
#include "ui/CheckDuplicateTitle.h"

#include "TestDlg.h"
#include "UiTest.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/DbException.h"
#include "data/tables/BookRecords.h"
#include "data/tables/Books.h"
#include "support/ProgramDatabase.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

class CheckDuplicateTitleTest : public UiTest {
protected:
  // Clearing the hook here keeps its lambda, which captures this, from outliving the fixture.
  ~CheckDuplicateTitleTest() override { InstallExistingTitleDialog({}); }
  void AddTitle(const QString& title, const QString& isbn) {
    // SearchTitle holds the normalized title, so the case-different input in the first test still
    // matches.
    db.Insert(u"INSERT INTO BooksTab (Title, SearchTitle, ISBN) VALUES (?, ?, ?)"_s,
              {DbValue(title), DbValue(NormalizeSearchText(title, {}, {})), DbValue(isbn)});
  }
  // The duplicate-title dialog answers result and records the titles it was shown.
  void AnswerWith(int16_t result) {
    InstallExistingTitleDialog(
        [this, result](Books& matches, BookRecords* entered, QWidget* parent) {
          shown.clear();
          for (int32_t i = 0; i < matches.GetCount(); ++i) {
            matches.SetPos(i);
            shown.append(matches.GetTitle());
          }
          // Sorting makes the comparison independent of the order in which the search returns
          // matches.
          shown.sort();
          EXPECT_EQ(entered, &record);
          parentVisible = parent != nullptr && parent->isVisible();
          return result;
        });
  }

  ProgramDatabase db;
  BookRecords record{&db.db()};
  QStringList shown;
  bool parentVisible = true;
};

TEST_F(CheckDuplicateTitleTest, FindsTitlesWithTheSameMainTitleOrIsbn) {
  AddTitle(u"Emil und die Detektive"_s, u"3791530127"_s);
  AddTitle(u"Pünktchen und Anton"_s, u"3791530151"_s);
  AddTitle(u"Das fliegende Klassenzimmer"_s, QString());
  AnswerWith(6);
  SetConjunctionAnd();

  EXPECT_EQ(CheckDuplicateTitle(u"emil UND die detektive"_s, QString(), &record, nullptr), 6);
  EXPECT_EQ(shown, QStringList{u"Emil und die Detektive"_s});
  EXPECT_EQ(CurrentConjunction(), kConjunctionAnd) << "the search dialogs' conjunction stays";

  EXPECT_EQ(CheckDuplicateTitle(u"Emil"_s, u"3791530151"_s, &record, nullptr), 6);
  EXPECT_EQ(shown, QStringList{u"Pünktchen und Anton"_s});

  EXPECT_EQ(CheckDuplicateTitle(u"Emil und die Detektive"_s, u"3791530151"_s, &record, nullptr), 6);
  EXPECT_EQ(shown, (QStringList{u"Emil und die Detektive"_s, u"Pünktchen und Anton"_s}));

  // An empty ISBN compares only the title: no match with the title stored without ISBN.
  shown.clear();
  // With no match the hook is not called, and 7 comes back rather than the hook's 6.
  EXPECT_EQ(CheckDuplicateTitle(u"Der 35. Mai"_s, QString(), &record, nullptr), 7);
  EXPECT_TRUE(shown.isEmpty());
}

// The check searches under " OR  " and puts back whichever conjunction the search dialogs left,
// also when its search fails.
TEST_F(CheckDuplicateTitleTest, TheConjunctionItFoundStays) {
  AddTitle(u"Emil und die Detektive"_s, QString());
  AnswerWith(6);
  for (const QString& found : {kConjunctionAnd, kConjunctionOr}) {
    SCOPED_TRACE(found.toStdString());
    found == kConjunctionAnd ? SetConjunctionAnd() : SetConjunctionOr();
    EXPECT_EQ(CheckDuplicateTitle(u"Emil und die Detektive"_s, QString(), &record, nullptr), 6);
    EXPECT_EQ(CheckDuplicateTitle(u"Der 35. Mai"_s, QString(), &record, nullptr), 7);
    EXPECT_EQ(CurrentConjunction(), found);
  }
  SetConjunctionAnd();
  // Dropping the table makes the search throw, so the conjunction is checked on the failing path
  // too.
  db.db().Execute(u"DROP TABLE BooksTab"_s);
  EXPECT_THROW(CheckDuplicateTitle(u"Emil"_s, QString(), &record, nullptr), DbException);
  EXPECT_EQ(CurrentConjunction(), kConjunctionAnd);
}

TEST_F(CheckDuplicateTitleTest, TheParentStepsAsideWhileTheDialogRuns) {
  AddTitle(u"Emil und die Detektive"_s, QString());
  AnswerWith(2);
  TestDlg parent({IDOK});
  parent.show();
  EXPECT_EQ(CheckDuplicateTitle(u"Emil und die Detektive"_s, QString(), &record, &parent), 2);
  EXPECT_FALSE(parentVisible);
  EXPECT_TRUE(parent.isVisible());
}

TEST_F(CheckDuplicateTitleTest, WithoutTheDialogTheTitleIsStoredAsNew) {
  AddTitle(u"Emil und die Detektive"_s, QString());
  // No hook is installed in this test, so even a matching title yields 1.
  EXPECT_EQ(CheckDuplicateTitle(u"Emil und die Detektive"_s, QString(), &record, nullptr), 1);
}

} // namespace
