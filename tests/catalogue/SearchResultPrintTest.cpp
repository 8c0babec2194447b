/*
 * Checks the printing of search results against titles and copies that each test adds to the demo
 * library. The fixture builds three titles, seven copies across two new locations and the only
 * title list layout. WithResults searches those titles from the main dialog and hands the modal
 * result list to a test's handler. Tests script the login, print and save dialogs and then read
 * the printed lines back from the PDF file. The last test drives the print dialog's script writer
 * directly with twelve thousand copies.
 */
#include "DemoLibrary.h"

#include "catalogue/SearchResultScript.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "common/ProgressDisplay.h"
#include "data/tables/Invs.h"
#include "print/JobScriptRunner.h"
#include "print/VMPrintListDlg.h"
#include "support/ListLayouts.h"
#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Three titles "Zebrafink ..." with 2, 0 and 5 copies at two new locations, and a title list
// layout whose detail list shows each copy's location and inventory number.
class SearchResultPrintTest : public DemoLibraryTest {
protected:
  // Beta gets no copies, so a title without a detail list is also printed.
  SearchResultPrintTest() {
    const int32_t cellar = Insert(u"INSERT INTO LocationsTab (Name) VALUES ('Keller')"_s);
    const int32_t archive = Insert(u"INSERT INTO LocationsTab (Name) VALUES ('Archiv')"_s);
    alpha = AddTitle(u"Zebrafink Alpha"_s);
    beta = AddTitle(u"Zebrafink Beta"_s);
    gamma = AddTitle(u"Zebrafink Gamma"_s);
    // The copies are inserted out of number order, so any order in the output comes from sorting,
    // not from insertion.
    AddCopy(alpha, 9102, cellar);
    AddCopy(alpha, 9101, archive);
    for (const auto& [number, location] : std::initializer_list<std::pair<int, int32_t>>{
             {9305, cellar}, {9301, archive}, {9304, archive}, {9302, cellar}, {9303, archive}})
      AddCopy(gamma, number, location);
    // The only title list, so the print dialog chooses it.
    Exec(u"DELETE FROM LayoutsTab WHERE FormID = 3"_s);
    // Row 7 prints the title and row 8 the detail list, whose columns are inventory number then
    // location.
    AddListLayout(library(), 3, u"Titel mit Exemplaren"_s, -1,
                  {ListRow(7, 0, 20, u"3:Titel@1w80s0"_s),
                   ListRow(8, 10, 0, u"132:Nr.@1w30s0;_45:Standort@2w60s0"_s)});
  }

  int32_t Insert(const QString& sql) {
    Exec(sql);
    // LastInsertRowId reads the row just added by Exec, which is why Exec must come immediately
    // before it.
    return static_cast<int32_t>(library().db().LastInsertRowId());
  }
  int32_t AddTitle(const QString& title) {
    // SearchTitle is filled with the normalised title so that a search for "Zebrafink" finds these
    // rows.
    return library().Insert(u"INSERT INTO BooksTab (Title, SearchTitle) VALUES (?, ?)"_s,
                            {DbValue(title), DbValue(NormalizeSearchText(title, {}, {}))});
  }
  void AddCopy(int32_t bookId, int32_t number, int32_t locationId) {
    // Each copy gets inventory year 2024 and media code "-00" plus its number, e.g. "-009102" for
    // 9102. It prints as "2024/9102".
    library().Insert(u"INSERT INTO InvsTab (BookID, InvYear, InvNumber, MCode, Lendable, Status, "
                     u"LocationID) VALUES (?, 2024, ?, ?, 1, 1, ?)"_s,
                     {DbValue(bookId), DbValue(number), DbValue(u"-00"_s + QString::number(number)),
                      DbValue(locationId)});
  }

  // Searches the titles "Zebrafink" and hands the result list to act.
  void WithResults(const std::function<void(VMSearchResultDlg&)>& act) {
    VMMainDlg main(nullptr);
    main.show();
    ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, u"Zebrafink"_s);
    dialogs.Expect<VMSearchResultDlg>([&act](VMSearchResultDlg& list) {
      act(list);
      // The result list is cancelled only if the handler left it open.
      if (list.isVisible()) ScriptedDialogs::Press(list, IDCANCEL);
    });
    ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
  }

  void ExpectLogin(int result) {
    // IDCANCEL aborts printing before the print dialog opens.
    dialogs.Expect<VMLoginDlg>([result](VMLoginDlg& login) { login.EndDialog(result); });
  }

  // The printed lines of titles and copies, top to bottom (without the column headings).
  QStringList PrintedLines() {
    // The words given to PdfOutput::Lines are filtered out of the lines. The expected lines
    // therefore read "Alpha" where the title is "Zebrafink Alpha".
    return PdfOutput::Lines(pdf, {u"Zebrafink"_s, u"Titel"_s, u"Nr."_s, u"Standort"_s});
  }

  // Made with no printer names, unlike the single named printer used for printer setup.
  FakePrinters printers;
  TempDir dir;
  // The PDF lies inside the temporary folder and goes away with it.
  QString pdf = dir.filePath(u"titel.pdf"_s);
  // Stays −1 until the constructor inserts the titles.
  int32_t alpha = -1;
  int32_t beta = -1;
  int32_t gamma = -1;
};

TEST_F(SearchResultPrintTest, TheTitlesPrintWithTheirCopiesInTheChosenOrder) {
  // The progress windows: writing steps once per title, printing once per instruction.
  QStringList progressTexts;
  std::vector<int> ranges;
  std::vector<int> steps;
  ProgressDisplay::Hooks hooks;
  // Each progress window opened starts its own step counter, and hooks.step counts on the newest
  // one.
  hooks.open = [&](const QString& text, int range) {
    progressTexts.append(text);
    ranges.push_back(range);
    steps.push_back(0);
  };
  hooks.step = [&steps] { ++steps.back(); };
  hooks.close = [] {};
  ProgressDisplay::InstallHooks(hooks);
  WithResults([this](VMSearchResultDlg& list) {
    ExpectLogin(IDOK);
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      // Every title, the copies by location first.
      ScriptedDialogs::Press(print, VMPrintListDlg::kAllButton);
      auto* sort = qobject_cast<QListWidget*>(print.GetDlgItem(VMPrintListDlg::kSortList));
      // Moving sort row 1 up by one puts the location first. Gamma's copies then come out as
      // Archiv 9301, 9303, 9304, then Keller 9302, 9305.
      sort->setCurrentRow(1);
      print.OnMoveSortField(-1);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    // The save-file dialog is answered with the fixture's PDF path.
    dialogs.ExpectSaveFile(pdf);
    ScriptedDialogs::Press(list, VMSearchResultDlg::kPrintButton);
  });
  EXPECT_EQ(PrintedLines(),
            (QStringList{u"Alpha"_s, u"2024/9101 Archiv"_s, u"2024/9102 Keller"_s, u"Beta"_s,
                         u"Gamma"_s, u"2024/9301 Archiv"_s, u"2024/9303 Archiv"_s,
                         u"2024/9304 Archiv"_s, u"2024/9302 Keller"_s, u"2024/9305 Keller"_s}));
  // The hooks are removed before more checks run, so later code does not report into these
  // vectors.
  ProgressDisplay::InstallHooks({});
  EXPECT_EQ(progressTexts,
            (QStringList{u"Druckauftrag wird erstellt.."_s, u"Liste wird gedruckt.."_s}));
  // 17; the titles with their copies and breaks: 2 + 4 + 1, 2 + 1 and 2 + 10 + 1; 20.
  EXPECT_EQ(ranges, (std::vector<int>{3, 1 + 7 + 3 + 13 + 1}));
  // Writing the job steps once per title, so three times.
  EXPECT_EQ(steps.front(), 3);
}

TEST_F(SearchResultPrintTest, MarkedTitlesPrintAloneAndALoginCancelledPrintsNothing) {
  WithResults([this](VMSearchResultDlg& list) {
    ExpectLogin(IDCANCEL);
    ScriptedDialogs::Press(list, VMSearchResultDlg::kPrintButton);
    // No expectation is left open: the login handler was used and no print dialog was expected.
    EXPECT_EQ(dialogs.Pending(), 0u);

    QItemSelectionModel* selection = list.List()->selectionModel();
    selection->clearSelection();
    // FindItemData locates gamma's row by its book id; only that row is marked.
    selection->select(list.List()->Model()->index(list.List()->Model()->FindItemData(gamma), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ExpectLogin(IDOK);
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      // A marked row makes the marked-only choice available. Printing without pressing "All"
      // prints gamma alone.
      EXPECT_TRUE(print.m_MarkedAvailable);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    dialogs.ExpectSaveFile(pdf);
    ScriptedDialogs::Press(list, VMSearchResultDlg::kPrintButton);
  });
  // The detail rows in the standard order: inventory number first.
  EXPECT_EQ(PrintedLines(),
            (QStringList{u"Gamma"_s, u"2024/9301 Archiv"_s, u"2024/9302 Keller"_s,
                         u"2024/9303 Archiv"_s, u"2024/9304 Archiv"_s, u"2024/9305 Keller"_s}));
}

TEST_F(SearchResultPrintTest, ThePublicPrintOffersPrintersOnlyAndAnEmptyListBeeps) {
  // The public print needs no login, so no login handler is queued.
  SetConfig(u"Run_SResPrintPublic"_s, DbValue(true));
  WithResults([this](VMSearchResultDlg& list) {
    // No login, and with no CUPS printer not even the PDF file may stand in.
    dialogs.ExpectMessage(u"Kein Druckertreiber installiert !"_s, 1);
    ScriptedDialogs::Press(list, VMSearchResultDlg::kPrintButton);
    EXPECT_EQ(dialogs.Pending(), 0u);

    // With the list emptied, print gives an exclamation beep instead of a dialog.
    list.List()->Model()->Clear();
    ScriptedDialogs::Press(list, VMSearchResultDlg::kPrintButton);
    ASSERT_FALSE(platform.beeps().empty());
    EXPECT_EQ(platform.beeps().back(), MB_ICONEXCLAMATION);
  });
  // Neither press wrote the PDF file.
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(SearchResultPrintTest, ATitleOfTwelveThousandCopiesIsWrittenWhole) {
  // Adds copies with inventory numbers 20001 to 32000 to beta in one statement, each with media
  // code "-" plus its number.
  library().db().ExecuteNative(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
      u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status) SELECT "_s +
      QString::number(beta) + u", 20000 + i, '-' || (20000 + i), 1, 1 FROM n"_s);
  // Form 3 is the form of the fixture's title list layout.
  VMPrintListDlg print(3, false, -1, QString(), nullptr);
  dialogs.Expect<VMPrintListDlg>(
      [](VMPrintListDlg& open) { ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton); });
  // The dialog keeps its chosen layout settings after it closes, including the detail order and
  // whether there is a detail list.
  ASSERT_EQ(print.DoModal(), IDOK);
  ASSERT_TRUE(print.m_HasDetailList);
  Invs copies(&library().db());
  const std::vector<JobScriptEntry> script =
      SearchResultTitleScript(copies, beta, true, print.m_DetailOrder);
  const JobScriptEntry first{kOpEmit, -1};
  // WriteGroup returns the position after its last entry. The first call writes the single emit at
  // 0, and the second appends the title script from there.
  const int32_t end = print.WriteGroup(print.WriteGroup(0, {&first, 1}), script);
  // The total counts the emit, two entries heading the title (its selection at index 1) and a pair
  // per copy starting at 3. The closing break makes 24,004 entries.
  EXPECT_EQ(end, 1 + 2 + 2 * 12'000 + 1);
  // The script's capacity has grown past the 24,004 entries written.
  EXPECT_EQ(print.m_ScriptCapacity, 40'000);
  const std::vector<JobScriptEntry>& written = print.Script();
  EXPECT_EQ(written[1].opcode, kOpSelectTitle);
  EXPECT_EQ(written[1].operand, beta);
  std::set<int32_t> invIds;
  for (int32_t i = 0; i < 12'000; ++i) {
    // The copy selection opens each pair, at index 3 + 2i.
    ASSERT_EQ(written[static_cast<size_t>(3 + 2 * i)].opcode, kOpSelectCopy) << i;
    invIds.insert(written[static_cast<size_t>(3 + 2 * i)].operand);
  }
  // Every one of beta's copies is selected exactly once, since the set must equal all its InvIDs.
  EXPECT_EQ(invIds, Ids(u"SELECT InvID FROM InvsTab WHERE BookID="_s + QString::number(beta)));
  EXPECT_EQ(written[static_cast<size_t>(end - 1)].opcode, kOpBreak);
  print.ReleaseJob();
}

} // namespace
