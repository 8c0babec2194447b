// The lending desk's answer to a scan as a scanner makes it: the code's keys and its Enter, stamped
// a scanner's pace apart, posted as one burst and read by the keyboard's reader (ScanReader), from
// the first key until the desk shows what the scan did, and the event loop once more (work the
// desk leaves to a queued call is measured), with code resolution, the checks, the lend or return
// transaction and the refill of both lists: a user card (after another user's), a lend and a
// return, for a user with 10 loans and 40 returns listed and every list column shown. A wait in the
// reader, a timer before the lend or a worker it joins is inside the time, and off the CPU; so is
// each pass of the event loop the scan takes until the desk shows it, which is counted ("passes":
// one, the burst read and answered at once; a timer or a queued call on the way adds one). The
// painting a scan leaves (the lists' layout and paint, until the desk is at rest) is measured
// apart, right after the scan's time and before the next scan, on one thread
// (PaintingOnOneThread.h): its CPU and wall time, its time off the CPU and its instructions
// ("paint_..."). Each checks that its scans did their work (the user's lists shown, the copy lent
// or taken back, and the lists shown after it) and fails otherwise.
//
// Each runs beside its twin, in turns (PairedRuns.h): plain SQLite statements on the same file
// doing the same reads and writes (PlainSqlite.h): the code looked up, the rows and checks the
// desk reads, the write in one transaction with the same journal mode and syncs, and both lists
// read in one read transaction. Counters "ratio", "ms" and "twin_ms", the time off the CPU outside
// the syncs beside the twin's; of one more scan outside the time, "engine_steps" and "statements"
// (EngineSteps.h); "instructions" of the scan (its keys through the reader, the code read, the
// lend's or return's transaction, the lists' fill) in the counted pass (InstructionCount.h).
//
// What a scan leaves behind it (a timer, a queued call of a queued call) runs after the desk
// showed it, outside its time: at a desk the event loop runs on through the gap until the next
// scan's first key, and there that work is judged. The counts of one more scan outside the time
// (its engine's steps and statements, commits and syncs, the bytes through the engine and past it,
// the files written and looked at by name) run from its first key through a gap of half a second,
// the event loop running; and in pairs beside the same gap of the desk left alone, the CPU time of
// the gap after a scan ("after_cpu_added_ms", the median of the pairs' differences), so that a loop
// in a timer after the lend misses at any load, whether or not a timed scan saw it fall due.
//
// DeskScanLendCold and DeskScanReturnCold: the lend and the return, each the first scan after the
// desk sat idle: another workstation committed, so the engine reads anew what it kept, and the
// system dropped the library's pages from its cache, so they come from the disk; before their
// twins, whose reads find the same cold cache.
//
// DeskScanLendStarted and DeskScanReturnStarted: the lend and the return, each the first scan
// after a program start on a cold cache: the program ended (its connection closed), the system
// dropped the library's pages from its cache as for the idle desk, the program started on a copy
// of the library in a folder of its own (LibraryFolder.h: the open as the program starts it, which
// judges the library, and the check beside the work waited for), the desk opened and its user
// chosen; before their twins, which follow the same start. Each start takes seconds on the large
// library: fewer pairs.
//
// DeskLendChecks: the checks the desk makes before it writes a loan (the due date, the copy's
// state, the user's permission and loans, a copy of the same title), a small part of a lend, on
// their own beside their plain reads.
//
// Works on a copy of the generated library with that user added.

#include "EngineSteps.h"
#include "InstructionCount.h"
#include "LibraryFolder.h"
#include "LibraryGenerator.h"
#include "PaintingOnOneThread.h"
#include "PairedRuns.h"
#include "PlainSqlite.h"
#include "ProgramDatabaseSwitch.h"

#include "common/Conversions.h"
#include "data/connection/DatabaseConnection.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"
#include "lending/DeskQuestions.h"
#include "lending/LoanPeriodFields.h"
#include "lending/VMLendDlg.h"
#include "services/CodeEntry.h"
#include "support/gui/ScannerKeys.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kDeskUserCode = 99999;
const QString kDeskUserCard = u"+999990"_s;
// The keyboard's time between two scans, and the wait after which a scan the desk never shows
// fails its benchmark.
constexpr unsigned long long kDeskScanGap = 10000;
constexpr int kDeskHangGuardMs = 60000;
constexpr int kDeskLoans = 10;
constexpr int kDeskReturns = 40;
constexpr int kDeskPairs = 51;
constexpr int kStartPairs = 11;
// The real time the event loop runs after a scan's painting until the next scan's first key, as
// at a desk between two scans, and the pairs of gaps after a scan and of the desk left alone.
constexpr int kDeskGapMs = 500;
constexpr int kDeskGapPairs = 9;
// Every field the desk's lists can show.
const QString kAllDeskColumns =
    u"1s60,2s60,3s60,4s60,5s60,6s60,7s60,8s60,11s60,14s60,35s60,37s60,66s60,42s60,43s60,46s60,"
    u"54s60,55s60,57s60,129s60,109s60,110s60,111s60,112s60,"_s;

// The system drops the pages of the file at path from its cache, so that they come from the disk:
// false when it could not.
bool DropFromCache(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool dropped = posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
  ::close(fd);
  return dropped;
}

// The rows a statement counts on the engine.
int64_t Count(Database& engine, const QString& sql) {
  Statement count(engine, sql);
  return count.Step() ? count.ColumnInt64(0) : -1;
}

// The copy of the generated library with the desk's user, opened as the program's database while
// a benchmark of this file runs.
class DeskLibrary {
public:
  static DeskLibrary& Instance() {
    static DeskLibrary library;
    return library;
  }
  Database& Engine() { return m_engine; }
  Config& Settings() { return *m_config; }
  const QString& Path() const { return m_path; }
  int32_t UserID() const { return m_userId; }
  // A copy in stock that nobody has lent, of a title the user has no loan of.
  int32_t FreeCopy() const { return m_freeCopy; }
  QString FreeCopyCode() const {
    return u"-"_s + QString::number(m_freeCopy).rightJustified(6, u'0');
  }
  // The desk sat idle meanwhile: another workstation committed (the engine reads anew whatever it
  // kept of the library) and the system dropped the library's pages from its cache. False when
  // either failed.
  bool SitIdle() {
    {
      PlainSqlite other(m_path);
      other.Execute("UPDATE ConfigTab SET Misc_Scanner=1");
      if (other.Failed()) return false;
    }
    return DropFromCache(m_path);
  }

private:
  DeskLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    m_path = LibraryGenerator().EnsureCopy(folder, u"desk"_s, false);
    m_engine.Open(m_path, false);
    PrepareUser();
    // The next free user code follows the desk user's, as the program keeps it: a start would mend
    // it and say so.
    m_engine.Execute(u"UPDATE ConfigTab SET List_SingleLend=?, Misc_Scanner=1, Lend_MaxBooks=100, "
                     u"Misc_NextUserCode=?"_s,
                     {DbValue(kAllDeskColumns), DbValue(kDeskUserCode + 1)});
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

  QString m_path;
  Database m_engine;
  std::unique_ptr<Config> m_config;
  int32_t m_userId = -1;
  int32_t m_freeCopy = -1;
};

// The text cursor held steady while this lives: each blink repaints the desk's entry, a few
// milliseconds of CPU in a gap between scans, as many as the gap's phase lets fall due.
class SteadyCursor {
public:
  SteadyCursor() : m_flashMs(QApplication::cursorFlashTime()) {
    QApplication::setCursorFlashTime(0);
  }
  ~SteadyCursor() { QApplication::setCursorFlashTime(m_flashMs); }
  SteadyCursor(const SteadyCursor&) = delete;
  SteadyCursor& operator=(const SteadyCursor&) = delete;

private:
  const int m_flashMs;
};

// A copy of a library in a library folder of its own, which the program's start opens.
struct StartedCopy {
  explicit StartedCopy(const QString& library) : folder(library) {}
  StartPlatform platform;
  StartFolder folder;
};

// The desk open in scanner mode: with the program's database switched to the desk library while
// it lives, or (started) on a copy of it that the program's start opened, after its first start
// and maintained close (LibraryFolder.h).
class OpenDesk {
public:
  explicit OpenDesk(bool started = false) : m_library(DeskLibrary::Instance()) {
    if (started) {
      m_copy.emplace(m_library.Path());
      if (!m_copy->folder.Ready() || !StartAndCloseOnce() || !Started()) SwitchIn();
    } else {
      SwitchIn();
    }
    Show();
  }
  ~OpenDesk() { m_desk.reset(); }
  // The desk closed, the program ended, the library's pages dropped from the system's cache, the
  // program started on them, and the desk opened again. False when the desk is not on a started
  // copy or a start failed: it goes on on the desk library switched in, the benchmark failing.
  bool Restart() {
    if (m_use) return false;
    const QString path = Engine().Path();
    m_desk.reset();
    const bool started =
        CloseDatabase(false) == ClosedLibrary::UnderItsName && DropFromCache(path) && Started();
    if (!started) SwitchIn();
    Show();
    return started;
  }
  // The program's database.
  Database& Engine() const { return *g_pDatabase; }
  // A scan as a scanner makes it: code and Enter posted as keys a scanner's pace apart, the event
  // loop run until the desk shows what the scan did (shows is false before its keys), then once
  // more for what it left queued. False when the desk never showed it.
  bool Scan(const QString& code, const std::function<bool()>& shows) {
    m_fillsBeforeKeys = m_fills;
    m_time = m_keys.Post(code + u"\r"_s, m_time + kDeskScanGap);
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&hung] { hung = true; });
    guard.start(kDeskHangGuardMs);
    m_passes = 0;
    while (!shows() && !hung) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      ++m_passes;
    }
    QCoreApplication::processEvents();
    return !hung;
  }
  // The passes of the event loop the last scan took from its first key until the desk showed it:
  // one when the keys' burst is read and answered at once, one more for every timer or queued
  // call on the way.
  int Passes() const { return m_passes; }
  // The event loop run until nothing waits (the painting a scan left), so that the next scan
  // starts on a desk at rest: outside the times.
  static void Rest() {
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
  }
  // The event loop run through the gap between two scans: what a scan left in a timer or a
  // queued call runs.
  static void Gap() {
    QEventLoop loop;
    QTimer::singleShot(kDeskGapMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const VMLendDlg& Desk() const { return *m_desk; }
  // The lists were filled anew since the last scan's first key: what they show is its work.
  bool FilledByTheScan() const { return m_fills > m_fillsBeforeKeys; }
  const ResultListModel& Loans() const { return List(VMLendDlg::kLoansList); }
  const ResultListModel& Returns() const { return List(VMLendDlg::kReturnsList); }
  // Whether the lists show the user's loans and returns, and the copy given among the loans or
  // among the returns.
  bool ListsShow(int loans, int returns, int32_t copyLent = -1, int32_t copyReturned = -1) const {
    return Loans().RowCount() == loans && Returns().RowCount() == returns &&
           (copyLent < 0 || Loans().FindItemData(copyLent) >= 0) &&
           (copyReturned < 0 || Returns().FindItemData(copyReturned) >= 0);
  }
  DeskLibrary& Library() { return m_library; }

private:
  ResultListModel& List(int id) const {
    return *qobject_cast<ResultList*>(m_desk->GetDlgItem(id))->Model();
  }
  void Show() {
    m_desk = std::make_unique<VMLendDlg>(nullptr);
    m_desk->show();
    m_desk->activateWindow();
    QCoreApplication::processEvents();
    // Every user selection and every action fills both lists anew, the returns list last.
    QObject::connect(&List(VMLendDlg::kReturnsList), &QAbstractItemModel::modelReset,
                     [this] { ++m_fills; });
  }
  // The start as the program starts, its check beside the work waited for: whether it opened the
  // copy and said nothing.
  bool Started() { return StartAndWait() && m_copy->platform.Take().isEmpty(); }
  // The desk library as the program's database, a started copy's connection closed.
  void SwitchIn() {
    if (m_copy) DeleteTableObjects();
    m_use.emplace(m_library.Engine(), m_library.Settings());
  }

  DeskLibrary& m_library;
  std::optional<StartedCopy> m_copy;
  std::optional<ProgramDatabaseSwitch> m_use;
  const SteadyCursor m_cursor;
  // Made before the desk, whose window it follows.
  ScannerKeys m_keys;
  unsigned long long m_time = ScannerKeys::kScanStart;
  std::unique_ptr<VMLendDlg> m_desk;
  int64_t m_fills = 0;
  int64_t m_fillsBeforeKeys = 0;
  int m_passes = 0;
};

// The twin of the desk: the reads and writes of its scans as plain statements on the same file,
// the desk library's or a copy of it (path).
class PlainDesk {
public:
  PlainDesk(const DeskLibrary& library, const QString& path)
      : m_db(path), m_user(library.UserID()), m_copyCode(library.FreeCopyCode()) {}

  bool Failed() const { return m_db.Failed(); }
  std::string Failure() const { return m_db.Failure(); }

  // The user found by the card's code and read, and both lists.
  void Card() {
    m_db.Execute("SELECT UserID FROM UsersTab WHERE UserCode=?1 AND CardExemplar=0",
                 {int64_t{kDeskUserCode}});
    m_db.Execute("SELECT * FROM UsersTab WHERE UserID=?1", {m_user});
    Lists();
  }
  // The copy found by its code with its title and loan; the desk's checks (its state, the user's
  // permission and loans, a loan of the same title); the loan written and the copy's counters
  // raised in one transaction; both lists.
  void Lend() {
    const int64_t copy = FindCopy();
    Checks(copy);
    m_db.Execute("BEGIN IMMEDIATE");
    m_db.Execute("SELECT LendID FROM LendsTab WHERE InvID=?1", {copy});
    m_db.Execute("INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (?1, "
                 "?2, ?3, ?4, 0)",
                 {copy, m_user, Today(), Today() + 14.0});
    m_db.Execute("SELECT * FROM InvsTab WHERE InvID=?1", {copy});
    m_db.Execute("UPDATE InvsTab SET LendTimes=LendTimes+1, LendSince=LendSince+1 WHERE InvID=?1",
                 {copy});
    m_db.Execute("COMMIT");
    Lists();
  }
  // The copy found by its code with its title and loan; the loan and its user read, the return
  // written and the loan removed in one transaction; both lists.
  void Return() {
    const int64_t copy = FindCopy();
    m_db.Execute("BEGIN IMMEDIATE");
    m_db.Execute("SELECT * FROM LendsTab WHERE InvID=?1", {copy});
    m_db.Execute("SELECT * FROM UsersTab WHERE UserID=?1", {m_user});
    m_db.Execute("INSERT INTO ReturnsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID, "
                 "Returned, Penalty, UserName, UserGender, UserYOB, ClassName) SELECT InvID, "
                 "UserID, Lent, \"Return\", Extensions, -1, ?2, 0, 'Bea Ausleihe', '', -1, '' "
                 "FROM LendsTab WHERE InvID=?1",
                 {copy, Today() + 0.5});
    m_db.Execute("DELETE FROM LendsTab WHERE InvID=?1", {copy});
    m_db.Execute("COMMIT");
    Lists();
  }
  // What the desk reads before it writes a loan: the copy's state, the user's permission and
  // loans, a loan of a copy of the same title.
  void Checks(int64_t copy) {
    m_db.Execute("SELECT Status, Lendable, BookID FROM InvsTab WHERE InvID=?1", {copy});
    m_db.Execute("SELECT Permission FROM UsersTab WHERE UserID=?1", {m_user});
    m_db.Execute("SELECT count(*) FROM LendsTab WHERE UserID=?1", {m_user});
    m_db.Execute("SELECT l.InvID FROM LendsTab l JOIN InvsTab i ON i.InvID=l.InvID WHERE "
                 "l.UserID=?1 AND i.BookID=(SELECT BookID FROM InvsTab WHERE InvID=?2)",
                 {m_user, copy});
  }
  int64_t FindCopy() {
    const int64_t copy = m_db.Number("SELECT InvID FROM InvsTab WHERE MCode=?1", {m_copyCode});
    m_db.Execute("SELECT * FROM BooksTab WHERE BookID=(SELECT BookID FROM InvsTab WHERE InvID=?1)",
                 {copy});
    m_db.Execute("SELECT LendID, UserID FROM LendsTab WHERE InvID=?1", {copy});
    return copy;
  }

private:
  static double Today() { return GetToday(false).value(); }
  // The user's loans and today's returns with their copies, titles, media and groups, every
  // column, in one read.
  void Lists() {
    m_db.Execute("BEGIN");
    m_db.Execute("SELECT l.*, i.*, b.*, m.Name, g.Name FROM LendsTab l JOIN InvsTab i ON "
                 "i.InvID=l.InvID JOIN BooksTab b ON b.BookID=i.BookID LEFT JOIN MediaTab m ON "
                 "m.MediumID=b.MediumID LEFT JOIN GroupsTab g ON g.GroupID=l.GroupID WHERE "
                 "l.UserID=?1",
                 {m_user});
    m_db.Execute("SELECT r.*, i.*, b.*, m.Name FROM ReturnsTab r LEFT JOIN InvsTab i ON "
                 "i.InvID=r.InvID LEFT JOIN BooksTab b ON b.BookID=i.BookID LEFT JOIN MediaTab m "
                 "ON m.MediumID=b.MediumID WHERE r.UserID=?1 AND r.Returned>=?2",
                 {m_user, Today()});
    m_db.Execute("COMMIT");
  }

  PlainSqlite m_db;
  int64_t m_user;
  QString m_copyCode;
};

// Fails the benchmark unless every one of its scans did its work (and its twin's).
void CheckEveryScan(benchmark::State& state, int64_t done, int64_t scans, const char* work,
                    const PlainDesk& twin) {
  if (twin.Failed()) return state.SkipWithError(twin.Failure().c_str());
  if (done == scans) return;
  const std::string error =
      std::to_string(done) + " of " + std::to_string(scans) + " scans " + work;
  state.SkipWithError(error.c_str());
}

// The painting each scan left, measured apart after the scan's time.
struct Paintings {
  InstructionCount count;
  std::vector<double> cpuMs;
  std::vector<double> wallMs;
  std::vector<double> offCpuMs;

  // The event loop run until the desk is at rest, measured, the painting on one thread.
  void Paint() {
    const PaintingOnOneThread oneThread;
    const PartTimes times = MeasuredApart([this] { count.Count(OpenDesk::Rest); });
    cpuMs.push_back(times.cpuMs);
    wallMs.push_back(times.wallMs);
    offCpuMs.push_back(times.offCpuMs);
  }
  // Counters "paint_cpu_ms", "paint_ms" (the wall), "paint_off_cpu_ms" (the medians) and
  // "paint_instructions" (in the counted pass).
  void Report(benchmark::State& state) {
    state.counters["paint_cpu_ms"] = Median(cpuMs);
    state.counters["paint_ms"] = Median(wallMs);
    state.counters["paint_off_cpu_ms"] = Median(offCpuMs);
    count.Report(state, "paint_instructions");
  }
};

// The scans beside their twin in turns, pairs times: before runs ahead of each scan and each twin,
// after behind each, outside the times; each scan's time ends once the desk shows what it did
// (shows), and whether it did its work is counted by done. The painting each scan leaves is
// measured apart, right after the scan's time. Then the gaps after a scan beside the gaps of the
// desk left alone ("after_..."). Counters of the pairs, of the painting, "passes" (the most passes
// of the event loop any scan took until the desk showed it), and of one more scan outside the time
// from its first key through the gap after it (EngineSteps.h).
void ScansBesideTwin(benchmark::State& state, OpenDesk& desk, const QString& code,
                     const std::function<void()>& twin, const std::function<void()>& before,
                     const std::function<bool()>& shows, const std::function<bool()>& done,
                     const std::function<void()>& after, const char* work, PlainDesk& plain,
                     int pairs = kDeskPairs) {
  InstructionCount count;
  Paintings paintings;
  int64_t scans = 0;
  int64_t didWork = 0;
  int passes = 0;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          before();
          OpenDesk::Rest();
          bool shown = false;
          const double ms = ElapsedMs([&] {
            count.Measure([&] { shown = desk.Scan(code, shows); },
                          [&] {
                            OpenDesk::Rest();
                            after();
                            before();
                            OpenDesk::Rest();
                          });
          });
          passes = std::max(passes, desk.Passes());
          paintings.Paint();
          ++scans;
          if (shown && done()) ++didWork;
          after();
          return ms;
        },
        [&] {
          before();
          const double ms = ElapsedMs(twin);
          after();
          return ms;
        },
        pairs);
  }
  count.Report(state);
  paintings.Report(state);
  // The gap after a scan beside the gap of the desk left alone (its twin's statements after it),
  // each after before; a gap before them takes in what the scans before left.
  OpenDesk::Gap();
  const PairedMedians gaps = MedianPairs(
      [&] {
        before();
        OpenDesk::Rest();
        desk.Scan(code, shows);
        OpenDesk::Rest();
        const double ms = ElapsedMs(OpenDesk::Gap);
        after();
        return ms;
      },
      [&] {
        before();
        OpenDesk::Rest();
        const double ms = ElapsedMs(OpenDesk::Gap);
        twin();
        after();
        return ms;
      },
      kDeskGapPairs);
  ReportPairs(state, gaps, "after");
  CheckEveryScan(state, didWork, scans, work, plain);
  ReportPairs(state, runs);
  before();
  OpenDesk::Rest();
  OpenDesk::Gap();
  ReportEngineSteps(state, desk.Engine(), [&] {
    desk.Scan(code, shows);
    OpenDesk::Rest();
    OpenDesk::Gap();
  });
  passes = std::max(passes, desk.Passes());
  after();
  state.counters["passes"] = passes;
}

// The user's card after another user's: the desk lists the user's loans and today's returns.
void DeskScanUserCard(benchmark::State& state) {
  OpenDesk desk;
  PlainDesk twin(desk.Library(), desk.Engine().Path());
  constexpr int32_t kOtherUser = 1;
  const QString otherCard = FormatNumber(kOtherUser, CODE_USER, false);
  const int32_t user = desk.Library().UserID();
  const auto listed = [&] {
    return desk.FilledByTheScan() && desk.Desk().SelectedUser() == user &&
           desk.ListsShow(kDeskLoans, kDeskReturns);
  };
  ScansBesideTwin(
      state, desk, kDeskUserCard, [&] { twin.Card(); },
      [&] {
        desk.Scan(otherCard, [&] {
          return desk.FilledByTheScan() && desk.Desk().SelectedUser() == kOtherUser;
        });
      },
      listed, listed, [&] {}, "listed the user's loans and returns", twin);
}

// What each timed scan and its twin follow.
enum class After {
  Scan,  // the scan before it alone
  Idle,  // the desk sat idle (DeskLibrary::SitIdle)
  Start, // the program's start on a cold cache, the desk opened anew (OpenDesk::Restart)
};

// before, then what after names, which fails the benchmark when it cannot be made; after a start
// ready makes the desk opened anew ready for the scan.
std::function<void()> Before(benchmark::State& state, OpenDesk& desk, After after,
                             std::function<void()> before, std::function<void()> ready) {
  if (after == After::Idle)
    return [&state, &desk, before = std::move(before)] {
      before();
      if (!desk.Library().SitIdle()) state.SkipWithError("the desk could not be left idle");
    };
  if (after == After::Start)
    return [&state, &desk, before = std::move(before), ready = std::move(ready)] {
      before();
      if (!desk.Restart()) state.SkipWithError("the program's start before the scan failed");
      ready();
    };
  return before;
}

// The pairs of scans and twins: each start takes seconds on the large library.
int PairsAfter(After after) { return after == After::Start ? kStartPairs : kDeskPairs; }

// A lend after what after names.
void ScanLend(benchmark::State& state, After after) {
  OpenDesk desk(after == After::Start);
  DeskLibrary& library = desk.Library();
  PlainDesk twin(library, desk.Engine().Path());
  const int32_t user = library.UserID();
  const auto ready = [&] {
    desk.Scan(kDeskUserCard, [&] { return desk.Desk().SelectedUser() == user; });
  };
  ready();
  const int32_t copy = library.FreeCopy();
  const QString invId = QString::number(copy);
  const QString undo = u"DELETE FROM LendsTab WHERE InvID="_s + invId;
  const QString lentToUser = u"SELECT count(*) FROM LendsTab WHERE InvID="_s + invId +
                             u" AND UserID="_s + QString::number(user);
  const auto listed = [&] {
    return desk.FilledByTheScan() && desk.ListsShow(kDeskLoans + 1, kDeskReturns, copy);
  };
  ScansBesideTwin(
      state, desk, library.FreeCopyCode(), [&] { twin.Lend(); },
      Before(state, desk, after, [] {}, ready), listed,
      [&] { return Count(desk.Engine(), lentToUser) == 1 && listed(); },
      [&] { desk.Engine().Execute(undo); }, "lent the copy to the user and listed it", twin,
      PairsAfter(after));
}

// A return after what after names.
void ScanReturn(benchmark::State& state, After after) {
  OpenDesk desk(after == After::Start);
  DeskLibrary& library = desk.Library();
  PlainDesk twin(library, desk.Engine().Path());
  const auto ready = [&] {
    desk.Scan(u"$000003"_s, [&] { return desk.Desk().ActionMode() == VMLendDlg::kTakeBack; });
    desk.Scan(kDeskUserCard, [&] { return desk.Desk().SelectedUser() == library.UserID(); });
  };
  ready();
  const int32_t copy = library.FreeCopy();
  const QString invId = QString::number(copy);
  const QString user = QString::number(library.UserID());
  const double today = GetToday(false).value();
  const QString lend = u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
                       u"VALUES ("_s +
                       invId + u", "_s + user + u", "_s + QString::number(today - 10.0) + u", "_s +
                       QString::number(today + 4.0) + u", 0)"_s;
  const QString undo = u"DELETE FROM ReturnsTab WHERE InvID="_s + invId + u" AND UserID="_s + user +
                       u" AND ReturnID=(SELECT max(ReturnID) FROM ReturnsTab)"_s;
  // Its return written, its loan gone.
  const QString returned = u"SELECT (SELECT count(*) FROM ReturnsTab WHERE InvID="_s + invId +
                           u" AND UserID="_s + user +
                           u" AND ReturnID=(SELECT max(ReturnID) FROM ReturnsTab)) - (SELECT "
                           u"count(*) FROM LendsTab WHERE InvID="_s +
                           invId + u")"_s;
  const auto listed = [&] {
    return desk.FilledByTheScan() && desk.ListsShow(kDeskLoans, kDeskReturns + 1, -1, copy) &&
           desk.Loans().FindItemData(copy) < 0;
  };
  ScansBesideTwin(
      state, desk, library.FreeCopyCode(), [&] { twin.Return(); },
      Before(state, desk, after, [&] { desk.Engine().Execute(lend); }, ready), listed,
      [&] { return Count(desk.Engine(), returned) == 1 && listed(); },
      [&] { desk.Engine().Execute(undo); }, "took the copy back and listed its return", twin,
      PairsAfter(after));
}

void DeskScanLend(benchmark::State& state) { ScanLend(state, After::Scan); }
void DeskScanReturn(benchmark::State& state) { ScanReturn(state, After::Scan); }
void DeskScanLendCold(benchmark::State& state) { ScanLend(state, After::Idle); }
void DeskScanReturnCold(benchmark::State& state) { ScanReturn(state, After::Idle); }
void DeskScanLendStarted(benchmark::State& state) { ScanLend(state, After::Start); }
void DeskScanReturnStarted(benchmark::State& state) { ScanReturn(state, After::Start); }

// The checks of a lend as the desk makes them before it writes (VMLendDlg::OnLend): the due date
// of the loan period, the copy's state, the user's permission and loans, a copy of the same title;
// beside their plain reads. Counters of the pairs, "engine_steps" and "statements" of one more
// round of checks.
void DeskLendChecks(benchmark::State& state) {
  DeskLibrary& library = DeskLibrary::Instance();
  const ProgramDatabaseSwitch use(library.Engine(), library.Settings());
  PlainDesk twin(library, library.Path());
  Invs invs(&library.Engine());
  Lends lends(&library.Engine());
  Users users(&library.Engine());
  QLineEdit period;
  QLineEdit due;
  LoanPeriodFields periodFields(period, due);
  periodFields.SetDefault(14);
  DeskQuestions questions(invs, lends, users, nullptr);
  const int32_t user = library.UserID();
  const int32_t copy = library.FreeCopy();
  const auto checks = [&] {
    return periodFields.Check(nullptr) && questions.CopyLendable(copy) &&
           questions.UserMayBorrow(user) && questions.SameTitle(user, copy);
  };
  bool passed = true;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs([&] { return ElapsedMs([&] { passed = checks() && passed; }); },
                       [&] { return ElapsedMs([&] { twin.Checks(copy); }); }, kDeskPairs);
  }
  if (!passed) state.SkipWithError("the checks refused the lend");
  if (twin.Failed()) state.SkipWithError(twin.Failure().c_str());
  ReportPairs(state, runs);
  ReportEngineSteps(state, library.Engine(), [&] { checks(); });
}

BENCHMARK(DeskScanUserCard)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeskScanLend)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeskScanReturn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeskScanLendCold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeskScanReturnCold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeskScanLendStarted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeskScanReturnStarted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DeskLendChecks)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
