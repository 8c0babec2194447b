/*
 * Runs MediaMerge end to end between a program database and a separate source library file. Each
 * test fills both sides, scripts the answers to the message boxes and to the duplicate-title
 * questions, runs Merge, and checks the reports, the counts and the rows written. Merge makes a
 * working copy of the source and merges the pick lists into MergeMaps before MediaMerge takes
 * titles and copies with those maps. The duplicate callback records every question and answers it
 * from m_answers. Both scripts must be used up by the end of each run.
 */
#include "import/MediaMerge.h"
#include "catalogue/TitleIndexConditions.h"

#include "common/Clock.h"
#include "common/FieldDictionary.h"
#include "data/engine/TableBase.h"
#include "import/IdMap.h"
#include "import/MergeLibrary.h"
#include "import/MergeSource.h"
#include "import/MergeTables.h"
#include "import/PickListMerge.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"
#include "ui/DialogTables.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The merge dialog's table objects, made as the dialog makes them.
class MergeTestTables : public DialogTables {
public:
  // Copying is disabled, so only one object ever calls DeleteTables for the tables NewMergeTables
  // made.
  MergeTestTables() { NewMergeTables(*this); }
  ~MergeTestTables() override { DeleteTables(); }
  MergeTestTables(const MergeTestTables&) = delete;
  MergeTestTables& operator=(const MergeTestTables&) = delete;

  // The Text comes from the caller. Merge keeps it and the tables alive for the whole run that
  // uses them.
  PickListMerge::OwnTables PickLists(Text& text) {
    return {*m_pMedia, *m_pAddress, text, *m_pKeywords, *m_pKeyTree, *m_pLocations, *m_pLocTree};
  }
  // Passes the tables object itself as the last member, so the title merge also gets the full set
  // of dialog tables.
  MediaMerge::OwnTables Titles() { return {*m_pBooks, *m_pInvs, *m_pBookKeywords, *this}; }

protected:
  // Returns no owner: these tables stand under no dialog.
  DialogTables* OwnerTables() const override { return nullptr; }
};

// The final report when the source holds no copy with an unknown media code.
const QString kNothingNew = u"Es wurden keine Medienexemplare importiert, da die ausgewählte "
                            u"Datenbank keine neuen (unbekannte) enthält."_s;

// allowed must end in a space, because it runs straight into "zugewiesen".
QString RefusalReport(int count, const QString& allowed) {
  return QString::number(count) +
         u" Medienexemplare wurden nicht importiert, da sie einen ungültigen Mediencode besitzen. "
         u"(Es dürfen den Medienexemplaren bei der Erfassung an anderen Arbeitsplätzen nur "_s +
         allowed + u"zugewiesen werden.)"_s;
}

// numbers counts copies whose inventory number was already taken, and marks counts those whose
// shelf mark was. label is the field the report tells the operator to search for "Duplikat".
QString DuplicateReport(int numbers, int marks, const QString& label) {
  return u"Von den importierten Medienexemplaren tragen "_s + QString::number(numbers) +
         u" eine bereits belegte Inventarnummer und "_s + QString::number(marks) +
         u" eine bereits belegte Signatur. Recherchieren Sie im Dialog 'Medien-Recherche' nach dem "
         u"Begriff 'Duplikat' im Feld '"_s +
         label + u"', um diese Exemplare angezeigt zu bekommen."_s;
}

// Zero is spelled "keine", so TakenReport(0) never shows a digit.
QString TakenReport(int count) {
  return u"Es wurden "_s + (count == 0 ? u"keine"_s : QString::number(count)) +
         u" Medienexemplare importiert."_s;
}

class MediaMergeTest : public ::testing::Test {
protected:
  // What one duplicate question showed: the source title's text and the ids of the own titles
  // offered, sorted.
  struct Question {
    QString sourceTitle;
    std::vector<int32_t> candidates;
  };

  // The source library lives in m_sources under a fixed file name, and Merge copies it from that
  // path.
  MediaMergeTest() : m_source(m_sources.filePath(u"tavik_laptop.db"_s)) {
    // Automatic inventory numbers start at 1000, and Misc_NextMCode 500 is the bound that -000499
    // and -000500 are checked against. Mark handling starts in mode 2, and Inv_Comments starts off
    // so a test can see the merge switch it on.
    m_db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
    m_db.SetConfig(u"Misc_UseCardSets"_s, DbValue(false));
    m_db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
    m_db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t{500}));
    m_db.SetConfig(u"Misc_FirstAutoInvNumber"_s, DbValue(int32_t{1000}));
    m_db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{1000}));
    m_db.SetConfig(u"Misc_MarkHandling"_s, DbValue(int16_t{2}));
    m_db.SetConfig(u"Inv_Comments"_s, DbValue(false));
  }

  // Merges the source: pick lists, then titles and copies; the copies taken over.
  int32_t Merge() {
    // Closed before its file is copied, so the working copy is made from the file as the test left
    // it.
    m_source.Close();
    MergeTestTables tables;
    Text text(&m_db.db());
    MergeSource source(m_db.db());
    EXPECT_TRUE(source.MakeWorkingCopy(m_sources.filePath(u"tavik_laptop.db"_s),
                                       m_db.dir().filePath(u"work.db"_s)));
    source.Open({});
    MergeMaps maps;
    // The pick lists are merged before the titles, since MediaMerge reads the ids they put into
    // maps. The steps are chained with &&, so after a failing step the later ones do not run.
    PickListMerge picks(source, maps, tables.PickLists(text));
    EXPECT_TRUE(picks.MergeMediaTypes() && picks.MergeAddresses() && picks.MergeTexts() &&
                picks.MergeKeywords() && picks.MergeLocations());
    // candidates holds the matching own titles, and sourceTitle the source row being merged. The
    // callback writes the chosen own title id into chosen and returns the scripted answer code.
    MediaMerge merge(source, maps, tables.Titles(),
                     [this](Books& candidates, TableBase& sourceTitle, int32_t& chosen) {
                       // No write transaction waits on the operator.
                       EXPECT_EQ(m_db.db().TransactionDepth(), 0);
                       Question question{sourceTitle.GetValue(u"Title"_s).ToText(), {}};
                       // Visits every candidate by moving the table position. Sorting afterwards
                       // keeps the expected lists independent of the order the candidates come in.
                       for (int32_t i = 0; i < candidates.GetCount(); ++i) {
                         candidates.SetPos(i);
                         question.candidates.push_back(candidates.GetBookID());
                       }
                       std::sort(question.candidates.begin(), question.candidates.end());
                       m_asked.push_back(question);
                       // A question with no scripted answer left fails the test but is still
                       // answered, so the run can finish.
                       if (m_answers.empty()) {
                         ADD_FAILURE() << "unexpected duplicate question";
                         return 1;
                       }
                       // Each scripted answer pairs the code to return with the title id to
                       // choose. -1 chooses none.
                       const auto [result, bookId] = m_answers.front();
                       m_answers.pop_front();
                       chosen = bookId;
                       return result;
                     });
    // Run returns the number of copies taken. GetCounts is read afterwards for the tests that
    // check the refusal and duplicate counts.
    const int32_t taken = merge.Run();
    m_counts = merge.GetCounts();
    source.Close();
    // A report that never came or a question that was never asked leaves its answer unused, and
    // the test fails.
    EXPECT_TRUE(m_questions.AllAnswersUsed());
    EXPECT_TRUE(m_answers.empty());
    return taken;
  }
  // The reports the merge is expected to show, each answered "OK".
  void ExpectReports(int count) {
    // Each report box is confirmed with 1, queued in the order the reports are expected.
    for (int i = 0; i < count; ++i)
      m_questions.Answer(1);
  }
  // Rows of the four tables a merge writes to, so a test can compare them before and after a run.
  QStringList OwnTables() {
    QStringList rows;
    for (const QString& table : {u"BooksTab"_s, u"InvsTab"_s, u"BookKeywordsTab"_s, u"PrintTab"_s})
      rows << MergeTableRows(m_db.db(), table);
    return rows;
  }
  // NULL comes back as the text "NULL", so an unset field can be told from an empty one. Column
  // and code are pasted into the SQL, so they must hold no quote.
  QString CopyText(const QString& column, const QString& code) {
    return m_db.Text(u"SELECT ifnull("_s + column + u", 'NULL') FROM InvsTab WHERE MCode='"_s +
                     code + u'\'');
  }

  FakePlatform m_platform;
  ProgramDatabase m_db;
  TempDir m_sources;
  MergeLibrary m_source;
  // Answers the message boxes in order and records every text shown.
  ScriptedQuestions m_questions;
  std::vector<Question> m_asked;
  // Consumed from the front, one entry per duplicate question.
  std::deque<std::pair<int, int32_t>> m_answers;
  MediaMerge::Counts m_counts;
};

// Every source code is already known here, so the run takes nothing, asks no question, shows only
// the nothing-new report, and leaves the own tables as they were, row for row.
TEST_F(MediaMergeTest, ASourceWithOnlyKnownCodesChangesNothing) {
  const int32_t own = m_db.AddTitle(u"Alt"_s);
  m_db.AddCopy(own, 1, u"-000001"_s);
  m_db.AddCopy(own, 2, u"-000002"_s);
  const QStringList before = OwnTables();
  const int32_t title = m_source.AddTitle(u"Alt"_s);
  m_source.AddCopy(title, {u"-000001"_s});
  m_source.AddCopy(title, {u"-000002"_s, 2});
  ExpectReports(1);
  EXPECT_EQ(Merge(), 0);
  EXPECT_EQ(m_questions.Texts(), QStringList{kNothingNew});
  EXPECT_EQ(OwnTables(), before);
  EXPECT_TRUE(m_asked.empty());
}

// Titles of a third of a second share a commit. A title after which that time is up ends its
// batch: its copies count as taken all the same (they were once lost from the report and the
// duplicate marking when the machine was slow).
TEST_F(MediaMergeTest, ATitleThatEndsItsBatchCountsItsCopies) {
  // Writing a copy takes a second.
  ASSERT_EQ(sqlite3_create_function_v2(
                m_db.db().Handle(), "test_pass_a_second", 0, SQLITE_UTF8, nullptr,
                [](sqlite3_context* context, int, sqlite3_value**) {
                  // Advances the fixed tick by 1000 ms. The trigger below calls it once for each
                  // copy row inserted.
                  Clock::SetFixedTick(Clock::TickMs() + 1000);
                  sqlite3_result_null(context);
                },
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The tick is fixed before any insert, so the own copy inserted below advances it as well.
  Clock::SetFixedTick(0);
  // Not a temporary trigger: the merge's source changes the temporary storage, which drops them.
  m_db.db().ExecuteNative(u"CREATE TRIGGER SlowCopy AFTER INSERT ON InvsTab BEGIN "
                          u"SELECT test_pass_a_second(); END"_s);
  const FixedClock clock(OleDate(2026, 3, 1));
  m_db.db().ExecuteNative(u"INSERT INTO InvsTab (BookID, InvNumber, InvYear, MCode, Mark) VALUES "
                          u"(?1, 5, 2001, '-000100', 'R 1')"_s,
                          {DbValue(m_db.AddTitle(u"Eigen"_s))});
  // This copy shares number 5 and mark "R 1" with the own copy, which gives the one taken number
  // and the one taken mark in the report. "Auch neu" takes neither.
  m_source.AddCopy(m_source.AddTitle(u"Neu"_s), {u"-000010"_s, 5, 2019, u"R 1"_s});
  m_source.AddCopy(m_source.AddTitle(u"Auch neu"_s), {u"-000011"_s, 7, 2019});
  ExpectReports(2);
  // Each title runs past the batch time, yet both copies are counted and the duplicate is still
  // reported.
  EXPECT_EQ(Merge(), 2);
  EXPECT_EQ(m_questions.Texts(),
            (QStringList{DuplicateReport(1, 1, u"Importfehler"_s), TakenReport(2)}));
}

TEST_F(MediaMergeTest, MediaCodesAreCheckedAgainstTheRulesForCodesCapturedElsewhere) {
  // Foreign codes of 8 characters are in use here; labels were printed up to -000499.
  m_db.AddCopy(m_db.AddTitle(u"Eigen"_s), 1, u"ABCD1234"_s);
  const int32_t first = m_source.AddTitle(u"Neu"_s);
  m_source.AddCopy(first, {u"-000499"_s, 11});
  m_source.AddCopy(first, {u"-000500"_s, 12});
  m_source.AddCopy(first, {u"XYZ1234"_s, 13});
  m_source.AddCopy(first, {u"XYZ12345"_s, 14});
  // Dropped before the second title's copy is added, so the source accepts a code that matches
  // XYZ12345 in all but case.
  m_source.DropCodeIndex();
  const int32_t second = m_source.AddTitle(u"Zweit"_s);
  m_source.AddCopy(second, {u"xyz12345"_s, 16}); // the code of a copy taken before
  ExpectReports(2);
  // Of five copies, -000499 and the 8-character XYZ12345 are taken. -000500, the 7-character
  // XYZ1234, and xyz12345, which matches a code taken in this run, are the three refused.
  EXPECT_EQ(Merge(), 2);
  EXPECT_EQ(
      m_questions.Texts(),
      (QStringList{RefusalReport(3, u"Mediencodes von an diesem Arbeitsplatz im voraus "
                                    u"gedruckten Etiketten und 8-stellige Fremd-Mediencodes "_s),
                   TakenReport(2)}));
  // Ordered by InvID: the own copy first, then the taken copies in the order they were written.
  EXPECT_EQ(m_db.Text(u"SELECT group_concat(MCode, ',') FROM (SELECT MCode FROM InvsTab ORDER BY "
                      u"InvID)"_s),
            u"ABCD1234,-000499,XYZ12345"_s);
  // A title whose copies are all refused still becomes a title.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM BooksTab WHERE Title='Zweit'"_s), 1);
}

TEST_F(MediaMergeTest, OnlyRefusedCopiesGiveTheRefusalAndTheFinalReport) {
  // The only copy has a code beyond Misc_NextMCode, and no foreign code exists here.
  m_source.AddCopy(m_source.AddTitle(u"Leer"_s), {u"-000900"_s});
  ExpectReports(2);
  // The final report comes even with nothing taken, and the title is still created without copies.
  EXPECT_EQ(Merge(), 0);
  // No foreign codes are used here, so no length can be named.
  EXPECT_EQ(m_questions.Texts(),
            (QStringList{RefusalReport(1, u"Mediencodes von an diesem Arbeitsplatz im voraus "
                                          u"gedruckten Etiketten und Fremd-Mediencodes "_s),
                         TakenReport(0)}));
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM BooksTab WHERE Title='Leer'"_s), 1);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 0);
}

TEST_F(MediaMergeTest, CopiesWhoseSourceTitleIsMissingAreCountedAndReported) {
  const int32_t gone = m_source.AddTitle(u"Verschwunden"_s);
  m_source.AddCopy(gone, {u"-000010"_s, 1});
  m_source.AddCopy(gone, {u"-000011"_s, 2});
  m_source.AddCopy(m_source.AddTitle(u"Da"_s), {u"-000012"_s, 3});
  // The title row is deleted after its copies were added, which leaves two copies pointing to no
  // title.
  m_source.db().ExecuteNative(u"DELETE FROM BooksTab WHERE BookID=?1"_s, {DbValue(gone)});
  ExpectReports(2);
  // Only the copy of "Da" is taken. The two orphans are counted in withoutTitle and reported
  // before the final report.
  EXPECT_EQ(Merge(), 1);
  EXPECT_EQ(m_counts.withoutTitle, 2);
  EXPECT_EQ(m_questions.Texts(),
            (QStringList{u"2 Medienexemplare wurden nicht importiert, da ihr Medientitel in der "
                         u"ausgewählten Datenbank fehlt."_s,
                         TakenReport(1)}));
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 1);

  // Nothing else to take: the final report does not claim the source held nothing new.
  ExpectReports(2);
  // The orphans are refused again and the copy taken before is now known, so nothing is taken.
  EXPECT_EQ(Merge(), 0);
  EXPECT_EQ(m_questions.Texts().last(), TakenReport(0));
}

TEST_F(MediaMergeTest, TheDuplicateQuestionComesOncePerTitleWithEveryCandidate) {
  // Own titles: red with the search title "rot", other matched only through its ISBN, and redToo
  // whose title and search title differ in case and spacing. Both red titles are offered for the
  // source's "Rot".
  const int32_t red = m_db.AddTitle(u"Rot"_s);
  m_db.db().ExecuteNative(u"UPDATE BooksTab SET SearchTitle='rot'"_s);
  const int32_t other = m_db.Insert(u"INSERT INTO BooksTab (Title, ISBN) VALUES ('Anders', ?1)"_s,
                                    {DbValue(u"978-3-12-345678-9"_s)});
  const int32_t redToo =
      m_db.Insert(u"INSERT INTO BooksTab (Title, SearchTitle) VALUES ('ROT', ' Rot ')"_s, {});
  const int32_t keyword = m_source.AddKeyword(u"Farben"_s);

  const int32_t three = m_source.AddTitle(u"Rot"_s);
  for (int k = 1; k <= 3; ++k)
    m_source.AddCopy(three, {u"-00000"_s + QString::number(k), k});
  const int32_t isbnOnly = m_source.AddTitle(u"Blau"_s, u"978-3-12-345678-9"_s);
  m_source.AddCopy(isbnOnly, {u"-000004"_s, 4});
  m_source.LinkKeyword(isbnOnly, keyword);
  m_source.LinkKeyword(isbnOnly, 999); // a keyword the source's tree does not hold
  // A title with no text draws no question: four source titles get only three questions.
  const int32_t blank = m_source.AddTitle(QString());
  m_source.AddCopy(blank, {u"-000005"_s, 5});
  const int32_t blueAgain = m_source.AddTitle(u"blau"_s);
  m_source.AddCopy(blueAgain, {u"-000006"_s, 6});

  // In question order: Rot's copies go to redToo, the ISBN match is declined so "Blau" becomes a
  // new title, and "blau" is answered 2 with no title chosen.
  m_answers = {{2, redToo}, {1, -1}, {2, -1}};
  ExpectReports(1);
  // 3 + 1 + 1 + 1 copies, one per source copy.
  EXPECT_EQ(Merge(), 6);
  ASSERT_EQ(m_asked.size(), 3U);
  EXPECT_EQ(m_asked[0].sourceTitle, u"Rot"_s);
  EXPECT_EQ(m_asked[0].candidates, (std::vector<int32_t>{red, redToo}));
  EXPECT_EQ(m_asked[1].candidates, std::vector<int32_t>{other});
  // The title added by this run is a candidate for the next source title of that name.
  const int32_t newBlue =
      static_cast<int32_t>(m_db.Scalar(u"SELECT BookID FROM BooksTab WHERE Title='Blau'"_s));
  EXPECT_EQ(m_asked[2].candidates, std::vector<int32_t>{newBlue});
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE BookID="_s + QString::number(redToo)),
            3);
  // "Dieser Titel ist's !" without a title shown takes the copies to a new title.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM BooksTab"_s), 3 + 3);
  // Only the known keyword shows up for the new title, under its merged name. The link to 999
  // brings no keyword.
  EXPECT_EQ(m_db.Text(u"SELECT group_concat(k.Name) FROM BookKeywordsTab b JOIN KeywordsTab k ON "
                      u"k.KeywordID=b.KeywordID WHERE b.BookID="_s +
                      QString::number(newBlue)),
            u"Farben"_s);
}

TEST_F(MediaMergeTest, NumbersAreRenumberedAndTakenNumbersAndMarksAreMarked) {
  // Fixes the year that renumbered copies receive.
  const FixedClock clock(OleDate(2026, 3, 1));
  const int32_t own = m_db.AddTitle(u"Eigen"_s);
  m_db.db().ExecuteNative(u"INSERT INTO InvsTab (BookID, InvNumber, InvYear, MCode, Mark) VALUES "
                          u"(?1, 5, 2001, '-000100', 'R 1')"_s,
                          {DbValue(own)});
  const int32_t title = m_source.AddTitle(u"Neu"_s);
  // Number 5 and mark "R 1" are both taken by the own copy. The comment "alt" ends up after the
  // duplicate notes and the old year and number.
  m_source.AddCopy(title, {u"-000010"_s, 5, 2019, u"R 1"_s, u"alt"_s});
  // The expected rows show 1500 and 1501, at or above the automatic start of 1000, renumbered,
  // while 7 keeps its number and year.
  m_source.AddCopy(title, {u"-000011"_s, 1500, 2019});
  m_source.AddCopy(title, {u"-000012"_s, 1501, 2019});
  m_source.AddCopy(title, {u"-000013"_s, 7, 2019});
  ExpectReports(2);
  EXPECT_EQ(Merge(), 4);
  EXPECT_EQ(m_questions.Texts(),
            (QStringList{DuplicateReport(1, 1, u"Importfehler"_s), TakenReport(4)}));
  EXPECT_EQ(CopyText(u"Comments"_s, u"-000010"_s),
            u"Signatur-Duplikat; Inv-Nr-Duplikat; 2019/5; alt"_s);
  // Renumbered copies get 1000, 1001 and 1002 in the order they were added, with the fixed clock's
  // year.
  EXPECT_EQ(m_db.Text(u"SELECT group_concat(MCode || ':' || InvYear || '/' || InvNumber, ',') "
                      u"FROM (SELECT * FROM InvsTab WHERE BookID<>"_s +
                      QString::number(own) + u" ORDER BY MCode)"_s),
            u"-000010:2026/1000,-000011:2026/1001,-000012:2026/1002,-000013:2019/7"_s);
  // 1000 plus three renumbered copies gives 1003.
  EXPECT_EQ(m_db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 1003);
  // Once a duplicate is written, the comments field is switched on and labelled "Importfehler",
  // the field the report names.
  EXPECT_EQ(m_db.Scalar(u"SELECT Inv_Comments FROM ConfigTab"_s), 1);
  EXPECT_EQ(m_db.Text(u"SELECT Inv_Var3Name FROM ConfigTab"_s), u"Importfehler"_s);
  EXPECT_EQ(m_counts.takenInvNumbers, 1);
  EXPECT_EQ(m_counts.takenMarks, 1);
}

TEST_F(MediaMergeTest, AnOperatorsOwnCommentsLabelIsKept) {
  m_db.SetConfig(u"Inv_Comments"_s, DbValue(true));
  m_db.SetConfig(u"Inv_Var3Name"_s, DbValue(u"Notiz"_s));
  // Keeps the display name in step with the configured label.
  FieldDisplayNames.at(46) = u"Notiz"_s;
  m_db.AddCopy(m_db.AddTitle(u"Eigen"_s), 5, u"-000100"_s);
  m_source.AddCopy(m_source.AddTitle(u"Neu"_s), {u"-000010"_s, 5});
  ExpectReports(2);
  EXPECT_EQ(Merge(), 1);
  // The report names the operator's label, and the config keeps it unchanged.
  EXPECT_EQ(m_questions.Texts().first(), DuplicateReport(1, 0, u"Notiz"_s));
  EXPECT_EQ(m_db.Text(u"SELECT Inv_Var3Name FROM ConfigTab"_s), u"Notiz"_s);
}

TEST_F(MediaMergeTest, TheMarkHandlingDecidesWhichShelfMarksAreTaken) {
  struct Case {
    int16_t handling;
    bool sameTitle; // the own copy with the mark belongs to the title the copy goes to
    QString mark;
    bool marked;
  };
  // Read together with the answer at 952: mode 1 marks a taken mark only when the copy goes to
  // another title, mode 2 marks it on the same title too, and mode 0 does not mark. The apostrophe
  // in "O'Neil 2" shows such a mark is still found.
  const std::vector<Case> cases = {
      {1, true, u"S 1"_s, false},  {2, true, u"S 1"_s, true},       {1, false, u"S 1"_s, true},
      {0, false, u"S 1"_s, false}, {1, false, u"O'Neil 2"_s, true},
  };
  // Closed so the loop can delete the source file and build a fresh one for each case.
  m_source.Close();
  int code = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handling);
    m_db.SetConfig(u"Misc_MarkHandling"_s, DbValue(c.handling));
    // Each case starts from empty own tables, so only this case's own copy can hold the mark.
    m_db.db().ExecuteNative(u"DELETE FROM InvsTab"_s);
    m_db.db().ExecuteNative(u"DELETE FROM BooksTab"_s);
    const int32_t own = m_db.AddTitle(u"Gleich"_s);
    m_db.db().ExecuteNative(u"UPDATE BooksTab SET SearchTitle='gleich'"_s);
    m_db.db().ExecuteNative(u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Mark) VALUES (?1, "
                            u"1, '-000400', ?2)"_s,
                            {DbValue(own), DbValue(c.mark)});
    QFile::remove(m_sources.filePath(u"tavik_laptop.db"_s));
    MergeLibrary fresh(m_sources.filePath(u"tavik_laptop.db"_s));
    // The code grows with every case: -000011, -000012, and so on.
    const QString mcode = u"-0000"_s + QString::number(++code);
    fresh.AddCopy(fresh.AddTitle(u"Gleich"_s), {mcode, 2, 2020, c.mark});
    fresh.Close();
    // Answer 2 joins the offered own title. Answer 1 declines it, and the copy goes to a new
    // title.
    m_answers = {{c.sameTitle ? 2 : 1, own}};
    // One report more when a duplicate mark is expected.
    ExpectReports(c.marked ? 2 : 1);
    EXPECT_EQ(Merge(), 1);
    // The mark itself is kept either way. Only the comment records the duplicate.
    EXPECT_EQ(CopyText(u"Comments"_s, mcode), c.marked ? u"Signatur-Duplikat; "_s : u"NULL"_s);
    EXPECT_EQ(CopyText(u"Mark"_s, mcode), c.mark);
  }
}

TEST_F(MediaMergeTest, CopiesWrittenInOneRunSeeEachOthersMarks) {
  const int32_t title = m_source.AddTitle(u"Neu"_s);
  m_source.AddCopy(title, {u"-000010"_s, 1, 2020, u"Z 9"_s});
  // The marks differ only in case, so the second copy is marked against the first one, written
  // earlier in the same run.
  m_source.AddCopy(title, {u"-000011"_s, 2, 2020, u"z 9"_s});
  ExpectReports(2);
  EXPECT_EQ(Merge(), 2);
  EXPECT_EQ(CopyText(u"Comments"_s, u"-000010"_s), u"NULL"_s);
  EXPECT_EQ(CopyText(u"Comments"_s, u"-000011"_s), u"Signatur-Duplikat; "_s);
}

TEST_F(MediaMergeTest, PickListIdsAreTranslatedAndUnknownOnesStayUnset) {
  const int32_t ownShelf = m_db.Insert(u"INSERT INTO LocationsTab (Name) VALUES ('Regal')"_s, {});
  m_db.db().ExecuteNative(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (?1, 1)"_s,
                          {DbValue(ownShelf)});
  m_source.AddLocation(u"Keller"_s); // shifts the ids
  const int32_t shelf = m_source.AddLocation(u"Regal"_s);
  const int32_t medium = m_source.AddMedium(u"Hörbuch"_s);
  const int32_t title = m_source.AddTitle(u"Neu"_s, {}, medium);
  m_source.AddCopy(title, {u"-000010"_s, 1, 2020, {}, {}, shelf});
  // Location 999 has no source row, so it cannot be translated and stays NULL.
  m_source.AddCopy(title, {u"-000011"_s, 2, 2020, {}, {}, 999});
  ExpectReports(1);
  EXPECT_EQ(Merge(), 2);
  // Keller comes first in the source, so the source's Regal id differs from the own one. The copy
  // gets the own id.
  EXPECT_EQ(CopyText(u"LocationID"_s, u"-000010"_s), QString::number(ownShelf));
  EXPECT_EQ(CopyText(u"LocationID"_s, u"-000011"_s), u"NULL"_s);
  EXPECT_EQ(m_db.Text(u"SELECT m.Name FROM BooksTab b JOIN MediaTab m ON m.MediumID=b.MediumID "
                      u"WHERE b.Title='Neu'"_s),
            u"Hörbuch"_s);
}

TEST_F(MediaMergeTest, AFailedTitleLeavesNothingBehindAndASecondRunTakesTheRest) {
  for (int k = 1; k <= 7; ++k)
    m_source.AddCopy(m_source.AddTitle(u"Titel "_s + QString::number(k)),
                     {u"-00000"_s + QString::number(k), 2000 + k});
  // Aborts the insert of the fifth copy, so the fifth title fails.
  m_db.db().ExecuteNative(u"CREATE TRIGGER FailFifth BEFORE INSERT ON InvsTab WHEN "
                          u"NEW.MCode='-000005' BEGIN SELECT RAISE(ABORT, 'Schreibfehler'); END"_s);
  // Answers the box that shows the write error.
  m_platform.queueMessageAnswer(IDOK);
  ExpectReports(1);
  // Six of seven titles are taken. The failed title leaves no row, no index entry, and no used
  // number: six numbers from 1000 bring the next to 1006.
  EXPECT_EQ(Merge(), 6);
  ASSERT_EQ(m_platform.messages().size(), 1U);
  EXPECT_TRUE(m_platform.messages()[0].text.contains(u"Schreibfehler"_s));
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM BooksTab WHERE Title='Titel 5'"_s), 0);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM BooksTab"_s), 6);
  // The title index follows the merged titles, and the rolled-back one left nothing in it.
  const auto found = [this](const QString& extract) {
    // Uses the same condition the title index search builds, so the count reflects the index
    // rather than the title column.
    return m_db.Scalar(u"SELECT Count(*) FROM BooksTab WHERE "_s +
                       TitleIndexConditions::TitleContains(extract));
  };
  EXPECT_EQ(found(u"titel 4"_s), 1);
  EXPECT_EQ(found(u"titel 5"_s), 0);
  EXPECT_EQ(m_db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 1006);

  // With the trigger gone, a second run takes only Titel 5, as the six others are now known.
  m_db.db().ExecuteNative(u"DROP TRIGGER FailFifth"_s);
  ExpectReports(1);
  EXPECT_EQ(Merge(), 1);
  EXPECT_EQ(m_questions.Texts().last(), TakenReport(1));
  // Titel 5's copy gets 1006, the number the failed run left unused.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM InvsTab i JOIN BooksTab b ON b.BookID=i.BookID "
                        u"WHERE b.Title='Titel 5' AND i.InvNumber=1006"_s),
            1);
  EXPECT_EQ(m_db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 1007);
  EXPECT_EQ(found(u"titel 5"_s), 1);
}

} // namespace
