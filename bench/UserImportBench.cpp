// The user import's test and run on a school's pupil list: 10,000 records of a generated text file
// with a schema of 17 rules, into a database that already holds 10,000 users, of whom 5,000 are
// pupils of the list (updated) while the other 5,000 records become new users, the test and the
// run timed together (goals in ImportBenchMain.cpp). Each record is matched through the look-up
// the run builds once, never by scanning the users.
//
// The lock time of a larger import: 20,000 pupils into a database of 20,000 users (10,000 of them
// on the list), while another workstation tries to write every millisecond. The run reads and
// evaluates the list before it takes the write lock, so the longest time the other workstation
// cannot write (counter lock_ms) is the time of the writes alone; it must stay well below the 30
// seconds another workstation waits for a lock.
//
// Both report counter "engine_steps": the engine's steps on the program's connection of one more
// import outside the time, whose writes a time cannot tell from the machine's noise when doubled.

#include "EngineSteps.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "import/ImportSource.h"
#include "import/UserImportCheck.h"
#include "import/UserImportRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kImportRecords = 10'000;
constexpr int kStoredUsers = 10'000;
// Records from this number on are users the database holds already.
constexpr int kFirstKnownPupil = 5'000;

constexpr int kLargeImportRecords = 20'000;
constexpr int kLargeStoredUsers = 20'000;
constexpr int kLargeFirstKnownPupil = 10'000;

void WritePupilList(const QString& folder, int records) {
  QFile schema(folder + u"/schema.ini"_s);
  schema.open(QIODevice::WriteOnly);
  schema.write("[schueler.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\n"
               "CharacterSet=ANSI\r\nMaxScanRows=0\r\nDateTimeFormat=d.m.yyyy\r\n");
  QFile csv(folder + u"/schueler.csv"_s);
  csv.open(QIODevice::WriteOnly);
  csv.write("Nummer;Name;Vorname;Kennung;Geschlecht;Geburtstag;Strasse;Ort;Telefon;Klasse;"
            "Bemerkung;Frei1;Frei2;Status;Ausleihe;Lehrer;Konto\r\n");
  for (int i = 0; i < records; ++i) {
    csv.write(QStringLiteral("%1;Müller%1;Anna;K%1;%2;%3.%4.2012;Hauptstraße %5;12345 Musterstadt;"
                             "0123-%1;%6a;Notiz %1;Bus;AG;1;1;0;%7,50\r\n")
                  .arg(i)
                  .arg(i % 2 == 0 ? u"w"_s : u"m"_s)
                  .arg(1 + i % 28)
                  .arg(1 + i % 12)
                  .arg(1 + i % 200)
                  .arg(5 + i % 6)
                  .arg(i % 100)
                  .toUtf8());
  }
}

UserImportSchema PupilSchema() {
  UserImportSchema schema;
  const QString rules[kUserImportEntries] = {
      u"X0 >= 0"_s, u"TRIM(X1)"_s, u"TRIM(X2)"_s, u"X3"_s,      u"X4"_s,      u"X5"_s,
      u"X6"_s,      u"X7"_s,       u"X8"_s,       u"X9"_s,      u"X10"_s,     u"X11"_s,
      u"X12"_s,     u"X13"_s,      u"X14 = 1"_s,  u"X15 = 1"_s, u"CUR(X16)"_s};
  for (int i = 0; i < kUserImportEntries; ++i) {
    schema.rules[size_t(i)] = rules[i];
    schema.update[size_t(i)] = i > 3;
  }
  return schema;
}

// The database with its users, written once and copied for every run; the users' pupil numbers
// begin at firstKnownPupil.
void WriteUserDatabase(const QString& path, int users, int firstKnownPupil) {
  Database db;
  db.Open(path);
  CreateSchema(db);
  Transaction transaction(db);
  Statement insert(db, u"INSERT INTO UsersTab (UserCode, Surname, Name, Identifier, Status, "
                       u"Permission, Teacher) VALUES (?, ?, 'Anna', ?, 1, 1, 0)"_s);
  for (int i = 0; i < users; ++i) {
    const int pupil = firstKnownPupil + i;
    insert.BindAll({DbValue(int32_t(i + 1)), DbValue(u"Müller"_s + QString::number(pupil)),
                    DbValue(u"K"_s + QString::number(pupil))});
    insert.Step();
    insert.Reset();
  }
  db.Execute(u"UPDATE ConfigTab SET Misc_NextUserCode = "_s + QString::number(users + 1));
  transaction.Commit();
}

// The pupil list of records and the stored library of users (pupils from firstKnownPupil on the
// list) in dir; the stored library's path.
QString WriteImportFiles(const QTemporaryDir& dir, int records, int users, int firstKnownPupil) {
  WritePupilList(dir.path(), records);
  const QString stored = dir.filePath(u"stored.db"_s);
  WriteUserDatabase(stored, users, firstKnownPupil);
  return stored;
}

// One round of an import: a fresh copy of the stored library as the program's database and the
// pupil list opened as its source; the program's globals are given back when the round ends.
class ImportRound {
public:
  ImportRound(const QTemporaryDir& dir, const QString& stored)
      : m_path(dir.filePath(u"library.db"_s)) {
    QFile::remove(m_path);
    QFile::copy(stored, m_path);
    m_db.Open(m_path);
    g_pDatabase = &m_db;
    m_config = std::make_unique<Config>(&m_db);
    g_pConfig = m_config.get();
    g_pConfigSet = m_config->GetSet();
    m_source.emplace(dir.filePath(u"schueler.csv"_s), ImportSourceKind::Text);
    m_table = m_source->OpenTable(m_source->Tables().value(0));
  }
  ~ImportRound() {
    g_pConfig = nullptr;
    g_pConfigSet = nullptr;
    m_config.reset();
    g_pDatabase = nullptr;
  }
  ImportRound(const ImportRound&) = delete;
  ImportRound& operator=(const ImportRound&) = delete;

  const QString& Path() const { return m_path; }
  Database& Db() { return m_db; }
  SourceTable& Table() { return *m_table; }

private:
  QString m_path;
  Database m_db;
  std::unique_ptr<Config> m_config;
  std::optional<ImportSource> m_source;
  std::unique_ptr<SourceTable> m_table;
};

// The test and the run of the round's list; why they failed, "" when the run added and updated
// the users it should.
std::string TestAndRun(ImportRound& round, const UserImportSchema& schema) {
  SourceTable& table = round.Table();
  const UserImportTargets targets = UserImportCheck::Targets();
  const UserImportCheck check(table, schema, targets);
  if (!check.Passed()) return "test failed: " + check.Messages().join(u" / "_s).toStdString();
  std::vector<bool> selected;
  for (const UserImportCheck::Row& row : check.Rows())
    selected.push_back(row.criterion);
  UserImportRun run(round.Db(), table, schema);
  const auto counts = run.Run(selected, false, nullptr, nullptr);
  if (!counts || counts->added != kFirstKnownPupil ||
      counts->updated != kImportRecords - kFirstKnownPupil)
    return "unexpected counts";
  return {};
}

void BM_UserImportTestAndRun(benchmark::State& state) {
  QTemporaryDir dir;
  const QString stored = WriteImportFiles(dir, kImportRecords, kStoredUsers, kFirstKnownPupil);
  const UserImportSchema schema = PupilSchema();
  for (auto _ : state) {
    state.PauseTiming();
    auto round = std::make_unique<ImportRound>(dir, stored);
    state.ResumeTiming();

    const std::string error = TestAndRun(*round, schema);

    state.PauseTiming();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    round.reset();
    state.ResumeTiming();
  }
  if (state.error_occurred()) return;
  ImportRound round(dir, stored);
  ReportEngineSteps(state, round.Db(), [&] { TestAndRun(round, schema); });
}
BENCHMARK(BM_UserImportTestAndRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Another workstation that tries to take the write lock every millisecond, on a connection and a
// thread of its own, without waiting: the longest span in which it could not.
class WriteLockProbe {
public:
  explicit WriteLockProbe(const QString& path) : m_thread([this, path] { Run(path); }) {}
  ~WriteLockProbe() { Stop(); }
  WriteLockProbe(const WriteLockProbe&) = delete;
  WriteLockProbe& operator=(const WriteLockProbe&) = delete;

  // The longest blocked span in milliseconds, once stopped.
  double Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    return m_longestMs;
  }

private:
  void Run(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db);
      return;
    }
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> blockedSince;
    const auto endBlock = [&](Clock::time_point now) {
      if (!blockedSince) return;
      m_longestMs = std::max(
          m_longestMs, std::chrono::duration<double, std::milli>(now - *blockedSince).count());
      blockedSince.reset();
    };
    while (!m_stop) {
      const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      const Clock::time_point now = Clock::now();
      if (rc == SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        endBlock(now);
      } else if (!blockedSince) {
        blockedSince = now;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    endBlock(Clock::now());
    sqlite3_close(db);
  }

  std::atomic<bool> m_stop{false};
  double m_longestMs = 0;
  std::thread m_thread;
};

// The run of the round's whole list; whether it added and updated the users it should.
bool RunAll(ImportRound& round, const UserImportSchema& schema) {
  const std::vector<bool> selected(size_t(kLargeImportRecords), true);
  UserImportRun run(round.Db(), round.Table(), schema);
  const auto counts = run.Run(selected, false, nullptr, nullptr);
  return counts && counts->added == kLargeFirstKnownPupil &&
         counts->updated == kLargeImportRecords - kLargeFirstKnownPupil;
}

void BM_UserImportLockTime(benchmark::State& state) {
  QTemporaryDir dir;
  const QString stored =
      WriteImportFiles(dir, kLargeImportRecords, kLargeStoredUsers, kLargeFirstKnownPupil);
  const UserImportSchema schema = PupilSchema();
  double longestMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto round = std::make_unique<ImportRound>(dir, stored);
    state.ResumeTiming();

    WriteLockProbe probe(round->Path());
    const bool complete = RunAll(*round, schema);
    longestMs = std::max(longestMs, probe.Stop());

    state.PauseTiming();
    if (!complete) state.SkipWithError("unexpected counts");
    round.reset();
    state.ResumeTiming();
  }
  state.counters["lock_ms"] = longestMs;
  if (state.error_occurred()) return;
  ImportRound round(dir, stored);
  ReportEngineSteps(state, round.Db(), [&] { RunAll(round, schema); });
}
BENCHMARK(BM_UserImportLockTime)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
