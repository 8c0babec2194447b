#include "data/connection/DatabaseConnection.h"
#include "data/connection/DamagedFilesAside.h"

#include "common/ConfigStrings.h"
#include "common/Conversions.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "common/ShellSetting.h"
#include "data/backup/BackupTarget.h"
#include "data/backup/GzFile.h"
#include "data/connection/Compaction.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabaseHooks.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/DatabasePassword.h"
#include "data/connection/FirstRunInstall.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/jet/JetDatabaseConversion.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "data/tables/Help.h"
#include "data/tables/Info.h"
#include "data/tables/Invs.h"
#include "data/tables/Text.h"
#include "platform/DatabaseLockFile.h"
#include "platform/FileMoves.h"
#include "support/BackupDatabases.h"
#include "support/DamagedSchemas.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"
#include "support/HoldingProcess.h"
#include "support/LibraryNotices.h"
#include "support/OtherWorkstationLock.h"
#include "support/SqliteFileShim.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <deque>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct Question {
  QString text;
  QStringList captions;
};

class DatabaseConnectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_platform.setSleepsSkipped(true);
    g_strProgramFolder = m_dir.path();
    g_strDatabaseFolder = m_dir.path();
    g_strServerComputer = u"127.0.0.1"_s;
    g_lServerPort = 1; // nothing listens there: the server cannot be reached
    g_strDatabasePassword.clear();
    ASSERT_TRUE(WriteIniFile());
    MessageQuestion::InstallHook(
        [this](const QString& text, const QString& c1, const QString& c2, const QString& c3) {
          QStringList captions{c1};
          for (const QString& c : {c2, c3})
            if (!c.isEmpty()) captions << c;
          m_questions.push_back({text, captions});
          if (m_answers.empty()) return 1;
          const int answer = m_answers.front();
          m_answers.pop_front();
          return answer;
        });
    DatabaseHooks::InstallPasswordPrompt([this](const QString& text, int maxLength) {
      m_prompts.push_back(text);
      EXPECT_EQ(maxLength, 14);
      std::optional<QString> answer;
      if (!m_passwordAnswers.empty()) {
        answer = m_passwordAnswers.front();
        m_passwordAnswers.pop_front();
      }
      return answer;
    });
    // The bundled databases are withheld unless a test offers its own.
    FirstRunInstall::SetSource(
        [this](BundledKind kind) { return kind == BundledKind::Demo ? m_demo : m_start; });
  }

  void TearDown() override {
    DeleteTableObjects();
    MessageQuestion::InstallHook({});
    DatabaseHooks::Reset();
    FirstRunInstall::SetSource({});
    g_bTerminalMode = false;
    g_bCustomerRule = false;
    g_strDatabasePassword.clear();
  }

  static QString Db() { return DatabaseFolderFile(ConfigRole::DatabaseFile); }
  static QString Copy() { return DatabaseFolderFile(ConfigRole::HardDiskCopyFile); }
  static QString SetAside() { return DatabaseFolderFile(ConfigRole::SetAsideFile); }

  // A new database of this program at path; institution names it in InfoTab.
  static void MakeDatabase(const QString& path, const QString& password = {},
                           const QString& institution = u"Testschule"_s) {
    ::MakeDatabase(path, institution);
    if (password.isEmpty()) return;
    Database db;
    db.Open(path, false);
    DatabasePassword::Set(db, password);
  }
  static QByteArray DatabaseBytes(const QString& institution) {
    TempDir scratch;
    MakeDatabase(scratch.filePath(u"x.db"_s), {}, institution);
    return scratch.readFile(u"x.db"_s);
  }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
  }
  // The institution stored in the database file at path.
  static QString Institution(const QString& path) {
    Database db;
    db.Open(path, false);
    Statement read(db, u"SELECT Per_Institution FROM InfoTab"_s);
    return read.Step() ? read.ColumnText(0) : QString();
  }
  static int StartsSinceCompacting(const QString& path) {
    Database db;
    db.Open(path, false);
    Statement read(db, u"SELECT Misc_StartsSinceCompacting FROM InfoTab"_s);
    return read.Step() ? static_cast<int>(read.ColumnInt64(0)) : -1;
  }
  static void SetStartsSinceCompacting(int starts) {
    g_pInfo->Edit();
    g_pInfoSet->m_Misc_StartsSinceCompacting = static_cast<int16_t>(starts);
    g_pInfo->Update();
  }
  // The password the database folder's settings file holds.
  static QString StoredPassword() {
    const QString kept = g_strDatabasePassword;
    EXPECT_TRUE(ReadIniFile(false, g_strDatabaseFolder, false));
    const QString stored = g_strDatabasePassword;
    g_strDatabasePassword = kept;
    return stored;
  }
  bool Asked(const QString& start) const {
    for (const Question& q : m_questions)
      if (q.text.startsWith(start)) return true;
    return false;
  }
  static void ExpectNoJournals() {
    for (const QString& path : {Db(), Copy(), SetAside()})
      EXPECT_FALSE(QFileInfo::exists(JournalPath(path))) << path.toStdString();
  }

  FakePlatform m_platform;
  TempDir m_dir;
  std::vector<Question> m_questions;
  std::deque<int> m_answers;
  QStringList m_prompts;
  std::deque<QString> m_passwordAnswers;
  QByteArray m_demo;
  QByteArray m_start;
};

const QString kRestoredNotice = u"Beachten Sie bitte: Die Datenbank konnte nicht normal geöffnet "
                                u"werden. Die Festplattensicherung wurde zurückgeschrieben."_s;
const QString kFirstRun = u"Sie starten TAVIK zum ersten Mal. "_s;
const QString kBackupQuestion = u"Die Datenbank konnte nicht geöffnet werden. Möchten Sie eine "
                                u"gesicherte Datenbank einlesen ?"_s;
const QString kBusy = u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet. Bitte "
                      u"versuchen Sie es in einem Augenblick noch einmal."_s;

// --- First run ---------------------------------------------------------------------------------

TEST_F(DatabaseConnectionTest, FirstRunInstallsTheDemoOrElseTheStartDatabase) {
  struct Case {
    bool demo;
    QString institution;
    QString notice;
  };
  for (const Case& c : {Case{true, u"Demo"_s, kFirstRun + u"Die 'Demo-Datenbank'"_s},
                        Case{false, u"Start"_s, kFirstRun + u"Die 'Start-Datenbank'"_s}}) {
    SCOPED_TRACE(c.institution.toStdString());
    RemoveDatabaseFile(Db());
    m_questions.clear();
    m_demo = c.demo ? DatabaseBytes(u"Demo"_s) : QByteArray();
    m_start = DatabaseBytes(u"Start"_s);
    // An empty database file left behind counts as none.
    ASSERT_TRUE(Write(Db(), {}));
    FirstRunInstall::SetFirstStartFolder(m_dir.path());

    ASSERT_EQ(OpenDatabaseChecked(), 0);
    EXPECT_TRUE(IsDatabaseOpen(true));
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, c.institution);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_TRUE(m_questions[0].text.startsWith(c.notice));
    EXPECT_EQ(m_questions[0].captions, QStringList{u"OK"_s});
    CloseDatabase(false);
  }
}

TEST_F(DatabaseConnectionTest, ABundledDatabaseTakesTheLocalesCurrencySymbolWhereThereIsOne) {
  struct Case {
    QString locale; // "" = the C locale, which has none
    QString stored;
  };
  const QByteArray demo = DatabaseBytes(u"Demo"_s); // its amounts are in €
  for (const Case& c : {Case{u"CHF"_s, u"CHF"_s}, Case{QString(), u"€"_s}}) {
    SCOPED_TRACE(c.stored.toStdString());
    RemoveDatabaseFile(Db());
    m_demo = demo;
    m_platform.setCurrencySymbol(c.locale);
    FirstRunInstall::SetFirstStartFolder(m_dir.path());
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    EXPECT_EQ(g_pInfoSet->m_Misc_CurSymbol, c.stored);
    // Amounts are shown with the stored symbol where the locale has none.
    EXPECT_EQ(CurrencySymbol(), c.stored);
    CloseDatabase(false);
  }
}

TEST_F(DatabaseConnectionTest, FirstRunWithoutBundledDatabasesAsksWhatToDo) {
  m_answers = {1}; // "TAVIK beenden"
  EXPECT_EQ(OpenDatabaseChecked(), 2);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_EQ(m_questions[0].text, u"Die Datenbank konnte nicht geöffnet werden (im Verzeichnis "_s +
                                     m_dir.path() +
                                     u"). Sie können ein anderes Verzeichnis auswählen oder eine "
                                     u"Datenbank-Sicherung einlesen."_s);
  EXPECT_EQ(m_questions[0].captions,
            (QStringList{u"TAVIK beenden"_s, u"anderes Verzeichnis"_s, u"Sicherung einlesen"_s}));
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(g_pDatabase, nullptr);
  // Nothing was created in the folder's place of the database.
  EXPECT_FALSE(QFileInfo::exists(Db()));
  EXPECT_FALSE(QFileInfo::exists(Copy()));
}

TEST_F(DatabaseConnectionTest, FirstRunOpensTheFolderTheOperatorPicks) {
  TempDir other;
  const QString otherDb = other.filePath(ConfigString(ConfigRole::DatabaseFile));
  MakeDatabase(otherDb, {}, u"Andere"_s);
  m_answers = {2}; // "anderes Verzeichnis"
  m_platform.queueFolderAnswer(other.path() + u'/');

  ASSERT_EQ(OpenDatabase(), 0);
  EXPECT_EQ(g_strDatabaseFolder, other.path());
  EXPECT_FALSE(g_bNetworkFolder);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere"_s);
  EXPECT_EQ(m_platform.folderPickerTitles(),
            QStringList{u"Verzeichnis der gewünschten Datenbank auswählen:"_s});
  // The successful open writes the settings files for the new folder.
  EXPECT_TRUE(QFileInfo::exists(SettingsFilePath(other.path())));
}

TEST_F(DatabaseConnectionTest, StartInAnEmptyFolderOpensTheBundledDemoDatabase) {
  FirstRunInstall::SetSource({});
  TempDir empty;
  g_strProgramFolder = empty.path();
  ASSERT_TRUE(ReadIniFile(true, g_strProgramFolder, true));
  ASSERT_EQ(g_strDatabaseFolder, empty.path());
  FirstRunInstall::SetFirstStartFolder(empty.path());

  ASSERT_EQ(OpenDatabaseChecked(), 0);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_TRUE(m_questions[0].text.startsWith(kFirstRun + u"Die 'Demo-Datenbank'"_s));
  const auto count = [](const QString& table) {
    Statement statement(*g_pDatabase, u"SELECT count(*) FROM "_s + table);
    return statement.Step() ? statement.ColumnInt64(0) : -1;
  };
  EXPECT_GT(count(u"BooksTab"_s), 0);
  EXPECT_GT(count(u"InvsTab"_s), 0);
  EXPECT_GT(count(u"UsersTab"_s), 0);
  EXPECT_GT(count(u"LendsTab"_s), 0);
  EXPECT_TRUE(m_platform.messages().empty());

  // The maintained close leaves the hard-disk copy beside it.
  CloseDatabase(true);
  EXPECT_TRUE(QFileInfo(Copy()).size() > 0);
}

// A folder without a library gets a bundled database only at the account's first start in its
// own data folder. Anywhere else (a library's folder whose database was moved away, a share not
// mounted) it is a library that is missing: the operator is asked what to do, naming the folder,
// and nothing is created there.
TEST_F(DatabaseConnectionTest, AMissingLibraryGetsTheDemoOnlyAtTheFirstStartInTheOwnDataFolder) {
  TempDir shared;
  struct Case {
    const char* name;
    QString databaseFolder;
    QString firstStartFolder;
  };
  const Case cases[] = {
      {"a later start in the own data folder", m_dir.path(), QString()},
      {"a later start in a library's folder", shared.path(), QString()},
      {"a first start whose settings name another folder", shared.path(), m_dir.path()},
  };
  m_demo = DatabaseBytes(u"Demo"_s);
  m_start = DatabaseBytes(u"Start"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_questions.clear();
    g_strDatabaseFolder = c.databaseFolder;
    ASSERT_TRUE(WriteIniFile());
    FirstRunInstall::SetFirstStartFolder(c.firstStartFolder);
    m_answers = {1}; // "TAVIK beenden"
    EXPECT_EQ(OpenDatabaseChecked(), 2);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].text,
              u"Die Datenbank konnte nicht geöffnet werden (im Verzeichnis "_s + c.databaseFolder +
                  u"). Sie können ein anderes Verzeichnis auswählen oder "
                  u"eine Datenbank-Sicherung einlesen."_s);
    EXPECT_FALSE(IsDatabaseOpen(false));
    EXPECT_FALSE(FirstRunInstall::HoldsLibrary(c.databaseFolder));
  }
  // The first start in the own data folder installs the demo.
  m_questions.clear();
  g_strDatabaseFolder = m_dir.path();
  ASSERT_TRUE(WriteIniFile());
  FirstRunInstall::SetFirstStartFolder(m_dir.path());
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Demo"_s);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_TRUE(m_questions[0].text.startsWith(kFirstRun + u"Die 'Demo-Datenbank'"_s));
}

// --- Hard-disk copy ----------------------------------------------------------------------------

TEST_F(DatabaseConnectionTest, MissingDatabaseIsRecoveredFromTheHardDiskCopy) {
  MakeDatabase(Copy(), {}, u"Kopie"_s);
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_EQ(m_questions[0].text, LibraryNotices::MissingCopiedBack(Db()));
  EXPECT_TRUE(QFileInfo::exists(Copy()));
  EXPECT_FALSE(QFileInfo::exists(SetAside()));
  ExpectNoJournals();
}

// A library set aside by an earlier write-back is never removed by the next: the next one takes
// a numbered name (a second write-back used to delete the first one's library).
TEST_F(DatabaseConnectionTest, DamagedDatabaseIsSetAsideAndTheCopyWrittenBack) {
  MakeDatabase(Copy(), {}, u"Kopie"_s);
  const QByteArray garbage(8192, 'x');
  ASSERT_TRUE(Write(Db(), garbage));
  ASSERT_TRUE(Write(SetAside(), "an older set-aside file"));

  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
  EXPECT_EQ(Bytes(SetAside()), "an older set-aside file");
  const QString numbered = m_dir.filePath(u"tavik_defekt2.db"_s);
  EXPECT_EQ(Bytes(numbered), garbage);
  ExpectNoJournals();
  EXPECT_FALSE(QFileInfo::exists(JournalPath(numbered)));
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_TRUE(m_questions[0].text.startsWith(kRestoredNotice));
  EXPECT_TRUE(m_platform.messages().empty());
}

// A database of another program, or an Access file of another program (converted first), is
// no database of this program: the good hard-disk copy takes its place as for a damaged file,
// and without a copy the operator reads a German sentence before the question, not the engine's
// "no such table".
TEST_F(DatabaseConnectionTest, AnotherProgramsDatabaseIsTreatedAsDamage) {
  TempDir scratch;
  const QString foreign = scratch.filePath(u"fremd.db"_s);
  {
    Database db;
    db.Open(foreign, true);
    db.ExecuteNative(u"CREATE TABLE Kunden (Name TEXT)"_s);
  }
  const QByteArray access = Bytes(MdbFixture("testV1997.mdb"));
  ASSERT_FALSE(access.isEmpty());
  const std::pair<const char*, QByteArray> files[] = {{"SQLite", Bytes(foreign)},
                                                      {"Access", access}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    for (const bool withCopy : {true, false}) {
      SCOPED_TRACE(withCopy ? "with a copy" : "without a copy");
      DeleteTableObjects();
      for (const QString& path : {Db(), Copy(), SetAside(), JetDatabaseConversion::KeptPath(Db())})
        RemoveDatabaseFile(path);
      m_questions.clear();
      m_platform.clearRecords();
      ASSERT_TRUE(Write(Db(), bytes));
      if (withCopy) {
        MakeDatabase(Copy(), {}, u"Kopie"_s);
        ASSERT_EQ(OpenDatabaseChecked(), 0);
        EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
        ASSERT_EQ(m_questions.size(), 1u);
        EXPECT_TRUE(m_questions[0].text.startsWith(kRestoredNotice));
        EXPECT_TRUE(m_platform.messages().empty());
        continue;
      }
      m_answers = {1}; // "Nein"
      m_platform.queueMessageAnswer(IDOK);
      EXPECT_EQ(OpenDatabaseChecked(), 2);
      ASSERT_EQ(m_platform.messages().size(), 1u);
      EXPECT_EQ(m_platform.messages()[0].text,
                u"Die Datei '"_s + Db() + u"' ist keine Datenbank von TAVIK."_s);
      ASSERT_EQ(m_questions.size(), 1u);
      EXPECT_EQ(m_questions[0].text, kBackupQuestion);
    }
  }
}

// A library damaged in place so that the quick check passes: what the open meets is said in a
// German sentence, the engine's text only inside it, and the open goes on where it can mend.
TEST_F(DatabaseConnectionTest, WhatTheOpenMeetsInADamagedLibraryIsSaidInGerman) {
  const QString openFailed = u"Beim Öffnen der Datenbank ist ein Fehler aufgetreten."_s;
  const QString repairNow = u"Bitte senden Sie Ihre Datenbank umgehend an Velmor zur Korrektur "
                            u"eines Datenfehlers."_s;
  // Damage without a hard-disk copy: the reason, then the question.
  const QString damaged = u"Die Datenbank '"_s + Db() +
                          u"' ist beschädigt, und es gibt keine Festplattensicherung, die an ihre "
                          u"Stelle treten könnte. Die Datenbank bleibt, wie sie ist."_s;
  struct Case {
    const char* name;
    QStringList damage;
    int result; // what the open ends with
    QStringList systemMessages;
    QStringList questions;
  };
  const Case cases[] = {
      // Was "index GroupsTab_UserID already exists" alone, at every start.
      {"index whose row names it in other letter case",
       {u"UPDATE sqlite_master SET name='GroupsTab_UserId' WHERE name='GroupsTab_UserID'"_s},
       0,
       {},
       {}},
      // Was "invalid fts5 file format (found 99, expected 4) - run 'rebuild'" alone; the open
      // rebuilds the index, which holds nothing but what the titles give.
      {"title index unreadable while its rebuild is due",
       {u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Momo')"_s,
        u"UPDATE BooksTitleIndex_config SET v=99 WHERE k='version'"_s,
        u"DELETE FROM BooksTitleIndex_docsize"_s},
       0,
       {},
       {}},
      // The checks meet the rule; was "unknown function: lengsh()" before the question. A rule
      // of the file's own the engine cannot carry out is damage, said in German (a sound
      // hard-disk copy would take the file's place).
      {"function in a table's rule misspelt",
       {u"UPDATE sqlite_master SET sql=replace(sql, 'length(', 'lengsh(') WHERE name='BooksTab'"_s},
       2,
       {damaged},
       {kBackupQuestion}},
      // Opened, and every new title then failed "table BooksTab has no column named SearchTitle".
      // The stored statement names a column the schema lacks: damage, said in German.
      {"column renamed by a lost letter",
       {u"UPDATE sqlite_master SET sql=replace(sql, '\"SearchTitle\"', '\"SearchTitl\"') "
        u"WHERE name='BooksTab'"_s},
       2,
       {damaged},
       {kBackupQuestion}},
  };
  m_platform.allowUnusedAnswers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteTableObjects();
    for (const QString& path : {Db(), Copy(), SetAside()})
      RemoveDatabaseFile(path);
    m_questions.clear();
    m_platform.clearRecords();
    MakeDatabase(Db());
    {
      Database db;
      db.Open(Db(), false);
      DamageSchema(db, c.damage);
    }
    m_platform.queueMessageAnswer(IDOK);
    const int result = OpenDatabaseChecked();
    QStringList systemMessages;
    for (const FakePlatform::Message& message : m_platform.messages())
      systemMessages << message.text;
    QStringList questions;
    for (const Question& question : m_questions)
      questions << question.text;
    for (const QString& text : systemMessages + questions)
      EXPECT_TRUE(text.startsWith(openFailed) || text.startsWith(repairNow) || text == damaged ||
                  text == kBackupQuestion)
          << text.toStdString();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(systemMessages, c.systemMessages);
    EXPECT_EQ(questions, c.questions);
  }
}

TEST_F(DatabaseConnectionTest, DamagedCopyIsNotWrittenBackAndTheOperatorIsAsked) {
  const QByteArray garbage(8192, 'x');
  const QByteArray copy(4096, 'y');
  ASSERT_TRUE(Write(Db(), garbage));
  ASSERT_TRUE(Write(Copy(), copy));
  m_answers = {1}; // "Nein"

  EXPECT_EQ(OpenDatabaseChecked(), 2);
  // Neither file takes the other's place: both are kept aside as they were, and the German
  // question names them, without a window of its own for the engine's report of the damage.
  const QStringList kept = {Db() + u".beschaedigt"_s, Copy() + u".beschaedigt"_s};
  EXPECT_EQ(Bytes(kept[0]), garbage);
  EXPECT_EQ(Bytes(kept[1]), copy);
  EXPECT_FALSE(QFileInfo::exists(SetAside()));
  EXPECT_TRUE(m_platform.messages().empty());
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_EQ(m_questions[0].text, DamagedFilesAside::Question(kept));
  EXPECT_EQ(m_questions[0].captions, (QStringList{u"Nein"_s, u"Ja"_s}));
}

TEST_F(DatabaseConnectionTest, RestoredCopyThatFailsTooIsNotRestoredASecondTime) {
  MakeDatabase(Copy(), {}, u"Kopie"_s);
  ASSERT_TRUE(Write(Db(), QByteArray(8192, 'x')));
  // The copy is written back, but a damaged page turns up when its structure is read.
  int reads = 0;
  DatabaseHooks::InstallUpdateDb([&reads]() -> int {
    ++reads;
    throw DbException(u"database disk image is malformed"_s, SQLITE_CORRUPT);
  });

  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(OpenDatabaseChecked(), 2);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(Bytes(SetAside()), QByteArray(8192, 'x'));
  EXPECT_EQ(Institution(Db()), u"Kopie"_s);
  // Why, in German: never the engine's English.
  ASSERT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(m_platform.messages()[0].text,
            u"Die Datenbank '"_s + Db() +
                u"' ist beschädigt, auch nachdem TAVIK die "
                u"Festplattensicherung '"_s +
                Copy() +
                u"' an ihre Stelle gesetzt hat. Die ursprüngliche, "
                u"beschädigte Datenbank liegt unverändert unter '"_s +
                SetAside() + u"'."_s);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_EQ(m_questions[0].text, kBackupQuestion);
}

TEST_F(DatabaseConnectionTest, UnreachableDatabaseIsNeverReplacedByTheCopy) {
  MakeDatabase(Copy(), {}, u"Kopie"_s);
  // A folder in the database file's place: the file cannot be opened, but it is not damaged.
  ASSERT_TRUE(QDir().mkpath(Db()));
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(OpenDatabaseChecked(), 2);
  EXPECT_TRUE(QFileInfo(Db()).isDir());
  EXPECT_FALSE(QFileInfo::exists(SetAside()));
  EXPECT_EQ(Institution(Copy()), u"Kopie"_s);
  EXPECT_TRUE(Asked(kBackupQuestion));
}

// --- Holders -----------------------------------------------------------------------------------

TEST_F(DatabaseConnectionTest, OtherHoldersFollowTheHolderRule) {
  MakeDatabase(Db());
  const QString refusal = u"Die Datenbank ist bereits von einer anderen Anwendung geöffnet !"_s;
  {
    HoldingProcess other([&](const HoldingProcess::Report& report) {
      DatabaseLockFile slot(Db());
      report(slot.Acquire(u"anderer"_s) ? "1" : "0");
    });
    ASSERT_EQ(other.Reported(), "1");
    EXPECT_EQ(CountCurrentDatabaseUsers(), 1);
    // One other holder and no server to tell: refused.
    EXPECT_EQ(OpenDatabaseChecked(), 18);
    EXPECT_FALSE(IsDatabaseOpen(false));
    ASSERT_FALSE(m_questions.empty());
    EXPECT_EQ(m_questions.back().text, refusal);

    DatabaseLockFile third(Db());
    ASSERT_TRUE(third.Acquire(u"dritter"_s));
    m_questions.clear();
    EXPECT_EQ(OpenDatabaseChecked(), 18);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].text, refusal);
  }
  // Alone again: the open takes its own slot, the close gives it back.
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_EQ(CountCurrentDatabaseUsers(), 1);
  EXPECT_EQ(CompactDatabase(), 6);
  CloseDatabase(false);
  EXPECT_EQ(CountCurrentDatabaseUsers(), 0);
}

// Another workstation's write outlasts the wait of the open (the start, or the reopen after a step
// of the administration; the lock held by a second connection): staff read why, and that the
// library stays as it is, and are offered no backup to read in over a library that is whole. They
// were, after the busy notice. Once the write is done the library opens.
TEST_F(DatabaseConnectionTest, AnOpenKeptOutByAnotherWorkstationsWriteOffersNoBackup) {
  MakeDatabase(Db());
  const QByteArray before = Bytes(Db());
  {
    OtherWorkstationLock other(Db());
    other.Take(u"BEGIN EXCLUSIVE"_s);
    EXPECT_NE(OpenDatabaseChecked(), 0);
    EXPECT_FALSE(IsDatabaseOpen(false));
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].text,
              u"Die Datenbank konnte nicht geöffnet werden, weil ein anderer Arbeitsplatz die "
              u"Datenbank gerade bearbeitet. Sie bleibt unverändert. Bitte starten Sie TAVIK in "
              u"einem Augenblick neu."_s);
    EXPECT_EQ(m_questions[0].captions, QStringList{u"OK"_s});
    EXPECT_TRUE(other.WaitedOnceWithTheCursor());
  }
  EXPECT_EQ(Bytes(Db()), before);
  ASSERT_EQ(OpenDatabaseChecked(), 0);
}

// --- Password ----------------------------------------------------------------------------------

TEST_F(DatabaseConnectionTest, DatabaseWithoutPasswordOpensAtOnceAndClearsAStoredOne) {
  MakeDatabase(Db());
  g_strDatabasePassword = u"veraltet"_s;
  ASSERT_TRUE(WritePasswordToIni());
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_TRUE(g_strDatabasePassword.isEmpty());
  EXPECT_TRUE(StoredPassword().isEmpty());
  EXPECT_TRUE(m_prompts.isEmpty());
  EXPECT_EQ(BuildConnectString(true), QString());
}

struct LadderCase {
  const char* name;
  QString filePassword;
  QString stored;
  std::vector<QString> entries; // the prompt's answers; nothing queued = cancelled
  int result;
  int prompts;
  QString storedAfter;
};

class PasswordLadderTest : public DatabaseConnectionTest {
protected:
  void Check(const LadderCase& c) {
    SCOPED_TRACE(c.name);
    RemoveDatabaseFile(Db());
    MakeDatabase(Db(), c.filePassword);
    g_strDatabasePassword = c.stored;
    ASSERT_TRUE(WritePasswordToIni());
    m_prompts.clear();
    m_passwordAnswers.assign(c.entries.begin(), c.entries.end());
    const QByteArray before = Bytes(Db());

    EXPECT_EQ(OpenDatabaseChecked(), c.result);
    EXPECT_EQ(m_prompts.size(), c.prompts);
    EXPECT_EQ(IsDatabaseOpen(true), c.result == 0);
    EXPECT_EQ(StoredPassword(), c.storedAfter);
    if (c.prompts > 0) {
      EXPECT_EQ(m_prompts[0], u"Die Datenbank konnte nicht geöffnet werden. Bitte geben Sie das "
                              u"Datenbankpaßwort ein."_s);
    }
    DeleteTableObjects();
    // A refused password is never mistaken for damage.
    EXPECT_FALSE(QFileInfo::exists(SetAside()));
    if (c.result != 0) {
      EXPECT_EQ(Bytes(Db()), before);
    }
  }
};

TEST_F(PasswordLadderTest, StoredPasswordAndItsNumericConversionOpenWithoutAsking) {
  const QString numeric = DatabasePassword::NumericConversion(u"1234"_s);
  Check({"stored password", u"geheim"_s, u"geheim"_s, {}, 0, 0, u"geheim"_s});
  Check({"numeric conversion", numeric, u"1234"_s, {}, 0, 0, numeric});
}

TEST_F(PasswordLadderTest, WrongPasswordLeadsToTheDefaultAndThenToTheOperator) {
  Check({"wrong, then entered", u"richtig"_s, u"falsch"_s, {u"richtig"_s}, 0, 1, u"richtig"_s});
  Check({"entered wrong twice",
         u"richtig"_s,
         u"falsch"_s,
         {u"nein"_s, u"richtig"_s},
         0,
         2,
         u"richtig"_s});
  // The default password (empty) was written before the prompt came.
  Check({"prompt cancelled", u"richtig"_s, u"falsch"_s, {}, 7, 1, QString()});
}

TEST_F(DatabaseConnectionTest, ChangedPasswordGuardsTheFileAndIsStored) {
  MakeDatabase(Db());
  ASSERT_EQ(OpenDatabaseChecked(), 0);

  PasswordChange change = ChangeDatabasePassword(u"neu"_s);
  EXPECT_TRUE(change.changed);
  EXPECT_EQ(change.reopen, 0);
  EXPECT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(StoredPassword(), u"neu"_s);
  EXPECT_EQ(BuildConnectString(true), u";PWD=neu"_s);
  EXPECT_EQ(BuildConnectString(false), u"neu"_s);
  DeleteTableObjects();
  {
    Database db;
    db.Open(Db(), false);
    EXPECT_TRUE(DatabasePassword::IsSet(db));
    EXPECT_TRUE(DatabasePassword::Matches(db, u"neu"_s));
    EXPECT_FALSE(DatabasePassword::Matches(db, QString()));
  }

  ASSERT_EQ(OpenDatabaseChecked(), 0);
  change = ChangeDatabasePassword(QString());
  EXPECT_TRUE(change.changed);
  EXPECT_EQ(change.reopen, 0);
  DeleteTableObjects();
  Database db;
  db.Open(Db(), false);
  EXPECT_FALSE(DatabasePassword::IsSet(db));
}

TEST_F(DatabaseConnectionTest, PasswordChangeNeedsTheFileToItselfAndPutsTheOldPasswordBack) {
  MakeDatabase(Db(), u"alt"_s);
  g_strDatabasePassword = u"alt"_s;
  ASSERT_TRUE(WritePasswordToIni());
  ASSERT_EQ(OpenDatabase(), 0);
  DatabaseLockFile other(Db());
  ASSERT_TRUE(other.Acquire(u"anderer"_s));

  const PasswordChange change = ChangeDatabasePassword(u"neu"_s);
  EXPECT_FALSE(change.changed);
  EXPECT_EQ(change.reopen, 0);
  EXPECT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(StoredPassword(), u"alt"_s);
}

// Another workstation writes when staff change the password (the lock held by a second
// connection): the change waits for it once, with the wait cursor, while the library is still
// open, says so, and leaves the password and the library as they were. It closed the library,
// waited for the write without a word, failed unsaid, and waited again to open it.
TEST_F(DatabaseConnectionTest, APasswordChangeBehindAnotherWorkstationsWriteWaitsOnce) {
  MakeDatabase(Db());
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  OtherWorkstationLock other(Db());
  other.Take(u"BEGIN IMMEDIATE"_s);
  m_platform.queueMessageAnswer(IDOK);
  const PasswordChange change = ChangeDatabasePassword(u"neu"_s);
  EXPECT_FALSE(change.changed);
  EXPECT_EQ(change.reopen, 0);
  EXPECT_TRUE(IsDatabaseOpen(true));
  EXPECT_EQ(StoredPassword(), QString());
  ASSERT_EQ(m_platform.messages().size(), 1u);
  EXPECT_TRUE(m_platform.messages()[0].text.startsWith(kBusy))
      << m_platform.messages()[0].text.toStdString();
  EXPECT_TRUE(other.WaitedOnceWithTheCursor());
  EXPECT_TRUE(m_questions.empty());
}

TEST_F(DatabaseConnectionTest, FailedReopenAfterAPasswordChangeIsReportedAsTheOpenResult) {
  MakeDatabase(Db());
  ASSERT_EQ(OpenDatabase(), 0);
  DatabaseHooks::InstallUpdateDb([] { return 5; });

  const PasswordChange change = ChangeDatabasePassword(u"neu"_s);
  EXPECT_TRUE(change.changed);
  EXPECT_EQ(change.reopen, 5);
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(g_pConfig, nullptr);
}

TEST_F(DatabaseConnectionTest, UnwritablePasswordChangesNothing) {
  MakeDatabase(Db());
  ASSERT_EQ(OpenDatabase(), 0);
  m_platform.setProfileWritesFail(true);
  const PasswordChange change = ChangeDatabasePassword(u"neu"_s);
  m_platform.setProfileWritesFail(false);
  EXPECT_FALSE(change.changed);
  EXPECT_TRUE(IsDatabaseOpen(true));
  EXPECT_TRUE(g_strDatabasePassword.isEmpty());
}

// --- Close, compaction -------------------------------------------------------------------------

TEST_F(DatabaseConnectionTest, EighthStartCompactsAndRefreshesTheCopy) {
  MakeDatabase(Db());
  {
    Database db;
    db.Open(Db(), false);
    db.Execute(u"CREATE TABLE Ballast (x TEXT)"_s);
    db.Execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
               u"INSERT INTO Ballast SELECT printf('%0500d', i) FROM n"_s);
    db.Execute(u"DELETE FROM Ballast"_s);
  }
  const qint64 before = QFileInfo(Db()).size();
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  SetStartsSinceCompacting(8);

  CloseDatabase(true);
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_LT(QFileInfo(Db()).size(), before);
  EXPECT_EQ(StartsSinceCompacting(Db()), 0);
  // The copy is a fresh copy of the compacted file.
  EXPECT_EQ(QFileInfo(Copy()).size(), QFileInfo(Db()).size());
  EXPECT_EQ(StartsSinceCompacting(Copy()), 0);
  EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::CompactionFile)));
  ExpectNoJournals();
  EXPECT_TRUE(m_platform.messages().empty());
  EXPECT_EQ(CountCurrentDatabaseUsers(), 0);
}

TEST_F(DatabaseConnectionTest, CompactionWaitsForTheEighthStartAndForOtherHoldersToLeave) {
  MakeDatabase(Db());
  struct Case {
    int starts;
    bool otherHolder;
  };
  for (const Case& c : {Case{7, false}, Case{8, true}}) {
    SCOPED_TRACE(c.starts);
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    SetStartsSinceCompacting(c.starts);
    std::optional<DatabaseLockFile> other;
    if (c.otherHolder) {
      other.emplace(Db());
      ASSERT_TRUE(other->Acquire(u"anderer"_s));
    }
    RemoveDatabaseFile(Copy());
    CloseDatabase(true);
    EXPECT_EQ(StartsSinceCompacting(Db()), c.starts);
    // The copy is refreshed either way.
    EXPECT_EQ(StartsSinceCompacting(Copy()), c.starts);
  }
}

TEST_F(DatabaseConnectionTest, FailedCompactionStillResetsTheCounterAndKeepsTheDatabase) {
  struct Case {
    const char* name;
    QString blocked; // made a folder, so the step on that name fails
  };
  const std::vector<Case> cases = {
      {"temporary file", DatabaseFolderFile(ConfigRole::CompactionFile)},
      {"older copy cannot step aside", JournalPath(OlderCopyOf(Copy()))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveDatabaseFile(Db());
    MakeDatabase(Db(), {}, u"Aktuell"_s);
    // A library made anew: no copy of the one before is kept for it.
    RemoveDatabaseFile(Copy());
    CopyRecord::Forget(Copy());
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    SetStartsSinceCompacting(9);
    ASSERT_TRUE(QDir().mkpath(c.blocked + u"/inhalt"_s));
    m_platform.clearRecords();

    m_platform.queueMessageAnswer(IDOK);
    CloseDatabase(true);
    EXPECT_EQ(StartsSinceCompacting(Db()), 0);
    EXPECT_EQ(Institution(Db()), u"Aktuell"_s);
    EXPECT_FALSE(QFileInfo::exists(JournalPath(Db())));
    EXPECT_GE(m_platform.messages().size(), 1u);
    EXPECT_FALSE(Asked(u"Fehler beim Komprimieren"_s));
    ASSERT_TRUE(QDir(c.blocked).removeRecursively());
    // The database opens again.
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    DeleteTableObjects();
  }
}

TEST_F(DatabaseConnectionTest, CompactDatabaseNeedsNoHoldersAndRotatesTheFiles) {
  MakeDatabase(Db(), {}, u"Aktuell"_s);
  MakeDatabase(Copy(), {}, u"Alt"_s);
  EXPECT_EQ(CompactDatabase(), 0);
  // The database as it was is the hard-disk copy now; the compacted one is in its place.
  EXPECT_EQ(Institution(Db()), u"Aktuell"_s);
  EXPECT_EQ(Institution(Copy()), u"Aktuell"_s);
  ExpectNoJournals();
}

// --- Open state, flags -------------------------------------------------------------------------

TEST_F(DatabaseConnectionTest, OpenSetsTheProgramWideObjectsAndFlags) {
  struct Case {
    QString institution;
    bool deactivateWindows;
    bool terminalAvailable;
    bool customerRule;
    bool terminalMode;
    // This account's shell setting names the program (else it kept the desktop).
    bool terminalAccount = true;
  };
  for (const Case& c : {Case{u"Städtische Kestrel-Schule Nord"_s, true, true, true, true},
                        Case{u"Kestrel-schule"_s, true, false, false, false},
                        Case{u"Grundschule"_s, false, true, false, false},
                        Case{u"Grundschule"_s, true, true, false, false, false}}) {
    SCOPED_TRACE(c.institution.toStdString());
    RemoveDatabaseFile(Db());
    MakeDatabase(Db(), {}, c.institution);
    {
      Database db;
      db.Open(Db(), false);
      db.Execute(u"UPDATE ConfigTab SET Run_DeactivateWindows=?"_s, {DbValue(c.deactivateWindows)});
    }
    m_platform.setTerminalModeAvailable(c.terminalAvailable);
    m_platform.setShellSetting(c.terminalAccount ? ProgramShellEntry() : kDesktopShell.toString());
    int labelsSet = 0;
    DatabaseHooks::InstallSetVariableFieldLabels([&labelsSet] { ++labelsSet; });

    ASSERT_EQ(OpenDatabaseChecked(), 0);
    EXPECT_TRUE(IsDatabaseOpen(true));
    EXPECT_NE(g_pConfig, nullptr);
    EXPECT_EQ(g_pConfigSet, g_pConfig->GetSet());
    EXPECT_EQ(g_pInfoSet, g_pInfo->GetSet());
    EXPECT_NE(g_pText, nullptr);
    EXPECT_NE(g_pHelp, nullptr);
    EXPECT_EQ(g_bCustomerRule, c.customerRule);
    EXPECT_EQ(g_bTerminalMode, c.terminalMode);
    EXPECT_EQ(labelsSet, 1);

    DeleteTableObjects();
    DeleteTableObjects();
    EXPECT_FALSE(IsDatabaseOpen(false));
    EXPECT_EQ(g_pDatabase, nullptr);
    EXPECT_EQ(g_pConfig, nullptr);
    EXPECT_EQ(g_pConfigSet, nullptr);
    EXPECT_EQ(g_pInfo, nullptr);
    EXPECT_EQ(g_pInfoSet, nullptr);
    EXPECT_EQ(g_pText, nullptr);
    EXPECT_EQ(g_pHelp, nullptr);
  }
}

TEST_F(DatabaseConnectionTest, FailedOpenInTerminalModeOffersToHandTheShellBack) {
  g_bTerminalMode = true;
  int reactivated = 0;
  DatabaseHooks::InstallReactivateWindows([&reactivated] { ++reactivated; });
  m_answers = {1, 2}; // "TAVIK beenden", then "Ja"
  EXPECT_EQ(OpenDatabaseChecked(), 11);
  EXPECT_EQ(reactivated, 1);
  ASSERT_EQ(m_questions.size(), 2u);
  EXPECT_EQ(m_questions[1].text, u"Soll die Arbeitsoberfläche (Desktop) reaktiviert werden ?"_s);
  EXPECT_EQ(m_questions[1].captions, (QStringList{u"Nein"_s, u"Ja"_s}));
}

TEST_F(DatabaseConnectionTest, SettingsFileOfTheDatabaseFolderMustBeReadable) {
  MakeDatabase(Db());
  ASSERT_TRUE(QFile::remove(SettingsFilePath(m_dir.path())));
  EXPECT_EQ(OpenDatabaseChecked(), 10);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_EQ(m_questions[0].text,
            u"Die Datei 'tavik.ini' konnte im Datenbankverzeichnis nicht gelesen werden."_s);
}

TEST_F(DatabaseConnectionTest, JetFileGoesToItsReaderAndIsNotTakenForDamage) {
  MakeDatabase(Copy());
  QByteArray jet(4096, '\0');
  jet.replace(4, 15, "Standard Jet DB");
  ASSERT_TRUE(Write(Db(), jet));

  // Without the reader the file is refused and stays as it is.
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(OpenDatabaseChecked(), 10);
  EXPECT_EQ(Bytes(Db()), jet);
  EXPECT_FALSE(QFileInfo::exists(SetAside()));
  EXPECT_EQ(m_platform.messages().size(), 1u);

  QStringList converted;
  DatabaseHooks::InstallConvertJetDatabase([&converted](const QString& path) {
    converted << path;
    EXPECT_EQ(CountCurrentDatabaseUsers(), 0); // the file is closed for the reader
    RemoveDatabaseFile(path);
    MakeDatabase(path, {}, u"Umgewandelt"_s);
    return 0;
  });
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  EXPECT_EQ(converted, QStringList{Db()});
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Umgewandelt"_s);
}

// --- Never lose the good copy ------------------------------------------------------------------

// The institution of the intact database at path; "" when it is missing or damaged.
QString IntactInstitution(const QString& path) {
  try {
    Database db;
    db.Open(path, false);
    db.CheckIntact();
    Statement read(db, u"SELECT Per_Institution FROM InfoTab"_s);
    return read.Step() ? read.ColumnText(0) : QString();
  } catch (const DbException&) {
    return {};
  }
}

// Zeroes the first pages of table's b-tree in the file at path (within the file) and moves the
// file change counter on, so that a connection that has the file open reads the pages again.
void DamageTable(const QString& path, const QString& table) {
  int64_t root = 0;
  int64_t pageSize = 0;
  int64_t pages = 0;
  {
    Database db;
    db.Open(path, false);
    Statement find(db, u"SELECT rootpage FROM sqlite_master WHERE name=?"_s,
                   Statement::Dialect::Native);
    find.Bind(1, DbValue(table));
    ASSERT_TRUE(find.Step());
    root = find.ColumnInt64(0);
    Statement size(db, u"PRAGMA page_size"_s, Statement::Dialect::Native);
    ASSERT_TRUE(size.Step());
    pageSize = size.ColumnInt64(0);
    Statement count(db, u"PRAGMA page_count"_s, Statement::Dialect::Native);
    ASSERT_TRUE(count.Step());
    pages = count.ColumnInt64(0);
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  for (int64_t page = root; page < root + 3 && page <= pages; ++page) {
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(int(pageSize), '\0')), pageSize);
  }
  ASSERT_TRUE(file.seek(24));
  QByteArray counter = file.read(4);
  counter[3] = char(counter[3] + 1);
  ASSERT_TRUE(file.seek(24));
  ASSERT_EQ(file.write(counter), 4);
}

// Enough titles that the titles table spans many pages.
void AddTitles(const QString& path) {
  Database db;
  db.Open(path, false);
  db.ExecuteNative(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300) "
                   u"INSERT INTO BooksTab (Title) SELECT printf('Titel %0200d', i) FROM n"_s);
}

const QString kDamagedAtClose = u"Die Datenbank ist beschädigt. Die Festplattensicherung wurde "
                                u"deshalb nicht erneuert."_s;

TEST_F(DatabaseConnectionTest, DamagedFilesNeverReplaceAGoodCopy) {
  enum class When { Open, Close, CloseWithCompaction };
  struct Case {
    const char* name;
    QString table;
    When when;
  };
  const Case cases[] = {
      // Opens that once succeeded without a word, or failed at every start in the upgrade.
      {"titles damaged before the open", u"BooksTab"_s, When::Open},
      {"information damaged before the open", u"InfoTab"_s, When::Open},
      // Closes that once copied the damaged file over the good copy, or compacted it.
      {"titles damaged while open", u"BooksTab"_s, When::Close},
      {"titles damaged while open, compaction due", u"BooksTab"_s, When::CloseWithCompaction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& path : {Db(), Copy(), SetAside()})
      ASSERT_TRUE(RemoveDatabaseFile(path));
    MakeDatabase(Db(), {}, u"Aktuell"_s);
    AddTitles(Db());
    MakeDatabase(Copy(), {}, u"Kopie"_s);
    const QByteArray goodCopy = Bytes(Copy());
    m_questions.clear();
    m_platform.clearRecords();

    if (c.when == When::Open) {
      DamageTable(Db(), c.table);
      const QByteArray damaged = Bytes(Db());
      ASSERT_EQ(OpenDatabaseChecked(), 0);
      EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
      EXPECT_EQ(Bytes(SetAside()), damaged);
      EXPECT_TRUE(Asked(kRestoredNotice));
      DeleteTableObjects();
      continue;
    }
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    if (c.when == When::CloseWithCompaction) SetStartsSinceCompacting(8);
    DamageTable(Db(), c.table);
    const QByteArray damaged = Bytes(Db());
    CloseDatabase(true);
    EXPECT_FALSE(IsDatabaseOpen(false));
    EXPECT_EQ(Bytes(Copy()), goodCopy);
    EXPECT_EQ(Bytes(Db()), damaged);
    EXPECT_TRUE(Asked(kDamagedAtClose));
    EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::CompactionFile)));
    // The next start finds the damage and writes the good copy back.
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
    EXPECT_TRUE(Asked(kRestoredNotice));
    DeleteTableObjects();
  }
}

// A compaction that meets damage says nothing in the engine's English: it leaves the database
// and the hard-disk copy as they are and tells its caller, which says it in German.
TEST_F(DatabaseConnectionTest, ACompactionThatMeetsDamageLeavesTheTellingToItsCaller) {
  MakeDatabase(Db(), {}, u"Aktuell"_s);
  AddTitles(Db());
  MakeDatabase(Copy(), {}, u"Kopie"_s);
  DamageTable(Db(), u"BooksTab"_s);
  const QByteArray damaged = Bytes(Db());
  const QByteArray goodCopy = Bytes(Copy());
  EXPECT_EQ(CompactDatabase(), kResultDamaged);
  EXPECT_TRUE(m_platform.messages().empty());
  EXPECT_TRUE(m_questions.empty());
  EXPECT_EQ(Bytes(Db()), damaged);
  EXPECT_EQ(Bytes(Copy()), goodCopy);
  EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::CompactionFile)));
}

TEST_F(DatabaseConnectionTest, AWriteThatFailsAtAnyStepLeavesEveryGoodFileGood) {
  TempDir target;
  const QString backupName = ConfigString(ConfigRole::BackupFile);
  const QString olderBackup = target.filePath(backupName);
  QByteArray newBackup;
  {
    TempDir scratch;
    MakeDatabase(scratch.filePath(u"g.db"_s), {}, u"Gesichert"_s);
    ASSERT_GT(CompressFileToGz(scratch.filePath(u"g.db"_s), scratch.filePath(u"g.gz"_s)), 0);
    newBackup = scratch.readFile(u"g.gz"_s);
  }
  const QString backupToRead = target.filePath(u"einlesen.gz"_s);
  ASSERT_TRUE(Write(backupToRead, newBackup));

  struct Operation {
    const char* name;
    std::function<void()> prepare; // before the failure is armed
    std::function<void()> run;
  };
  const auto open = [] { ASSERT_EQ(OpenDatabaseChecked(), 0); };
  const auto openForCompaction = [] {
    ASSERT_EQ(OpenDatabaseChecked(), 0);
    SetStartsSinceCompacting(8);
  };
  const Operation operations[] = {
      {"maintained close", open, [] { CloseDatabase(true); }},
      {"maintained close with compaction", openForCompaction, [] { CloseDatabase(true); }},
      {"compaction", [] {}, [] { CompactDatabase(); }},
      {"restore", [] {}, [&] { RestoreBackup(backupToRead); }},
      {"backup copy", [] {}, [&] { CheckBackupTarget(0, target.path() + u'/'); }},
  };
  const QStringList databases{u"Aktuell"_s, u"Gesichert"_s};
  const QStringList copies{u"Kopie"_s, u"Aktuell"_s};
  // A failed step may report itself or not: one "OK" stays queued for the next report, and the
  // one left at the end is no fault.
  m_platform.allowUnusedAnswers();
  bool answerQueued = false;
  for (const Operation& operation : operations) {
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(operation.name) + ", failing step " + std::to_string(step));
      for (const QString& path :
           {Db(), Copy(), SetAside(), DatabaseFolderFile(ConfigRole::CompactionFile)})
        ASSERT_TRUE(RemoveDatabaseFile(path));
      MakeDatabase(Db(), {}, u"Aktuell"_s);
      MakeDatabase(Copy(), {}, u"Kopie"_s);
      ASSERT_TRUE(Write(olderBackup, "die ältere Sicherung"));
      ASSERT_TRUE(Write(DatabaseFolderFile(ConfigRole::BackupFile), newBackup));

      operation.prepare();
      m_platform.failFileStep(step);
      if (!answerQueued) m_platform.queueMessageAnswer(IDOK);
      const size_t reports = m_platform.messages().size();
      operation.run();
      answerQueued = m_platform.messages().size() == reports;
      const int steps = m_platform.fileSteps();
      m_platform.failFileStep(0);
      DeleteTableObjects();

      EXPECT_TRUE(databases.contains(IntactInstitution(Db())));
      EXPECT_TRUE(copies.contains(IntactInstitution(Copy())));
      const QByteArray backup = Bytes(olderBackup);
      EXPECT_TRUE(backup == "die ältere Sicherung" || backup == newBackup);
      // Every step has failed once when the failure was no longer reached.
      if (steps < step) break;
    }
  }
}

// A compaction killed (kill -9) while it wrote the compacted file left it, up to the library's
// size, with its journal, until the next compaction. The next start that finds nobody holding or
// claiming the library removes it; another program on the library may still be compacting.
TEST_F(DatabaseConnectionTest, WhatAKilledCompactionLeftGoesAtTheNextStart) {
  MakeDatabase(Db(), {}, u"Aktuell"_s);
  AddTitles(Db());
  const QString compacted = DatabaseFolderFile(ConfigRole::CompactionFile);
  const sqlite3_int64 half = QFileInfo(Db()).size() / 2;
  {
    // The compaction is killed once half the library is written into the compacted file.
    HoldingProcess compaction([&](const HoldingProcess::Report& report) {
      SqliteFileShim::Hold();
      SqliteFileShim::SetWriteStep([&](const char* path, int, sqlite3_int64 offset) {
        if (path && QString::fromUtf8(path) == compacted && offset >= half) report("schreibt");
        return SQLITE_OK;
      });
      CompactDatabase();
      report("fertig");
    });
    ASSERT_EQ(compaction.Reported(), "schreibt");
  }
  ASSERT_GE(QFileInfo(compacted).size(), half);
  ASSERT_TRUE(QFileInfo::exists(JournalPath(compacted)));
  {
    SCOPED_TRACE("another program holds the library");
    DatabaseLockFile other(Db());
    ASSERT_TRUE(other.Acquire(u"anderer"_s));
    ASSERT_EQ(OpenDatabase(), kResultDone);
    DeleteTableObjects();
    EXPECT_TRUE(DatabaseFileExists(compacted));
  }
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_FALSE(DatabaseFileExists(compacted));
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Aktuell"_s);
}

TEST_F(DatabaseConnectionTest, SwapsAndReKeysNeedACountOfNoHolders) {
  MakeDatabase(Db(), {}, u"Aktuell"_s);
  MakeDatabase(Copy(), {}, u"Kopie"_s);
  const QString unknown = u"Es kann nicht geprüft werden, ob andere Arbeitsplätze die Datenbank "
                          u"benutzen. Die Datenbank bleibt deshalb unverändert."_s;
  // A lock file that cannot be read (a folder in its place here; in use, one another user's
  // umask made unreadable) counts -1: that could be a running workstation.
  const QString lock = DatabaseLockFile::LockPathFor(Db());
  ASSERT_TRUE(QDir().mkpath(lock));
  ASSERT_EQ(CountCurrentDatabaseUsers(), -1);
  m_platform.queueMessageAnswer(IDOK); // the lock file is no regular file
  EXPECT_EQ(CompactDatabase(), 6);
  EXPECT_EQ(Institution(Copy()), u"Kopie"_s);
  EXPECT_TRUE(Asked(unknown));
  m_questions.clear();
  EXPECT_FALSE(ChangeDatabasePassword(u"neu"_s).changed);
  EXPECT_TRUE(Asked(unknown));
  DeleteTableObjects();
  ASSERT_TRUE(QDir(lock).removeRecursively());

  // A claim keeps every open out until the swap is done.
  DatabaseLockFile swapping(Db());
  ASSERT_TRUE(swapping.Claim());
  m_questions.clear();
  EXPECT_EQ(OpenDatabaseChecked(), 18);
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(CountCurrentDatabaseUsers(), 0);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_EQ(m_questions[0].text,
            u"Die Datenbank ist bereits von einer anderen Anwendung geöffnet !"_s);
  // ... and a second swap with it.
  EXPECT_EQ(CompactDatabase(), 6);
  swapping.Unclaim();
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  DeleteTableObjects();

  // A holder that appears after the count stops the swap.
  const QString compacted = DatabaseFolderFile(ConfigRole::CompactionFile);
  DatabaseLockFile late(Db());
  EXPECT_EQ(
      Compaction::Run(Db(), compacted, Copy(),
                      [&] { return late.Acquire(u"spät"_s) && CountCurrentDatabaseUsers() == 0; }),
      6);
  EXPECT_EQ(Institution(Copy()), u"Kopie"_s);
  EXPECT_FALSE(QFileInfo::exists(compacted));
}

TEST_F(DatabaseConnectionTest, PlantedLockFileIsNeverFollowed) {
  MakeDatabase(Db());
  TempDir elsewhere;
  const QString victim = elsewhere.filePath(u"wichtig.txt"_s);
  const QByteArray content(200, 'w');
  ASSERT_TRUE(Write(victim, content));
  ASSERT_TRUE(QFile::link(victim, DatabaseLockFile::LockPathFor(Db())));

  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(OpenDatabaseChecked(), 2);
  EXPECT_EQ(Bytes(victim), content);
  ASSERT_EQ(m_platform.messages().size(), 1u);
  EXPECT_TRUE(m_platform.messages()[0].text.contains(u"keine gewöhnliche Datei"_s));
  EXPECT_TRUE(QFileInfo(Db()).isFile()); // not taken for damage
  EXPECT_FALSE(QFileInfo::exists(SetAside()));
}

TEST_F(DatabaseConnectionTest, NewLockFileLetsEveryUserOfTheFolderTakeASlot) {
  MakeDatabase(Db());
  // The lock file follows the database: every user who may write it takes a slot.
  ASSERT_TRUE(QFile::setPermissions(Db(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::WriteGroup));
  ASSERT_TRUE(QFile::setPermissions(
      m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
  ASSERT_EQ(OpenDatabaseChecked(), 0);
  struct stat lock {};
  struct stat folder {};
  ASSERT_EQ(stat(QFile::encodeName(DatabaseLockFile::LockPathFor(Db())).constData(), &lock), 0);
  ASSERT_EQ(stat(QFile::encodeName(m_dir.path()).constData(), &folder), 0);
  EXPECT_EQ(lock.st_mode & 0777, 0660u);
  EXPECT_EQ(lock.st_gid, folder.st_gid);
}

TEST_F(DatabaseConnectionTest, WriteProtectionIsSaidPlainly) {
  MakeDatabase(Db());
  const QString refusal = u"Die Datenbank '"_s + Db() +
                          u"' ist schreibgeschützt: TAVIK kann sie so nicht benutzen. Bitte lassen "
                          u"Sie den Schreibschutz der Datei und ihres Verzeichnisses aufheben."_s;
  for (const QString& protectedPath : {Db(), m_dir.path()}) {
    SCOPED_TRACE(protectedPath.toStdString());
    m_questions.clear();
    m_platform.setWriteProtected({protectedPath});
    EXPECT_EQ(OpenDatabaseChecked(), 2);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].text, refusal);
    EXPECT_FALSE(IsDatabaseOpen(false));
    EXPECT_FALSE(QFileInfo::exists(SetAside()));
  }
  m_platform.setWriteProtected({});

  // A settings file that was read but cannot be written (full disk, write protection), named
  // with its folder; its folder key names the folder itself, which the rewrite says as ".".
  {
    QFile file(SettingsFilePath(m_dir.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = ConfigString(ConfigRole::FolderKey).toUtf8();
    const QByteArray same = key + "=.";
    const QByteArray itself = key + '=' + QFile::encodeName(m_dir.path());
    const QByteArray lines = file.readAll().replace(same, itself);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(lines), lines.size());
  }
  const QString notWritten = u"Die Datei '"_s + SettingsFilePath(m_dir.path()) +
                             u"' konnte nicht geschrieben werden. Bitte prüfen Sie, ob der "
                             u"Datenträger voll oder die Datei oder ihr Verzeichnis "
                             u"schreibgeschützt ist."_s;
  const QByteArray settings = Bytes(SettingsFilePath(m_dir.path()));
  m_questions.clear();
  m_platform.failFileStep(1);
  EXPECT_EQ(OpenDatabaseChecked(), 10);
  m_platform.failFileStep(0);
  ASSERT_EQ(m_questions.size(), 1u);
  EXPECT_EQ(m_questions[0].text, notWritten);
  EXPECT_EQ(Bytes(SettingsFilePath(m_dir.path())), settings);
}

} // namespace
