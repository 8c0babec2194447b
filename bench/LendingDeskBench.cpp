// The lending desk's answer to a scan, from the complete code in the entry field to the desk's
// refreshed state (code resolution, the checks, the lend or return transaction and the refill of
// both lists), without painting: a user card (after another user's), a lend and a return, for a
// user with 10 loans and 40 returns listed and every list column shown. Each checks that its scans
// did their work (the user's lists shown, the copy lent, the copy taken back) and fails otherwise;
// counter "engine_steps", the engine's steps of one more scan outside the time.
// Works on a copy of the generated library with that user added.

#include "EngineSteps.h"
#include "LibraryGenerator.h"

#include "ProgramDatabaseSwitch.h"
#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/tables/Config.h"
#include "lending/VMLendDlg.h"
#include "services/CodeEntry.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QFile>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kDeskUserCode = 99999;
const QString kDeskUserCard = u"+999990"_s;
constexpr int kDeskLoans = 10;
constexpr int kDeskReturns = 40;
// Every field the desk's lists can show.
const QString kAllDeskColumns =
    u"1s60,2s60,3s60,4s60,5s60,6s60,7s60,8s60,11s60,14s60,35s60,37s60,66s60,42s60,43s60,46s60,"
    u"54s60,55s60,57s60,129s60,109s60,110s60,111s60,112s60,"_s;

// The copy of the generated library with the desk's user, opened as the program's database while
// a benchmark of this file runs.
class DeskLibrary {
public:
  static DeskLibrary& Instance() {
    static DeskLibrary library;
    return library;
  }
  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  Database& Engine() { return m_engine; }
  int32_t UserID() const { return m_userId; }
  // A copy in stock that nobody has lent, of a title the user has no loan of.
  int32_t FreeCopy() const { return m_freeCopy; }

private:
  DeskLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    const QString path = LibraryGenerator().EnsureCopy(folder, u"desk"_s, false);
    m_engine.Open(path, false);
    PrepareUser();
    m_engine.Execute(u"UPDATE ConfigTab SET List_SingleLend=?, Misc_Scanner=1, Lend_MaxBooks=100"_s,
                     {DbValue(kAllDeskColumns)});
    m_config = std::make_unique<Config>(&m_engine);
  }
  // The user with the loans of copies nobody else has, and the returns of today.
  void PrepareUser() {
    Statement existing(m_engine, u"SELECT UserID FROM UsersTab WHERE UserCode=?"_s);
    existing.Bind(1, DbValue(kDeskUserCode));
    if (existing.Step()) {
      m_userId = static_cast<int32_t>(existing.ColumnInt64(0));
    } else {
      m_engine.Execute(u"INSERT INTO UsersTab (UserCode, CardExemplar, Surname, Name, Status, "
                       u"Permission, Teacher, Account) VALUES (?, 0, 'Ausleihe', 'Bea', 1, 1, 0, "
                       u"0)"_s,
                       {DbValue(kDeskUserCode)});
      m_userId = static_cast<int32_t>(m_engine.LastInsertRowId());
    }
    existing.Reset();
    const QString user = QString::number(m_userId);
    m_engine.Execute(u"DELETE FROM LendsTab WHERE UserID="_s + user);
    m_engine.Execute(u"DELETE FROM ReturnsTab WHERE UserID="_s + user);
    const QString freeCopies = u"SELECT InvID FROM InvsTab WHERE Status=1 AND Lendable=1 AND InvID "
                               u"NOT IN (SELECT InvID FROM LendsTab) ORDER BY InvID"_s;
    const double today = GetToday(false).value();
    m_engine.Execute(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) SELECT "
                     u"InvID, ?, ?, ?, 0 FROM ("_s +
                         freeCopies + u" LIMIT "_s + QString::number(kDeskLoans) + u")"_s,
                     {DbValue(m_userId), DbValue(today - 20.0), DbValue(today - 6.0)});
    m_engine.Execute(
        u"INSERT INTO ReturnsTab (InvID, UserID, Lent, \"Return\", Extensions, "
        u"GroupID, Returned, Penalty, UserName) SELECT InvID, ?, ?, ?, 0, -1, ?, 0, "
        u"'Bea Ausleihe' FROM ("_s +
            freeCopies + u" LIMIT "_s + QString::number(kDeskReturns) + u")"_s,
        {DbValue(m_userId), DbValue(today - 30.0), DbValue(today - 16.0), DbValue(today + 0.3)});
    // A copy of another title: the lend asks no same-title question.
    Statement free(m_engine, u"SELECT InvID FROM InvsTab WHERE Status=1 AND Lendable=1 AND InvID "
                             u"NOT IN (SELECT InvID FROM LendsTab) AND BookID NOT IN (SELECT "
                             u"InvsTab.BookID FROM LendsTab INNER JOIN InvsTab ON "
                             u"InvsTab.InvID=LendsTab.InvID WHERE LendsTab.UserID="_s +
                                 user + u") ORDER BY InvID LIMIT 1"_s);
    if (free.Step()) m_freeCopy = static_cast<int32_t>(free.ColumnInt64(0));
  }

  Database m_engine;
  std::unique_ptr<Config> m_config;
  int32_t m_userId = -1;
  int32_t m_freeCopy = -1;
};

// The desk open in scanner mode (no painting), with the program's database switched to the desk
// library while it lives.
class OpenDesk {
public:
  OpenDesk() : m_library(DeskLibrary::Instance()), m_use(m_library.Use()) {
    m_desk = std::make_unique<VMLendDlg>(nullptr);
    m_desk->show();
    m_entry = qobject_cast<QLineEdit*>(m_desk->GetDlgItem(VMLendDlg::kEntryEdit));
  }
  ~OpenDesk() { m_desk.reset(); }
  void Scan(const QString& code) { m_entry->setText(code); }
  int ListedRows() const {
    return qobject_cast<ResultList*>(m_desk->GetDlgItem(VMLendDlg::kLoansList))
               ->Model()
               ->RowCount() +
           qobject_cast<ResultList*>(m_desk->GetDlgItem(VMLendDlg::kReturnsList))
               ->Model()
               ->RowCount();
  }
  DeskLibrary& Library() { return m_library; }
  QString CopyCode() const {
    return u"-"_s + QString::number(m_library.FreeCopy()).rightJustified(6, u'0');
  }

private:
  DeskLibrary& m_library;
  const ProgramDatabaseSwitch m_use;
  std::unique_ptr<VMLendDlg> m_desk;
  QLineEdit* m_entry = nullptr;
};

// The rows a statement counts on the desk's library.
int64_t CountRows(DeskLibrary& library, const QString& sql) {
  Statement count(library.Engine(), sql);
  return count.Step() ? count.ColumnInt64(0) : -1;
}

// Fails the benchmark unless every one of its scans did its work.
void CheckEveryScan(benchmark::State& state, int64_t done, const char* work) {
  if (done == static_cast<int64_t>(state.iterations())) return;
  const std::string error =
      std::to_string(done) + " of " + std::to_string(state.iterations()) + " scans " + work;
  state.SkipWithError(error.c_str());
}

// The engine's steps of one more scan, outside the time (EngineSteps.h).
void CountSteps(benchmark::State& state, OpenDesk& desk, const QString& code) {
  ReportEngineSteps(state, desk.Library().Engine(), [&] { desk.Scan(code); });
}

// The user's card after another user's: the desk lists the user's loans and today's returns.
void DeskScanUserCard(benchmark::State& state) {
  OpenDesk desk;
  const QString otherCard = FormatNumber(1, CODE_USER, false);
  int64_t found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    desk.Scan(otherCard);
    const bool otherListed = desk.ListedRows() != kDeskLoans + kDeskReturns;
    state.ResumeTiming();
    desk.Scan(kDeskUserCard);
    state.PauseTiming();
    if (otherListed && desk.ListedRows() == kDeskLoans + kDeskReturns) ++found;
    state.ResumeTiming();
  }
  CheckEveryScan(state, found, "listed the user's loans and returns");
  state.counters["rows"] = desk.ListedRows();
  desk.Scan(otherCard);
  CountSteps(state, desk, kDeskUserCard);
}

void DeskScanLend(benchmark::State& state) {
  OpenDesk desk;
  desk.Scan(kDeskUserCard);
  const QString copy = desk.CopyCode();
  const QString invId = QString::number(desk.Library().FreeCopy());
  const QString undo = u"DELETE FROM LendsTab WHERE InvID="_s + invId;
  const QString lentToUser = u"SELECT count(*) FROM LendsTab WHERE InvID="_s + invId +
                             u" AND UserID="_s + QString::number(desk.Library().UserID());
  int64_t lent = 0;
  for (auto _ : state) {
    desk.Scan(copy);
    state.PauseTiming();
    lent += CountRows(desk.Library(), lentToUser);
    desk.Library().Engine().Execute(undo);
    state.ResumeTiming();
  }
  CheckEveryScan(state, lent, "lent the copy to the user");
  state.counters["rows"] = desk.ListedRows();
  CountSteps(state, desk, copy);
  desk.Library().Engine().Execute(undo);
}

void DeskScanReturn(benchmark::State& state) {
  OpenDesk desk;
  desk.Scan(u"$000003"_s);
  desk.Scan(kDeskUserCard);
  const QString copy = desk.CopyCode();
  const QString invId = QString::number(desk.Library().FreeCopy());
  const QString user = QString::number(desk.Library().UserID());
  const double today = GetToday(false).value();
  const QString lend = u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
                       u"VALUES ("_s +
                       invId + u", "_s + user + u", "_s + QString::number(today - 10.0) + u", "_s +
                       QString::number(today + 4.0) + u", 0)"_s;
  const QString undo = u"DELETE FROM ReturnsTab WHERE InvID="_s + invId + u" AND UserID="_s + user +
                       u" AND ReturnID=(SELECT max(ReturnID) FROM ReturnsTab)"_s;
  const QString returned = u"SELECT (SELECT count(*) FROM ReturnsTab WHERE InvID="_s + invId +
                           u" AND UserID="_s + user +
                           u" AND ReturnID=(SELECT max(ReturnID) FROM ReturnsTab)) - (SELECT "
                           u"count(*) FROM LendsTab WHERE InvID="_s +
                           invId + u")"_s;
  int64_t taken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    desk.Library().Engine().Execute(lend);
    state.ResumeTiming();
    desk.Scan(copy);
    state.PauseTiming();
    // Its return written, its loan gone.
    if (CountRows(desk.Library(), returned) == 1) ++taken;
    desk.Library().Engine().Execute(undo);
    state.ResumeTiming();
  }
  CheckEveryScan(state, taken, "took the copy back");
  state.counters["rows"] = desk.ListedRows();
  desk.Library().Engine().Execute(lend);
  CountSteps(state, desk, copy);
  desk.Library().Engine().Execute(undo);
}

BENCHMARK(DeskScanUserCard)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);
BENCHMARK(DeskScanLend)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);
BENCHMARK(DeskScanReturn)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);

} // namespace
