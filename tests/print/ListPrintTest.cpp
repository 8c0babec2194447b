#include "PdfPrintTest.h"
#include "RecordingSurface.h"

using namespace Qt::StringLiterals;

namespace {

// At 600 dpi a font of 20 pt is 166.67 printer pixels high: 7.056 mm a line.
constexpr double kLine20 = 200 * 25.4 / 720.0;
// The entry texts prefix + "01", "02", ...
QStringList EntryTexts(const QString& prefix, int count) {
  QStringList texts;
  for (int i = 1; i <= count; ++i)
    texts.append(prefix + QString::number(i).rightJustified(2, u'0'));
  return texts;
}

using PdfOutput::Word;

const Word* FindWord(const std::vector<Word>& words, const QString& text) {
  for (const Word& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

int CountWords(const std::vector<Word>& words, const QString& text, int page = 0) {
  return static_cast<int>(std::count_if(words.begin(), words.end(), [&](const Word& w) {
    return w.text == text && (page == 0 || w.page == page);
  }));
}

using ListPrintTest = PdfPrintTest;

TEST_F(ListPrintTest, AReceiptPrintsItsHeadOnceAndRepeatsTheListHeadingOnEveryPage) {
  const auto job = NewPdfJob(5);
  job->AddElement(kTextElement, Text(0.0, 0.0, 100.0, 1.0, u"[%AUSWAHLLISTENEINTRAEGE]"_s, 200));
  job->AddElement(kListElement, List(0.0, 20.0, u"133:Medium@1w80s5;_124:Nr@2w20s0"_s, 200));
  QStringList texts = {u"Kopf"_s};
  texts += EntryTexts(u"Zeile"_s, 60);
  std::vector<JobScriptEntry> script = EntryRows(0, 61);
  script.push_back({kOpEnd, -1});
  ASSERT_TRUE(PrintToPdf(*job, script, texts));

  int pages = 0;
  const std::vector<Word> words = Words(&pages);
  ASSERT_EQ(pages, 2);
  EXPECT_EQ(CountWords(words, u"Kopf"_s), 1);
  EXPECT_EQ(CountWords(words, u"Kopf"_s, 1), 1);
  EXPECT_EQ(CountWords(words, u"Medium"_s, 1), 1);
  EXPECT_EQ(CountWords(words, u"Medium"_s, 2), 1);
  // Page 1: the heading at the list's top, an empty line, then the rows.
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 20.0), (QStringList{u"Medium"_s, u"Nr"_s}));
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 20.0 + 2 * kLine20),
            (QStringList{u"Zeile01"_s, u"1"_s}));
  // Page 2 starts at the top margin with the heading again; the rows count on.
  EXPECT_EQ(PdfOutput::LineAt(words, 2, 4.4), (QStringList{u"Medium"_s, u"Nr"_s}));
  const Word* last = FindWord(words, u"Zeile60"_s);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->page, 2);
  EXPECT_EQ(PdfOutput::LineAt(words, 2, last->top).last(), u"60"_s);
}

TEST_F(ListPrintTest, DetailListsRepeatBothHeadingsOverAPageBreakAndEndWithHalfALine) {
  const auto job = NewPdfJob(4);
  job->AddElement(kListElement, List(0.0, 0.0, u"133:Benutzer@1w60s0"_s, 200));
  job->AddElement(kDetailListElement, List(10.0, 0.0, u"133:Ausleihe@1w60s0"_s, 200));
  // Three users with 20 loans each; a page holds 40 lines of 20 pt, so the second user's loans
  // run over the page end.
  QStringList texts;
  std::vector<JobScriptEntry> script = {{kOpEmit, -1}};
  for (int u = 0; u < 3; ++u) {
    texts.append(u"Nutzer"_s + QString::number(u + 1));
    script.push_back({kOpSetEntryText, static_cast<int32_t>(texts.size() - 1)});
    script.push_back({kOpEmit, -1});
    for (int l = 1; l <= 20; ++l) {
      texts.append(u"Buch"_s + QString::number(u + 1) + u'-' + QString::number(l));
      script.push_back({kOpSetEntryText, static_cast<int32_t>(texts.size() - 1)});
      script.push_back({kOpEmit, -1});
    }
    script.push_back({kOpBreak, -1});
  }
  script.push_back({kOpEnd, -1});
  ASSERT_TRUE(PrintToPdf(*job, script, texts));

  int pages = 0;
  const std::vector<Word> words = Words(&pages);
  ASSERT_EQ(pages, 2);
  // Page 1: the list heading, the detail heading, an empty line, the first user.
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4), QStringList{u"Benutzer"_s});
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + kLine20), QStringList{u"Ausleihe"_s});
  const Word* user1 = FindWord(words, u"Nutzer1"_s);
  ASSERT_NE(user1, nullptr);
  EXPECT_NEAR(user1->top, 4.4 + 3 * kLine20, 0.5);
  EXPECT_NEAR(user1->left, 0.0, 0.5);
  const Word* loan = FindWord(words, u"Buch1-1"_s);
  ASSERT_NE(loan, nullptr);
  EXPECT_NEAR(loan->top, user1->top + kLine20, 0.5);
  EXPECT_NEAR(loan->left, 10.0, 0.5);
  // Half a line after the detail block.
  const Word* lastLoan = FindWord(words, u"Buch1-20"_s);
  const Word* user2 = FindWord(words, u"Nutzer2"_s);
  ASSERT_TRUE(lastLoan && user2);
  EXPECT_NEAR(user2->top, lastLoan->top + 1.5 * kLine20, 0.5);
  // The second user's loans run over the page end: page 2 repeats both headings first.
  const Word* user3 = FindWord(words, u"Nutzer3"_s);
  ASSERT_NE(user3, nullptr);
  EXPECT_EQ(user2->page, 1);
  EXPECT_EQ(PdfOutput::LineAt(words, 2, 4.4), QStringList{u"Benutzer"_s});
  EXPECT_EQ(PdfOutput::LineAt(words, 2, 4.4 + kLine20), QStringList{u"Ausleihe"_s});
  const auto continued = std::find_if(words.begin(), words.end(), [](const Word& w) {
    return w.page == 2 && w.text.startsWith(u"Buch2-"_s);
  });
  ASSERT_NE(continued, words.end());
  EXPECT_NEAR(continued->top, 4.4 + 3 * kLine20, 0.5);
}

TEST_F(ListPrintTest, ACatalogueCardStopsAtItsLinesAndNumbersTheRowsOfEachCard) {
  const auto job = NewPdfJob(kCatalogueCardForm);
  job->SetElement(job->GetElementAt(kCardElement), {125.0, 75.0, 0.0, 0.0, {}, {}, 0, 0});
  job->AddElement(kListElement, List(5.0, 5.0, u"124:Nr@1w10s0;_133:Exemplar@2w60s0"_s, 100, 5));
  QStringList texts = EntryTexts(u"Ex"_s, 8) + EntryTexts(u"Ey"_s, 2);
  std::vector<JobScriptEntry> script = {{kOpEmit, -1}};
  for (int i = 0; i < 8; ++i)
    script.insert(script.end(), {{kOpSetEntryText, i}, {kOpEmit, -1}});
  script.insert(script.end(), {{kOpBreak, -1}, {kOpEmit, -1}});
  for (int i = 8; i < 10; ++i)
    script.insert(script.end(), {{kOpSetEntryText, i}, {kOpEmit, -1}});
  script.insert(script.end(), {{kOpBreak, -1}, {kOpEnd, -1}});
  ASSERT_TRUE(PrintToPdf(*job, script, texts));

  const std::vector<Word> words = Words();
  const double line = 100 * 25.4 / 720.0;
  // Heading and four rows fill the five lines; no empty line under the heading on cards.
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 5.0), (QStringList{u"Nr"_s, u"Exemplar"_s}));
  for (int row = 1; row <= 4; ++row)
    EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 5.0 + row * line),
              (QStringList{QString::number(row), u"Ex0"_s + QString::number(row)}));
  EXPECT_EQ(FindWord(words, u"Ex05"_s), nullptr);
  EXPECT_EQ(FindWord(words, u"Ex08"_s), nullptr);
  // The second card (below the first) numbers its rows from 1 again.
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 75.0 + 5.0 + line), (QStringList{u"1"_s, u"Ey01"_s}));
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 75.0 + 5.0 + 2 * line),
            (QStringList{u"2"_s, u"Ey02"_s}));
}

// Seven lines of 10 pt at 600 dpi add up to a little less than seven times the line height; the
// card still holds the heading and six rows, not a seventh.
TEST_F(ListPrintTest, TheLineLimitOfACatalogueCardAllowsForRounding) {
  const auto job = NewPdfJob(kCatalogueCardForm);
  job->SetElement(job->GetElementAt(kCardElement), {125.0, 75.0, 0.0, 0.0, {}, {}, 0, 0});
  job->AddElement(kListElement, List(5.0, 5.0, u"133:Exemplar@1w60s0"_s, 100, 7));
  std::vector<JobScriptEntry> script = {{kOpEmit, -1}};
  const std::vector<JobScriptEntry> rows = EntryRows(0, 10);
  script.insert(script.end(), rows.begin(), rows.end());
  script.insert(script.end(), {{kOpBreak, -1}, {kOpEnd, -1}});
  ASSERT_TRUE(PrintToPdf(*job, script, EntryTexts(u"Ex"_s, 10)));
  const std::vector<Word> words = Words();
  EXPECT_NE(FindWord(words, u"Ex06"_s), nullptr);
  EXPECT_EQ(FindWord(words, u"Ex07"_s), nullptr);
}

TEST_F(ListPrintTest, APickListPrintsNoHeading) {
  const auto job = NewPdfJob(kPickListForm);
  job->AddElement(kListElement, List(0.0, 10.0, u"133:Eintrag@1w60s0"_s));
  std::vector<JobScriptEntry> script = {{kOpEmit, -1}};
  const std::vector<JobScriptEntry> rows = EntryRows(0, 3);
  script.insert(script.end(), rows.begin(), rows.end());
  script.push_back({kOpEnd, -1});
  ASSERT_TRUE(PrintToPdf(*job, script, EntryTexts(u"Wahl"_s, 3)));
  const std::vector<Word> words = Words();
  EXPECT_EQ(FindWord(words, u"Eintrag"_s), nullptr);
  EXPECT_EQ(PdfOutput::LineAt(words, 1, 4.4 + 10.0), QStringList{u"Wahl01"_s});
}

// 10 pt at ten pixels a millimetre is 35.28 pixels a line: a page of 2882 pixels takes 81 lines,
// the heading, the empty line under it and 79 rows.
TEST_F(ListPrintTest, AListWithoutColumnsStillTakesALinePerRow) {
  for (const auto& [rows, pages] :
       {std::pair{79, 1}, std::pair{80, 2}, std::pair{158, 2}, std::pair{159, 3}}) {
    SCOPED_TRACE(rows);
    auto job = NewJob(4);
    job->AddElement(kListElement, List(0.0, 0.0, QString(), 100));
    std::vector<JobScriptEntry> script(static_cast<size_t>(rows) + 1, {kOpEmit, -1});
    script.push_back({kOpEnd, -1});
    RecordingSurface surface;
    EXPECT_TRUE(job->Print(script, nullptr, 0, surface));
    EXPECT_EQ(surface.pages, pages);
  }
}

} // namespace
