// Filling the loans overview with every open loan (single and group loans, no weeks filter, the
// overdue fee shown), beside reading the same rows and texts with a plain SQLite statement. The
// benchmark works on a copy of the generated library with group lending on and the list's
// columns set.

#include "LibraryCopy.h"

#include "EngineSteps.h"
#include "PlainRows.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "lending/LoansOverview.h"
#include "lending/VMLoansOverviewDlg.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QComboBox>
#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Title, inventory number, borrower, class, lent, due and fee.
const QString kOverviewColumns = u"3s150,35s60,70s90,71s80,78s40,109s60,110s60,112s50,"_s;

// The same texts with a plain statement (the fee is left to the overview: it has no SQL form).
constexpr const char* kPlainLoans =
    "SELECT l.LendID, b.Title, i.InvYear || '/' || i.InvNumber, u.Surname, u.Name, u.\"Group\", "
    "l.Lent, l.\"Return\", g.Name FROM LendsTab l JOIN InvsTab i ON i.InvID=l.InvID "
    "JOIN BooksTab b ON b.BookID=i.BookID JOIN UsersTab u ON u.UserID=l.UserID "
    "LEFT JOIN GroupsTab g ON g.GroupID=l.GroupID";

// A copy of the generated library with the overview's columns, single and group loans shown.
LibraryCopy& LoansLibrary() {
  static LibraryCopy library(u"loans"_s,
                             u"UPDATE ConfigTab SET List_SingleLendLists=?, Run_SingleLends=1, "
                             u"Run_GroupLends=1"_s,
                             {DbValue(kOverviewColumns)});
  return library;
}

class LoansBenchOwner : public VMDialog {
public:
  LoansBenchOwner() : VMDialog(1, 900, nullptr) { SetTemplateSize(100, 60); }
};

// Beside the same loans read with a plain statement; counter "engine_steps", the engine's steps of
// one fill (EngineSteps.h).
void FillLoansOverview(benchmark::State& state) {
  LibraryCopy& library = LoansLibrary();
  // The other benchmarks of the program keep their database.
  const ProgramDatabaseSwitch use = library.Use();
  LoansBenchOwner owner;
  VMLoansOverviewDlg overview(&owner);
  overview.show();
  QCoreApplication::processEvents();
  auto* combo = qobject_cast<QComboBox*>(overview.GetDlgItem(VMLoansOverviewDlg::kCategoryCombo));
  const auto fill = [&] {
    combo->setCurrentIndex(combo->findData(kSingleAndGroupLoans));
    emit combo->activated(combo->currentIndex());
    return overview.List()->Model()->RowCount();
  };
  BenchBesidePlainRows(state, fill, library.Plain(), kPlainLoans);
  ReportEngineSteps(state, library.Engine(), [&] { fill(); });
  overview.hide();
}

BENCHMARK(FillLoansOverview)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
