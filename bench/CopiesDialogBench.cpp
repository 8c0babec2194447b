// Opening the copies dialog on a title with 2,000 copies, every list column shown, beside reading
// the same rows and texts with a plain SQLite statement. The generated library has about two
// copies per title, so the benchmark works on a copy of it with such a title added.

#include "EngineSteps.h"
#include "LibraryGenerator.h"

#include "PlainRows.h"

#include "ProgramDatabaseSwitch.h"
#include "catalogue/VMCopiesDlg.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTitleCopies = 2'000;
// Every copy field the list can show.
const QString kAllCopyColumns =
    u"35s60,37s60,66s60,47s60,38s60,39s60,40s60,41s60,42s60,43s60,56s60,44s60,45s60,48s60,"
    u"49s60,50s60,51s60,52s60,53s60,46s60,54s60,55s60,57s60,"_s;

// The same texts as the list: the copy's columns, the addresses' names and the location's name
// (sorted by the bytes of the shelf mark: a plain connection has not the program's collation).
constexpr const char* kPlainCopies =
    "SELECT i.*, d.Name, o.Name, r.Name, l.Name FROM InvsTab i "
    "LEFT JOIN AddressTab d ON d.AddressID=i.DealerID "
    "LEFT JOIN AddressTab o ON o.AddressID=i.OwnerID "
    "LEFT JOIN AddressTab r ON r.AddressID=i.RecipientID "
    "LEFT JOIN LocationsTab l ON l.LocationID=i.LocationID "
    "WHERE i.BookID=? ORDER BY i.Mark COLLATE BINARY, i.InvYear, i.InvNumber";

// The copy of the generated library with the title of 2,000 copies, opened as the program's
// database while a benchmark of this file runs.
class CopiesLibrary {
public:
  static CopiesLibrary& Instance() {
    static CopiesLibrary library;
    return library;
  }
  // Makes this library the program's database.
  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  sqlite3* Plain() { return m_plain; }
  Database& Engine() { return m_engine; }
  int32_t BookID() const { return m_bookId; }

private:
  CopiesLibrary() {
    const QString folder = QStringLiteral(TAVIK_BENCH_DATA_DIR);
    const bool fresh = !QFile::exists(
        LibraryGenerator::LibraryPath(folder, LibraryGenerator::CurrentSchemaMark(), u"copies"_s));
    const QString path = LibraryGenerator().EnsureCopy(folder, u"copies"_s, fresh);
    m_engine.Open(path, false);
    if (fresh) AddTitleWithCopies();
    Statement title(m_engine,
                    u"SELECT BookID FROM BooksTab WHERE Title='Klassensatz Mathematik'"_s);
    if (title.Step()) m_bookId = static_cast<int32_t>(title.ColumnInt64(0));
    m_engine.Execute(u"UPDATE ConfigTab SET List_Inventory=?, Misc_NextAutoInvNumber=1000000, "
                     u"Inv_Mark=1, Inv_Acquisition=1, Inv_Dealer=1, Inv_BillNumber=1, "
                     u"Inv_BillDate=1, Inv_Price=1, Inv_PricePaid=1, Inv_Tax=1, Inv_Owner=1, "
                     u"Inv_Location=1, Inv_Status=1, Inv_Lendable=1, Inv_Dismission=1, "
                     u"Inv_Recipient=1, Inv_DismissionDate=1, Inv_Proceeds=1, Inv_Var1=1, "
                     u"Inv_Var2=1, Inv_Comments=1"_s,
                     {DbValue(kAllCopyColumns)});
    m_config = std::make_unique<Config>(&m_engine);
    sqlite3_open_v2(path.toUtf8().constData(), &m_plain, SQLITE_OPEN_READONLY, nullptr);
  }
  void AddTitleWithCopies() {
    m_engine.Execute(u"INSERT INTO BooksTab (Title, SearchTitle) "
                     u"VALUES ('Klassensatz Mathematik', 'klassensatz mathematik')"_s);
    const int64_t book = m_engine.LastInsertRowId();
    // Copies like those of the library, with numbers and codes of their own.
    m_engine.Execute(
        u"INSERT INTO InvsTab (BookID, InvYear, InvNumber, Mark, MCode, Status, Lendable, "
        u"LocationID, Acquisition, DealerID, OwnerID, BillNumber, BillDate, Price, PricePaid, "
        u"Catalogized, Comments, LendTimes, LendSince) "
        u"SELECT ?, InvYear, InvNumber + 5000000, Mark, 'K' || InvID, Status, Lendable, "
        u"LocationID, Acquisition, DealerID, OwnerID, BillNumber, BillDate, Price, PricePaid, "
        u"Catalogized, Comments, LendTimes, LendSince FROM InvsTab LIMIT "_s +
            QString::number(kTitleCopies),
        {DbValue(static_cast<int32_t>(book))});
  }

  Database m_engine;
  std::unique_ptr<Config> m_config;
  sqlite3* m_plain = nullptr;
  int32_t m_bookId = -1;
};

// The opener, standing on the title.
class CopiesBenchOwner : public VMDialog {
public:
  explicit CopiesBenchOwner(int32_t bookId) : VMDialog(2, 200, nullptr) {
    SetTemplateSize(100, 60);
    NewBooks(false);
    m_pBooks->SelectByID(bookId);
  }
};

// Beside the same copies read with a plain statement; counter "engine_steps", the engine's steps
// of one more open (EngineSteps.h).
void OpenCopiesDialog(benchmark::State& state) {
  CopiesLibrary& library = CopiesLibrary::Instance();
  // The other benchmarks of the program keep their database.
  const ProgramDatabaseSwitch use = library.Use();
  // The title dialog that opens the copies dialog stands on the title already.
  CopiesBenchOwner owner(library.BookID());
  const auto open = [&] {
    VMCopiesDlg copies(QString(), false, false, &owner);
    copies.show();
    QCoreApplication::processEvents();
    return copies.CopyList()->Model()->RowCount();
  };
  BenchBesidePlainRows(state, open, library.Plain(), kPlainCopies, library.BookID());
  ReportEngineSteps(state, library.Engine(), open);
}

BENCHMARK(OpenCopiesDialog)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
