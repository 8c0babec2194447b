// The staff media search on the large generated library: a "Haupttitel" search for a frequent
// word listing 5,000 titles with the copy-count columns shown, and the copies mode listing 5,000
// copies, each beside a plain SQLite statement that reads the same rows and counts. The listing
// limit is 5,000, so the search ends with its limit message, which the benchmark answers.

#include "AnsweringScript.h"
#include "EngineSteps.h"
#include "InstructionCount.h"
#include "LibraryCopy.h"
#include "PlainRows.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "data/engine/Database.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSearchListed = 5'000;
// A noun of about 6,700 of the 200,000 generated titles.
const QString kSearchWord = u"Garten"_s;
// Haupttitel, Autoren and the copy counts: bestellt, im Bestand, gelöscht, verliehen, gefunden,
// ausleihbar, verfügbar.
const QString kSearchTitleColumns =
    u"3s160,6s120,104s40,105s40,106s40,107s40,108s40,135s40,140s40,"_s;
// The copies list of a new database.
const QString kSearchCopyColumns =
    u"1h100,3s168,4h100,6s120,7h100,8h100,10h100,11h100,12h100,14h100,15h100,35s69,37s74,39h100,"
    u"40h100,41h100,42h100,43h100,45s127,47s76,48s35,49h100,50h100,51h100,52h100,53h100,56h100,"
    u"57h100,66s60,"_s;

// The same titles and counts as the titles list, in one statement.
constexpr const char* kPlainSearchTitles =
    "SELECT b.BookID, b.Title, b.Author, "
    "(SELECT Count(*) FROM InvsTab i WHERE i.BookID=b.BookID AND i.Status=0), "
    "(SELECT Count(*) FROM InvsTab i WHERE i.BookID=b.BookID AND i.Status=1), "
    "(SELECT Count(*) FROM InvsTab i WHERE i.BookID=b.BookID AND i.Status=2), "
    "(SELECT Count(*) FROM InvsTab i JOIN LendsTab l ON l.InvID=i.InvID WHERE i.BookID=b.BookID), "
    "(SELECT Count(*) FROM InvsTab i WHERE i.BookID=b.BookID), "
    "(SELECT Count(*) FROM InvsTab i WHERE i.BookID=b.BookID AND i.Status=1 AND i.Lendable) "
    "FROM BooksTab b WHERE b.SearchSeries LIKE '%garten%' OR b.SearchTitle LIKE '%garten%' "
    "OR b.SearchSubtitle LIKE '%garten%' LIMIT 5000";
// The same copies with their titles and locations.
constexpr const char* kPlainSearchCopies =
    "SELECT i.InvID, b.Title, b.Author, i.InvYear, i.InvNumber, i.Mark, i.Catalogized, l.Name, "
    "i.Lendable, i.MCode FROM BooksTab b JOIN InvsTab i ON i.BookID=b.BookID "
    "LEFT JOIN LocationsTab l ON l.LocationID=i.LocationID "
    "WHERE b.SearchSeries LIKE '%garten%' OR b.SearchTitle LIKE '%garten%' "
    "OR b.SearchSubtitle LIKE '%garten%' LIMIT 5000";

// A copy of the generated library with the search's settings.
LibraryCopy& SearchLibrary() {
  static LibraryCopy library(
      u"search"_s,
      u"UPDATE ConfigTab SET List_BookBase=?, List_BookBaseExemplars=?, "
      u"Misc_BBaseMaxItems=?, Misc_BBaseSearchFields='3,'"_s,
      {DbValue(kSearchTitleColumns), DbValue(kSearchCopyColumns), DbValue(int16_t{kSearchListed})});
  return library;
}

// Beside the same rows read by a plain statement, in turns (PlainRows.h): counters "ratio", "ms",
// "twin_ms"; "engine_steps", the engine's steps of one more search (EngineSteps.h); in the counted
// pass "instructions", those of a search (InstructionCount.h).
void RunMediaSearch(benchmark::State& state, bool copies) {
  LibraryCopy& library = SearchLibrary();
  const ProgramDatabaseSwitch use = library.Use();
  const AnsweringScript answers(AnsweringScript::FirstButtonOfMessages); // the limit notices
  VMMediaSearchDlg dlg(nullptr);
  dlg.show();
  QCoreApplication::processEvents();
  if (copies) dlg.OnCopiesMode();
  qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMMediaSearchDlg::kCriterionEdits[0]))
      ->setText(kSearchWord);
  const auto search = [&] {
    dlg.OnSearch();
    return dlg.List()->Model()->RowCount();
  };
  // The copies list ends with the last title's copies (5,002), the plain statement at 5,000.
  BenchBesidePlainRows(state, search, library.Plain(),
                       copies ? kPlainSearchCopies : kPlainSearchTitles, std::nullopt, 5,
                       copies ? 2 : 0);
  ReportEngineSteps(state, library.Engine(), [&] { dlg.OnSearch(); });
  dlg.hide();
}

void MediaSearchTitles(benchmark::State& state) { RunMediaSearch(state, false); }
void MediaSearchCopies(benchmark::State& state) { RunMediaSearch(state, true); }

BENCHMARK(MediaSearchTitles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MediaSearchCopies)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
