/*
 * Prints label grids into a PDF or onto a RecordingSurface and checks where each card lands and
 * how pages and errors are handled. LabelJob builds a label layout whose one text prints the media
 * code, and Labels builds a script that sets code numbers 1 to count and emits a card for each.
 * ExpectCodeInCell finds a code among the PDF words and compares its page and position with the
 * cell it should fill. The grid holds 3 columns by 8 rows, which is 24 cells per A4 sheet.
 */
#include "PdfPrintTest.h"
#include "RecordingSurface.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Labels 3 x 8 of 70 x 36 mm on A4 with 4.4 mm top margin, each printing its media code at
// (5, 5) mm on the card.
class PrintCardGridTest : public PdfPrintTest {
protected:
  std::unique_ptr<PrintJob> LabelJob() {
    auto job = NewPdfJob(kLabelForm);
    job->AddElement(kTextElement, Text(5.0, 5.0, 60.0, 1.0, u"[%MEDIUMCODE]"_s));
    return job;
  }
  // One label per number: 15 (number), 17; then 20.
  static std::vector<JobScriptEntry> Labels(int count) {
    std::vector<JobScriptEntry> script;
    for (int n = 1; n <= count; ++n) {
      script.push_back({kOpSetMediaCodeNumber, n});
      script.push_back({kOpEmit, -1});
    }
    script.push_back({kOpEnd, -1});
    return script;
  }
  // Where the code of a card in cell lies on its sheet.
  static void ExpectCodeInCell(const std::vector<PdfOutput::Word>& words, const QString& code,
                               int page, int cell) {
    SCOPED_TRACE(code.toStdString());
    const auto it = std::find_if(words.begin(), words.end(),
                                 [&](const PdfOutput::Word& w) { return w.text == code; });
    ASSERT_NE(it, words.end());
    EXPECT_EQ(it->page, page);
    EXPECT_NEAR(it->left, (cell % 3) * 70.0 + 5.0, 0.5);
    EXPECT_NEAR(it->top, 4.4 + (cell / 3) * 36.0 + 5.0, 0.5);
  }
};

// Starting at cell 22 leaves room for two cards on sheet 1 (cells 22 and 23), so cards 3 to 5 fill
// cells 0 to 2 of a second sheet.
TEST_F(PrintCardGridTest, CardsFillTheSheetFromTheStartCellAndGoOnOnANewSheet) {
  const auto job = LabelJob();
  ASSERT_TRUE(PrintToPdf(*job, Labels(5), {}, 22));
  int pages = 0;
  const std::vector<PdfOutput::Word> words = Words(&pages);
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(words.size(), 5u);
  ExpectCodeInCell(words, u"-000001"_s, 1, 22);
  ExpectCodeInCell(words, u"-000002"_s, 1, 23);
  ExpectCodeInCell(words, u"-000003"_s, 2, 0);
  ExpectCodeInCell(words, u"-000004"_s, 2, 1);
  ExpectCodeInCell(words, u"-000005"_s, 2, 2);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(PrintCardGridTest, AStartCellAtOrBeyondTheSheetLeavesTheFirstSheetEmpty) {
  // 24 is the first cell past a 24-cell sheet and 30 lies further out. Both give a blank first
  // sheet and put the card in cell 0 of sheet 2.
  for (const int16_t startCell : {int16_t{24}, int16_t{30}}) {
    SCOPED_TRACE(startCell);
    const auto job = LabelJob();
    ASSERT_TRUE(PrintToPdf(*job, Labels(1), {}, startCell));
    int pages = 0;
    const std::vector<PdfOutput::Word> words = Words(&pages);
    EXPECT_EQ(pages, 2);
    ExpectCodeInCell(words, u"-000001"_s, 2, 0);
  }
}

// A script that is only kOpEnd still yields a document with one page and no words.
TEST_F(PrintCardGridTest, AScriptOfOnlyTheEndGivesOneEmptyPage) {
  const auto job = LabelJob();
  ASSERT_TRUE(PrintToPdf(*job, {{kOpEnd, -1}}));
  int pages = 0;
  EXPECT_TRUE(Words(&pages).empty());
  EXPECT_EQ(pages, 1);
}

TEST_F(PrintCardGridTest, ACardThatDoesNotFitTheSheetIsRefusedWithoutADocument) {
  const auto job = LabelJob();
  // A card 250 mm wide does not fit the A4 width, so the layout has 0 columns. Print refuses
  // before any page is begun, on the recording surface and on the PDF printer alike, and shows the
  // message once per attempt.
  job->SetElement(job->GetElementAt(kCardElement), {250.0, 36.0, 0.0, 0.0, {}, {}, 0, 0});
  ASSERT_EQ(job->GetColumns(), 0);
  RecordingSurface surface;
  const std::vector<JobScriptEntry> script = Labels(1);
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(job->Print(script, nullptr, 0, surface));
  EXPECT_EQ(surface.pages, 0);
  m_platform.queueMessageAnswer(IDOK);
  ASSERT_FALSE(PrintToPdf(*job, script));
  EXPECT_FALSE(QFileInfo::exists(m_pdf));
  ASSERT_EQ(m_platform.messages().size(), 2u);
  EXPECT_EQ(m_platform.messages()[0].text,
            u"Die Karten dieses Layouts passen nicht auf das Blatt. Ändern Sie das Layout im "
            u"Dialog 'Drucklayouts'."_s);
}

// 30 labels at 24 per sheet need 2 pages. The document is named once and ended and never aborted.
TEST_F(PrintCardGridTest, TheDocumentIsNamedAndEndedOnce) {
  const auto job = LabelJob();
  RecordingSurface surface;
  const std::vector<JobScriptEntry> script = Labels(30);
  EXPECT_TRUE(job->Print(script, nullptr, 0, surface));
  EXPECT_EQ(surface.documentNameSeen, u"TAVIK Printjob"_s);
  EXPECT_EQ(surface.pages, 2);
  EXPECT_TRUE(surface.ended);
  EXPECT_FALSE(surface.aborted);
}

// A failed page change is shown once, gives up the document and fails the run: on the second
// sheet of a grid, and inside a list that runs over pages.
TEST_F(PrintCardGridTest, AFailedPageChangeIsShownOnceAndAbortsTheDocument) {
  struct Case {
    const char* name;
    int16_t formKind;
    int rows;
  };
  for (const Case& c : {Case{"grid", kLabelForm, 30}, Case{"list", 4, 200}}) {
    SCOPED_TRACE(c.name);
    m_platform.clearRecords();
    m_platform.queueMessageAnswer(IDOK);
    auto job = NewJob(c.formKind);
    job->AddElement(kTextElement, Text(5.0, 5.0, 60.0, 1.0, u"[%MEDIUMCODE]"_s));
    if (c.formKind != kLabelForm)
      job->AddElement(kListElement, List(0.0, 20.0, u"133:Eintrag@1w80s0"_s));
    std::vector<JobScriptEntry> script;
    if (c.formKind != kLabelForm) script.push_back({kOpEmit, -1});
    for (int i = 0; i < c.rows; ++i)
      script.push_back({kOpEmit, -1});
    script.push_back({kOpEnd, -1});
    // The argument 2 sets up the failing page change: the grid reaches it on label 25 of 30, and
    // the list reaches it when 200 rows run over the page. The first emit of the list case prints
    // the page that holds the list.
    RecordingSurface surface(2);
    EXPECT_FALSE(job->Print(script, nullptr, 0, surface));
    EXPECT_TRUE(surface.aborted);
    EXPECT_FALSE(surface.ended);
    ASSERT_EQ(m_platform.messages().size(), 1u);
    EXPECT_EQ(m_platform.messages()[0].text, u"Fehler beim Drucken"_s);
  }
}

} // namespace
