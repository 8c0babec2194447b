/*
 * Checks the standard layouts shipped in each bundled database. It reads every row of LayoutsTab,
 * loads each layout into a PrintJob and prints it to a PDF that the PdfOutput helpers read back.
 * The fixture sets up one 300 dpi A4 PDF printer. Before each print, a test points that printer at
 * a new file in the temporary folder and then builds a PrinterSurface on it. Every test runs once
 * for each BundledKind in the instantiation at the end.
 */
#include "data/connection/BundledDatabases.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "print/CardScript.h"
#include "print/LayoutFieldLists.h"
#include "print/LayoutSampleScript.h"
#include "print/PrintJob.h"
#include "print/PrinterMetrics.h"
#include "print/PrinterSurface.h"
#include "print/TextElement.h"
#include "support/FakePlatform.h"
#include "support/PdfOutput.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"
#include "support/gui/GuiTestApplication.h"

#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One row of LayoutsTab as Layouts reads it: the layout id, the form kind from FormID, the name,
// and the subtype from SubtypeID.
struct StandardLayout {
  int32_t id;
  int16_t formKind;
  QString name;
  int16_t subtype;
};

// The layouts a new library starts with, each loaded into a job of its form kind that knows only
// the placeholders the editor offers for that kind, and printed with the editor's sample rows.
class StandardLayoutsTest : public ::testing::TestWithParam<BundledKind> {
protected:
  // Opens the bundled database that the test parameter names. The printer writes a 300 dpi A4 PDF,
  // and each test sets the output file before it prints.
  StandardLayoutsTest() : m_db(BundledDatabase(GetParam())) {
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setResolution(300);
  }

  std::vector<StandardLayout> Layouts() {
    std::vector<StandardLayout> layouts;
    // Reads through g_pDatabase in LayoutID order, so the pairs the first test collects follow the
    // same order as its expected list.
    Statement rows(*g_pDatabase,
                   u"SELECT LayoutID, FormID, Name, SubtypeID FROM LayoutsTab ORDER BY LayoutID"_s,
                   Statement::Dialect::Native);
    // Each column comes back as a 64-bit integer and is narrowed to the struct's field type.
    while (rows.Step())
      layouts.push_back({static_cast<int32_t>(rows.ColumnInt64(0)),
                         static_cast<int16_t>(rows.ColumnInt64(1)), rows.ColumnText(2),
                         static_cast<int16_t>(rows.ColumnInt64(3))});
    return layouts;
  }

  // sample: the job prints the editor's sample values, else the records its script selects.
  std::unique_ptr<PrintJob> LoadedJob(const StandardLayout& layout, bool sample = true) {
    // The job knows only the placeholders that LayoutFieldLists offers for the layout's form kind.
    // Any other placeholder would stay as literal "[%" text, which the second test looks for.
    auto job = std::make_unique<PrintJob>(
        layout.formKind, QRect(0, 0, 420, 594), PrinterMetrics::Of(m_printer),
        LayoutFieldLists::KnownPlaceholders(layout.formKind), sample);
    EXPECT_GT(job->LoadLayout(layout.id, layout.subtype), 4);
    return job;
  }

  FakePlatform m_platform;
  ProgramDatabase m_db;
  TempDir m_dir;
  QPrinter m_printer{QPrinter::HighResolution};
};

TEST_P(StandardLayoutsTest, EveryFormKindAndLetterKindHasAStandardLayout) {
  std::vector<std::pair<int16_t, int16_t>> kinds;
  for (const StandardLayout& layout : Layouts()) {
    EXPECT_TRUE(layout.name.startsWith(u"Standard"_s)) << layout.name.toStdString();
    EXPECT_LE(layout.name.size(), 30);
    kinds.emplace_back(layout.formKind, layout.subtype);
  }
  // One standard layout for each pair of form kind and subtype. Kinds 0, 5 and 6 have several
  // subtypes; the others have only subtype 0. Comparing whole vectors also fails on a duplicate, a
  // missing or a reordered pair.
  const std::vector<std::pair<int16_t, int16_t>> expected = {
      {0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2},
      {6, 0}, {6, 1}, {6, 2}, {6, 5}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};
  EXPECT_EQ(kinds, expected);
  // Label printing finds the standard label set and the catalogue cards printable.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM CardSetLayoutsTab"_s), 2);
}

TEST_P(StandardLayoutsTest, EachPrintsSampleValuesInsideThePageAndItsBarcodesScan) {
  for (const StandardLayout& layout : Layouts()) {
    SCOPED_TRACE(layout.name.toStdString() + " kind " + std::to_string(layout.formKind));
    const std::unique_ptr<PrintJob> job = LoadedJob(layout);
    // A null result means no element lies outside the printer's printable area.
    EXPECT_EQ(job->FindElementOutsidePrintable(), nullptr);

    QStringList texts;
    bool barcode = false;
    for (int16_t i = 0; i < job->GetElementCount(); ++i) {
      int16_t kind = 0;
      const ElementValues& values = job->GetElement(job->GetElementAt(i), &kind);
      // Only text elements are checked; their values give the placeholder text and the font name.
      if (kind != kTextElement) continue;
      texts << values.text;
      // A text whose font name contains "3of9" marks the layout as printing a barcode, which is
      // checked after printing.
      barcode = barcode || values.fontName.contains(u"3of9"_s);
      // Every placeholder is one the editor offers for the kind: none prints literally.
      EXPECT_FALSE(
          static_cast<TextElement*>(job->GetElementAt(i))->PrintedText(*job).contains(u"[%"_s))
          << values.text.toStdString();
    }
    // For a label layout, the stored subtype must equal what LabelSubtype derives from the texts
    // of all its text elements.
    if (layout.formKind == kLabelForm) {
      EXPECT_EQ(layout.subtype, LayoutFieldLists::LabelSubtype(texts));
    }

    const QString pdf = m_dir.filePath(u"layout%1.pdf"_s.arg(layout.id));
    m_printer.setOutputFileName(pdf);
    PrinterSurface surface(m_printer);
    ASSERT_TRUE(job->Print(LayoutSampleScript::For(layout.formKind), nullptr, 0, surface));
    // The sample output must fit on one page, and every word must lie within 210 by 297, the A4
    // page in millimetres.
    int pages = 0;
    const std::vector<PdfOutput::Word> words = PdfOutput::Words(pdf, &pages);
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(words.empty());
    for (const PdfOutput::Word& word : words) {
      EXPECT_GE(word.left, 0.0);
      EXPECT_LE(word.right, 210.0);
      EXPECT_LE(word.bottom, 297.0);
    }
    if (barcode) {
      // At least one barcode must decode on the first page, and the decoded list must contain one
      // of the two sample codes.
      const QStringList codes = PdfOutput::Barcodes(pdf, 1);
      ASSERT_FALSE(codes.isEmpty());
      EXPECT_TRUE(codes.contains(u"-002745"_s) || codes.contains(u"+012345"_s))
          << codes.join(u' ').toStdString();
    }
  }
}

// The catalogue card's line of place, publisher and year shows only what the title holds, and no
// stray ":" or "," where it holds none of them.
TEST_P(StandardLayoutsTest, TheCatalogueCardPrintsPlacePublisherAndYearOnlyWhereGiven) {
  // Each case drops one more of place, publisher and year, going from all three down to none, and
  // gives the line expected under author and title.
  const struct {
    QString city, press, year;
    QString line; // empty: no line between the main title and the keywords
  } cases[] = {
      {u"Hamburg"_s, u"Carlsen"_s, u"2005"_s, u"Hamburg: Carlsen, 2005"_s},
      {{}, u"Carlsen"_s, u"2005"_s, u"Carlsen, 2005"_s},
      {{}, {}, u"2005"_s, u"2005"_s},
      {{}, {}, {}, {}},
  };
  // Keeps the last catalogue card layout found; the assert fails if there is none.
  StandardLayout card{};
  for (const StandardLayout& layout : Layouts())
    if (layout.formKind == kCatalogueCardForm) card = layout;
  ASSERT_EQ(card.formKind, kCatalogueCardForm);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    // Adds a new title for each case, binding the case's city, press and year, so each print shows
    // only its own record.
    const int32_t book = m_db.Insert(
        u"INSERT INTO BooksTab (Title, Author, City, Press, Year) VALUES ('Zauberwald', "
        u"'Rabe', ?, ?, ?)"_s,
        {DbValue(c.city), DbValue(c.press), DbValue(c.year)});
    // sample is false, so the job prints the record that the card script selects instead of the
    // editor's sample rows.
    const std::unique_ptr<PrintJob> job = LoadedJob(card, false);
    const QString pdf = m_dir.filePath(u"karte%1.pdf"_s.arg(book));
    m_printer.setOutputFileName(pdf);
    PrinterSurface surface(m_printer);
    const std::vector<int32_t> ids = {book};
    ASSERT_TRUE(
        job->Print(CardScript::ForRecords(g_pDatabase, CardKind::CatalogueCards, ids, 8, [] {}),
                   nullptr, 0, surface));
    const QStringList lines = PdfOutput::Lines(pdf);
    // The first two lines are author and title. With no place, publisher or year, the third line
    // is already the keywords heading.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{u"Rabe"_s, u"Zauberwald"_s}));
    EXPECT_EQ(lines[2], c.line.isEmpty() ? u"Schlagwörter:"_s : c.line);
  }
}

// Each test runs once on the start database and once on the demo database.
INSTANTIATE_TEST_SUITE_P(BundledDatabases, StandardLayoutsTest,
                         ::testing::Values(BundledKind::Start, BundledKind::Demo));

} // namespace
