#include "support/BackupDatabases.h"
#include "support/BackupFolder.h"
#include "support/FailingSqliteWrites.h"
#include "support/FileBytes.h"
#include "support/GeneratedRows.h"
#include "support/IndexDamages.h"
#include "support/LibraryFileChecks.h"
#include "support/OwnPathRun.h"
#include "support/PageDamages.h"
#include "support/SeededDamages.h"
#include "support/StatementStartHook.h"
#include "support/SweepRun.h"

#include "common/SettingsFile.h"
#include "data/backup/BackupCore.h"
#include "data/backup/GzFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFileOpener.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/tables/Books.h"
#include "data/tables/Info.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

// The seeded damage sweep: libraries damaged from the start and demo databases at the byte, page
// and schema level, each taken through the program's own paths (the start as the program starts,
// the day's work at the desk, the maintained close, the start after it; or the restore of the
// file as a backup and the start after it). For every file, whatever its damage:
// - the start mends it and the day's work runs, or it puts the sound hard-disk copy in its place
//   and says so, the damaged file kept aside, or it ends with a German message and the file
//   unchanged; a restore either takes the file and the next start works on it, or refuses it in
//   German and the library stays as it was;
// - whatever the start lets staff work on is sound as the tests' own verdict reads it from the
//   disk, and so is the hard-disk copy after every close; neither the start's mend nor the copy
//   loses rows of the sound library the damage came from, when the checks see the damage;
// - a file that passed the full integrity check before the start passes it after the close;
// - no engine text reaches staff alone.
// A failure names every file that broke an invariant, with its seed and damage, so that each can
// be made again with DamageFromSeed.
namespace damage_sweep {

using namespace library_sweep;

// The everyday share: kSweepBatches tests of kSweepFiles files each, which ctest's shards spread;
// the stress test's share follows it with many more seeds.
constexpr int kSweepBatches = 24;
constexpr int kSweepFiles = 14;
constexpr int kStressBatches = 120;
constexpr int kStressFiles = 25;
constexpr uint32_t kStressFirstSeed = 100000;

// What a start or a close may not do, by name.
constexpr const char* kOpenLeftUnsound = "the start let staff work on an unsound library";
constexpr const char* kWriteBackUnsaid = "the hard-disk copy was written back without a word";
constexpr const char* kRefusalChanged = "a start that ended changed the file";
constexpr const char* kRefusalUnsaid = "a start that ended said nothing in German";
constexpr const char* kFullCheckLost = "a file that passed the full check fails it after the close";
constexpr const char* kCopyLostRows = "the hard-disk copy lost rows of the sound library";
constexpr const char* kMendLostRows = "the start's mend lost rows of the sound library";
constexpr const char* kRestoreUndone = "an accepted restore was undone at the next start";
constexpr const char* kRestoreChanged = "a refused restore changed the library";
constexpr const char* kRestoreUnsaid = "a refused restore said nothing in German";
constexpr const char* kSettingsChanged = "the start changed staff's settings or layouts";
constexpr const char* kCounterUnsaid = "the start changed the user-code counter without a word";
constexpr const char* kCandidateInstalled =
    "a write-back put a copy the open cannot take in the library's place";

// Damage kinds whose invariant the program does not yet keep, each with its reason: their files
// are counted, not failed.
struct KnownFailure {
  const char* kind;
  const char* invariant;
  const char* reason;
};
// Pages of two tables exchanged: the table that took the other's rows holds more rows than its
// indexes, which the open rebuilds over them (or the title index's own table, which the open
// builds anew), while the table that lost its rows has no index or check that misses them.
constexpr const char* kRowsOfAnotherTable =
    "a table's rows on another table's page are taken for that table's, and the indexes over them "
    "rebuilt; the table that lost them has no check that misses them";
// The settings row's or the loans' page taken by another table's rows: no check of the file sees
// the settings row gone or the loans holding rows of another table, and the desk refuses in German
// naming another cause ("kein Eintrag ausgewählt", "an einem anderen Arbeitsplatz ausgeliehen").
constexpr const char* kForeignRowsAtTheDesk =
    "the settings row lost or the loans holding another table's rows pass every check; the desk "
    "then refuses with a German message naming another cause";
const std::vector<KnownFailure> kKnownFailures = {
    {"pages swapped", kMendLostRows, kRowsOfAnotherTable},
    {"pages swapped", kCopyLostRows, kRowsOfAnotherTable},
    {"pages swapped", kWorkFailed, kForeignRowsAtTheDesk},
    {"page replaced", kWorkFailed, kForeignRowsAtTheDesk},
    {"page spliced", kWorkFailed, kForeignRowsAtTheDesk},
    // The pages of two whole tables exchanged, in a library of its own or one that vacuums itself:
    // the relations and the one-row tables catch most; a table whose rows nothing refers to that
    // takes an empty table's page, or another table's rows of its columns' kinds, passes every
    // check.
    {"table pages exchanged", kMendLostRows, kRowsOfAnotherTable},
    {"table pages exchanged", kCopyLostRows, kRowsOfAnotherTable},
    {"vacuuming itself", kMendLostRows, kRowsOfAnotherTable},
    {"vacuuming itself", kCopyLostRows, kRowsOfAnotherTable},
};

bool IsKnown(const QString& kind, const char* invariant) {
  for (const KnownFailure& known : kKnownFailures)
    if (kind == QString::fromUtf8(known.kind) &&
        QString::fromUtf8(invariant) == QString::fromUtf8(known.invariant))
      return true;
  return false;
}

// Whether a kind of damage changes bytes of the file as a disk does (a value may then have
// changed unseen), not only the schema and keys as a program does.
bool ChangesBytes(const QString& kind) {
  return SeededDamageKinds().indexOf(kind) < SeededDamageKinds().indexOf(u"schema row altered"_s) ||
         kind == u"table pages exchanged"_s || kind == u"vacuuming itself"_s;
}

// The hard-disk copy beside the damaged library before the start: none, the sound library the
// last close copied, a copy with the same damage (taken before the damage was found), or one
// that the verdict finds sound and the open cannot take (two copies sharing a media code, their
// unique index gone: the open cannot make it again).
enum class CopyBefore { None, Sound, Damaged, FailsTheOpen };

// The library as a school's file is: numbered at its first open, which its hard-disk copy and the
// damaged file carry along. The number goes into the header's place for it where the damage left
// that place as the bundled library has it (empty), so that no damage is undone.
QByteArray Numbered(QByteArray bytes) {
  constexpr int kNumberAt = 68;
  if (bytes.size() < LibraryStamp::kHeaderBytes ||
      !LibraryStamp::OfHeader(bytes.left(LibraryStamp::kHeaderBytes)) ||
      bytes.mid(kNumberAt, 4) != QByteArray(4, '\0'))
    return bytes;
  for (int i = 0; i < 4; ++i)
    bytes[kNumberAt + i] = char((uint32_t(kTestLibraryNumber) >> (24 - 8 * i)) & 0xFF);
  return bytes;
}

SeededDamage NumberedLibrary(SeededDamage damage) {
  damage.sound = Numbered(damage.sound);
  damage.damaged = Numbered(damage.damaged);
  return damage;
}

QByteArray CopyFailingTheOpen(BundledKind base) {
  return Numbered(seeded_damage::Changed(BundledDatabase(base), [](Database& db) {
    db.ExecuteNative(u"DROP INDEX InvsTab_MCode"_s);
    db.ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES ('Momo')"_s);
    db.ExecuteNative(u"INSERT INTO InvsTab (MCode, BookID, InvNumber) SELECT '-990001', "
                     u"max(BookID), n FROM BooksTab, (SELECT 990001 AS n UNION SELECT 990002) "
                     u"GROUP BY n"_s);
  }));
}

class FileRun : public SweepRun {
public:
  FileRun(const SeededDamage& damage, SweepStaff& staff)
      : SweepRun(staff), m_damage(NumberedLibrary(damage)) {}

  void Start(CopyBefore copyBefore) {
    const bool withCopy = copyBefore == CopyBefore::Sound;
    if (!WriteIniFile() || !WriteBytes(Db(), m_damage.damaged) ||
        (withCopy && !WriteBytes(Copy(), m_damage.sound)) ||
        (copyBefore == CopyBefore::Damaged && !WriteBytes(Copy(), m_damage.damaged)) ||
        (copyBefore == CopyBefore::FailsTheOpen &&
         !WriteBytes(Copy(), CopyFailingTheOpen(m_damage.base)))) {
      Break(kThrew, u"the library folder could not be written"_s);
      return;
    }
    if (!JudgeBefore()) return;
    const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
    if (!opened) return;
    m_opened = *opened == kResultDone;
    if (*opened != kResultDone && copyBefore == CopyBefore::FailsTheOpen &&
        QFileInfo::exists(Db()) && BytesOf(Db()) != m_damage.damaged)
      Break(kCandidateInstalled, m_staff.read.join(u" | "_s));
    if (*opened != kResultDone) {
      // The damaged file stays in its place, or lies aside when the library's place is empty.
      if (BytesOf(Db()) != m_damage.damaged && (QFileInfo::exists(Db()) || !KeptAside()))
        Break(kRefusalChanged, u"result %1"_s.arg(*opened));
      if (!AnySaidInGerman()) Break(kRefusalUnsaid, u"result %1"_s.arg(*opened));
      CheckWords();
      return;
    }
    if (KeptAside() && m_staff.read.isEmpty()) Break(kWriteBackUnsaid, {});
    if (const QString before = UserCodeCounterOf(m_sources.filePath(u"vorher.db"_s));
        UserCodeCounterOf(Db()) != before && m_staff.read.isEmpty())
      Break(kCounterUnsaid, before + u" became "_s + UserCodeCounterOf(Db()));
    WorkAndClose();
    if (m_fullCheckBefore == u"ok"_s && FullCheckOf(Db()) != u"ok"_s)
      Break(kFullCheckLost, FullCheckOf(Db()));
    if (withCopy)
      if (const QString lost = RowsLostFrom(Copy()); !lost.isEmpty()) Break(kCopyLostRows, lost);
    StartAgain();
  }

  // The rows of the sound library that the hard-disk copy no longer holds.
  QStringList CopyRowsLost() { return RowsLost(SoundPath(), Copy()); }
  // Whether the start opened a library for staff to work on.
  bool Opened() const { return m_opened; }

  void Restore() {
    if (!WriteIniFile() || !WriteBytes(Db(), m_damage.sound) ||
        !m_sources.writeFile(u"sicherung.db"_s, m_damage.damaged) ||
        CompressFileToGz(m_sources.filePath(u"sicherung.db"_s),
                         m_sources.filePath(u"sicherung.gz"_s)) < 0) {
      Break(kThrew, u"the backup could not be written"_s);
      return;
    }
    if (!JudgeBefore()) return;
    // The library in use, told apart from every restored file.
    {
      Database db;
      db.Open(Db(), false);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Library='in Gebrauch'"_s);
    }
    const QByteArray inUse = BytesOf(Db());
    // Staff read in the backup of their library on purpose, an older state of it.
    m_staff.GoAheadAt({u"Die Sicherung '"_s});
    const std::optional<int> restored =
        Guarded([this] { return RestoreBackup(m_sources.filePath(u"sicherung.gz"_s)); });
    m_staff.GoAheadAt({});
    if (!restored) return;
    if (*restored != kResultDone) {
      if (BytesOf(Db()) != inUse) Break(kRestoreChanged, u"result %1"_s.arg(*restored));
      if (!AnySaidInGerman()) Break(kRestoreUnsaid, u"result %1"_s.arg(*restored));
      CheckWords();
      return;
    }
    const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
    if (!opened) return;
    if (*opened != kResultDone) {
      Break(kRestoreUndone, u"the start ended with %1"_s.arg(*opened));
      CheckWords();
      return;
    }
    if (g_pInfoSet->m_Per_Library == u"in Gebrauch"_s)
      Break(kRestoreUndone, u"the library before the restore was written back"_s);
    WorkAndClose();
    if (m_fullCheckBefore == u"ok"_s && FullCheckOf(Db()) != u"ok"_s)
      Break(kFullCheckLost, FullCheckOf(Db()));
    StartAgain();
  }

private:
  QString SoundPath() {
    if (m_soundFile.isEmpty()) {
      m_soundFile = m_sources.filePath(u"gesund.db"_s);
      WriteBytes(m_soundFile, m_damage.sound);
    }
    return m_soundFile;
  }

  // Judges the damaged file before the program meets it, on a copy of its own; false when the
  // copy could not be written.
  bool JudgeBefore() {
    const QString before = m_sources.filePath(u"vorher.db"_s);
    if (!WriteBytes(before, m_damage.damaged)) {
      Break(kThrew, u"the damaged file could not be written"_s);
      return false;
    }
    m_fullCheckBefore = FullCheckOf(before);
    m_damageSeen = UnsoundReason(before);
    return true;
  }

  // The rows of the sound library that the file at path lacks, when the damage was one the checks
  // see (rows a damage took unseen cannot be missed). A damage of the schema leaves every value
  // where it was on the disk: each row must stay as it was; after a damage of the bytes, a value
  // may have changed unseen, and each table must keep its number of rows.
  QString RowsLostFrom(const QString& path) {
    if (m_damageSeen.isEmpty()) return {};
    if (!ChangesBytes(m_damage.kind)) return RowsLost(SoundPath(), path).join(u" ; "_s);
    const std::map<QString, int64_t> now = RowCounts(path);
    QStringList lost;
    for (const auto& [table, rows] : RowCounts(SoundPath())) {
      const auto kept = now.find(table);
      const int64_t left = kept == now.end() ? -1 : kept->second;
      if (left < rows) lost << u"%1: %2 rows, %3 before"_s.arg(table).arg(left).arg(rows);
    }
    return lost.join(u" ; "_s);
  }

  // The settings row of the sound library (its counters left out, which the day's work moves)
  // that the file at path no longer holds, when the damage was one the checks see and left every
  // value where it was: an upgrade run again over the current library resets them.
  QString SettingsChangedIn(const QString& path) {
    if (m_damageSeen.isEmpty() || ChangesBytes(m_damage.kind)) return {};
    const QString sound = SettingsOf(SoundPath());
    const QString now = SettingsOf(path);
    return sound == now ? QString() : u"before: "_s + sound.left(150) + u" now: "_s + now.left(150);
  }

  // The user-code counter as stored, or why it could not be read.
  static QString UserCodeCounterOf(const QString& path) {
    try {
      Database db;
      db.Open(path, false);
      return library_verdict::FirstRow(db, u"SELECT quote(Misc_NextUserCode) FROM ConfigTab"_s);
    } catch (const DbException& error) {
      return QString::fromUtf8(error.what());
    }
  }

  static QString SettingsOf(const QString& path) {
    try {
      Database db;
      db.Open(path, false);
      Statement settings(db, u"SELECT * FROM ConfigTab"_s, Statement::Dialect::Native);
      if (!settings.Step()) return u"(keine Zeile)"_s;
      QStringList cells;
      for (int c = 0; c < settings.ColumnCount(); ++c)
        if (!settings.ColumnName(c).startsWith(u"Misc_Next"_s))
          cells << settings.ColumnName(c) + u'=' + settings.ColumnText(c);
      return cells.join(u'|');
    } catch (const DbException& error) {
      return QString::fromUtf8(error.what());
    }
  }

  // Whether the damaged file lies in the database folder under another name than the library's
  // and its hard-disk copy's.
  bool KeptAside() const {
    const QDir folder(m_folder.Dir().path());
    for (const QString& name : folder.entryList(QDir::Files))
      if (folder.filePath(name) != Db() && folder.filePath(name) != Copy() &&
          BytesOf(folder.filePath(name)) == m_damage.damaged)
        return true;
    return false;
  }

  // Whether the rest of the whole judgement, which the open of a large library leaves to run
  // beside the work, found damage and stopped every further write (and said so): only then may
  // staff work on a library the tests' own checks find unsound. Waits for it to end.
  static bool WritesStoppedBesideTheWork() {
    WaitForLibraryCheck();
    return g_pDatabase->WritesStopped() == WholeCheckBesideWork::DamageText();
  }

  // The library the start opened is judged as it lies on the disk, staff's day runs on it and
  // the maintained close ends it; the hard-disk copy is judged after the close.
  void WorkAndClose() {
    const bool stopped = WritesStoppedBesideTheWork();
    if (const QString unsound = UnsoundReason(Db()); !unsound.isEmpty() && !stopped)
      Break(kOpenLeftUnsound, unsound);
    if (const QString lost = RowsLostFrom(Db()); !lost.isEmpty()) Break(kMendLostRows, lost);
    if (const QString changed = SettingsChangedIn(Db()); !changed.isEmpty())
      Break(kSettingsChanged, changed);
    CheckWords();
    const QByteArray copyBefore = BytesOf(Copy());
    const std::optional<int> worked = Guarded([this, stopped] {
      // A step the damage rightly leaves refused may end the day, when staff read why, and so
      // does every write once the writes are stopped for damage.
      if (const std::optional<QString> failed = DoTheDaysWork();
          failed && !((*failed == m_damage.refusedStep || stopped) && AnySaidInGerman()))
        Break(kWorkFailed, *failed + u": "_s + m_staff.read.join(u" | "_s));
      CloseDatabase(true);
      return 0;
    });
    if (!worked) return;
    // Damage found beside the work that the close cannot mend leaves the copy as it was, which
    // may carry the same damage, and so does a copy staff kept when the close could not tell
    // whether it held the same library: only a copy the close wrote must be sound then.
    const bool copyKept =
        m_staff.read.join(u'\n').contains(u"als die in der Festplattensicherung"_s);
    CheckWords();
    if (QFileInfo::exists(Copy()) && !((stopped || copyKept) && BytesOf(Copy()) == copyBefore))
      if (const QString unsound = UnsoundReason(Copy()); !unsound.isEmpty())
        Break(kCopyUnsound, unsound);
  }

  // The next start opens the library the close left, which is still sound.
  void StartAgain() {
    const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
    if (!opened) return;
    if (*opened != kResultDone) {
      Break(kSecondStart, u"result %1: %2"_s.arg(*opened).arg(m_staff.read.join(u" | "_s)));
    } else {
      const bool stopped = WritesStoppedBesideTheWork();
      if (const QString unsound = UnsoundReason(Db()); !unsound.isEmpty() && !stopped)
        Break(kSecondStart, u"unsound: "_s + unsound);
      Guarded([] {
        CloseDatabase(true);
        return 0;
      });
    }
    CheckWords();
  }

  const SeededDamage m_damage;
  QString m_soundFile;
  QString m_fullCheckBefore;
  QString m_damageSeen;
  bool m_opened = false;
};

// Runs the files of seeds first to first + count - 1; every file that broke an invariant not
// known for its kind fails the test, all of them named. prepare runs before each file's run.
// Each file starts with the copy given, or, without one, in the rounds' ways below.
void Sweep(uint32_t first, int count, const std::function<void()>& prepare = {},
           std::optional<CopyBefore> copy = std::nullopt) {
  SweepStaff staff;
  QStringList failures;
  std::map<QString, int> known;
  for (uint32_t seed = first; seed < first + uint32_t(count); ++seed) {
    std::optional<SeededDamage> damage;
    try {
      damage = DamageFromSeed(seed);
    } catch (const DbException& error) {
      failures << u"seed %1: the damage could not be made: %2"_s.arg(seed).arg(
          QString::fromUtf8(error.what()));
      continue;
    }
    // By rounds of the kinds, so that each kind meets each way: a fifth of the rounds come as
    // backups, a third of the others without a hard-disk copy, and a few with a copy that
    // carries the same damage.
    FileRun run(*damage, staff);
    if (prepare) prepare();
    const uint32_t round = seed / uint32_t(SeededDamageKinds().size());
    const bool viaRestore = !copy && round % 5 == 0;
    if (viaRestore)
      run.Restore();
    else
      run.Start(copy             ? *copy
                : round % 3 == 0 ? CopyBefore::None
                : round % 7 == 1 ? CopyBefore::Damaged
                                 : CopyBefore::Sound);
    for (const auto& [invariant, seen] : run.Broken()) {
      if (IsKnown(damage->kind, invariant)) {
        ++known[damage->kind + u": "_s + QString::fromUtf8(invariant)];
        continue;
      }
      failures << u"%1%2: %3 (%4)"_s.arg(damage->description,
                                         viaRestore ? u" [as a backup]"_s : QString(),
                                         QString::fromUtf8(invariant), seen.left(400));
    }
  }
  for (const auto& [what, files] : known)
    std::cout << "known, " << files << " files: " << what.toStdString() << '\n';
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " invariants broken:\n"
                                  << failures.join(u'\n').toStdString();
}

class DamageSweep : public ::testing::TestWithParam<int> {};

TEST_P(DamageSweep, EveryDamagedFileIsMendedWrittenBackOrRefusedInGerman) {
  Sweep(uint32_t(GetParam() * kSweepFiles), kSweepFiles);
}

INSTANTIATE_TEST_SUITE_P(Batches, DamageSweep, ::testing::Range(0, kSweepBatches));

class DamageSweepStress : public ::testing::TestWithParam<int> {};

TEST_P(DamageSweepStress, EveryDamagedFileIsMendedWrittenBackOrRefusedInGerman) {
  Sweep(kStressFirstSeed + uint32_t(GetParam() * kStressFiles), kStressFiles);
}

INSTANTIATE_TEST_SUITE_P(Batches, DamageSweepStress, ::testing::Range(0, kStressBatches));

// --- A hard-disk copy the open cannot take ----------------------------------------------------
// Rounds of the kinds again, each damaged library beside a copy that passes the verdict and that
// the open cannot take: the start never writes it back (every start would then end), it keeps it
// aside with the damaged library and says so.
constexpr int kCandidateBatches = 2;

class DamageSweepCandidate : public ::testing::TestWithParam<int> {};

TEST_P(DamageSweepCandidate, ACopyTheOpenCannotTakeNeverTakesTheLibrarysPlace) {
  const int files = int(SeededDamageKinds().size());
  Sweep(uint32_t(GetParam() * files), files, {}, CopyBefore::FailsTheOpen);
}

INSTANTIATE_TEST_SUITE_P(Batches, DamageSweepCandidate, ::testing::Range(0, kCandidateBatches));

// --- A library the open cannot take ------------------------------------------------------------
// Libraries that pass the check of their file but that the open's own steps cannot take: a media
// code or a user code stored twice with its unique index gone (the open cannot make it again), a
// structure version that cannot be read. Beside the sound hard-disk copy, the open's recovery
// judges them by the copy's trial's rule and writes the copy back, saying so; none ends the start
// with the engine's report while the sound copy waits.
constexpr const char* kRefusedBesideSoundCopy =
    "a library the open cannot take ended the start while its sound copy waited";

TEST(DamageSweepOpenCannotTake, TheSoundCopyTakesThePlaceOfALibraryTheOpenCannotTake) {
  const std::pair<const char*, QString> failures[] = {
      {"a media code stored twice, its unique index gone",
       u"DROP INDEX InvsTab_MCode; INSERT INTO BooksTab (Title) VALUES ('Momo'); INSERT INTO "
       u"InvsTab (MCode, BookID, InvNumber) SELECT '-990001', max(BookID), n FROM BooksTab, "
       u"(SELECT 990001 AS n UNION SELECT 990002) GROUP BY n"_s},
      {"a user code stored twice, its unique index gone",
       u"DROP INDEX UsersTab_UserCode; INSERT INTO UsersTab (UserCode, Surname) VALUES (990001, "
       u"'Doppelt'), (990001, 'Doppelt')"_s},
      {"the structure version empty", u"UPDATE InfoTab SET Version = NULL"_s},
  };
  SweepStaff staff;
  QStringList broken;
  for (const BundledKind base : {BundledKind::Start, BundledKind::Demo})
    for (const auto& failure : failures) {
      const QString& sql = failure.second;
      SeededDamage library;
      library.base = base;
      library.kind = u"open cannot take"_s;
      library.description = QString::fromUtf8(failure.first);
      library.sound = BundledDatabase(base);
      library.damaged = seeded_damage::Changed(library.sound, [&sql](Database& db) {
        for (const QString& statement : sql.split(u"; "_s))
          db.ExecuteNative(statement);
      });
      FileRun run(library, staff);
      run.Start(CopyBefore::Sound);
      if (!run.Opened())
        broken << library.description + u": "_s + QString::fromUtf8(kRefusedBesideSoundCopy);
      for (const auto& [invariant, seen] : run.Broken())
        broken << library.description + u": "_s + QString::fromUtf8(invariant) + u" ("_s +
                      seen.left(400) + u')';
    }
  EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}

// --- Every open split as a large library's open splits its work --------------------------------
// Seeds of the everyday sweep again, each library opened as one above the size the open judges
// whole (the size made to hold for any library): the open reads it as it reads a large library,
// and the rest of the whole judgement runs beside the work. The same invariants hold, where the
// check beside the work, once it has found damage and stopped every further write, says why the
// day's work is refused.
constexpr int kSplitBatches = 3;

class DamageSweepSplitOpen : public ::testing::TestWithParam<int> {};

TEST_P(DamageSweepSplitOpen, EveryDamagedFileIsMendedWrittenBackOrRefusedInGerman) {
  const int files = int(SeededDamageKinds().size());
  Sweep(uint32_t(GetParam() * files), files, [] { DatabaseFileOpener::SetWholeAtOpenBytes(0); });
}

INSTANTIATE_TEST_SUITE_P(Batches, DamageSweepSplitOpen, ::testing::Range(0, kSplitBatches));

// --- A library above the size the open judges whole ---------------------------------------------
// The demo library with generated titles, copies and loans up to beyond that size, made once, and
// the index damages a failing disk leaves that only the whole reading sees: the desk's code
// indexes without a copy's entry or with two entries exchanged, an index built over another
// column, a table that lost rows its indexes still hold. Each through the start, the day's work,
// the close and the next start, with the last close's sound copy beside it and without one.
const SeededDamage& LargeLibrary() {
  static const SeededDamage library = [] {
    TempDir dir;
    const QString path = dir.filePath(u"gross.db"_s);
    WriteBytes(path, BundledDatabase(BundledKind::Demo));
    {
      Database db;
      db.Open(path, false);
      // Inventory numbers from 800000 on, below the day's new copy's.
      AddGeneratedRows(db, 90000);
    }
    SeededDamage sound;
    sound.base = BundledKind::Demo;
    sound.kind = u"large library"_s;
    sound.sound = sound.damaged = BytesOf(path);
    return sound;
  }();
  return library;
}

std::vector<SeededDamage> LargeLibraryDamages() {
  struct Damage {
    const char* what;
    std::function<void(Database&)> make;
  };
  const UniqueIndexDamage mediaCodes{u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s, u"InvID"_s};
  const UniqueIndexDamage userCodes{u"UsersTab_UserCode"_s, u"UsersTab"_s, u"UserCode"_s,
                                    u"UserID"_s};
  const Damage damages[] = {
      {"media-code index without one copy's entry",
       [&](Database& db) { LeaveRowOutOfIndex(db, mediaCodes, 1000); }},
      {"two copies' entries exchanged in the media-code index",
       [&](Database& db) { ExchangeIndexEntries(db, mediaCodes, 1000, 2000); }},
      {"two users' entries exchanged in the user-code index",
       [&](Database& db) { ExchangeIndexEntries(db, userCodes, 1, 2); }},
      {"the copies' location index built over their owners",
       [](Database& db) {
         index_damages::RebuildUnderOwnStatement(
             db, u"InvsTab_LocationID"_s,
             index_damages::StoredSql(db, u"InvsTab_LocationID"_s)
                 .replace(u"LocationID\")"_s, u"OwnerID\")"_s));
       }},
      // Rows of the loans lost from their table, still in its indexes.
      {"loans lost from their table", {}},
  };
  std::vector<SeededDamage> made;
  for (const Damage& damage : damages) {
    TempDir dir;
    const QString path = dir.filePath(u"beschaedigt.db"_s);
    WriteBytes(path, LargeLibrary().sound);
    if (damage.make) {
      Database db;
      db.Open(path, false);
      damage.make(db);
    } else {
      PageDamages::KeepOneRowOfALeaf(path, u"LendsTab"_s);
    }
    SeededDamage large = LargeLibrary();
    large.damaged = BytesOf(path);
    large.description = u"large library, "_s + QString::fromUtf8(damage.what);
    made.push_back(std::move(large));
  }
  return made;
}

TEST(DamageSweepLargeLibraryStress, EveryDamagedFileIsMendedOrRefusedAndNoDayGoesIntoIt) {
  ASSERT_GT(LargeLibrary().sound.size(), DatabaseFileOpener::kWholeAtOpenBytes)
      << LargeLibrary().sound.size();
  SweepStaff staff;
  QStringList failures;
  for (const SeededDamage& damage : LargeLibraryDamages()) {
    for (const CopyBefore copy : {CopyBefore::Sound, CopyBefore::None}) {
      FileRun run(damage, staff);
      run.Start(copy);
      for (const auto& [invariant, seen] : run.Broken())
        failures << u"%1%2: %3 (%4)"_s.arg(damage.description,
                                           copy == CopyBefore::None ? u" [no copy]"_s : QString(),
                                           QString::fromUtf8(invariant), seen.left(400));
    }
  }
  EXPECT_TRUE(failures.isEmpty()) << failures.size() << " invariants broken:\n"
                                  << failures.join(u'\n').toStdString();
}

// The sweep's own judges: both bundled libraries are sound to the verdict and open, work and
// close without a word; every kind of damage is made from the seeds of one round of the kinds.
TEST(DamageSweepJudges, TheBundledLibrariesAreSoundAndEveryKindIsMade) {
  SweepStaff staff;
  for (const BundledKind base : {BundledKind::Start, BundledKind::Demo}) {
    SeededDamage sound;
    sound.base = base;
    sound.sound = sound.damaged = BundledDatabase(base);
    sound.kind = u"none"_s;
    FileRun run(sound, staff);
    run.Start(CopyBefore::Sound);
    for (const auto& [invariant, seen] : run.Broken())
      ADD_FAILURE() << invariant << ": " << seen.toStdString();
    // The day's work adds rows and changes none of the library's: the comparison of rows sees
    // only what a damage took.
    EXPECT_EQ(run.CopyRowsLost(), QStringList());
    EXPECT_TRUE(staff.read.isEmpty()) << staff.read.join(u" | "_s).toStdString();
  }
  QStringList made;
  for (uint32_t seed = 0; seed < uint32_t(SeededDamageKinds().size()); ++seed) {
    const SeededDamage damage = DamageFromSeed(seed);
    EXPECT_NE(damage.damaged, damage.sound) << damage.description.toStdString();
    if (!made.contains(damage.kind)) made << damage.kind;
  }
  EXPECT_EQ(made.size(), SeededDamageKinds().size());
}

// --- The library the program opened ---------------------------------------------------------
// Its file deleted, renamed, another library moved over it or copied over it in place while the
// program runs: before the day's first write, inside the loan's transaction (at its first write
// of the loan) or after the day's work, before the close. The day's work runs or stops with a
// German word; no row committed before it happened is lost: where another library took the name,
// the program saves the library beside it (the other library stays as it came, and so does one
// copied over in place), the next start asks, and staff take their own library back; after that
// start every row is in the library under the name, and the other library lies beside it as it
// came. The hard-disk copy is never taken from the other library nor from a file that fails the
// verdict.

enum class EventMoment { BeforeTheDay, AtTheLoansFirstWrite, AtTheLoansLastWrite, BeforeTheClose };
constexpr const char* kOtherLibraryChanged = "the library that took the name was changed";
constexpr const char* kCopyOfOtherFile = "the hard-disk copy was taken from another file";
constexpr const char* kRescueOfOtherFile = "a rescue holds another library";

class OpenedFileRun : public TwoLibrariesRun {
public:
  OpenedFileRun(BundledKind base, OutsideAct event, EventMoment moment, SweepStaff& staff)
      : TwoLibrariesRun(base, staff), m_event(event), m_moment(moment) {}
  void Run() {
    if (!WriteOwnLibrary()) return;
    if (const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
        opened != kResultDone) {
      Break(kSecondStart, u"the first start ended with %1"_s.arg(opened.value_or(-1)));
      return;
    }
    if (m_moment == EventMoment::BeforeTheDay) Happen();
    std::optional<QString> failed;
    {
      // Inside the loan's transaction: before its first write (nothing of it written yet), or
      // before its last (the journal made, the copy's row changed).
      std::optional<StatementStartHook> loan;
      bool lending = false;
      bool begun = false;
      const auto step = [&](const QString& sql) {
        if (!lending || m_happened || sql.startsWith(u"PRAGMA"_s)) return;
        if (m_moment == EventMoment::AtTheLoansFirstWrite) {
          if (begun) Happen();
          begun = sql.startsWith(u"BEGIN"_s);
        } else if (m_moment == EventMoment::AtTheLoansLastWrite &&
                   sql.startsWith(u"UPDATE \"InvsTab\""_s)) {
          Happen();
        }
      };
      Guarded([&] {
        failed = DoTheDaysWork([&] {
          lending = true;
          loan.emplace(*g_pDatabase, step);
        });
        return 0;
      });
    }
    if (m_moment == EventMoment::BeforeTheClose) Happen();
    if (!m_happened) Break(kThrew, u"the day's work never reached the moment"_s);
    if (failed && !AnySaidInGerman()) Break(kWorkFailed, *failed);
    Guarded([] {
      CloseDatabase(true);
      return 0;
    });
    if (!AnySaidInGerman()) Break(kLossUnsaid, {});
    CheckWords();
    CheckFiles();
  }

private:
  QString Committed() const { return m_sources.filePath(u"festgeschrieben.db"_s); }

  void Happen() {
    m_happened = true;
    if (!ChangeTheFile(m_event, Committed(), m_other))
      Break(kThrew, u"the file could not be changed"_s);
  }

  void CheckFiles() {
    // The copy holds the library the program opened, or what it held before.
    if (LibraryNameOf(Copy()) != u"Unsere Bibliothek"_s)
      Break(kCopyOfOtherFile, LibraryNameOf(Copy()));
    if (const QString unsound = UnsoundReason(Copy()); !unsound.isEmpty())
      Break(kCopyUnsound, unsound);
    const bool anotherTookTheName =
        m_event == OutsideAct::MovedOver || m_event == OutsideAct::CopiedOver;
    // Compared before the next start, which may give the other library its own number.
    if (anotherTookTheName && BytesOf(Db()) != m_other) Break(kOtherLibraryChanged, {});
    if (m_event == OutsideAct::MovedOver && SavedBeside().isEmpty())
      Break(kCommittedRowsLost, u"no file beside the name holds them"_s);
    CheckRescues();
    // Where another library took the name, the start asks; staff take their own library back,
    // the rescue that holds the day or else the hard-disk copy.
    m_staff.GoAheadAt({u"Neben der Datenbank"_s, u"Unter dem Namen der Datenbank liegt"_s});
    const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
    m_staff.GoAheadAt({});
    for (const QString& text : m_staff.read)
      if (text.contains(u"älterer Stand"_s)) Break(kOwnFileCalledOlder, text);
    if (opened != kResultDone) {
      Break(kSecondStart,
            u"result %1: %2"_s.arg(opened.value_or(-1)).arg(m_staff.read.join(u" | "_s)));
      CheckWords();
      return;
    }
    if (const QStringList lost = KeysLost(Committed(), Db()); !lost.isEmpty())
      Break(kCommittedRowsLost, lost.join(u" ; "_s));
    // Where the other library gave way to staff's own, it stays beside it as it came (a library
    // that holds nothing staff entered gives way to it without a word).
    if (anotherTookTheName && !HoldsTheOther(Db()) && KeptBeside(m_other).isEmpty())
      Break(kOtherLibraryChanged, u"no file beside the name holds it as it came"_s);
    CheckWords();
  }

  // A file of the database folder, not the name's, whose bytes are bytes.
  QString KeptBeside(const QByteArray& bytes) const {
    const QDir folder(m_folder.Dir().path());
    for (const QString& name : folder.entryList(QDir::Files))
      if (folder.filePath(name) != Db() && BytesOf(folder.filePath(name)) == bytes)
        return folder.filePath(name);
    return QString();
  }

  // Every rescue beside the name holds the library the program opened.
  void CheckRescues() {
    const QDir folder(m_folder.Dir().path());
    for (const QString& name : folder.entryList({u"tavik_gerettet*.db"_s}, QDir::Files))
      if (LibraryNameOf(folder.filePath(name)) != u"Unsere Bibliothek"_s)
        Break(kRescueOfOtherFile, name + u": "_s + LibraryNameOf(folder.filePath(name)));
  }

  // A file of the database folder, not the name's nor the copy's, that holds the library with
  // every row committed before the file changed.
  QString SavedBeside() const {
    const QDir folder(m_folder.Dir().path());
    for (const QString& name : folder.entryList(QDir::Files)) {
      const QString path = folder.filePath(name);
      if (path == Db() || path == Copy() || name.endsWith(u"-journal"_s) ||
          name.endsWith(u".lck"_s))
        continue;
      if (LibraryNameOf(path) == u"Unsere Bibliothek"_s && KeysLost(Committed(), path).isEmpty())
        return path;
    }
    return QString();
  }

  OutsideAct m_event;
  EventMoment m_moment;
  bool m_happened = false;
};

// The event at each moment in the start and the demo library: what each run broke, named by its
// library and moment.
QStringList BrokenByEvent(OutsideAct event, std::initializer_list<EventMoment> moments) {
  SweepStaff staff;
  QStringList failures;
  for (const BundledKind base : {BundledKind::Start, BundledKind::Demo})
    for (const EventMoment moment : moments) {
      OpenedFileRun run(base, event, moment, staff);
      run.Run();
      for (const auto& [invariant, seen] : run.Broken())
        failures << u"%1 library, moment %2: %3 (%4)"_s.arg(
            base == BundledKind::Start ? u"start"_s : u"demo"_s, QString::number(int(moment)),
            QString::fromUtf8(invariant), seen.left(400));
    }
  return failures;
}

class OpenedFileSweep : public ::testing::TestWithParam<OutsideAct> {};

TEST_P(OpenedFileSweep, TheLibraryTheProgramOpenedIsKept) {
  const QStringList failures =
      BrokenByEvent(GetParam(), {EventMoment::BeforeTheDay, EventMoment::AtTheLoansFirstWrite,
                                 EventMoment::AtTheLoansLastWrite, EventMoment::BeforeTheClose});
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

std::string EventName(const ::testing::TestParamInfo<OutsideAct>& info) {
  return ActName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Events, OpenedFileSweep,
                         ::testing::Values(OutsideAct::Deleted, OutsideAct::Renamed,
                                           OutsideAct::MovedOver, OutsideAct::CopiedOver),
                         EventName);

// --- The program's own paths without a dialog --------------------------------------------------
// The end, the day's next write, the close's compaction, the password change and the write-back,
// each against every outside act (library_sweep::OwnPathRun says what they keep); the paths staff
// take through a dialog are swept with the dialogs in tests/admin.

class CorePathRun : public OwnPathRun {
public:
  using OwnPathRun::OwnPathRun;

protected:
  void TakePath() override {
    switch (m_cell.path) {
      case OwnPath::End:
      case OwnPath::CompactionAtTheClose:
        // The program alone on the library: the close compacts when it is due.
        m_folder.SetHolders(1);
        CloseDatabase(true);
        m_folder.SetHolders(0);
        break;
      case OwnPath::PasswordChange:
        if (ChangeDatabasePassword(u"geheim"_s).reopen == kResultDone) CloseDatabase(true);
        break;
      case OwnPath::WriteBack:
        CloseDatabase(true);
        // A disk that fails between two starts damages the library under the name.
        if (QFileInfo(Db()).size() > 0) PageDamages::KeepOneRowOfALeaf(Db(), u"ElementsTab"_s);
        break;
      default:
        ADD_FAILURE() << "a path without a dialog expected: " << PathName(m_cell.path);
    }
  }
};

class OwnPathSweep : public ::testing::TestWithParam<OwnPathRow> {};

TEST_P(OwnPathSweep, EveryOutsideActLeavesTheLibraryTheProgramOpenedWhole) {
  SweepStaff staff;
  SweepRow<CorePathRun>(GetParam(), staff);
}

INSTANTIATE_TEST_SUITE_P(Paths, OwnPathSweep,
                         ::testing::ValuesIn(RowsOf({OwnPath::End, OwnPath::Write,
                                                     OwnPath::CompactionAtTheClose,
                                                     OwnPath::PasswordChange, OwnPath::WriteBack})),
                         RowName);

// --- The close's own steps that fail ----------------------------------------------------------
// A compaction whose result fails its judgement (the media kinds' table stored as "create table
// ...", which VACUUM INTO leaves out), a hard-disk copy that a failing disk writes wrong,
// a full disk while the close mends derived damage: each is a failure of the program's own step,
// which says nothing of the library. The day's work stands: the next start opens the library with
// every row the day committed; the hard-disk copy is sound, and staff read German.

enum class FailingStep { CompactionResult, CopyWritten, DiskFullAtTheMend };

constexpr const char* kDaysRowsLost = "rows the day committed are lost";

class OwnStepRun : public SweepRun {
public:
  OwnStepRun(BundledKind base, FailingStep step, SweepStaff& staff)
      : SweepRun(staff), m_base(base), m_step(step) {}
  ~OwnStepRun() { m_staff.setWrittenBytesGarbled(false); }

  void Run() {
    // Connections go through the failing layer from the start; it fails nothing until armed.
    FailingSqliteWrites full;
    if (!WriteLibraryWithItsCopy(BundledDatabase(m_base))) return;
    if (OpenDatabaseChecked() != kResultDone) {
      Break(kSecondStart, u"the first start failed"_s);
      return;
    }
    if (const std::optional<QString> failed = DoTheDaysWork()) {
      Break(kWorkFailed, *failed);
      return;
    }
    if (!QFile::copy(Db(), Committed())) Break(kThrew, u"the day's library was not kept"_s);
    Guarded([&] {
      Prepare(full);
      CloseDatabase(true);
      return 0;
    });
    m_staff.setWrittenBytesGarbled(false);
    full.Disarm();
    CheckWords();
    if (QFileInfo::exists(Copy()))
      if (const QString unsound = UnsoundReason(Copy()); !unsound.isEmpty())
        Break(kCopyUnsound, unsound);
    const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
    if (opened != kResultDone) {
      Break(kSecondStart, u"result %1"_s.arg(opened.value_or(-1)));
    } else if (const QStringList lost = KeysLost(Committed(), Db()); !lost.isEmpty()) {
      Break(kDaysRowsLost, lost.join(u" ; "_s));
    }
    Guarded([] {
      CloseDatabase(true);
      return 0;
    });
    CheckWords();
  }

private:
  QString Committed() const { return m_sources.filePath(u"tag.db"_s); }

  // Sets the close's failing step up, with the library open.
  void Prepare(FailingSqliteWrites& full) {
    switch (m_step) {
      case FailingStep::CompactionResult:
        DamageSchema(*g_pDatabase, {u"UPDATE sqlite_master SET sql='create table' || "
                                    u"substr(sql, 13) WHERE name='MediaTab'"_s});
        g_pInfo->Edit();
        g_pInfoSet->m_Misc_StartsSinceCompacting = 8;
        g_pInfo->Update();
        break;
      case FailingStep::CopyWritten:
        m_staff.setWrittenBytesGarbled(true);
        break;
      case FailingStep::DiskFullAtTheMend:
        BuildIndexOverOtherColumn(*g_pDatabase, u"InvsTab_MCode"_s, u"InvsTab"_s, u"MCode"_s,
                                  u"InvNumber"_s);
        full.Arm(Db(), 0);
        break;
    }
  }

  BundledKind m_base;
  FailingStep m_step;
};

class OwnStepSweep : public ::testing::TestWithParam<FailingStep> {};

TEST_P(OwnStepSweep, AFailedStepOfTheCloseLeavesTheLibraryAsTheDayLeftIt) {
  SweepStaff staff;
  QStringList failures;
  for (const BundledKind base : {BundledKind::Start, BundledKind::Demo}) {
    OwnStepRun run(base, GetParam(), staff);
    run.Run();
    for (const auto& [invariant, seen] : run.Broken())
      failures << u"%1 library: %2 (%3)"_s.arg(base == BundledKind::Start ? u"start"_s : u"demo"_s,
                                               QString::fromUtf8(invariant), seen.left(400));
  }
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

std::string StepName(const ::testing::TestParamInfo<FailingStep>& info) {
  switch (info.param) {
    case FailingStep::CompactionResult:
      return "CompactionResult";
    case FailingStep::CopyWritten:
      return "CopyWritten";
    case FailingStep::DiskFullAtTheMend:
      break;
  }
  return "DiskFullAtTheMend";
}

INSTANTIATE_TEST_SUITE_P(Steps, OwnStepSweep,
                         ::testing::Values(FailingStep::CompactionResult, FailingStep::CopyWritten,
                                           FailingStep::DiskFullAtTheMend),
                         StepName);

} // namespace damage_sweep
