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
// Each runs beside its twin, in turns (PairedRuns.h): the same users updated and added with plain
// SQLite statements in one transaction with the same journal mode and syncs (PlainSqlite.h), their
// values read from the list within the twin's time, as the import reads its source: counters
// "ratio", "ms", "twin_ms" (the test and run over the plain writes; the longest blocked time over
// the plain writes' own, "lock_ratio"). Both report "engine_steps" and "statements": the engine's
// on the program's connection of one more import outside the time, whose writes a time cannot tell
// from the machine's noise when doubled, with its "commits" and "syncs" (FileCounts.h); the test
// and run "instructions" in the counted pass (InstructionCount.h), which see the source read and
// the rules evaluated.

#include "EngineSteps.h"
#include "InstructionCount.h"
#include "PairedRuns.h"
#include "PlainSqlite.h"
#include "ProgramDatabaseSwitch.h"

#include "common/Conversions.h"
#include "common/Currency.h"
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
#include <QHash>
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
#include <utility>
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
// pupil list opened as its source; the program's database is given back when the round ends.
class ImportRound {
public:
  ImportRound(const QTemporaryDir& dir, const QString& stored)
      : m_path(dir.filePath(u"library.db"_s)) {
    QFile::remove(m_path);
    QFile::copy(stored, m_path);
    m_db.Open(m_path);
    m_config = std::make_unique<Config>(&m_db);
    m_use.emplace(m_db, *m_config);
    m_source.emplace(dir.filePath(u"schueler.csv"_s), ImportSourceKind::Text);
    m_table = m_source->OpenTable(m_source->Tables().value(0));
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
  std::optional<ProgramDatabaseSwitch> m_use;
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

// The twin of an import's writes: the values of every record of the pupil list taken as the
// schema takes them (read beforehand), then in one transaction the stored users looked up, the
// known ones updated in the fields the schema updates and the others added, with the next user
// codes.
class PlainImport {
public:
  PlainImport(const QTemporaryDir& dir, int records)
      : m_list(dir.filePath(u"schueler.csv"_s)), m_records(records) {}

  // The import of the list into the library at path, the list read first as the program reads
  // its source within its test and run; the users it added and updated.
  std::pair<int, int> Write(const QString& path) {
    const std::vector<QStringList> records = Records();
    PlainSqlite db(path);
    int added = 0;
    int updated = 0;
    const double stamp = GetToday(true).value();
    db.Execute("BEGIN IMMEDIATE");
    QHash<QString, int64_t> known;
    {
      sqlite3_stmt* users = nullptr;
      sqlite3_prepare_v2(db.Handle(), "SELECT UserID, Surname, Name, Identifier FROM UsersTab", -1,
                         &users, nullptr);
      while (sqlite3_step(users) == SQLITE_ROW) {
        QString key;
        for (int c = 1; c <= 3; ++c)
          key += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(users, c))) +
                 u'\n';
        known.insert(key, sqlite3_column_int64(users, 0));
      }
      sqlite3_finalize(users);
    }
    int64_t nextCode = db.Number("SELECT Misc_NextUserCode FROM ConfigTab");
    for (const QStringList& f : records) {
      const QString key = f[1].trimmed() + u'\n' + f[2].trimmed() + u'\n' + f[3] + u'\n';
      const double birthday = DbValue::ParseDateText(f[5]).value();
      const int64_t account =
          Currency::FromDouble(QString(f[16]).replace(u',', u'.').toDouble()).raw();
      const auto user = known.constFind(key);
      if (user != known.constEnd()) {
        db.Execute("UPDATE UsersTab SET Actualized=?1, Sex=?2, Birthday=?3, Street=?4, City=?5, "
                   "Telephone=?6, \"Group\"=?7, Comments=?8, Variable1=?9, Variable2=?10, "
                   "Status=?11, Permission=?12, Teacher=?13, Account=?14 WHERE UserID=?15",
                   {stamp, f[4], birthday, f[6], f[7], f[8], f[9], f[10], f[11], f[12],
                    f[13].toLongLong(), int64_t{f[14] == u"1"}, int64_t{f[15] == u"1"}, account,
                    *user});
        ++updated;
        continue;
      }
      db.Execute("INSERT INTO UsersTab (UserCode, CardExemplar, Password, Actualized, Surname, "
                 "Name, Identifier, Sex, Birthday, Street, City, Telephone, \"Group\", Comments, "
                 "Variable1, Variable2, Status, Permission, Teacher, Account) VALUES (?1, 0, ?2, "
                 "?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19)",
                 {nextCode++, int64_t{12345}, stamp, f[1].trimmed(), f[2].trimmed(), f[3], f[4],
                  birthday, f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13].toLongLong(),
                  int64_t{f[14] == u"1"}, int64_t{f[15] == u"1"}, account});
      ++added;
    }
    db.Execute("UPDATE ConfigTab SET Misc_NextUserCode=?1", {nextCode});
    db.Execute("COMMIT");
    if (db.Failed()) return {-1, -1};
    return {added, updated};
  }

private:
  // Every record of the list, its fields split.
  std::vector<QStringList> Records() const {
    std::vector<QStringList> records;
    QFile csv(m_list);
    csv.open(QIODevice::ReadOnly);
    csv.readLine();
    for (int r = 0; r < m_records; ++r)
      records.push_back(QString::fromUtf8(csv.readLine()).trimmed().split(u';'));
    return records;
  }

  QString m_list;
  int m_records;
};

// A fresh copy of the stored library for the twin; its path.
QString TwinLibrary(const QTemporaryDir& dir, const QString& stored) {
  const QString path = dir.filePath(u"twin.db"_s);
  QFile::remove(path);
  QFile::copy(stored, path);
  return path;
}

void BM_UserImportTestAndRun(benchmark::State& state) {
  QTemporaryDir dir;
  const QString stored = WriteImportFiles(dir, kImportRecords, kStoredUsers, kFirstKnownPupil);
  const UserImportSchema schema = PupilSchema();
  PlainImport twin(dir, kImportRecords);
  std::string error;
  PairedMedians runs;
  InstructionCount count;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          std::optional<ImportRound> round(std::in_place, dir, stored);
          std::string failed;
          const double ms = ElapsedMs([&] {
            count.Measure([&] { failed = TestAndRun(*round, schema); },
                          [&] {
                            round.reset();
                            round.emplace(dir, stored);
                          });
          });
          if (error.empty()) error = failed;
          return ms;
        },
        [&] {
          const QString path = TwinLibrary(dir, stored);
          std::pair<int, int> written;
          const double ms = ElapsedMs([&] { written = twin.Write(path); });
          if (error.empty() &&
              written != std::pair(kFirstKnownPupil, kImportRecords - kFirstKnownPupil))
            error = "the twin did not write every user";
          return ms;
        },
        5);
  }
  if (!error.empty()) return state.SkipWithError(error.c_str());
  count.Report(state);
  ReportPairs(state, runs);
  ImportRound round(dir, stored);
  ReportEngineSteps(state, round.Db(), [&] { TestAndRun(round, schema); });
}
BENCHMARK(BM_UserImportTestAndRun)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// The longest time the other workstation could not write during the import, beside the same
// during the plain writes of its twin.
void BM_UserImportLockTime(benchmark::State& state) {
  QTemporaryDir dir;
  const QString stored =
      WriteImportFiles(dir, kLargeImportRecords, kLargeStoredUsers, kLargeFirstKnownPupil);
  const UserImportSchema schema = PupilSchema();
  PlainImport twin(dir, kLargeImportRecords);
  bool complete = true;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          ImportRound round(dir, stored);
          WriteLockProbe probe(round.Path());
          complete = RunAll(round, schema) && complete;
          return probe.Stop();
        },
        [&] {
          const QString path = TwinLibrary(dir, stored);
          WriteLockProbe probe(path);
          complete = twin.Write(path) == std::pair(kLargeFirstKnownPupil,
                                                   kLargeImportRecords - kLargeFirstKnownPupil) &&
                     complete;
          return probe.Stop();
        },
        3);
  }
  if (!complete) return state.SkipWithError("unexpected counts");
  ReportPairs(state, runs, "lock");
  ImportRound round(dir, stored);
  ReportEngineSteps(state, round.Db(), [&] { RunAll(round, schema); });
}
BENCHMARK(BM_UserImportLockTime)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
