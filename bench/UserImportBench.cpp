// The user import's test and run on a school's pupil list: 10,000 records of a generated text file
// with a schema of 17 rules, into a database that already holds 10,000 users, of whom 5,000 are
// pupils of the list (updated) while the other 5,000 records become new users. Goal: under 20
// seconds for the test and the run together. Each record is matched through the look-up the run
// builds once, never by scanning the users.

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

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kImportRecords = 10'000;
constexpr int kStoredUsers = 10'000;
// Records from this number on are users the database holds already.
constexpr int kFirstKnownPupil = 5'000;

void WritePupilList(const QString& folder) {
  QFile schema(folder + u"/schema.ini"_s);
  schema.open(QIODevice::WriteOnly);
  schema.write("[schueler.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\n"
               "CharacterSet=ANSI\r\nMaxScanRows=0\r\nDateTimeFormat=d.m.yyyy\r\n");
  QFile csv(folder + u"/schueler.csv"_s);
  csv.open(QIODevice::WriteOnly);
  csv.write("Nummer;Name;Vorname;Kennung;Geschlecht;Geburtstag;Strasse;Ort;Telefon;Klasse;"
            "Bemerkung;Frei1;Frei2;Status;Ausleihe;Lehrer;Konto\r\n");
  for (int i = 0; i < kImportRecords; ++i) {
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

// The database with its users, written once and copied for every run.
void WriteUserDatabase(const QString& path) {
  Database db;
  db.Open(path);
  CreateSchema(db);
  Transaction transaction(db);
  Statement insert(db, u"INSERT INTO UsersTab (UserCode, Surname, Name, Identifier, Status, "
                       u"Permission, Teacher) VALUES (?, ?, 'Anna', ?, 1, 1, 0)"_s);
  for (int i = 0; i < kStoredUsers; ++i) {
    const int pupil = kFirstKnownPupil + i;
    insert.BindAll({DbValue(int32_t(i + 1)), DbValue(u"Müller"_s + QString::number(pupil)),
                    DbValue(u"K"_s + QString::number(pupil))});
    insert.Step();
    insert.Reset();
  }
  db.Execute(u"UPDATE ConfigTab SET Misc_NextUserCode = "_s + QString::number(kStoredUsers + 1));
  transaction.Commit();
}

void BM_UserImportTestAndRun(benchmark::State& state) {
  QTemporaryDir dir;
  WritePupilList(dir.path());
  const QString stored = dir.filePath(u"stored.db"_s);
  WriteUserDatabase(stored);
  const UserImportSchema schema = PupilSchema();
  for (auto _ : state) {
    state.PauseTiming();
    const QString path = dir.filePath(u"library.db"_s);
    QFile::remove(path);
    QFile::copy(stored, path);
    Database db;
    db.Open(path);
    g_pDatabase = &db;
    auto config = std::make_unique<Config>(&db);
    g_pConfig = config.get();
    g_pConfigSet = config->GetSet();
    const ImportSource source(dir.filePath(u"schueler.csv"_s), ImportSourceKind::Text);
    const std::unique_ptr<SourceTable> table = source.OpenTable(source.Tables().value(0));
    state.ResumeTiming();

    const UserImportTargets targets = UserImportCheck::Targets();
    const UserImportCheck check(*table, schema, targets);
    if (!check.Passed()) {
      state.SkipWithError(qPrintable(u"test failed: "_s + check.Messages().join(u" / "_s)));
      break;
    }
    std::vector<bool> selected;
    for (const UserImportCheck::Row& row : check.Rows())
      selected.push_back(row.criterion);
    UserImportRun run(db, *table, schema);
    const auto counts = run.Run(selected, false, nullptr, nullptr);

    state.PauseTiming();
    if (!counts || counts->added != kFirstKnownPupil ||
        counts->updated != kImportRecords - kFirstKnownPupil)
      state.SkipWithError("unexpected counts");
    g_pConfig = nullptr;
    g_pConfigSet = nullptr;
    config.reset();
    g_pDatabase = nullptr;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UserImportTestAndRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
