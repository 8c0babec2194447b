/*
 * Helpers shared by the library sweeps. It checks that texts staff read are German, and runs a
 * fixed day of desk work through the table classes and the lending service. It reads a file's
 * library name, lists the row keys one file lost against another, and builds the libraries a run
 * starts from. SweepRun points the program's folder globals at a temporary folder and an
 * unreachable port, changes the library file as an OutsideAct says, and collects broken
 * invariants. TwoLibrariesRun adds staff's library and another library, each built once per
 * process and kept as bytes.
 */
#include "support/SweepRun.h"

#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/lending/LendingService.h"
#include "data/schema/TitleIndex.h"
#include "data/tables/Books.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "services/CoreStartState.h"
#include "support/FileBytes.h"
#include "support/LibraryFileChecks.h"
#include "support/SeededDamages.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace library_sweep {

bool SaysInGerman(const QString& text) {
  // Compiled once. It matches an umlaut or ß, or a common German word standing on its own in any
  // case: "Die Datenbank ist beschädigt" matches, "database disk image is malformed" does not.
  static const QRegularExpression german(u"[äöüÄÖÜß]|\\b(die|der|das|den|dem|des|ist|nicht|wird|"
                                         u"wurden?|werden|bitte|und|kann|Sie|eine?|"
                                         u"Datenbank|Fehler)\\b"_s,
                                         QRegularExpression::CaseInsensitiveOption);
  return german.match(text).hasMatch();
}

namespace {

std::optional<QString> WorkTheDay(const std::function<void()>& beforeTheLoan) {
  Database& db = *g_pDatabase;
  Books books(&db);
  // The title goes through AtomicWrite::Run, the copy and the user through plain Update calls. A
  // false from any step ends the day with that step's label.
  const bool titleStored = AtomicWrite::Run(db, [&books] {
    if (!books.AddNew()) return false;
    books.SetTitle(u"Der Quastenflosser"_s);
    books.SetSearchTitle(u"quastenflosser"_s);
    return books.Update();
  });
  if (!titleStored) return u"new title"_s;
  const int32_t bookId = books.GetBookID();

  Invs invs(&db);
  if (!invs.AddNew()) return u"new copy"_s;
  invs.SetBookID(bookId);
  invs.SetInvNumber(987654);
  invs.SetMCode(u"-987654"_s);
  invs.SetStatus(1);
  invs.SetLendable(true);
  // For copies, Update returns the new row's id and a negative number on failure, so the id comes
  // from its result rather than a getter.
  const int32_t invId = invs.Update();
  if (invId < 0) return u"new copy"_s;

  Users users(&db);
  if (!users.AddNew()) return u"new user"_s;
  const int32_t userId = users.GetUserID();
  users.SetSurname(u"Quast"_s);
  users.SetName(u"Eva"_s);
  users.SetStatus(1);
  if (!users.Update()) return u"new user"_s;

  Lends lends(&db);
  Returns returns(&db);
  Groups groups(&db);
  LendingService desk(db, lends, invs, users, returns, groups);
  // Runs once the title, copy and user exist and the desk is built, so an act from outside falls
  // between that setup and the loan.
  if (beforeTheLoan) beforeTheLoan();
  if (!desk.Lend(userId, invId, GetToday(false) + 14.0, -1)) return u"lend"_s;
  if (!desk.TakeBack(invId, LendingService::FeeBooking::ToAccount)) return u"return"_s;

  Books found(&db);
  const QString keys = TitleIndex::KeysSql(TitleIndex::Columns(), {u"quastenflosser"_s});
  // Exactly one title must be found: 0 means the search index missed the new title, and 2 means a
  // duplicate; either way the count is reported.
  const int32_t titles =
      found.Find(u" AND (BooksTab.BookID IN ("_s + keys + u"))"_s, 2, {}, false, keys);
  if (titles != 1) return u"title search (%1 titles found)"_s.arg(titles);
  return std::nullopt;
}

} // namespace

// Only DbException is turned into a message; any other exception reaches the caller.
std::optional<QString> DoTheDaysWork(const std::function<void()>& beforeTheLoan) {
  try {
    return WorkTheDay(beforeTheLoan);
  } catch (const DbException& error) {
    return u"engine error thrown: "_s + QString::fromUtf8(error.what());
  }
}

// An engine error and a missing information row both give an empty name, so an empty result cannot
// tell the two apart.
QString LibraryNameOf(const QString& path) {
  try {
    Database db;
    db.Open(path, false);
    Statement read(db, u"SELECT Per_Library FROM InfoTab"_s, Statement::Dialect::Native);
    return read.Step() ? read.ColumnText(0) : QString();
  } catch (const DbException&) {
    return QString();
  }
}

// Tables come from RowCounts of each file. A file that cannot be read yields the keys gathered
// before the error, so for an unreadable after-file every key of before counts as lost. At most
// three are listed, in table-name order and then by ascending rowid: with BooksTab rows {1,2,3}
// before and {1} after, the result is "BooksTab 2" and "BooksTab 3".
QStringList KeysLost(const QString& before, const QString& after) {
  const auto keys = [](const QString& path) {
    std::map<QString, std::set<int64_t>> found;
    try {
      Database db;
      db.Open(path, false);
      for (const auto& [table, rows] : RowCounts(path)) {
        // The program's record of the file's states, no row staff committed.
        if (table == u"LibraryStates"_s) continue;
        Statement read(db, u"SELECT rowid FROM \""_s + table + u'"', Statement::Dialect::Native);
        while (read.Step())
          found[table].insert(read.ColumnInt64(0));
      }
    } catch (const DbException&) {
    }
    return found;
  };
  const std::map<QString, std::set<int64_t>> kept = keys(after);
  QStringList lost;
  for (const auto& [table, rows] : keys(before)) {
    const auto there = kept.find(table);
    for (const int64_t key : rows)
      if ((there == kept.end() || !there->second.contains(key)) && lost.size() < 3)
        lost << table + u" "_s + QString::number(key);
  }
  return lost;
}

// The last enumerator falls out of the switch to the final return, so every path returns and the
// switch needs no default.
const char* ActName(OutsideAct act) {
  switch (act) {
    case OutsideAct::Deleted:
      return "Deleted";
    case OutsideAct::Renamed:
      return "Renamed";
    case OutsideAct::MovedOver:
      return "MovedOver";
    case OutsideAct::CopiedOver:
      return "CopiedOver";
    case OutsideAct::OlderCopiedOver:
      return "OlderCopiedOver";
    case OutsideAct::FullDisk:
      return "FullDisk";
    case OutsideAct::EarlierRescue:
      return "EarlierRescue";
    case OutsideAct::ContinuedRescue:
      break;
  }
  return "ContinuedRescue";
}

bool PutsTheOtherUnderTheName(OutsideAct act) {
  return act == OutsideAct::MovedOver || act == OutsideAct::CopiedOver;
}

bool LiesThereBefore(OutsideAct act) {
  return act == OutsideAct::EarlierRescue || act == OutsideAct::ContinuedRescue;
}

// SetCoreStartState comes first, then the folder and server globals point at this run's folder.
// Texts left from an earlier run are dropped so CheckWords sees only this run's.
SweepRun::SweepRun(SweepStaff& staff) : m_staff(staff) {
  SetCoreStartState();
  g_strDatabaseFolder = m_folder.Dir().path();
  g_strProgramFolder = m_folder.Dir().path();
  g_strServerComputer = u"127.0.0.1"_s;
  g_lServerPort = 1; // nothing listens there
  m_staff.read.clear();
}

SweepRun::~SweepRun() { ForgetTheTables(); }

void SweepRun::ForgetTheTables() { DeleteTableObjects(); }

QString SweepRun::Db() const { return m_folder.File(ConfigRole::DatabaseFile); }
QString SweepRun::Copy() const { return m_folder.File(ConfigRole::HardDiskCopyFile); }

// The library as committed is copied to committed before any change, so each act starts from the
// same kept state; an earlier file there is removed first because QFile::copy does not overwrite.
bool SweepRun::ChangeTheFile(OutsideAct act, const QString& committed, const QByteArray& other,
                             const QByteArray& older) {
  QFile::remove(committed);
  if (!QFile::copy(Db(), committed)) return false;
  switch (act) {
    case OutsideAct::Deleted:
      return QFile::remove(Db());
    case OutsideAct::Renamed:
      return QFile::rename(Db(), Db() + u".umbenannt"_s);
    case OutsideAct::MovedOver: {
      // Written beside it first, then renamed over it.
      const QString via = m_sources.filePath(u"andere.db"_s);
      // std::rename replaces the existing file in one step, where QFile::rename refuses an
      // existing target.
      return WriteBytes(via, other) && std::rename(QFile::encodeName(via).constData(),
                                                   QFile::encodeName(Db()).constData()) == 0;
    }
    case OutsideAct::CopiedOver:
      // The overwritten file took the session's rows with it, so the hard-disk copy becomes what
      // is kept.
      return WriteBytes(Db(), other) && QFile::remove(committed) && QFile::copy(Copy(), committed);
    case OutsideAct::OlderCopiedOver:
      return WriteBytes(Db(), older) && WriteBytes(committed, older);
    case OutsideAct::FullDisk:
      // Staff's disk is marked full before the file goes, so the program meets both at its next
      // write.
      m_staff.setDiskFull(true);
      return QFile::remove(Db());
    case OutsideAct::EarlierRescue:
    // The rescue acts change nothing here; the caller places what lies beside the file, and the
    // result is true.
    case OutsideAct::ContinuedRescue:
      break;
  }
  return true;
}

// The copy is taken after the history has begun, so it carries that history. The first failing
// step stops the chain and is recorded under kThrew.
bool SweepRun::WriteLibraryWithItsCopy(const QByteArray& library) {
  // The copy as a close makes it: the library's own file, at the state it was worked on last.
  if (WriteIniFile() && WriteBytes(Db(), library) && LibraryHistory::Begin(Db()) &&
      QFile::copy(Db(), Copy()))
    return true;
  Break(kThrew, u"the library folder could not be written"_s);
  return false;
}

bool SweepRun::AnySaidInGerman() const {
  for (const QString& text : m_staff.read)
    if (SaysInGerman(text)) return true;
  return false;
}

// Each text without German is a separate break carrying that text. The texts then move into
// m_heard, so the next call checks only newer ones.
void SweepRun::CheckWords() {
  for (const QString& text : m_staff.read)
    if (!SaysInGerman(text)) Break(kEngineText, text);
  m_heard += m_staff.read;
  m_staff.read.clear();
}

const char* OtherName(OtherLibrary other) {
  switch (other) {
    case OtherLibrary::Unnumbered:
      return "unnumbered";
    case OtherLibrary::Numbered:
      return "numbered";
    case OtherLibrary::Unnamed:
      return "unnamed";
    case OtherLibrary::DemoNames:
      return "with the demo's names";
    case OtherLibrary::SameTitles:
      return "unnamed with the same titles";
    case OtherLibrary::Second:
      return "a second library begun from this one";
    case OtherLibrary::OlderNumbered:
      return "this library's older state, numbered";
    case OtherLibrary::OlderUnnumbered:
      return "this library's older state, unnumbered";
    case OtherLibrary::UntouchedDemo:
      break;
  }
  return "the untouched demo";
}

bool IsOwnOlderState(OtherLibrary other) {
  return other == OtherLibrary::OlderNumbered || other == OtherLibrary::OlderUnnumbered;
}

namespace {

// Returns changed bytes and leaves the input untouched; empty names are written as given.
QByteArray NamedLibrary(const QByteArray& library, const QString& school, const QString& name) {
  return seeded_damage::Changed(library, [&](Database& db) {
    db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution=?1, Per_Library=?2"_s,
                     {DbValue(school), DbValue(name)});
  });
}

// Made once for each bundled database and kind: every run copies the bytes.
const QByteArray& Ours(BundledKind base) {
  // Entries of a std::map keep their address, so the returned reference stays valid; an empty
  // entry means not made yet.
  static std::map<BundledKind, QByteArray> made;
  QByteArray& ours = made[base];
  if (ours.isEmpty())
    ours = NamedLibrary(BundledDatabase(base), u"Unsere Schule"_s, u"Unsere Bibliothek"_s);
  return ours;
}

// The other library's own title, and due for compaction at its next close.
QByteArray WithTheOthersTitle(const QByteArray& library) {
  return seeded_damage::Changed(library, [](Database& db) {
    db.ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES ('Aus der anderen Schule')"_s);
    db.ExecuteNative(u"UPDATE InfoTab SET Misc_StartsSinceCompacting=8"_s);
  });
}

// Another school's library, begun from the bundled database that is not staff's base (the demo
// for DemoNames, staff's own base for SameTitles), as an earlier version or this one wrote it.
QByteArray OtherSchool(BundledKind base, OtherLibrary kind) {
  // The bundled database that is not staff's base: the demo when staff began from the start
  // database, and the start database otherwise.
  const BundledKind otherBase = base == BundledKind::Start ? BundledKind::Demo : BundledKind::Start;
  switch (kind) {
    case OtherLibrary::Unnumbered:
    case OtherLibrary::Numbered:
      return WithTheOthersTitle(
          NamedLibrary(BundledDatabase(otherBase), u"Andere Schule"_s, u"Andere Bibliothek"_s));
    case OtherLibrary::Unnamed:
      return WithTheOthersTitle(NamedLibrary(BundledDatabase(otherBase), {}, {}));
    case OtherLibrary::DemoNames:
      return WithTheOthersTitle(BundledDatabase(BundledKind::Demo));
    case OtherLibrary::SameTitles:
      return WithTheOthersTitle(NamedLibrary(BundledDatabase(base), {}, {}));
    case OtherLibrary::UntouchedDemo:
      return BundledDatabase(BundledKind::Demo);
    case OtherLibrary::Second:
    case OtherLibrary::OlderNumbered:
    case OtherLibrary::OlderUnnumbered:
      break;
  }
  // Second and the older states come from staff's own library, so MakeOtherOfOurs fills them in
  // later.
  return {};
}

const QByteArray& Other(BundledKind base, OtherLibrary kind) {
  static std::map<std::pair<BundledKind, OtherLibrary>, QByteArray> made;
  QByteArray& other = made[{base, kind}];
  // A cached empty result is never kept, so the kinds left empty by OtherSchool are built afresh
  // on each call.
  if (!other.isEmpty()) return other;
  other = OtherSchool(base, kind);
  if (kind == OtherLibrary::Numbered || kind == OtherLibrary::UntouchedDemo) {
    TempDir dir;
    const QString path = dir.filePath(u"andere.db"_s);
    // The demo as an install leaves it: numbered, and its first state begun.
    if (!WriteBytes(path, other) || !LibraryStamp::Give(path) ||
        (kind == OtherLibrary::UntouchedDemo && !LibraryHistory::Begin(path)))
      throw std::runtime_error("the other library could not be numbered");
    // Read back after stamping, so the cached bytes carry the number and, for the demo, its begun
    // history.
    other = BytesOf(path);
  }
  return other;
}

} // namespace

TwoLibrariesRun::TwoLibrariesRun(BundledKind base, SweepStaff& staff, OtherLibrary other)
    : SweepRun(staff), m_base(base), m_otherKind(other), m_ours(Ours(base)),
      m_other(Other(base, other)) {
  // For the kinds MakeOtherOfOurs fills in, m_other is still empty here, and MakeOtherOfOurs does
  // not update the number.
  const std::optional<LibraryStamp> stamp = LibraryStamp::OfHeader(m_other.left(LibraryStamp::kHeaderBytes));
  m_otherNumber = stamp ? stamp->library : 0;
}

// Second takes the day-before bytes with another library name, the other title and its own begun
// history; the older kinds use older or staff's bytes as they are.
void TwoLibrariesRun::MakeOtherOfOurs(const QByteArray& dayBefore, const QByteArray& older) {
  switch (m_otherKind) {
    case OtherLibrary::Second: {
      // Copied, renamed and worked on as a library of its own.
      const QString path = m_sources.filePath(u"zweite.db"_s);
      const QByteArray second =
          WithTheOthersTitle(NamedLibrary(dayBefore, u"Unsere Schule"_s, u"Lehrerbibliothek"_s));
      if (!WriteBytes(path, second) || !LibraryHistory::Begin(path))
        throw std::runtime_error("the second library could not be made");
      m_other = BytesOf(path);
      break;
    }
    case OtherLibrary::OlderNumbered:
      m_other = older;
      break;
    case OtherLibrary::OlderUnnumbered:
      m_other = m_ours;
      break;
    default:
      break;
  }
}

bool TwoLibrariesRun::WriteOwnLibrary() { return WriteLibraryWithItsCopy(m_ours); }

// A missing file never holds it. The untouched demo is told by its number; any other kind by its
// title, read without writing. An engine error counts as not holding it.
bool TwoLibrariesRun::HoldsTheOther(const QString& path) const {
  if (!QFileInfo::exists(path)) return false;
  if (m_otherKind == OtherLibrary::UntouchedDemo) {
    const std::optional<LibraryStamp> stamp = LibraryStamp::OfFile(path);
    return stamp && stamp->library == m_otherNumber;
  }
  try {
    Database db;
    db.OpenReadOnly(path);
    Statement read(db, u"SELECT count(*) FROM BooksTab WHERE Title='Aus der anderen Schule'"_s,
                   Statement::Dialect::Native);
    return read.Step() && read.ColumnInt64(0) > 0;
  } catch (const DbException&) {
    return false;
  }
}

} // namespace library_sweep
