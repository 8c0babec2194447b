// Storing 1,000 new copies at once through the copies dialog's "&OK": automatic inventory numbers
// and media codes drawn from the stored counters, one label order per copy, all in one
// transaction, the list refilled, on a copy of the generated library (400,000 copies stored
// already). Each run adds its copies to a title of its own. Beside its twin, in turns
// (PairedRuns.h): the same rows inserted and the counters updated with plain SQLite statements in
// one transaction with the same journal mode and syncs (PlainSqlite.h).

#include "EngineSteps.h"
#include "LibraryGenerator.h"
#include "PairedRuns.h"
#include "PlainSqlite.h"

#include "ProgramDatabaseSwitch.h"
#include "catalogue/VMCopiesDlg.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"

#include <QFile>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStoredCopies = 1'000;

// The copy of the generated library the stores go to, opened as the program's database while the
// benchmark runs.
class StoringLibrary {
public:
  static StoringLibrary& Instance() {
    static StoringLibrary library;
    return library;
  }
  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  Database& Engine() { return m_engine; }
  const QString& Path() const { return m_path; }
  // A new title without copies.
  int32_t AddTitle() {
    m_engine.Execute(u"INSERT INTO BooksTab (Title, SearchTitle) VALUES ('Klassensatz Deutsch', "
                     u"'klassensatz deutsch')"_s);
    return static_cast<int32_t>(m_engine.LastInsertRowId());
  }
  // What a store left of a title's copies: the copies, those with a media code and an inventory
  // number, and their label orders.
  struct StoredCopies {
    int64_t copies = -1;
    int64_t coded = -1;
    int64_t labelled = -1;
  };
  StoredCopies CopiesOf(int32_t bookId) {
    Statement count(m_engine,
                    u"SELECT Count(*), Count(CASE WHEN MCode<>'' AND InvNumber>0 THEN 1 END), "
                    u"(SELECT Count(*) FROM PrintTab JOIN InvsTab AS Labelled "
                    u"ON Labelled.InvID=PrintTab.RecordID WHERE Labelled.BookID=?1 AND "
                    u"PrintTab.LayoutID IN (SELECT LayoutID FROM LayoutsTab WHERE FormID=0)) "
                    u"FROM InvsTab WHERE BookID=?1"_s,
                    Statement::Dialect::Native);
    count.BindInt64(1, bookId);
    if (!count.Step()) return {};
    return {count.ColumnInt64(0), count.ColumnInt64(1), count.ColumnInt64(2)};
  }

private:
  StoringLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    m_path = LibraryGenerator().EnsureCopy(folder, u"storing"_s, true);
    m_engine.Open(m_path, false);
    // Numbers and codes after those of the generated copies; one label per copy; no field that
    // needs a choice, so OK asks nothing.
    m_engine.Execute(u"UPDATE ConfigTab SET Misc_FirstAutoInvNumber=1000000, "
                     u"Misc_NextAutoInvNumber=1000000, Misc_NextMCode=500000, Inv_Mark=1, "
                     u"Inv_Location=0, Inv_Status=0, Inv_Lendable=0, Misc_UseCardSets=0, "
                     u"Misc_CardsInAdvance=0, Misc_AuxInvCode=0"_s);
    m_engine.Execute(u"DELETE FROM LayoutsTab WHERE FormID=0"_s);
    m_engine.Execute(
        u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (0, 'Medienetikett', 0)"_s);
    m_engine.Execute(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
                     u"FontSize, Flags) VALUES (?, 3, 1, 0, 0, 0, '', 'Arial', 100, 0)"_s,
                     {DbValue(static_cast<int32_t>(m_engine.LastInsertRowId()))});
    m_config = std::make_unique<Config>(&m_engine);
  }

  QString m_path;
  Database m_engine;
  std::unique_ptr<Config> m_config;
};

// The twin of a store: a title of its own, then its 1,000 copies with numbers and codes of their
// own range and a label order each inserted, and the counters read and updated, in one
// transaction; the milliseconds of the transaction.
class PlainStore {
public:
  explicit PlainStore(StoringLibrary& library) : m_db(library.Path()) {
    m_layout = m_db.Number("SELECT LayoutID FROM LayoutsTab WHERE FormID=0");
  }
  bool Failed() const { return m_db.Failed(); }
  std::string Failure() const { return m_db.Failure(); }
  int64_t StoredCopies() const { return m_stored; }

  double Store() {
    m_db.Execute("INSERT INTO BooksTab (Title, SearchTitle) VALUES ('Klassensatz Deutsch', "
                 "'klassensatz deutsch')");
    const int64_t title = sqlite3_last_insert_rowid(m_db.Handle());
    const int64_t before = m_db.Number("SELECT count(*) FROM InvsTab");
    const double ms = ElapsedMs([&] {
      m_db.Execute("BEGIN IMMEDIATE");
      m_db.Execute("SELECT Misc_NextAutoInvNumber, Misc_NextMCode FROM ConfigTab");
      for (int copy = 0; copy < kStoredCopies; ++copy, ++m_next) {
        m_db.Execute("INSERT INTO InvsTab (BookID, InvYear, InvNumber, Mark, MCode, Status, "
                     "Lendable, Catalogized, LendTimes, LendSince) VALUES (?1, 2024, ?2, 'DEU 1', "
                     "?3, 1, 1, 45500, 0, 0)",
                     {title, m_next, u"T"_s + QString::number(m_next)});
        m_db.Execute("INSERT INTO PrintTab (RecordID, LayoutID) VALUES (?1, ?2)",
                     {int64_t{sqlite3_last_insert_rowid(m_db.Handle())}, m_layout});
      }
      // The counters raised as a store raises them; the twin's own numbers lie far beyond.
      m_db.Execute("UPDATE ConfigTab SET Misc_NextAutoInvNumber=Misc_NextAutoInvNumber+?1, "
                   "Misc_NextMCode=Misc_NextMCode+?1",
                   {int64_t{kStoredCopies}});
      m_db.Execute("COMMIT");
    });
    m_stored = m_db.Number("SELECT count(*) FROM InvsTab") - before;
    return ms;
  }

private:
  PlainSqlite m_db;
  int64_t m_layout = -1;
  int64_t m_next = 5'000'000;
  int64_t m_stored = 0;
};

class StoringBenchOwner : public VMDialog {
public:
  explicit StoringBenchOwner(int32_t bookId) : VMDialog(2, 200, nullptr) {
    SetTemplateSize(100, 60);
    NewBooks(false);
    m_pBooks->SelectByID(bookId);
  }
};

// The copies dialog on a new title with 1,000 new copies entered, waiting for "&OK".
class PreparedStore {
public:
  explicit PreparedStore(StoringLibrary& library)
      : m_library(library), m_bookId(library.AddTitle()), m_owner(m_bookId),
        // No catalogue-card question: the caller queues no cards.
        m_copies(QString(), true, true, &m_owner) {
    m_copies.show();
    QCoreApplication::processEvents();
    auto* count = qobject_cast<QLineEdit*>(m_copies.GetDlgItem(VMCopiesDlg::kCountEdit));
    count->setText(QString::number(kStoredCopies));
    emit count->textEdited(count->text());
  }

  void Store() { m_copies.Command(VMDialog::kSecondOK); }
  // What the store left of the title's copies.
  StoringLibrary::StoredCopies Stored() const { return m_library.CopiesOf(m_bookId); }
  // Why the store fell short, by what it stored; "" when every copy was stored with code, number
  // and label order.
  std::string Shortfall(const StoringLibrary::StoredCopies& stored) const {
    if (m_copies.Mode() == VMCopiesDlg::kBrowse && stored.copies == kStoredCopies &&
        stored.coded == kStoredCopies && stored.labelled == kStoredCopies)
      return {};
    return std::to_string(stored.copies) + " copies stored, " + std::to_string(stored.coded) +
           " with code and number, " + std::to_string(stored.labelled) + " label orders, of " +
           std::to_string(kStoredCopies) +
           (m_copies.Mode() == VMCopiesDlg::kBrowse ? "" : "; the dialog is still editing");
  }

private:
  StoringLibrary& m_library;
  int32_t m_bookId;
  StoringBenchOwner m_owner;
  VMCopiesDlg m_copies;
};

// Counters "ratio", "ms" and "twin_ms" of the pairs; "engine_steps" and "statements" of one more
// store (EngineSteps.h).
void StoreThousandNewCopies(benchmark::State& state) {
  StoringLibrary& library = StoringLibrary::Instance();
  const ProgramDatabaseSwitch use = library.Use();
  PlainStore twin(library);
  std::string shortfall;
  PairedMedians runs;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] {
          PreparedStore store(library);
          const double ms = ElapsedMs([&] { store.Store(); });
          if (shortfall.empty()) shortfall = store.Shortfall(store.Stored());
          return ms;
        },
        [&] {
          const double ms = twin.Store();
          if (shortfall.empty() && twin.StoredCopies() != kStoredCopies)
            shortfall = "the twin stored " + std::to_string(twin.StoredCopies()) + " copies";
          return ms;
        },
        7);
  }
  if (twin.Failed()) shortfall = twin.Failure();
  if (!shortfall.empty()) return state.SkipWithError(shortfall.c_str());
  ReportPairs(state, runs);
  PreparedStore counted(library);
  ReportEngineSteps(state, library.Engine(), [&] { counted.Store(); });
  shortfall = counted.Shortfall(counted.Stored());
  if (!shortfall.empty()) state.SkipWithError(shortfall.c_str());
}

BENCHMARK(StoreThousandNewCopies)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
