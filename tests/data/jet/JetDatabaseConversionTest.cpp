/*
 * Tests turning an Access-format (Jet) database file into an SQLite file under the same name. The
 * Jet file must end up unchanged at KeptPath, and after any failure it must be back under the
 * database name with no kept copy left. Fixture files are copied into a temporary folder, and a
 * Copier callback can replace the real copy step to build a chosen target or to throw. Convert
 * returns 0 on success and 10 when it refuses, in which case it shows exactly one message.
 * ScriptedQuestions answers the questions asked after a good conversion. The last test runs the
 * whole program open on a Jet file.
 */
#include "data/jet/JetDatabaseConversion.h"
#include "data/jet/JetReaderProcess.h"
#include "support/Fixtures.h"

#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "platform/FileMoves.h"
#include "support/FakePlatform.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <new>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kPasswordNotice =
    u"Die Datenbank im Access-Format wurde übernommen. Benutzer aus der alten Datenbank müssen "
    u"neue Paßwörter erhalten, bevor sie sich anmelden können."_s;

// A missing or unreadable file gives an empty array.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first value of a query on the database file at path.
QString One(const QString& path, const QString& sql) {
  // Every call opens its own connection on path. The statement runs in the Native dialect, and
  // when there is no row the result is a null QString.
  Database db;
  db.Open(path, false);
  Statement statement(db, sql, Statement::Dialect::Native);
  return statement.Step() ? statement.ColumnText(0) : QString();
}

bool IsSqlite(const QString& path) {
  // Compares the first 16 bytes, the terminating NUL included, with the SQLite file header.
  return Bytes(path).startsWith(QByteArray("SQLite format 3\0", 16));
}

class JetDatabaseConversionTest : public ::testing::Test {
protected:
  // The database file is named as configured, inside the test's temporary folder.
  QString Db() const { return m_dir.filePath(ConfigString(ConfigRole::DatabaseFile)); }
  QString Kept() const { return JetDatabaseConversion::KeptPath(Db()); }
  // The fixture under the database's name (a writable copy); its bytes.
  QByteArray PlaceFixture(const char* name, qsizetype size = -1) {
    // A size of 0 or more cuts the copy short to make a damaged file. The non-empty check catches
    // a fixture that was not found.
    QByteArray bytes = Bytes(MdbFixture(name));
    if (size >= 0) bytes.truncate(size);
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(m_dir.writeFile(ConfigString(ConfigRole::DatabaseFile), bytes));
    return bytes;
  }
  QStringList MessageTexts() const {
    QStringList texts;
    for (const FakePlatform::Message& message : m_platform.messages())
      texts << message.text;
    return texts;
  }
  // Every failed conversion's message starts with this text, naming the database path.
  QString FailureStart() const {
    return u"Die Datenbank '"_s + Db() +
           u"' ist eine TAVIK-Datenbank im Access-Format und konnte nicht umgewandelt werden:\n"_s;
  }

  FakePlatform m_platform;
  TempDir m_dir;
  ScriptedQuestions m_questions;
};

TEST_F(JetDatabaseConversionTest, FixtureBecomesADatabaseAndTheJetFileIsKeptUnchanged) {
  struct Case {
    const char* fixture;
    QString tables; // the tables of the fixture, as the new file lists them
    QString check;  // a query on the new file that gives "1"
  };
  // The second case leaves tables empty, so only its check query is run.
  const Case cases[] = {
      {"testV1997.mdb", u"Table1,Table2,Table3,Table4"_s,
       u"SELECT count(*) = 2 FROM Table1 WHERE A IN ('a', 'abcdefg')"_s},
      {"fixedTextTestV2000.mdb",
       {},
       u"SELECT count(*) FROM users WHERE i_user_id = 1 AND c_user_name = 'Core User'"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    RemoveDatabaseFile(Db());
    RemoveDatabaseFile(Kept());
    PlaceFixture(c.fixture);

    EXPECT_EQ(JetDatabaseConversion().Convert(Db()), 0);
    // SHA-256 shows that the kept file is byte for byte the fixture.
    EXPECT_EQ(FileSha256(Kept()), FileSha256(MdbFixture(c.fixture)));
    ASSERT_TRUE(IsSqlite(Db()));
    if (!c.tables.isEmpty()) {
      // Lists the user tables in name order, joined by commas, leaving out SQLite's internal
      // sqlite_ tables.
      EXPECT_EQ(One(Db(), u"SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE "
                          u"type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name)"_s),
                c.tables);
    }
    EXPECT_EQ(One(Db(), c.check), u"1"_s);
  }
  EXPECT_TRUE(m_platform.messages().empty());
  EXPECT_TRUE(m_questions.Asked().empty()); // no users with passwords: nothing to tell
}

TEST_F(JetDatabaseConversionTest, FailedCopyPutsTheJetFileBackAndLeavesNoDatabase) {
  struct Case {
    const char* name;
    qsizetype size; // of the fixture kept, -1 for all of it
    JetDatabaseConversion::Copier copier;
  };
  // The first case uses the default copier on a file cut to 8192 bytes. The second lets a table be
  // created in the target and then throws a DbException, whose text must appear in the message.
  const Case cases[] = {
      {"truncated Jet file", 8192, {}},
      {"copy fails after a table was made", -1,
       [](const QString&, Database& target) {
         target.Execute(u"CREATE TABLE Table1 (x INTEGER)"_s);
         throw DbException(u"Lesefehler"_s);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Records are cleared at the start of every case, so after the loop message 0 belongs to the
    // second case.
    m_platform.clearRecords();
    const QByteArray jet = PlaceFixture("testV1997.mdb", c.size);

    m_platform.queueMessageAnswer(IDOK);
    EXPECT_EQ(JetDatabaseConversion(c.copier).Convert(Db()), 10);
    // The database name holds the Jet bytes again, and neither a kept file nor a journal remains.
    EXPECT_EQ(Bytes(Db()), jet);
    EXPECT_FALSE(QFileInfo::exists(Kept()));
    EXPECT_FALSE(QFileInfo::exists(JournalPath(Db())));
    const QStringList texts = MessageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(FailureStart())) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(u"\nDie Datenbank bleibt unverändert."_s));
  }
  EXPECT_EQ(MessageTexts()[0], FailureStart() + u"Lesefehler\nDie Datenbank bleibt unverändert."_s);

  // Any other failure is the open's to report; the Jet file goes back all the same.
  const QByteArray jet = PlaceFixture("testV1997.mdb");
  // An exception other than DbException propagates out of Convert, but the Jet file is still put
  // back.
  const JetDatabaseConversion outOfMemory(
      [](const QString&, Database&) { throw std::bad_alloc(); });
  EXPECT_THROW(outOfMemory.Convert(Db()), std::bad_alloc);
  EXPECT_EQ(Bytes(Db()), jet);
  EXPECT_FALSE(QFileInfo::exists(Kept()));
}

TEST_F(JetDatabaseConversionTest, AFileThatHangsTheReaderIsRefusedAndStaysAsItWas) {
  // Once, the start hung here and left an empty database, on which the demo was installed.
  JetReaderProcess::SetLimits(3, int64_t{1} << 30);
  const QByteArray jet = PlaceFixture("damaged/hangs-reader-page.mdb");
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(JetDatabaseConversion().Convert(Db()), 10);
  // The limits are restored right after Convert, so later checks that fail cannot leave the
  // lowered limits in place for other tests.
  JetReaderProcess::SetLimits(120, int64_t{2} << 30);
  EXPECT_EQ(Bytes(Db()), jet);
  EXPECT_FALSE(QFileInfo::exists(Kept()));
  const QStringList texts = MessageTexts();
  ASSERT_EQ(texts.size(), 1);
  // The reader's damage text follows the common failure start.
  EXPECT_TRUE(texts[0].startsWith(FailureStart() + JetReaderProcess::kDamagedText))
      << texts[0].toStdString();
  EXPECT_TRUE(texts[0].endsWith(u"\nDie Datenbank bleibt unverändert."_s))
      << texts[0].toStdString();
}

TEST_F(JetDatabaseConversionTest, NoJetFileOrATakenKeptNameIsRefusedUnchanged) {
  // Not a Jet file: refused before anything moves.
  ASSERT_TRUE(m_dir.writeFile(ConfigString(ConfigRole::DatabaseFile), "kein Jet"));
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(JetDatabaseConversion().Convert(Db()), 10);
  EXPECT_EQ(Bytes(Db()), QByteArray("kein Jet"));
  EXPECT_FALSE(QFileInfo::exists(Kept()));

  // A Jet file kept from an earlier conversion is never replaced.
  const QByteArray jet = PlaceFixture("testV1997.mdb");
  // Puts a file at the kept name so that the rename cannot happen, and the conversion must be
  // refused with that file untouched.
  ASSERT_TRUE(m_dir.writeFile(QFileInfo(Kept()).fileName(), "ältere"));
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(JetDatabaseConversion().Convert(Db()), 10);
  EXPECT_EQ(Bytes(Db()), jet);
  EXPECT_EQ(Bytes(Kept()), QByteArray("ältere"));

  // Both refusals appear in order, one message each.
  EXPECT_EQ(
      MessageTexts(),
      QStringList({u"Die Datei '"_s + Db() +
                       u"' ist keine TAVIK-Datenbank im Access-Format und wird nicht "
                       u"umgewandelt."_s,
                   u"Die Datenbank '"_s + Db() +
                       u"' ist eine TAVIK-Datenbank im Access-Format und kann nicht "
                       u"umgewandelt werden, weil sie nicht in '"_s +
                       Kept() + u"' umbenannt werden kann. Die Datenbank bleibt unverändert."_s}));
}

TEST_F(JetDatabaseConversionTest, UsersWithMaskedPasswordsAreToldOnceAndCurrentFilesConformed) {
  struct Case {
    std::optional<int> version; // InfoTab.Version, none: no InfoTab
    std::optional<int> password;
    bool execute; // ConfigTab has Misc_Execute: the passwords were transformed by the old program
    bool told;
  };
  // Across these cases the notice is expected exactly when ConfigTab exists and the user has a
  // non-null password.
  const Case cases[] = {
      {9, 4711, false, false}, // plain passwords: the upgrade transforms them
      {10, 4711, true, true},
      // The transform came with Misc_Execute, whatever the version says.
      {9, 4711, true, true},
      {10, 4711, false, false},
      {14, std::nullopt, true, false},
      {15, 4711, true, true},
      {std::nullopt, 4711, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version.value_or(-1)) + (c.execute ? " Misc_Execute" : ""));
    RemoveDatabaseFile(Db());
    RemoveDatabaseFile(Kept());
    PlaceFixture("testV1997.mdb");
    // An answer is queued only when the notice is expected, and AllAnswersUsed then shows that no
    // queued answer was left over.
    if (c.told) m_questions.Answer(1);
    // The copier builds only a small target: InfoTab with the version if there is one, ConfigTab
    // when Misc_Execute is wanted, and one user with or without a password.
    const JetDatabaseConversion conversion([&c](const QString&, Database& target) {
      if (c.version) target.Execute(u"CREATE TABLE InfoTab (Version INTEGER)"_s);
      if (c.version) target.Execute(u"INSERT INTO InfoTab (Version) VALUES (?)"_s, {*c.version});
      if (c.execute) target.Execute(u"CREATE TABLE ConfigTab (Misc_Execute TEXT)"_s);
      target.Execute(u"CREATE TABLE UsersTab (UserID INTEGER PRIMARY KEY, Password INTEGER)"_s);
      target.Execute(u"INSERT INTO UsersTab (UserID, Password) VALUES (7, ?)"_s,
                     {c.password ? DbValue(*c.password) : DbValue::Null()});
    });
    // Questions pile up across the cases, so only the texts added by this case are compared.
    const qsizetype asked = m_questions.Texts().size();

    EXPECT_EQ(conversion.Convert(Db()), 0);
    EXPECT_EQ(m_questions.Texts().mid(asked),
              c.told ? QStringList{kPasswordNotice} : QStringList());
    // Stored passwords stay as the Windows program wrote them.
    EXPECT_EQ(One(Db(), u"SELECT Password FROM UsersTab WHERE UserID = 7"_s),
              c.password ? QString::number(*c.password) : QString());
    // A file of the current version gets no upgrade: it takes the program's structure here.
    EXPECT_EQ(One(Db(), u"SELECT count(*) FROM pragma_table_info('UsersTab') "
                        u"WHERE name = 'UserCode'"_s),
              c.version == 15 ? u"1"_s : u"0"_s);
  }
  EXPECT_TRUE(m_questions.AllAnswersUsed());
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(JetDatabaseConversionTest, ColumnsACurrentFileHasBeyondTheStructureAreNamed) {
  PlaceFixture("testV1997.mdb");
  m_questions.Answer(1);
  const JetDatabaseConversion conversion([](const QString&, Database& target) {
    target.Execute(u"CREATE TABLE InfoTab (Version INTEGER)"_s);
    target.Execute(u"INSERT INTO InfoTab (Version) VALUES (15)"_s);
    // Hobby is not a column of the program's UsersTab.
    target.Execute(u"CREATE TABLE UsersTab (UserID INTEGER PRIMARY KEY, Hobby TEXT)"_s);
    target.Execute(u"INSERT INTO UsersTab (UserID, Hobby) VALUES (7, 'Schach')"_s);
  });

  EXPECT_EQ(conversion.Convert(Db()), 0);
  // The notice names each column that was left out as Table.Column.
  EXPECT_EQ(m_questions.Texts(),
            QStringList{u"Die Datenbank im Access-Format wurde übernommen.\n\nDie folgenden "
                        u"Spalten der alten Datenbank gehören nicht zur aktuellen "
                        u"Datenbankstruktur; ihr Inhalt wurde nicht übernommen und steht nur "
                        u"noch in der alten Datei, die unverändert neben der Datenbank liegt:\n"
                        u"UsersTab.Hobby"_s});
  // The row itself is still taken over, without the Hobby value.
  EXPECT_EQ(One(Db(), u"SELECT count(*) FROM UsersTab WHERE UserID = 7"_s), u"1"_s);
}

// The open hands a Jet file to the conversion and then checks the new file as any other. The
// fixtures have no InfoTab: the new file is no database of this program, which is said as for a
// damaged one (there is no hard-disk copy here); both files must survive that.
TEST_F(JetDatabaseConversionTest, OpenConvertsAndFailsCleanlyOnAFileWithoutInfoTab) {
  m_platform.setSleepsSkipped(true);
  // Points the program's folders and server settings at the temporary folder and writes them to
  // the settings file before the open.
  g_strProgramFolder = m_dir.path();
  g_strDatabaseFolder = m_dir.path();
  g_strServerComputer = u"127.0.0.1"_s;
  g_lServerPort = 1;
  g_strDatabasePassword.clear();
  ASSERT_TRUE(WriteIniFile());
  PlaceFixture("testV1997.mdb");
  ASSERT_EQ(Db(), DatabaseFolderFile(ConfigRole::DatabaseFile));

  m_platform.queueMessageAnswer(IDOK);
  m_questions.Answer(1); // no backup to read
  // The open returns 2 and leaves no database open. It shows one message that the file is not a
  // TAVIK database, then asks about a backup, which answer 1 declines.
  EXPECT_EQ(OpenDatabaseChecked(), 2);
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(MessageTexts(),
            QStringList{u"Die Datei '"_s + Db() + u"' ist keine Datenbank von TAVIK."_s});
  EXPECT_EQ(m_questions.Texts(),
            QStringList{u"Die Datenbank konnte nicht geöffnet werden. "_s
                        u"Möchten Sie eine gesicherte Datenbank einlesen ?"_s});
  // After the failed open, the Jet file is still kept unchanged and the converted SQLite file,
  // with Table1's two rows, stays under the database name. No set-aside file is made.
  EXPECT_EQ(FileSha256(Kept()), FileSha256(MdbFixture("testV1997.mdb")));
  ASSERT_TRUE(IsSqlite(Db()));
  EXPECT_EQ(One(Db(), u"SELECT count(*) FROM Table1"_s), u"2"_s);
  EXPECT_FALSE(QFileInfo::exists(DatabaseFolderFile(ConfigRole::SetAsideFile)));
}

} // namespace
