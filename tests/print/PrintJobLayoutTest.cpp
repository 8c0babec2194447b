/*
 * Checks how a print job keeps, loads and saves its layout elements. Every job holds four setting
 * elements (paper, margin, card, count) at indices 0 to 3, ahead of the drawing elements, which
 * stay sorted by kind. Contents reads the elements in index order as kind-and-values pairs, so the
 * whole list can be compared with one EXPECT_EQ. AddStoredRow writes rows straight into
 * ElementsTab, so loading can be tested against stored data, and triggers or a dropped table make
 * saving and loading fail.
 */
#include "PrintJobTest.h"

#include "data/tables/Elements.h"

#include <sqlite3.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The defaulted equality and the PrintTo below let gtest compare vectors of elements and print
// them readably on failure.
struct KindAndValues {
  int16_t kind;
  ElementValues values;
  friend bool operator==(const KindAndValues&, const KindAndValues&) = default;
};

void PrintTo(const KindAndValues& e, std::ostream* os) {
  *os << "kind " << e.kind << " (" << e.values.x1 << ", " << e.values.y1 << ", " << e.values.x2
      << ", " << e.values.y2 << ") '" << e.values.text.toStdString() << "'";
}

std::vector<KindAndValues> Contents(const PrintJob& job) {
  std::vector<KindAndValues> contents;
  for (int16_t i = 0; i < job.GetElementCount(); ++i) {
    int16_t kind = -1;
    const ElementValues& values = job.GetElement(job.GetElementAt(i), &kind);
    contents.push_back({kind, values});
  }
  return contents;
}

std::vector<int16_t> Kinds(const PrintJob& job) {
  std::vector<int16_t> kinds;
  for (const KindAndValues& e : Contents(job))
    kinds.push_back(e.kind);
  return kinds;
}

// Values with an empty text, an empty font name, size 0 and no flags, as the settings use them.
ElementValues Values(double x1, double y1, double x2, double y2, const QString& text = {}) {
  return {x1, y1, x2, y2, text, {}, 0, 0};
}

class PrintJobLayoutTest : public PrintJobTest {
protected:
  // Binds kind, coordinates and then text, font, size and flags as empty or zero, all under
  // LayoutID 1.
  void AddStoredRow(int16_t kind, double x1, double y1, double x2, double y2) {
    m_db.Insert(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
                u"FontSize, Flags) VALUES (1, ?, ?, ?, ?, ?, '', '', 0, 0)"_s,
                {DbValue(kind), DbValue(x1), DbValue(y1), DbValue(x2), DbValue(y2)});
  }
  int64_t StoredRows() { return m_db.Scalar(u"SELECT Count(*) FROM ElementsTab"_s); }
};

TEST_F(PrintJobLayoutTest, ANewJobHoldsTheFourDefaultSettingsOfItsFormKind) {
  struct Case {
    int16_t formKind;
    double cardWidth;
    double cardHeight;
  };
  // The default card of form 5 fills the A4 height inside the default margins: 297 - 2 × 4.4 =
  // 288.2 mm. Form 0 keeps a 70 × 36 mm label.
  for (const Case& c : {Case{0, 70.0, 36.0}, Case{5, 210.0, 288.2}}) {
    SCOPED_TRACE(c.formKind);
    const auto job = NewJob(c.formKind);
    const std::vector<KindAndValues> expected = {{0, Values(210.0, 297.0, 0, 0)},
                                                 {1, Values(0.0, 4.4, 0.0, 4.4)},
                                                 {2, Values(c.cardWidth, c.cardHeight, 0, 0)},
                                                 {3, Values(1.0, 0, 0, 0)}};
    EXPECT_EQ(Contents(*job), expected);
  }
}

// LoadLayout returns the 3 rows it read. The later margin row wins over the first, the missing
// paper row leaves the default, and the text follows the four settings at index 4. The margin's
// second value (6) is its top.
TEST_F(PrintJobLayoutTest, LoadingKeepsTheDefaultOfAMissingSettingAndTheLaterOfTwoRowsWins) {
  AddStoredRow(kMarginElement, 1, 2, 3, 4);
  AddStoredRow(kTextElement, 5, 5, 50, 1);
  AddStoredRow(kMarginElement, 5, 6, 7, 8);
  const auto job = NewJob(0);
  EXPECT_EQ(job->LoadLayout(kLayoutId, 0), 3);
  const std::vector<KindAndValues> contents = Contents(*job);
  ASSERT_EQ(contents.size(), 5u);
  EXPECT_EQ(contents[0].values, Values(210.0, 297.0, 0, 0)); // no paper row: the default
  EXPECT_EQ(contents[1].values, Values(5, 6, 7, 8));
  EXPECT_EQ(contents[4].kind, kTextElement);
  EXPECT_DOUBLE_EQ(job->Geometry().MarginTop, 6.0);
}

// A new element goes behind the others of its kind and before all higher kinds: the first text
// lands at 4 before the line, and the second line lands at 6 behind the first. The card kind and
// kind 9 are refused with nullptr, so the count stays at 10.
TEST_F(PrintJobLayoutTest, DrawingElementsAreInsertedInKindOrder) {
  const auto job = NewJob(3);
  job->AddElement(kDetailListElement, Values(0, 0, 10, 1));
  job->AddElement(kListElement, Values(0, 0, 10, 1));
  LayoutElement* line = job->AddElement(kLineElement, Values(0, 0, 10, 0));
  EXPECT_EQ(Kinds(*job), (std::vector<int16_t>{0, 1, 2, 3, 5, 7, 8}));

  LayoutElement* first = job->AddElement(kTextElement, Values(0, 0, 10, 1, u"eins"_s));
  EXPECT_EQ(job->GetElementAt(4), first); // before the line
  LayoutElement* secondLine = job->AddElement(kLineElement, Values(1, 1, 10, 0));
  EXPECT_EQ(job->GetElementAt(6), secondLine); // behind the first line, before the list
  EXPECT_EQ(job->GetElementAt(5), line);
  LayoutElement* second = job->AddElement(kTextElement, Values(0, 5, 10, 1, u"zwei"_s));
  EXPECT_EQ(job->GetElementAt(5), second); // behind the first text
  EXPECT_EQ(Kinds(*job), (std::vector<int16_t>{0, 1, 2, 3, 4, 4, 5, 5, 7, 8}));

  EXPECT_EQ(job->AddElement(kCardElement, Values(1, 1, 1, 1)), nullptr);
  EXPECT_EQ(job->AddElement(9, Values(1, 1, 1, 1)), nullptr);
  EXPECT_EQ(job->GetElementCount(), 10);
  EXPECT_EQ(job->FindFirstOfKind(kLineElement), line);
  EXPECT_EQ(job->FindFirstOfKind(kRectangleElement), nullptr);
  EXPECT_EQ(job->GetElementAt(10), nullptr);
}

// SaveLayout returns 8 for the four settings plus four elements, and it replaces the stored line
// row rather than adding to it. A text of 255 ß characters, the fractional coordinates, the fonts
// and the flags all come back unchanged.
TEST_F(PrintJobLayoutTest, ASavedLayoutLoadsBackWithItsOrderAndValues) {
  AddStoredRow(kLineElement, 9, 9, 9, 9); // replaced by the save
  const auto job = NewJob(5);
  job->SetElement(job->GetElementAt(kPaperElement), Values(148.0, 210.0, 0, 0));
  job->AddElement(kListElement, {1.5, 2.25, 180.0, 0, u"3;4;70"_s, u"Arial"_s, 90, 0x3});
  job->AddElement(kTextElement, {10.0, 12.5, 100.0, 2, QString(255, u'ß'), u"Times"_s, 120, 7});
  job->AddElement(kRectangleElement, {0, 0, 50.75, 20.125, {}, {}, 0, 0});
  job->AddElement(kTextElement, {0, 30, 80, 1, u"[%NACHNAME]"_s, u"Arial"_s, 100, 1});

  EXPECT_EQ(job->SaveLayout(kLayoutId), 8);
  EXPECT_EQ(StoredRows(), 8);
  const auto loaded = NewJob(5);
  EXPECT_EQ(loaded->LoadLayout(kLayoutId, 0), 8);
  EXPECT_EQ(Contents(*loaded), Contents(*job));
}

// On form 3 the card becomes the paper minus the margins: 148 - 10 - 10 = 128 and 210 - 10 - 10 =
// 190. Its third and fourth values (2, 3) are kept, and one column by one row fits.
TEST_F(PrintJobLayoutTest, TheCardOfADocumentFillsThePaperInsideTheMargins) {
  const auto job = NewJob(3);
  LayoutElement* card = job->GetElementAt(kCardElement);
  job->SetElement(card, Values(100, 100, 2, 3));
  job->SetElement(job->GetElementAt(kMarginElement), Values(10, 10, 10, 10));
  job->SetElement(job->GetElementAt(kPaperElement), Values(148, 210, 0, 0));
  EXPECT_EQ(job->GetElement(card), Values(128, 190, 2, 3));
  EXPECT_DOUBLE_EQ(job->Geometry().CardWidth, 128.0);
  EXPECT_EQ(job->GetColumns(), 1);
  EXPECT_EQ(job->GetRows(), 1);

  // A label sheet keeps its card size.
  const auto labels = NewJob(0);
  labels->SetElement(labels->GetElementAt(kMarginElement), Values(10, 10, 10, 10));
  EXPECT_EQ(labels->GetElement(labels->GetElementAt(kCardElement)), Values(70, 36, 0, 0));
}

TEST_F(PrintJobLayoutTest, OnlyDrawingElementsCanBeRemoved) {
  const auto job = NewJob(0);
  LayoutElement* text = job->AddElement(kTextElement, Values(0, 0, 10, 1, u"x"_s));
  // Settings of each of the four kinds are refused, and the count stays at 5.
  for (int16_t kind = kPaperElement; kind <= kCountElement; ++kind)
    EXPECT_FALSE(job->RemoveElement(job->GetElementAt(kind)));
  EXPECT_EQ(job->GetElementCount(), 5);
  EXPECT_TRUE(job->RemoveElement(text));
  EXPECT_EQ(Kinds(*job), (std::vector<int16_t>{0, 1, 2, 3}));
}

TEST_F(PrintJobLayoutTest, AFailedSaveLeavesTheStoredLayoutUnchanged) {
  AddStoredRow(kPaperElement, 100, 100, 0, 0);
  AddStoredRow(kLineElement, 1, 2, 3, 4);
  const auto job = NewJob(0);
  job->AddElement(kTextElement, Values(0, 0, 10, 1, u"neu"_s));
  // The third row written fails.
  m_db.db().ExecuteNative(
      u"CREATE TEMP TRIGGER FailThirdRow BEFORE INSERT ON ElementsTab WHEN (SELECT Count(*) "
      u"FROM ElementsTab WHERE LayoutID=NEW.LayoutID) >= 2 BEGIN SELECT RAISE(ABORT, "
      u"'injected'); END"_s);

  // The message waits for no write transaction: other workstations can go on meanwhile.
  std::vector<bool> openWhileShown;
  // Records whether a transaction was open at the moment the message was shown.
  m_platform.setMessageObserver([&](const QString&) {
    openWhileShown.push_back(!sqlite3_get_autocommit(m_db.db().Handle()));
  });
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(job->SaveLayout(kLayoutId), -1);
  EXPECT_EQ(openWhileShown, std::vector<bool>{false});
  // After the failure the two earlier rows, paper and line, are still stored just as they were.
  EXPECT_EQ(StoredRows(), 2);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM ElementsTab WHERE FieldID=0 AND X1=100"_s), 1);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM ElementsTab WHERE FieldID=5"_s), 1);
}

TEST_F(PrintJobLayoutTest, AFailedLoadIsReportedAndKeepsTheElements) {
  const auto job = NewJob(0);
  job->AddElement(kTextElement, Values(0, 0, 10, 1, u"bleibt"_s));
  // Without the table the load fails, returns -1, shows one message and leaves the job's five
  // elements as they were.
  m_db.db().Execute(u"DROP TABLE ElementsTab"_s);
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(job->LoadLayout(kLayoutId, 1), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(job->GetElementCount(), 5);
}

} // namespace
