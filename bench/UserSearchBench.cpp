// The user search listing all 10,000 users of the generated library with the default columns,
// beside reading the same rows and texts with a plain SQLite statement.

#include "AnsweringScript.h"
#include "EngineSteps.h"
#include "LibraryGenerator.h"
#include "PlainRows.h"

#include "ProgramDatabaseSwitch.h"
#include "data/engine/Database.h"
#include "data/tables/Config.h"
#include "lending/VMUserResearchDlg.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Surname, first name, user code, class, status, permission, account, update date.
const QString kUserSearchColumns = u"70s110,71s90,98s70,78s50,82s80,83s90,85s70,87s90,"_s;

constexpr const char* kPlainUsers =
    "SELECT UserID, Surname, Name, UserCode * 10 + CardExemplar, \"Group\", Status, Permission, "
    "Account, Actualized FROM UsersTab WHERE Permission ORDER BY Surname COLLATE BINARY";

// The generated library as the program's database, with the list columns above and room for
// every user in the list.
class UserSearchLibrary {
public:
  static UserSearchLibrary& Instance() {
    static UserSearchLibrary library;
    return library;
  }
  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  sqlite3* Plain() { return m_plain; }
  Database& Engine() { return m_engine; }

private:
  UserSearchLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    const QString path = LibraryGenerator().EnsureCopy(folder, u"users"_s, false);
    m_engine.Open(path, false);
    m_engine.Execute(u"UPDATE ConfigTab SET List_UserBase=?, Misc_UBaseMaxItems=32000"_s,
                     {DbValue(kUserSearchColumns)});
    m_config = std::make_unique<Config>(&m_engine);
    sqlite3_open_v2(path.toUtf8().constData(), &m_plain, SQLITE_OPEN_READONLY, nullptr);
  }

  Database m_engine;
  std::unique_ptr<Config> m_config;
  sqlite3* m_plain = nullptr;
};

// Every user of the generated library may borrow: "Ausleihberecht." lists them all. Counter
// "engine_steps", the engine's steps of one more search (EngineSteps.h).
void ListAllUsers(benchmark::State& state) {
  UserSearchLibrary& library = UserSearchLibrary::Instance();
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
