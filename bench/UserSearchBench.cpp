// The user search listing all 10,000 users of the generated library with the default columns,
// beside reading the same rows and texts with a plain SQLite statement.

#include "AnsweringScript.h"
#include "EngineSteps.h"
#include "LibraryCopy.h"
#include "PlainRows.h"

#include "data/engine/Database.h"
#include "lending/VMUserResearchDlg.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QCheckBox>
#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Surname, first name, user code, class, status, permission, account, update date.
const QString kUserSearchColumns = u"70s110,71s90,98s70,78s50,82s80,83s90,85s70,87s90,"_s;

constexpr const char* kPlainUsers =
    "SELECT UserID, Surname, Name, UserCode * 10 + CardExemplar, \"Group\", Status, Permission, "
    "Account, Actualized FROM UsersTab WHERE Permission ORDER BY Surname COLLATE BINARY";

// A copy of the generated library with the list columns above and room for every user in the
// list.
LibraryCopy& UserSearchLibrary() {
  static LibraryCopy library(u"users"_s,
                             u"UPDATE ConfigTab SET List_UserBase=?, Misc_UBaseMaxItems=32000"_s,
                             {DbValue(kUserSearchColumns)});
  return library;
}

// Every user of the generated library may borrow: "Ausleihberecht." lists them all. Counter
// "engine_steps", the engine's steps of one more search (EngineSteps.h).
void ListAllUsers(benchmark::State& state) {
  LibraryCopy& library = UserSearchLibrary();
  const ProgramDatabaseSwitch use = library.Use();
  // The generated users have many update dates; they are kept.
  const AnsweringScript answers(AnsweringScript::FirstButtonOfMessages);
  VMUserResearchDlg research(nullptr);
  research.show();
  QCoreApplication::processEvents();
  qobject_cast<QCheckBox*>(research.GetDlgItem(VMUserResearchDlg::kPermissionCheck))
      ->setCheckState(Qt::Checked);
  const auto search = [&] {
    research.Command(VMUserResearchDlg::kSearchButton);
    return research.List()->Model()->RowCount();
  };
  // Beside the same users read with a plain statement.
  BenchBesidePlainRows(state, search, library.Plain(), kPlainUsers);
  ReportEngineSteps(state, library.Engine(), search);
}

BENCHMARK(ListAllUsers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
