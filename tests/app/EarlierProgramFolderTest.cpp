#include "AppTest.h"
#include "FirstStartNotice.h"

#include "app/EarlierProgramFolder.h"
#include "app/MoveLock.h"
#include "app/MoveManifest.h"
#include "app/MoveNote.h"
#include "app/MoveStaging.h"
#include "app/ProgramExit.h"
#include "app/RunStartup.h"
#include "common/Clock.h"
#include "platform/DatabaseLockFile.h"
#include "platform/FileMoves.h"
#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using Result = EarlierProgramFolder::Result;

QString DatabaseName() { return ConfigString(ConfigRole::DatabaseFile); }
QString CopyName() { return ConfigString(ConfigRole::HardDiskCopyFile); }

// A program killed in the middle of a write to the database at path: the file holds half of the
// write ('Halb'), its journal what the write replaced.
void CutOffAWrite(const QString& path) {
  TempDir scratch;
  const QString working = scratch.filePath(u"arbeit.db"_s);
  ASSERT_TRUE(QFile::copy(path, working));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(working).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN; UPDATE InfoTab SET Per_Institution='Halb'", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_db_cacheflush(db), SQLITE_OK);
  // The two files as the killed program left them; its own connection then rolls back.
  EXPECT_TRUE(WriteBytes(path, BytesOf(working)));
  EXPECT_TRUE(WriteBytes(JournalPath(path), BytesOf(JournalPath(working))));
  sqlite3_close(db);
  ASSERT_EQ(InstitutionOf(path), u"Alte Schule"_s); // read with its journal
}

// An earlier version kept its files beside the executable; the program folder is the user's data
// folder, still empty.
class EarlierProgramFolderTest : public AppTest {
protected:
  EarlierProgramFolderTest() {
    platform.setScreenSize({800, 600});
    platform.setEarlierProgramFolder(earlier.path());
    {
      Database db;
      db.Open(earlier.filePath(DatabaseName()));
      CreateSchema(db);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution = 'Alte Schule'"_s);
    }
    // The earlier folder's settings file, as the earlier version wrote it.
    g_strProgramFolder = g_strDatabaseFolder = earlier.path();
    g_strServerComputer = u"127.0.0.1"_s;
    g_strDatabasePassword = ConfigString(ConfigRole::DefaultPassword);
    EXPECT_TRUE(WriteIniFile());
    g_strProgramFolder.clear();
    g_strDatabaseFolder.clear();
    EXPECT_TRUE(earlier.writeFile(CopyName(), "copy"));
    EXPECT_TRUE(earlier.writeFile(u"libpic.bmp"_s, "picture"));
    EXPECT_TRUE(earlier.writeFile(u"nobackupprompt.tavoption"_s, ""));
    EXPECT_TRUE(earlier.writeFile(u"tavik"_s, "the program itself"));
    TakeOriginals();
  }
  ~EarlierProgramFolderTest() override { g_strDatabaseFolder.clear(); }

  // The files that move, the settings file first and the database second.
  static QStringList Moving() {
    return {u"tavik.ini"_s, DatabaseName(), CopyName(), u"libpic.bmp"_s,
            u"nobackupprompt.tavoption"_s};
  }
  // Remembers the originals' bytes as they are now.
  void TakeOriginals() {
    originals.clear();
    for (const QString& name : Moving())
      originals[name] = earlier.readFile(name);
  }
  QString Institution() { return ReadText(u"SELECT Per_Institution FROM InfoTab"_s); }
  QString InFolder(const QString& name) { return QDir(Folder()).filePath(name); }
  QString Staging() { return MoveStaging(Folder()).Folder(); }
  QString StagingList() { return MoveStaging(Folder()).ListPath(); }
  QString Marker() { return EarlierProgramFolder::MarkerPath(Folder()); }

  // The list of the originals named, as a complete staging writes it.
  MoveManifest ListOf(const QStringList& names) {
    MoveManifest list;
    for (const QString& name : names) {
      const std::optional<MoveManifest::Entry> entry =
          MoveManifest::Describe(earlier.filePath(name), name);
      EXPECT_TRUE(entry) << name.toStdString();
      if (entry) list.Add(*entry);
    }
    return list;
  }
  void CopyOriginal(const QString& name, const QString& to) {
    ASSERT_TRUE(QFile::copy(earlier.filePath(name), to)) << to.toStdString();
  }
  void StageOriginals(const QStringList& names) {
    ASSERT_TRUE(QDir().mkpath(Staging()));
    for (const QString& name : names)
      CopyOriginal(name, QDir(Staging()).filePath(name));
  }
  // The first half of an original's bytes under the temporary name a whole-file write uses.
  void HalfCopy(const QString& name, const QString& folder) {
    const QByteArray bytes = BytesOf(earlier.filePath(name));
    ASSERT_TRUE(
        WriteBytes(QDir(folder).filePath(name + u".Xa12Bc"_s), bytes.left(bytes.size() / 2)));
  }

  QString MovedMessage() {
    return u"Die Datenbank und die Einstellungen von TAVIK lagen bisher im Programmordner '"_s +
           earlier.path() + u"'. Sie wurden in den Datenordner '"_s + Folder() +
           u"' verschoben, wo eine neue Installation des Programms sie nicht löscht."_s;
  }

  // The data folder holds the earlier library whole, and nothing of the move is left.
  void ExpectMovedWhole(const QString& institution = u"Alte Schule"_s) {
    EXPECT_EQ(g_strDatabaseFolder, Folder());
    EXPECT_EQ(Institution(), institution);
    for (const QString& name : Moving()) {
      EXPECT_FALSE(QFileInfo::exists(earlier.filePath(name))) << name.toStdString();
      EXPECT_TRUE(QFileInfo::exists(InFolder(name))) << name.toStdString();
    }
    // The settings file is rewritten and the database opened at every start; the rest stays.
    for (const QString& name : Moving().mid(2))
      EXPECT_EQ(BytesOf(InFolder(name)), originals[name]) << name.toStdString();
    for (const QString& database : {DatabaseName(), CopyName()}) {
      EXPECT_FALSE(QFileInfo::exists(JournalPath(InFolder(database))));
      EXPECT_FALSE(QFileInfo::exists(earlier.filePath(JournalPath(database))));
    }
    EXPECT_FALSE(QFileInfo::exists(Staging()));
    EXPECT_FALSE(QFileInfo::exists(Marker()));
    // The program's own files stay.
    EXPECT_TRUE(QFileInfo::exists(earlier.filePath(u"tavik"_s)));
  }

  TempDir earlier;
  std::map<QString, QByteArray> originals;
};

} // namespace

TEST_F(EarlierProgramFolderTest, MovesOnceIntoTheDataFolderAndSaysWhere) {
  dialogs.ExpectMessage(MovedMessage(), 1);
  ASSERT_TRUE(RunStartup());
  ExpectMovedWhole();
  // Once: the data folder has its own files now.
  EXPECT_EQ(EarlierProgramFolder(earlier.path(), Folder()).Move(), Result::NothingToMove);
}

TEST_F(EarlierProgramFolderTest, AFailedMoveLosesNothingAndUsesTheEarlierFolder) {
  // The picture cannot be copied: a folder of that name stands in the earlier folder. The
  // settings file, the database and its copy were copied before it.
  QFile::remove(earlier.filePath(u"libpic.bmp"_s));
  ASSERT_TRUE(QDir(earlier.path()).mkdir(u"libpic.bmp"_s));
  EarlierProgramFolder failing(earlier.path(), Folder());
  ASSERT_EQ(failing.Move(), Result::Failed);
  EXPECT_EQ(failing.Reason(), u"Die Datei 'libpic.bmp' konnte nicht kopiert werden."_s);
  for (const QString& name : QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
    EXPECT_TRUE(name.endsWith(u".lck"_s)) << name.toStdString(); // only the move's lock file

  dialogs.ExpectMessage(u"Die Datenbank und die Einstellungen von TAVIK konnten nicht aus dem "_s
                        u"Programmordner '"_s +
                            earlier.path() + u"' in den Datenordner '"_s + Folder() +
                            u"' verschoben werden. "_s + failing.Reason() +
                            u" TAVIK verwendet sie bei diesem Start an ihrem bisherigen Ort."_s,
                        1);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, earlier.path());
  EXPECT_EQ(Institution(), u"Alte Schule"_s);
  EXPECT_EQ(earlier.readFile(CopyName()), originals[CopyName()]);
  EXPECT_FALSE(QFileInfo::exists(DatabaseFile()));
  EXPECT_FALSE(QFileInfo::exists(FileOf(ConfigRole::HardDiskCopyFile)));
}

TEST_F(EarlierProgramFolderTest, BothFoldersHoldingALibraryIsSaidAndTheDataFoldersIsUsed) {
  MakeDatabase({u"UPDATE InfoTab SET Per_Institution = 'Neue Schule'"_s});
  dialogs.ExpectMessage(u"Sowohl im Datenordner '"_s + Folder() +
                            u"' als auch im bisherigen Programmordner '"_s + earlier.path() +
                            u"' liegt eine Datenbank von TAVIK. TAVIK verwendet die im "
                            u"Datenordner. Die im Programmordner kann eine neue Installation des "
                            u"Programms löschen: Wenn Sie sie noch brauchen, kopieren Sie sie "
                            u"bitte an einen sicheren Ort."_s,
                        1);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, Folder());
  EXPECT_EQ(Institution(), u"Neue Schule"_s);
  for (const QString& name : Moving())
    EXPECT_EQ(earlier.readFile(name), originals[name]) << name.toStdString();
}

// A data folder on a disk without room for the library, its journal and the settings' rewrite
// gets nothing: the earlier folder serves the run, and a start with room moves.
TEST_F(EarlierProgramFolderTest, ADataDiskWithoutRoomMovesNothing) {
  int64_t files = 0;
  for (const QString& name : Moving())
    files += QFileInfo(earlier.filePath(name)).size();
  const int64_t database = QFileInfo(earlier.filePath(DatabaseName())).size();
  const QRegularExpression reason(
      u"^Auf dem Datenträger des Datenordners sind nur (\\d+ KB|\\d+,\\d MB) frei; die "
      u"Datenbank, ihr Journal und die Einstellungen brauchen dort mit einer Reserve "
      u"\\d+,\\d MB\\.$"_s);
  // No room, room for the copies alone, room for the copies and the journal.
  for (const int64_t free : {int64_t(0), files, files + database}) {
    SCOPED_TRACE(free);
    platform.setFreeBytes(Folder(), free);
    EarlierProgramFolder move(earlier.path(), Folder());
    ASSERT_EQ(move.Move(), Result::Failed);
    EXPECT_TRUE(reason.match(move.Reason()).hasMatch()) << move.Reason().toStdString();
    for (const QString& name : Moving())
      EXPECT_EQ(earlier.readFile(name), originals[name]) << name.toStdString();
    for (const QString& name : QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
      EXPECT_TRUE(name.endsWith(u".lck"_s)) << name.toStdString(); // only the move's lock file
  }

  platform.setFreeBytes(Folder(), 0);
  EarlierProgramFolder failing(earlier.path(), Folder());
  ASSERT_EQ(failing.Move(), Result::Failed);
  dialogs.ExpectMessage(failing.FailedMessage(), 1);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, earlier.path());
  EXPECT_EQ(Institution(), u"Alte Schule"_s);
  EXPECT_FALSE(QFileInfo::exists(DatabaseFile()));
  EXPECT_FALSE(QFileInfo::exists(SettingsFilePath(Folder())));
  ExitProgram(false, false, false);

  platform.setFreeBytes(Folder(), int64_t(1) << 30);
  TakeOriginals();
  dialogs.ExpectMessage(MovedMessage(), 1);
  ASSERT_TRUE(RunStartup());
  ExpectMovedWhole();
}

// --- The other accounts of the computer --------------------------------------------------------

// The earlier folder is shared by every account of the computer. The move leaves a note there;
// another account's first start says where the library went and asks before it starts on the
// demo. "Nein" writes nothing, so a later start still finds a settings file for all accounts.
TEST_F(EarlierProgramFolderTest, AnotherAccountIsToldWhereTheLibraryWentAndAskedBeforeTheDemo) {
  FixedClock clock(OleDate(2026, 3, 12, 9, 30));
  platform.setAccountName(u"bibliothek"_s);
  dialogs.ExpectMessage(MovedMessage(), 1);
  ASSERT_TRUE(RunStartup());
  ExitProgram(false, false, false);
  const std::optional<MoveNote> note = MoveNote::Read(earlier.path());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->DataFolder(), Folder());
  EXPECT_EQ(note->Account(), u"bibliothek"_s);
  EXPECT_EQ(note->Date(), u"12.03.2026"_s);

  const QString librarians = Folder();
  TempDir other;
  TempDir config;
  platform.setProgramFolder(other.path());
  platform.setAccountName(u"theke"_s);
  platform.setSystemConfigFolders({config.path()});
  const QString question =
      u"Das Benutzerkonto 'bibliothek' hat die Datenbank von TAVIK am 12.03.2026 aus '"_s +
      earlier.path() + u"' in seinen Datenordner '"_s + librarians +
      u"' verschoben. Damit alle Benutzerkonten sie benutzen: dort mit 'Datenbank verschieben' "
      u"in einen gemeinsamen Ordner verschieben und diesen in '"_s +
      config.path() +
      u"/tavik/tavik.ini' eintragen. Soll TAVIK hier stattdessen die Demo-Datenbank "
      u"installieren? Bei 'Nein' wird TAVIK beendet."_s;
  dialogs.ExpectMessage(question, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(QDir(other.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());

  // The settings file for all accounts names the library's folder: no question, no demo.
  ASSERT_TRUE(QDir().mkpath(config.filePath(u"tavik"_s)));
  ASSERT_TRUE(config.writeFile(
      u"tavik/tavik.ini"_s,
      (u"[TAVIK]\n"_s + ConfigString(ConfigRole::FolderKey) + u'=' + librarians + u'\n').toUtf8()));
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, librarians);
  EXPECT_EQ(Institution(), u"Alte Schule"_s);
  ExitProgram(false, false, false);

  // A third account without that file answers "Ja": its own demo.
  TempDir third;
  platform.setProgramFolder(third.path());
  ASSERT_TRUE(QDir(config.path()).removeRecursively());
  dialogs.ExpectMessage(question, 2);
  dialogs.ExpectMessage(FirstStartNotice(third.path()), 1);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, third.path());
  EXPECT_NE(Institution(), u"Alte Schule"_s);
  EXPECT_EQ(InstitutionOf(QDir(librarians).filePath(DatabaseName())), u"Alte Schule"_s);
}

// --- A move cut off ----------------------------------------------------------------------------

class CutOffTest;

// What a program killed at one step of the move leaves; the next start finishes the move or starts
// it again from the originals, and never takes the data folder for a library of its own.
struct CutOff {
  const char* name;
  std::function<void(CutOffTest&)> leave;
  const char* institution = "Alte Schule"; // the data folder's library afterwards
};

// Readable cases in failure reports.
[[maybe_unused]] static void PrintTo(const CutOff& cutOff, std::ostream* os) { *os << cutOff.name; }

class CutOffTest : public EarlierProgramFolderTest, public ::testing::WithParamInterface<CutOff> {
public:
  using EarlierProgramFolderTest::CopyOriginal;
  using EarlierProgramFolderTest::earlier;
  using EarlierProgramFolderTest::Folder;
  using EarlierProgramFolderTest::HalfCopy;
  using EarlierProgramFolderTest::InFolder;
  using EarlierProgramFolderTest::ListOf;
  using EarlierProgramFolderTest::Marker;
  using EarlierProgramFolderTest::Moving;
  using EarlierProgramFolderTest::StageOriginals;
  using EarlierProgramFolderTest::Staging;
  using EarlierProgramFolderTest::StagingList;
  using EarlierProgramFolderTest::TakeOriginals;
};

TEST_P(CutOffTest, TheNextStartFinishesTheMove) {
  GetParam().leave(*this);
  dialogs.ExpectMessage(MovedMessage(), 1);
  ASSERT_TRUE(RunStartup());
  ExpectMovedWhole(QString::fromUtf8(GetParam().institution));
}

namespace {

const QString kIni = u"tavik.ini"_s;

const CutOff kCutOffs[] = {
    {"SettingsCopiedOnly", [](CutOffTest& t) { t.StageOriginals({kIni}); }},
    {"DatabaseHalfCopied",
     [](CutOffTest& t) {
       t.StageOriginals({kIni});
       t.HalfCopy(DatabaseName(), t.Staging());
     }},
    // The journal could not be rolled back in the earlier folder then; it can now.
    {"JournalHalfCopied",
     [](CutOffTest& t) {
       CutOffAWrite(t.earlier.filePath(DatabaseName()));
       t.TakeOriginals();
       t.StageOriginals({kIni});
       t.HalfCopy(JournalPath(DatabaseName()), t.Staging());
     }},
    // No move cut off, but a write: rolled back before anything is copied.
    {"HotJournalInTheEarlierFolder",
     [](CutOffTest& t) {
       CutOffAWrite(t.earlier.filePath(DatabaseName()));
       t.TakeOriginals();
     }},
    {"PlacingCutOff",
     [](CutOffTest& t) {
       t.StageOriginals({DatabaseName(), CopyName(), u"libpic.bmp"_s});
       for (const QString& name : {kIni, u"nobackupprompt.tavoption"_s})
         t.CopyOriginal(name, t.InFolder(name));
       ASSERT_TRUE(t.ListOf(CutOffTest::Moving()).Write(t.StagingList()));
     }},
    {"MarkerMissing",
     [](CutOffTest& t) {
       ASSERT_TRUE(QDir().mkpath(t.Staging()));
       for (const QString& name : CutOffTest::Moving())
         t.CopyOriginal(name, t.InFolder(name));
       ASSERT_TRUE(t.ListOf(CutOffTest::Moving()).Write(t.StagingList()));
     }},
    {"OriginalsHalfRemoved",
     [](CutOffTest& t) {
       for (const QString& name : CutOffTest::Moving())
         t.CopyOriginal(name, t.InFolder(name));
       ASSERT_TRUE(t.ListOf(CutOffTest::Moving()).Write(t.Marker()));
       for (const QString& name : {u"nobackupprompt.tavoption"_s, u"libpic.bmp"_s})
         ASSERT_TRUE(QFile::remove(t.earlier.filePath(name)));
     }},
    // A placing cut off, then a run on the earlier folder: its newer library is moved.
    {"OriginalsChangedSince",
     [](CutOffTest& t) {
       t.StageOriginals({DatabaseName(), CopyName()});
       for (const QString& name : {kIni, u"libpic.bmp"_s, u"nobackupprompt.tavoption"_s})
         t.CopyOriginal(name, t.InFolder(name));
       ASSERT_TRUE(t.ListOf(CutOffTest::Moving()).Write(t.StagingList()));
       Database db;
       db.Open(t.earlier.filePath(DatabaseName()), false);
       db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution = 'Neuere Schule'"_s);
     },
     "Neuere Schule"},
    // The earlier version of the move copied straight into the data folder (through a temporary
    // file per copy) and took a settings file there for a library in use.
    {"EarlierVersionCutOffWhileCopyingTheDatabase",
     [](CutOffTest& t) {
       t.CopyOriginal(kIni, t.InFolder(kIni));
       const QByteArray bytes = BytesOf(t.earlier.filePath(DatabaseName()));
       ASSERT_TRUE(WriteBytes(t.InFolder(u"qt_temp.Ab1234"_s), bytes.left(bytes.size() / 2)));
     }},
    {"EarlierVersionCutOffWhileCopyingTheJournal",
     [](CutOffTest& t) {
       CutOffAWrite(t.earlier.filePath(DatabaseName()));
       t.TakeOriginals();
       for (const QString& name : {kIni, DatabaseName()})
         t.CopyOriginal(name, t.InFolder(name));
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Steps, CutOffTest, ::testing::ValuesIn(kCutOffs),
                         [](const ::testing::TestParamInfo<CutOff>& info) {
                           return std::string(info.param.name);
                         });

// A file step of the move that fails (a full disk at any write, sync or rename) leaves the
// originals as they were; after a run on the earlier folder the next start moves them whole.
TEST_F(EarlierProgramFolderTest, EveryFailedFileStepLosesNothing) {
  platform.failFileStep(0);
  {
    TempDir data;
    TempDir from;
    for (const QString& name : Moving())
      ASSERT_TRUE(from.writeFile(name, originals[name]));
    ASSERT_EQ(EarlierProgramFolder(from.path(), data.path()).Move(), Result::Moved);
  }
  const int steps = platform.fileSteps();
  ASSERT_GT(steps, 10);
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE(step);
    TempDir data;
    TempDir from;
    for (const QString& name : Moving())
      ASSERT_TRUE(from.writeFile(name, originals[name]));
    platform.failFileStep(step);
    const Result first = EarlierProgramFolder(from.path(), data.path()).Move();
    ASSERT_TRUE(first == Result::Failed || first == Result::Moved);
    QString expected = u"Alte Schule"_s;
    if (first == Result::Failed) {
      for (const QString& name : Moving())
        EXPECT_EQ(from.readFile(name), originals[name]) << name.toStdString();
      // This run works on the earlier folder.
      expected = u"Schule nach Schritt "_s + QString::number(step);
      Database db;
      db.Open(from.filePath(DatabaseName()), false);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution = '"_s + expected + u'\'');
      db.Close();
      platform.failFileStep(0);
      ASSERT_EQ(EarlierProgramFolder(from.path(), data.path()).Move(), Result::Moved);
    }
    EXPECT_EQ(InstitutionOf(QDir(data.path()).filePath(DatabaseName())), expected);
    for (const QString& name : Moving()) {
      EXPECT_FALSE(QFileInfo::exists(from.filePath(name))) << name.toStdString();
      if (name != DatabaseName()) {
        EXPECT_EQ(data.readFile(name), originals[name]) << name.toStdString();
      }
    }
    EXPECT_FALSE(QFileInfo::exists(MoveStaging(data.path()).Folder()));
    EXPECT_FALSE(QFileInfo::exists(EarlierProgramFolder::MarkerPath(data.path())));
  }
}

// --- Two programs at once ----------------------------------------------------------------------

// The first program, in the middle of its move: it holds both folders and has copied the settings
// file and half of the database into the staging folder of its data folder.
class FirstProgram {
public:
  FirstProgram(const QString& earlierFolder, const QString& dataFolder)
      : m_earlier(earlierFolder), m_data(dataFolder),
        m_dataLock(QDir(dataFolder).filePath(DatabaseName())),
        m_earlierLock(QDir(earlierFolder).filePath(DatabaseName())) {
    EXPECT_TRUE(m_dataLock.Claim());
    EXPECT_TRUE(m_earlierLock.Claim());
    const QString staging = MoveStaging(dataFolder).Folder();
    EXPECT_TRUE(QDir().mkpath(staging));
    EXPECT_TRUE(QFile::copy(QDir(earlierFolder).filePath(u"tavik.ini"_s),
                            QDir(staging).filePath(u"tavik.ini"_s)));
    const QByteArray bytes = BytesOf(QDir(earlierFolder).filePath(DatabaseName()));
    EXPECT_TRUE(WriteBytes(QDir(staging).filePath(DatabaseName() + u".Qw12Er"_s),
                           bytes.left(bytes.size() / 2)));
  }

  // Goes on from where it was (as a program that is let go finds it) and lets the folders go.
  void Finish() {
    if (m_finished) return;
    m_finished = true;
    m_dataLock.Unclaim();
    m_earlierLock.Unclaim();
    EXPECT_EQ(EarlierProgramFolder(m_earlier, m_data).Move(), Result::Moved);
  }
  bool Finished() const { return m_finished; }

private:
  QString m_earlier;
  QString m_data;
  DatabaseLockFile m_dataLock;
  DatabaseLockFile m_earlierLock;
  bool m_finished = false;
};

// Two programs of one user share the data folder: the second waits for the first and then finds
// the library moved, without a word about a move of its own.
TEST_F(EarlierProgramFolderTest, TheSecondProgramWaitsForTheFirstAndFindsTheMoveDone) {
  FirstProgram first(earlier.path(), Folder());
  platform.setSleepObserver([&](int) {
    EXPECT_TRUE(QFileInfo::exists(earlier.filePath(DatabaseName()))); // the first is not done
    first.Finish();
  });
  ASSERT_TRUE(RunStartup());
  EXPECT_TRUE(first.Finished());
  EXPECT_FALSE(platform.sleeps().empty());
  ExpectMovedWhole();
}

// Two users share the earlier folder: the second user's program waits for the first and finds
// nothing left to move; its own data folder stays its own.
TEST_F(EarlierProgramFolderTest, AnotherUsersProgramWaitsAndLeavesTheMoveToTheFirst) {
  TempDir firstUsersData;
  FirstProgram first(earlier.path(), firstUsersData.path());
  platform.setSleepObserver([&](int) { first.Finish(); });
  EXPECT_EQ(EarlierProgramFolder(earlier.path(), Folder()).Move(), Result::NothingToMove);
  EXPECT_TRUE(first.Finished());
  EXPECT_EQ(InstitutionOf(firstUsersData.filePath(DatabaseName())), u"Alte Schule"_s);
  for (const QString& name : Moving()) {
    EXPECT_FALSE(QFileInfo::exists(earlier.filePath(name))) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(InFolder(name))) << name.toStdString();
  }
}

// A program that holds the folders for the whole wait: the start ends and changes nothing.
TEST_F(EarlierProgramFolderTest, AProgramThatKeepsTheFoldersEndsTheStart) {
  DatabaseLockFile other(earlier.filePath(DatabaseName()));
  ASSERT_TRUE(other.Claim());
  dialogs.ExpectMessage(u"Ein anderes Programm verschiebt oder bearbeitet gerade die Datenbank "_s
                        u"von TAVIK im Programmordner '"_s +
                            earlier.path() + u"' oder im Datenordner '"_s + Folder() +
                            u"'. Bitte starten Sie TAVIK noch einmal, wenn es damit fertig ist. "
                            u"TAVIK wird beendet."_s,
                        1);
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(platform.sleeps().size(), static_cast<size_t>(MoveLock::kWaitSteps));
  for (const QString& name : Moving()) {
    EXPECT_EQ(earlier.readFile(name), originals[name]) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(InFolder(name))) << name.toStdString();
  }
}
