// Group lending on the large library: one participant's scan (code resolution, the held-loan and
// copy checks, the loan transaction) without any window, each checked to have lent the copy, and
// the dialog choosing a class of 30 that has 40 titles lent, 30 copies each (its participant list
// and both title lists filled, every list column shown, no painting). Each reports counter
// "engine_steps", the engine's steps of one more scan or choice outside the time; the choice also
// counter "instructions" in the counted pass (InstructionCount.h), where the rows put into the
// lists count. Works on a copy of the generated library with that class added.

#include "EngineSteps.h"
#include "InstructionCount.h"
#include "LibraryGenerator.h"

#include "ProgramDatabaseSwitch.h"
#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/lending/LendingService.h"
#include "data/tables/Config.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "lending/GroupLending.h"
#include "lending/VMGroupLendDlg.h"
#include "services/CodeEntry.h"
#include "ui/ReadCode.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QComboBox>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGroupBenchParticipants = 30;
constexpr int kGroupBenchTitles = 40;
const QString kGroupBenchName = u"Bench-Klasse 7b"_s;
// Every field the loans and returns lists can show.
const QString kGroupBenchColumns =
    u"1s60,2s60,3s60,4s60,5s60,6s60,7s60,8s60,11s60,14s60,103s60,109s60,110s60,111s60,"_s;

// The copy of the generated library with the class, opened as the program's database while a
// benchmark of this file runs. The copy is made anew for every run.
class GroupBenchLibrary {
public:
  static GroupBenchLibrary& Instance() {
    static GroupBenchLibrary library;
    return library;
  }
  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  Database& Engine() { return m_engine; }
  int32_t GroupID() const { return m_groupId; }
  // A participant, and a free copy of a title the class has not lent.
  int32_t FreeParticipant() const { return m_freeParticipant; }
  int32_t FreeCopy() const { return m_freeCopy; }
  int32_t FreeTitle() const { return m_freeTitle; }

private:
  GroupBenchLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    const QString path = LibraryGenerator().EnsureCopy(folder, u"group"_s, true);
    m_engine.Open(path, false);
    AddClass();
    m_engine.Execute(u"UPDATE ConfigTab SET List_GroupLend=?"_s, {DbValue(kGroupBenchColumns)});
    m_config = std::make_unique<Config>(&m_engine);
  }

  std::vector<int32_t> Ids(const QString& sql) {
    std::vector<int32_t> ids;
    Statement query(m_engine, sql, Statement::Dialect::Native);
    while (query.Step())
      ids.push_back(static_cast<int32_t>(query.ColumnInt64(0)));
    return ids;
  }

  // The class of 30 users without loans; 40 titles of 30 free copies each (copies moved to
  // them, as a class set is), every copy lent to one participant in the class; one more title
  // with a free copy that nobody has lent.
  void AddClass() {
    const std::vector<int32_t> users =
        Ids(u"SELECT UserID FROM UsersTab WHERE UserID NOT IN (SELECT UserID FROM LendsTab) "
            u"ORDER BY UserID LIMIT "_s +
            QString::number(kGroupBenchParticipants));
    const std::vector<int32_t> titles =
        Ids(u"SELECT BookID FROM BooksTab ORDER BY BookID LIMIT "_s +
            QString::number(kGroupBenchTitles + 1));
    const std::vector<int32_t> copies =
        Ids(u"SELECT InvID FROM InvsTab WHERE Status=1 AND Lendable=1 AND InvID NOT IN (SELECT "
            u"InvID FROM LendsTab) ORDER BY InvID LIMIT "_s +
            QString::number(kGroupBenchParticipants * kGroupBenchTitles + 1));
    const double today = GetToday(false).value();
    Transaction transaction(m_engine);
    m_engine.Execute(u"INSERT INTO GroupsTab (Name, UserID) VALUES (?, ?)"_s,
                     {DbValue(kGroupBenchName), DbValue(users.front())});
    m_groupId = static_cast<int32_t>(m_engine.LastInsertRowId());
    for (int p = 0; p < kGroupBenchParticipants; ++p)
      m_engine.Execute(u"INSERT INTO GroupUsersTab (GroupID, UserID) VALUES (?, ?)"_s,
                       {DbValue(m_groupId), DbValue(users[static_cast<size_t>(p)])});
    for (int t = 0; t < kGroupBenchTitles; ++t) {
      for (int p = 0; p < kGroupBenchParticipants; ++p) {
        const DbValue copy(copies[static_cast<size_t>(t * kGroupBenchParticipants + p)]);
        m_engine.Execute(u"UPDATE InvsTab SET BookID=? WHERE InvID=?"_s,
                         {DbValue(titles[static_cast<size_t>(t)]), copy});
        m_engine.Execute(
            u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID) "
            u"VALUES (?, ?, ?, ?, 0, ?)"_s,
            {copy, DbValue(users[static_cast<size_t>(p)]), DbValue(today - 3.0),
             DbValue(today + 30.0), DbValue(m_groupId)});
      }
    }
    m_freeParticipant = users.front();
    m_freeCopy = copies.back();
    m_freeTitle = titles.back();
    m_engine.Execute(u"UPDATE InvsTab SET BookID=? WHERE InvID=?"_s,
                     {DbValue(m_freeTitle), DbValue(m_freeCopy)});
    transaction.Commit();
  }

  Database m_engine;
  std::unique_ptr<Config> m_config;
  int32_t m_groupId = -1;
  int32_t m_freeParticipant = -1;
  int32_t m_freeCopy = -1;
  int32_t m_freeTitle = -1;
};

// The program's database switched to the class library while it lives.
class GroupBenchDatabase {
public:
  GroupBenchDatabase() : m_library(GroupBenchLibrary::Instance()), m_use(m_library.Use()) {}
  GroupBenchLibrary& Library() { return m_library; }

private:
  GroupBenchLibrary& m_library;
  const ProgramDatabaseSwitch m_use;
};

void GroupLendParticipantScan(benchmark::State& state) {
  GroupBenchDatabase database;
  GroupBenchLibrary& library = database.Library();
  Database& db = library.Engine();
  Lends lends(&db);
  Invs invs(&db);
  Users users(&db);
  Returns returns(&db);
  Groups groups(&db);
  LendingService service(db, lends, invs, users, returns, groups);
  GroupLending lending(service, lends, invs);
  const QString code = FormatNumber(library.FreeCopy(), CODE_MEDIA, false);
  const OleDate due = GetToday(false) + 30.0;
  const QString undo = u"DELETE FROM LendsTab WHERE InvID="_s + QString::number(library.FreeCopy());
  const QString written = u"SELECT count(*) FROM LendsTab WHERE InvID="_s +
                          QString::number(library.FreeCopy()) + u" AND UserID="_s +
                          QString::number(library.FreeParticipant()) + u" AND GroupID="_s +
                          QString::number(library.GroupID());
  const auto scan = [&] {
    QString input = code;
    QString text;
    int32_t invId = -1;
    int16_t kinds = CODE_MEDIA;
    int32_t held = -1;
    const bool read = ReadCode(&input, &text, &invId, &kinds, CodeEntryMode::StaffWithQuickEntry);
    return read &&
           lending.Held(library.FreeParticipant(), library.FreeTitle(), library.GroupID(), due,
                        held) == GroupLending::HeldLoan::None &&
           lending.CheckCopy(invId, library.FreeTitle(), false) == GroupLending::CopyCheck::Fits &&
           lending.Lend(library.FreeParticipant(), invId, library.GroupID(), due);
  };
  int64_t lent = 0;
  for (auto _ : state) {
    const bool done = scan();
    state.PauseTiming();
    Statement count(db, written);
    if (done && count.Step() && count.ColumnInt64(0) == 1) ++lent;
    count.Reset();
    db.Execute(undo);
    state.ResumeTiming();
  }
  ReportEngineSteps(state, db, [&] { scan(); });
  db.Execute(undo);
  state.counters["lent"] = static_cast<double>(lent);
  if (lent != static_cast<int64_t>(state.iterations())) {
    const std::string error = std::to_string(lent) + " of " + std::to_string(state.iterations()) +
                              " scans lent the copy to the participant in the group";
    state.SkipWithError(error.c_str());
  }
}

void GroupLendRefreshLists(benchmark::State& state) {
  GroupBenchDatabase database;
  auto dialog = std::make_unique<VMGroupLendDlg>(nullptr);
  dialog->show();
  auto* groups = qobject_cast<QComboBox*>(dialog->GetDlgItem(VMGroupLendDlg::kGroupCombo));
  const int none = groups->findData(-1);
  const int chosen = groups->findData(database.Library().GroupID());
  InstructionCount count;
  for (auto _ : state) {
    {
      const InstructionCount::Collecting counting(count);
      groups->setCurrentIndex(chosen);
    }
    state.PauseTiming();
    groups->setCurrentIndex(none);
    state.ResumeTiming();
  }
  count.Report(state);
  ReportEngineSteps(state, database.Library().Engine(), [&] { groups->setCurrentIndex(chosen); });
  state.counters["participants"] =
      qobject_cast<ResultList*>(dialog->GetDlgItem(VMGroupLendDlg::kParticipantsList))
          ->Model()
          ->RowCount();
  state.counters["titles"] =
      qobject_cast<ResultList*>(dialog->GetDlgItem(VMGroupLendDlg::kLoansList))
          ->Model()
          ->RowCount();
  dialog.reset();
}

BENCHMARK(GroupLendParticipantScan)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);
BENCHMARK(GroupLendRefreshLists)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace
