#include "data/engine/ErrorGuard.h"
#include "common/FieldDictionary.h"
#include "data/engine/Database.h"
#include "data/engine/RecordSet.h"
#include "data/engine/Statement.h"
#include "data/engine/TableBase.h"

#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class ErrorGuardTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.Open(dir.filePath(u"guard.db"_s));
    db.Execute(u"PRAGMA synchronous=OFF"_s);
    db.Execute(uR"(CREATE TABLE InvsTab (InvID INTEGER PRIMARY KEY, MCode TEXT COLLATE JET
                   CHECK(length("MCode") <= 6) CHECK(length("MCode") > 0), Tag TEXT))"_s);
    db.Execute(u"CREATE UNIQUE INDEX MCode ON InvsTab (MCode)"_s);
    db.Execute(u"CREATE UNIQUE INDEX Tag ON InvsTab (Tag)"_s);
    db.Execute(u"CREATE TABLE LendsTab (LendID INTEGER PRIMARY KEY, "
               "InvID INTEGER REFERENCES InvsTab(InvID))"_s);
    db.Execute(u"INSERT INTO InvsTab VALUES (1, '-00001', 'a')"_s);
    db.Execute(u"INSERT INTO LendsTab VALUES (1, 1)"_s);
  }
  // The operator's text for the engine error that sql raises.
  QString MessageOf(const QString& sql) {
    try {
      db.Execute(sql);
    } catch (const DbException& error) {
      return ErrorGuard::OperatorMessage(error);
    }
    ADD_FAILURE() << "no error: " << sql.toStdString();
    return QString();
  }

  TempDir dir;
  Database db;
};

// The errors an operator can cause read as German sentences with the engine's text behind them.
TEST_F(ErrorGuardTest, OperatorErrorsAreExplainedInGerman) {
  const struct {
    QString setup, sql, sentence, engine;
  } cases[] = {
      // The dictionary's label names the field.
      {{},
       u"INSERT INTO InvsTab VALUES (2, '-00001', 'b')"_s,
       u"Der Wert im Feld 'Medium-Code' ist bereits vergeben"_s,
       u"UNIQUE constraint failed: InvsTab.MCode"_s},
      // A column the dictionary does not know is named as it stands.
      {{},
       u"INSERT INTO InvsTab VALUES (2, '-00002', 'a')"_s,
       u"Der Wert im Feld 'Tag' ist bereits vergeben"_s,
       u"UNIQUE constraint failed: InvsTab.Tag"_s},
      {{},
       u"INSERT INTO InvsTab VALUES (1, '-00002', 'b')"_s,
       u"Der Wert im Feld 'InvID' ist bereits vergeben"_s,
       u"UNIQUE constraint failed: InvsTab.InvID"_s},
      {{},
       u"DELETE FROM InvsTab WHERE InvID=1"_s,
       u"Die Änderung wurde nicht ausgeführt, weil sie eine Verknüpfung"_s,
       u"FOREIGN KEY constraint failed"_s},
      {{},
       u"INSERT INTO LendsTab VALUES (2, 99)"_s,
       u"Die Änderung wurde nicht ausgeführt, weil sie eine Verknüpfung"_s,
       u"FOREIGN KEY constraint failed"_s},
      {{},
       u"UPDATE InvsTab SET MCode='-0000001'"_s,
       u"Der Text im Feld 'MCode' ist zu lang. Bitte kürzen Sie ihn."_s,
       u"CHECK constraint failed"_s},
      {u"PRAGMA query_only=1"_s, u"UPDATE InvsTab SET Tag='b'"_s,
       u"weil die Datenbankdatei oder ihr Ordner schreibgeschützt ist"_s,
       u"attempt to write a readonly database"_s},
      {u"PRAGMA max_page_count=1"_s, u"CREATE TABLE Big (Text TEXT)"_s, u"kein Platz mehr frei"_s,
       u"database or disk is full"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    db.Execute(u"PRAGMA query_only=0"_s);
    if (!c.setup.isEmpty()) db.Execute(c.setup);
    const QString message = MessageOf(c.sql);
    EXPECT_TRUE(message.contains(c.sentence)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"(Meldung der Datenbank: "_s + c.engine))
        << message.toStdString();
  }
}

TEST_F(ErrorGuardTest, AnotherWorkstationWritingAsksToTryAgain) {
  Database other;
  other.Open(dir.filePath(u"guard.db"_s));
  other.Execute(u"PRAGMA busy_timeout=0"_s);
  db.Execute(u"BEGIN IMMEDIATE"_s);
  const QString message = [&] {
    try {
      other.Execute(u"UPDATE InvsTab SET Tag='b'"_s);
    } catch (const DbException& error) {
      return ErrorGuard::OperatorMessage(error);
    }
    return QString();
  }();
  db.Execute(u"ROLLBACK"_s);
  EXPECT_EQ(message, u"Die Datenbank wird gerade von einem anderen Arbeitsplatz bearbeitet. Bitte "
                     u"versuchen Sie es in einem Augenblick noch einmal."_s);
}

TEST_F(ErrorGuardTest, ARenamedLabelNamesTheField) {
  FieldDisplayNames[66] = u"Barcode"_s;
  EXPECT_TRUE(MessageOf(u"INSERT INTO InvsTab VALUES (2, '-00001', 'b')"_s)
                  .startsWith(u"Der Wert im Feld 'Barcode' ist bereits vergeben"_s));
  ResetFieldDisplayNames();
}

// No engine code reaches staff as the engine's English alone: every result code SQLite has reads
// as a German sentence of its kind with the engine's text behind it, and so does every error of
// this layer that carries no German sentence of its own. Another workstation's write reads as the
// sentence alone: the engine's "database is locked" says nothing more.
TEST_F(ErrorGuardTest, EveryEngineCodeReadsAsAGermanSentenceWithTheEnginesTextBehindIt) {
  const QString engineText = u"\n\n(Meldung der Datenbank: "_s;
  const auto expectGerman = [&](const DbException& error) {
    SCOPED_TRACE(error.Description().toStdString() + " (" + std::to_string(error.Code()) + ")");
    const QString message = ErrorGuard::OperatorMessage(error);
    if (error.IsBusy())
      EXPECT_FALSE(message.contains(error.Description())) << message.toStdString();
    else
      EXPECT_TRUE(message.endsWith(engineText + error.Description() + u')'))
          << message.toStdString();
    EXPECT_FALSE(message.startsWith(error.Description())) << message.toStdString();
    EXPECT_FALSE(message.startsWith(engineText)) << message.toStdString();
  };
  // Every primary code, as the engine words it, and extended codes whose sentence differs from
  // their primary's or that a sentence could mistake.
  std::vector<int> codes = {SQLITE_CONSTRAINT_NOTNULL,
                            SQLITE_CONSTRAINT_TRIGGER,
                            SQLITE_CONSTRAINT_CHECK,
                            SQLITE_READONLY_DIRECTORY,
                            SQLITE_CANTOPEN_ISDIR,
                            SQLITE_ABORT_ROLLBACK,
                            SQLITE_CORRUPT_VTAB,
                            SQLITE_BUSY_SNAPSHOT,
                            SQLITE_IOERR_READ,
                            SQLITE_ROW,
                            SQLITE_DONE};
  for (int primary = 1; primary <= 28; ++primary)
    codes.push_back(primary);
  for (const int code : codes)
    expectGerman(DbException(QString::fromUtf8(sqlite3_errstr(code)), code));
  // What a statement meets in a library cut short (the file of no tables) or missing a column.
  for (const QString& missing : {u"SELECT 1 FROM HolidaysTab"_s, u"SELECT Missing FROM InvsTab"_s,
                                 u"INSERT INTO InvsTab (Missing) VALUES (1)"_s}) {
    const QString message = MessageOf(missing);
    EXPECT_TRUE(message.startsWith(u"Die Aktion wurde nicht ausgeführt, weil in der Datenbank eine "
                                   u"Tabelle oder ein Feld fehlt: Die Datenbank ist beschädigt "
                                   u"oder nicht mehr vollständig vorhanden. Bitte beenden Sie "
                                   u"TAVIK"_s))
        << message.toStdString();
  }
  // This layer's own English: a table object on a table the file lacks, a statement it refuses.
  for (const std::function<void()>& fail : std::initializer_list<std::function<void()>>{
           [&] { TableBase(u"UsersTab"_s, &db); },
           [&] { Statement(db, u"SELECT 1; SELECT 2"_s); },
           [&] {
             RecordSet set(&db);
             set.Open(u"SELECT * FROM InvsTab"_s);
             set.GetFieldValue(u"Missing"_s);
           },
       }) {
    try {
      fail();
      ADD_FAILURE() << "no error";
    } catch (const DbException& error) {
      expectGerman(error);
    }
  }
  EXPECT_TRUE(ErrorGuard::OperatorMessage(
                  DbException(u"Cannot find the table 'UsersTab'."_s, DbException::kMissingPart))
                  .startsWith(u"Die Aktion wurde nicht ausgeführt, weil in der Datenbank"_s));
  // A caller that says what failed keeps its sentence for the program's own faults and for a
  // rule the sentence cannot name.
  EXPECT_EQ(ErrorGuard::OperatorMessage(DbException(u"refused"_s, SQLITE_CONSTRAINT_TRIGGER),
                                        u"Die Erwerbsart konnte nicht angelegt werden."_s),
            u"Die Erwerbsart konnte nicht angelegt werden."_s + engineText + u"refused)"_s);
  // This layer's German sentences stand as they are.
  EXPECT_EQ(ErrorGuard::OperatorMessage(DbException(u"Der Medientitel existiert nicht mehr."_s)),
            u"Der Medientitel existiert nicht mehr."_s);
}

// A file the engine cannot open beside the library (its journal) is a write-protected folder
// where the system refused the write, a folder out of reach otherwise; a database other than the
// library (a source) is named by the caller for its file's own errors.
TEST_F(ErrorGuardTest, AFileThatCannotBeOpenedIsSaidByItsCause) {
  const QString readOnly = u"weil die Datenbankdatei oder ihr Ordner schreibgeschützt ist"_s;
  const struct {
    int systemError;
    bool readOnly;
  } cases[] = {{EROFS, true}, {EACCES, true}, {EPERM, true}, {ENOENT, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.systemError);
    const QString message = ErrorGuard::OperatorMessage(
        DbException(u"unable to open database file"_s, SQLITE_CANTOPEN, c.systemError));
    EXPECT_EQ(message.contains(readOnly), c.readOnly) << message.toStdString();
    EXPECT_EQ(message.contains(u"erreichbar"_s), !c.readOnly) << message.toStdString();
  }
  const QString source = u"Die ausgewählte Datenbank kann nicht gelesen werden."_s;
  EXPECT_EQ(ErrorGuard::OtherDatabaseMessage(
                DbException(u"no such table: LayoutsTab"_s, SQLITE_ERROR), source),
            source + u"\n\n(Meldung der Datenbank: no such table: LayoutsTab)"_s);
  EXPECT_EQ(ErrorGuard::OtherDatabaseMessage(
                DbException(u"file is not a database"_s, SQLITE_NOTADB), source),
            source + u"\n\n(Meldung der Datenbank: file is not a database)"_s);
  EXPECT_TRUE(
      ErrorGuard::OtherDatabaseMessage(DbException(u"database is locked"_s, SQLITE_BUSY), source)
          .startsWith(u"Die Datenbank wird gerade von einem anderen Arbeitsplatz"_s));
}

// What the layer itself refuses reads in German alone (its English says nothing more); what the
// engine meets below a write (the causes of its own rollback) and damage read in German too,
// with the engine's text behind it for support.
TEST_F(ErrorGuardTest, TheLayersOwnAndTheFilesErrorsAreExplainedInGerman) {
  Database closed;
  RecordSet empty(&db);
  empty.Open(u"SELECT * FROM InvsTab WHERE InvID=0"_s);
  const struct {
    std::function<void()> fail;
    QString sentence;
    bool engineText;
  } cases[] = {
      {[&] { empty.Edit(); }, u"Es ist kein Eintrag ausgewählt."_s, false},
      {[&] { empty.SetAbsolutePosition(0); },
       u"Der gewünschte Eintrag ist in der Liste nicht mehr vorhanden;"_s, false},
      {[&] { empty.SetBookmark(7); },
       u"Der zuvor gewählte Eintrag ist in der Liste nicht mehr vorhanden;"_s, false},
      {[&] { Statement(closed, u"SELECT 1"_s); }, u"Die Datenbank ist nicht geöffnet."_s, false},
      {[&] { TableBase(u"InvsTab"_s, nullptr); }, u"Die Datenbank ist nicht geöffnet."_s, false},
      {[] { throw DbException(u"The transaction was lost."_s, DbException::kTransactionLost); },
       u"Die Datenbank hat die Änderungen nach einem Fehler verworfen"_s, false},
      {[] { throw DbException(u"disk I/O error"_s, SQLITE_IOERR_WRITE); },
       u"Die Datenbankdatei konnte nicht gelesen oder geschrieben werden."_s, true},
      // Damage that made the engine undo a write (at the open the connection says it).
      {[] {
         throw DbException(u"database disk image is malformed"_s, SQLITE_CORRUPT)
             .EndingTransaction();
       },
       u"Die Änderungen wurden nicht gespeichert, weil die Datenbank beschädigt ist."_s, true},
      // Damage a read or a write meets, which the engine's English alone left staff to guess at:
      // what the close does about it is said too.
      {[] { throw DbException(u"database disk image is malformed"_s, SQLITE_CORRUPT); },
       u"Die Aktion wurde nicht ausgeführt, weil die Datenbank beschädigt ist. Bitte beenden Sie "
       u"TAVIK: Beim Beenden wird die Festplattensicherung nicht mit der beschädigten Datenbank "
       u"überschrieben"_s,
       true},
      {[] { throw DbException(u"file is not a database"_s, SQLITE_NOTADB); },
       u"Die Aktion wurde nicht ausgeführt, weil die Datenbank beschädigt ist."_s, true},
      {[] { throw DbException(u"out of memory"_s, SQLITE_NOMEM); },
       u"Nicht genügend Arbeitsspeicher."_s, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence.toStdString());
    try {
      c.fail();
      ADD_FAILURE() << "no error";
    } catch (const DbException& error) {
      const QString message = ErrorGuard::OperatorMessage(error);
      EXPECT_TRUE(message.startsWith(c.sentence)) << message.toStdString();
      EXPECT_EQ(message.contains(u"(Meldung der Datenbank:"_s), c.engineText)
          << message.toStdString();
      if (c.engineText) {
        EXPECT_TRUE(message.endsWith(u"(Meldung der Datenbank: "_s + error.Description() + u')'))
            << message.toStdString();
      }
    }
  }
}

TEST_F(ErrorGuardTest, ShownInTheSystemMessageBox) {
  FakePlatform fake;
  fake.queueMessageAnswer(IDOK);
  EXPECT_FALSE(ErrorGuard::Run(false, [&] { db.Execute(u"DELETE FROM InvsTab"_s); }));
  ASSERT_EQ(fake.messages().size(), 1u);
  EXPECT_TRUE(fake.messages()[0].text.endsWith(u"(Meldung der Datenbank: FOREIGN KEY constraint "
                                               "failed)"_s));
}

// The engine's own English for a row deleted elsewhere says nothing the sentence does not: the
// operator reads the German sentence alone.
TEST(ErrorGuardRowDeletedTest, ARowDeletedElsewhereShowsTheGermanSentenceAlone) {
  FakePlatform fake;
  fake.queueMessageAnswer(IDOK);
  EXPECT_FALSE(ErrorGuard::Run(
      false, [] { throw DbException(u"Record is deleted."_s, DbException::kRecordDeleted); }));
  ASSERT_EQ(fake.messages().size(), 1u);
  EXPECT_EQ(fake.messages()[0].text,
            u"Dieser Eintrag wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Bitte "
            u"wählen Sie ihn gegebenenfalls neu aus."_s);
}

bool Fail(const QString& message) {
  return ErrorGuard::Run(false, [&] { throw DbException(message); });
}

QStringList Shown(const FakePlatform& platform) {
  QStringList texts;
  for (const auto& message : platform.messages())
    texts << message.text;
  return texts;
}

TEST(HeldErrorsTest, HeldErrorsWaitAndOnlyTheFirstIsShownOnce) {
  FakePlatform platform;
  {
    ErrorGuard::HeldErrors held;
    EXPECT_FALSE(Fail(u"erster Fehler"_s));
    EXPECT_FALSE(Fail(u"zweiter Fehler"_s));
    EXPECT_TRUE(platform.messages().empty()) << "nothing shown while held";
    EXPECT_FALSE(held.IsEmpty());
    platform.queueMessageAnswer(IDOK);
    held.ShowFirst();
    held.ShowFirst();
  }
  EXPECT_EQ(Shown(platform), QStringList{u"erster Fehler"_s});
}

TEST(HeldErrorsTest, AnInnerHolderHandsItsErrorOnAndNoneIsLost) {
  FakePlatform platform;
  platform.queueMessageAnswer(IDOK);
  {
    ErrorGuard::HeldErrors outer;
    {
      ErrorGuard::HeldErrors inner;
      Fail(u"innen"_s);
      inner.ShowFirst();
    }
    EXPECT_TRUE(platform.messages().empty());
    // Not shown by its owner: shown when the holder goes.
  }
  EXPECT_EQ(Shown(platform), QStringList{u"innen"_s});
  platform.queueMessageAnswer(IDOK);
  Fail(u"ohne Halter"_s);
  EXPECT_EQ(Shown(platform).size(), 2);
}

} // namespace
