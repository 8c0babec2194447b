#include "data/schema/StructureUpgrade.h"

#include "common/CodeEntryState.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/schema/StructureVersions.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"
#include "support/DamagedSchemas.h"
#include "support/FakePlatform.h"
#include "support/OlderStructures.h"
#include "support/Printers.h"
#include "support/ScriptedQuestions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kRepairNow =
    u"Bitte senden Sie Ihre Datenbank umgehend an Velmor zur Korrektur eines "
    u"Datenfehlers."_s;

void Exec(Database& db, const QString& sql) {
  Statement statement(db, sql, Statement::Dialect::Native);
  while (statement.Step()) {
  }
}

DbValue Value(Database& db, const QString& sql) {
  Statement statement(db, sql, Statement::Dialect::Native);
  return statement.Step() ? statement.Column(0) : DbValue::Null();
}

// Column by column, as the engine reports them.
QStringList TableInfo(Database& db, const QString& table) {
  Statement statement(db, u"SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"_s,
                      Statement::Dialect::Native);
  statement.Bind(1, table);
  QStringList rows;
  while (statement.Step())
    rows << statement.ColumnText(0) + u' ' + statement.ColumnText(1) + u' ' +
                statement.ColumnText(2) + u' ' + statement.ColumnText(3);
  return rows;
}

using older_structure::DropColumns;
using older_structure::DropRequiredIndex;

class StructureUpgradeTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_bCopiesWithoutCode = false;
    m_platform.setCurrencySymbol(u"€"_s);
    m_fresh.Open(u":memory:"_s);
    CreateSchema(m_fresh);
    MakeLibrary();
  }

  // A new library with three titles.
  void MakeLibrary() {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
    Exec(m_db, u"INSERT INTO MediaTab (MediumID, Name) VALUES (1, 'Buch')"_s);
    Exec(m_db, u"INSERT INTO BooksTab (BookID, MediumID, Title, ISBN) VALUES "
               u"(7, 1, 'Momo', '3-522-11941- 8'), (8, 1, 'Krabat', '978-3-423-62015-1'), "
               u"(9, 1, 'Ohne', NULL)"_s);
  }

  int Upgrade(int holders = 1, std::function<void(const QString&)> afterStage = {}) {
    return UpdateDB(m_db, {[holders] { return holders; }, std::move(afterStage)});
  }

  // Version 14: the current structure without what version 15 added.
  void MakeVersion14() {
    Exec(m_db, u"ALTER TABLE ConfigTab DROP COLUMN List_SearchRes"_s);
    Exec(m_db,
         u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (3, '-000003', 7, 1)"_s);
    Exec(m_db, u"UPDATE InfoTab SET Version=14"_s);
  }

  // Version 10, after the key renumbering: what versions 11 to 15 added is missing, the list
  // columns are plain texts and the backup paths still have their old text type.
  void MakeVersion10() {
    DropColumns(m_db, u"ConfigTab"_s,
                {u"Inv_InvNumber"_s, u"List_BookBaseExemplars"_s, u"Misc_StdMediumID"_s,
                 u"List_SearchRes"_s, u"List_Inventory"_s});
    Exec(m_db, u"ALTER TABLE ConfigTab ADD COLUMN List_Inventory TEXT"_s);
    Exec(m_db, u"UPDATE ConfigTab SET List_Inventory='1h100,2s50,'"_s);
    Exec(m_db,
         u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (12, '-000012', 7, 1)"_s);
    Exec(m_db, u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (29, 0, '/media/usb/')"_s);
    Exec(m_db, u"UPDATE InfoTab SET Version=10"_s);
  }

  // The structure of version v (older_structure).
  void MakeStructureOf(int32_t v) { older_structure::MakeStructureOf(m_db, v); }

  // A file from before the probe columns: the groups the probes add are missing
  // (StructureVersions); the catalogue-card, simple-catalogue and public-function settings are
  // still there.
  void MakeBeforeTheProbes() {
    for (const StructureVersions::Addition& added : StructureVersions::Additions())
      if (added.version == 0) older_structure::Drop(m_db, added);
    for (const QString& column :
         {u"Misc_UseCatCards"_s, u"Misc_SimpleCatInv"_s, u"Run_PublicFunctions"_s})
      Exec(m_db, u"ALTER TABLE ConfigTab ADD COLUMN "_s + column + u" INTEGER"_s);
  }

  // Copies, users with plain-number passwords, a loan, a layout and the texts of an old file.
  void AddOldRows(int32_t v) {
    Exec(m_db,
         u"INSERT INTO InvsTab (InvID, BookID, InvNumber) VALUES (42, 7, 1), (1234567, 8, 2)"_s);
    Exec(m_db, u"INSERT INTO UsersTab (UserID, Surname, Status, Password) VALUES "
               u"(5, 'Lehrer', 4, 1234), (6, 'Leser', 1, 55)"_s);
    Exec(m_db, u"INSERT INTO LendsTab (InvID, UserID, Lent) VALUES (42, 5, 45000)"_s);
    Exec(m_db, u"INSERT INTO LayoutsTab (LayoutID, FormID, Name) VALUES (1, 0, 'Liste')"_s);
    Exec(m_db, u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (29, 0, 'A:\\'), "
               u"(1, 0, 'Kauf'), (1, 1, 'Geschenk'), (1, 2, 'Tausch')"_s);
    Exec(m_db, u"UPDATE InfoTab SET Version="_s + QString::number(v));
  }

  // Version 4 from before the probes.
  void MakeVersion4() {
    MakeStructureOf(4);
    MakeBeforeTheProbes();
    AddOldRows(4);
  }

  // Version 9, with the probe columns and the auxiliary inventory code.
  void MakeVersion9() {
    MakeStructureOf(9);
    AddOldRows(9);
  }

  FakePlatform m_platform;
  ScriptedQuestions m_questions;
  Database m_db;
  Database m_fresh;
};

TEST_F(StructureUpgradeTest, ACurrentFilePassesWithItsRepairsOnly) {
  Exec(m_db, u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (1, 0, 'Kauf'), "
             u"(1, 1, 'Geschenk'), (1, 2, 'Tausch')"_s);
  EXPECT_EQ(Upgrade(3), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Text FROM TextTab WHERE TypeID=1 AND \"Order\"=3"_s).ToText(),
            u"Altbestand"_s);
  EXPECT_EQ(StoredSchema(m_db), StoredSchema(m_fresh));
  EXPECT_TRUE(m_questions.Asked().empty());
  // Four kinds stay four.
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM TextTab WHERE TypeID=1"_s).ToLong(), 4);
}

// A failed add of the fourth acquisition kind is reported once the checks' transaction ended.
TEST_F(StructureUpgradeTest, AFailedOldStockAddIsShownAfterTheTransaction) {
  Exec(m_db, u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (1, 0, 'Kauf'), "
             u"(1, 1, 'Geschenk'), (1, 2, 'Tausch')"_s);
  // A trigger of the connection, not of the file: the open drops the file's own before it writes.
  Exec(m_db, u"CREATE TEMP TRIGGER RefuseOldStock BEFORE INSERT ON TextTab "
             u"WHEN NEW.Text='Altbestand' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
  std::vector<int> openTransactions;
  m_platform.setMessageObserver([this, &openTransactions](const QString&) {
    openTransactions.push_back(m_db.TransactionDepth());
  });
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(Upgrade(), 0);
  ASSERT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(m_platform.messages()[0].text,
            u"Die Erwerbsart \"Altbestand\" konnte nicht angelegt werden.\n\n"
            u"(Meldung der Datenbank: refused)"_s);
  EXPECT_EQ(openTransactions, std::vector<int>{0});
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM TextTab WHERE TypeID=1"_s).ToLong(), 3);
}

// Values without a place in the structure and rows whose relation the old file broke are named
// in the closing notice, the tables as staff know them and one row as one "Datensatz"; the
// broken rows stay and can be deleted. Their references that lead nowhere are emptied: the
// library's verdict holds every relation, and called the upgraded library damaged at its close.
TEST_F(StructureUpgradeTest, TheClosingNoticeNamesDroppedColumnsAndBrokenRelations) {
  MakeVersion14();
  Exec(m_db, u"ALTER TABLE InvsTab ADD COLUMN Standort2 TEXT"_s);
  Exec(m_db, u"PRAGMA foreign_keys=OFF"_s);
  Exec(m_db, u"INSERT INTO LendsTab (LendID, InvID, UserID, Lent) VALUES (77, 999, NULL, 45000)"_s);
  Exec(m_db, u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (998, NULL), (999, NULL)"_s);
  Exec(m_db, u"PRAGMA foreign_keys=ON"_s);
  m_questions.Answer(1);
  EXPECT_EQ(Upgrade(), 0);
  ASSERT_EQ(m_questions.Asked().size(), 1u);
  EXPECT_EQ(m_questions.Texts().first(),
            u"Die Datenbankstruktur wurde aktualisiert.\n\n"
            u"Die folgenden Spalten der alten Datenbank gehören nicht zur aktuellen "
            u"Datenbankstruktur; ihr Inhalt wurde nicht übernommen und steht nur noch in der "
            u"alten Datei, die unverändert neben der Datenbank liegt:\nInvsTab.Standort2\n\n"
            u"Die folgenden Datensätze verwiesen auf Einträge, die es in der Datenbank nicht "
            u"gibt. Sie wurden übernommen, ihr Verweis auf den fehlenden Eintrag wurde entfernt; "
            u"sie können gelöscht werden:\n"
            u"Schlagwörter der Titel: 2 Datensätze ohne ihren Eintrag in der Tabelle Titel\n"
            u"Ausleihen: 1 Datensatz ohne seinen Eintrag in der Tabelle Exemplare"_s);
  EXPECT_EQ(m_questions.Asked().front().captions, QStringList{u"OK"_s});
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM pragma_foreign_key_check"_s).ToLong(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM BookKeywordsTab WHERE BookID IS NULL"_s).ToLong(),
            2);
  EXPECT_TRUE(Value(m_db, u"SELECT InvID FROM LendsTab WHERE LendID=77"_s).IsNull());

  Lends lends(&m_db);
  ASSERT_TRUE(lends.FindID(77));
  EXPECT_TRUE(lends.Delete());
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM LendsTab WHERE LendID=77"_s).ToLong(), 0);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(StructureUpgradeTest, ANewerFileIsRefusedAfterTheRepairs) {
  Exec(m_db, u"UPDATE InfoTab SET Version=16"_s);
  DropRequiredIndex(m_db, u"UsersTab_UserCode"_s);
  m_questions.Answer(1);
  EXPECT_EQ(Upgrade(), 5);
  ASSERT_EQ(m_questions.Asked().size(), 1u);
  EXPECT_TRUE(m_questions.Texts().first().startsWith(u"Dieses Programm befindet sich"_s));
  EXPECT_TRUE(
      Value(m_db, u"SELECT Count(*) FROM sqlite_master WHERE name='UsersTab_UserCode'"_s).ToBool());
}

TEST_F(StructureUpgradeTest, AnOlderFileHeldByAnotherWorkstationIsLeftAlone) {
  MakeVersion14();
  m_questions.Answer(1);
  EXPECT_EQ(Upgrade(2), 6);
  EXPECT_TRUE(m_questions.Texts().first().startsWith(u"Da gerade von anderen Arbeitsplätzen"_s));
  EXPECT_EQ(Value(m_db, u"SELECT Version FROM InfoTab"_s).ToLong(), 14);
  // An unknown count lets the upgrade run.
  EXPECT_EQ(Upgrade(-1), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Version FROM InfoTab"_s).ToLong(), 15);
}

TEST_F(StructureUpgradeTest, Version14GetsTheSearchListWithoutQuestions) {
  MakeVersion14();
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_TRUE(m_questions.Asked().empty());
  EXPECT_EQ(StoredSchema(m_db), StoredSchema(m_fresh));
  for (const TableDef& table : SchemaTables())
    EXPECT_EQ(TableInfo(m_db, table.name), TableInfo(m_fresh, table.name))
        << table.name.toStdString();
  EXPECT_TRUE(Value(m_db, u"SELECT List_SearchRes FROM ConfigTab"_s)
                  .ToText()
                  .startsWith(u"1h100,2h100,3s207"_s));
  EXPECT_EQ(Value(m_db, u"SELECT Version FROM InfoTab"_s).ToLong(), 15);
  EXPECT_EQ(Value(m_db, u"SELECT MCode FROM InvsTab WHERE InvID=3"_s).ToText(), u"-000003"_s);
  EXPECT_EQ(Value(m_db, u"SELECT ISBN FROM BooksTab WHERE BookID=7"_s).ToText(),
            u"3-522-11941- 8"_s);
}

TEST_F(StructureUpgradeTest, Version10GetsTheLaterStepsWithoutQuestions) {
  MakeVersion10();
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_TRUE(m_questions.Asked().empty());
  EXPECT_EQ(StoredSchema(m_db), StoredSchema(m_fresh));
  for (const TableDef& table : SchemaTables())
    EXPECT_EQ(TableInfo(m_db, table.name), TableInfo(m_fresh, table.name))
        << table.name.toStdString();
  EXPECT_EQ(Value(m_db, u"SELECT Inv_InvNumber FROM ConfigTab"_s).ToLong(), 1);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_StdMediumID FROM ConfigTab"_s).ToLong(), 1);
  EXPECT_EQ(Value(m_db, u"SELECT List_Inventory FROM ConfigTab"_s).ToText(), u"1h100,2s50,"_s);
  EXPECT_TRUE(Value(m_db, u"SELECT List_BookBaseExemplars FROM ConfigTab"_s)
                  .ToText()
                  .startsWith(u"1h100,3s168,"_s));
  EXPECT_TRUE(Value(m_db, u"SELECT List_SearchRes FROM ConfigTab"_s)
                  .ToText()
                  .startsWith(u"1h100,2h100,3s207"_s));
  EXPECT_EQ(Value(m_db, u"SELECT TypeID FROM TextTab WHERE Text='/media/usb/'"_s).ToLong(), 35);
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM TextTab WHERE TypeID=36"_s).ToLong(), 2);
  // Keys and codes stay as they were.
  EXPECT_EQ(Value(m_db, u"SELECT MCode FROM InvsTab WHERE InvID=12"_s).ToText(), u"-000012"_s);
  EXPECT_EQ(Value(m_db, u"SELECT Version FROM InfoTab"_s).ToLong(), 15);
}

TEST_F(StructureUpgradeTest, Version4ReachesTheCurrentStructureAndKeepsItsData) {
  MakeVersion4();
  m_questions.Answer(1); // the notice of the long step
  m_questions.Answer(2); // minimize buttons: yes
  m_questions.Answer(1); // return like tab: no
  m_questions.Answer(2); // scanner: yes
  m_questions.Answer(1); // ask for the right layout: no
  EXPECT_EQ(Upgrade(), 0);
  const QStringList asked = m_questions.Texts();
  ASSERT_EQ(asked.size(), 5);
  EXPECT_TRUE(asked[0].startsWith(u"Es muß eine umfangreiche Anpassung"_s));
  EXPECT_TRUE(asked[1].contains(u"'Knöpfe zum Minimieren in jedem Dialog'"_s));
  EXPECT_TRUE(asked[2].contains(u"'Return wechselt zum nächsten Eingabefeld'"_s));
  EXPECT_TRUE(asked[3].contains(u"'Betrieb mit Barcode-Scanner'"_s));
  EXPECT_TRUE(asked[4].contains(u"das richtige Layout"_s));
  EXPECT_EQ(m_questions.Asked()[1].captions, (QStringList{u"Nein"_s, u"Ja, aktivieren"_s}));

  EXPECT_EQ(StoredSchema(m_db), StoredSchema(m_fresh));
  for (const TableDef& table : SchemaTables())
    EXPECT_EQ(TableInfo(m_db, table.name), TableInfo(m_fresh, table.name))
        << table.name.toStdString();
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM sqlite_master WHERE name='FreeIDsTab'"_s).ToLong(),
            0);

  // The probes' switches and the two standard card sets.
  for (const QString& column :
       {u"Book_Publisher"_s, u"Book_Series"_s, u"Book_Volume"_s, u"Inv_Tax"_s, u"Inv_Status"_s,
        u"User_Group"_s, u"Run_SingleLends"_s, u"Run_GroupLends"_s, u"Misc_CatOldInv"_s})
    EXPECT_EQ(Value(m_db, u"SELECT "_s + column + u" FROM ConfigTab"_s).ToLong(), 1)
        << column.toStdString();
  EXPECT_EQ(Value(m_db, u"SELECT group_concat(TypeID || Name, ',') FROM "
                        u"(SELECT TypeID, Name FROM CardSetsTab ORDER BY CardSetID)"_s)
                .ToText(),
            u"0Standard,1Standard"_s);

  // Codes from the kept keys; the counters above them.
  EXPECT_EQ(Value(m_db, u"SELECT MCode FROM InvsTab WHERE InvID=42"_s).ToText(), u"-000042"_s);
  EXPECT_EQ(Value(m_db, u"SELECT MCode FROM InvsTab WHERE InvID=1234567"_s).ToText(),
            u"-1234567"_s);
  EXPECT_EQ(Value(m_db, u"SELECT UserCode FROM UsersTab WHERE UserID=5"_s).ToLong(), 5);
  EXPECT_EQ(Value(m_db, u"SELECT InvID FROM LendsTab"_s).ToLong(), 42);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_NextMCode FROM ConfigTab"_s).ToLong(), 234568);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_NextUserCode FROM ConfigTab"_s).ToLong(), 7);

  // Staff passwords take the stored form; readers keep none.
  EXPECT_EQ(Value(m_db, u"SELECT Password FROM UsersTab WHERE UserID=5"_s).ToLong(),
            Users::EncodePassword(1234));
  EXPECT_TRUE(Value(m_db, u"SELECT Password FROM UsersTab WHERE UserID=6"_s).IsNull());

  // The answers, the new switches and the list texts.
  EXPECT_EQ(Value(m_db, u"SELECT Misc_MinimizeButtons FROM ConfigTab"_s).ToLong(), 1);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_ReturnLikeTab FROM ConfigTab"_s).ToLong(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_Scanner FROM ConfigTab"_s).ToLong(), 1);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_AskRightLayout FROM ConfigTab"_s).ToLong(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_Red FROM ConfigTab"_s).ToLong(), 0x00A8A8C0);
  EXPECT_EQ(Value(m_db, u"SELECT Inv_Var3Name FROM ConfigTab"_s).ToText(), u"Bemerkungen"_s);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_StdMediumID FROM ConfigTab"_s).ToLong(), 1);
  EXPECT_TRUE(Value(m_db, u"SELECT Misc_Execute FROM ConfigTab"_s)
                  .ToText()
                  .startsWith(u"Programm 1_@_a_@_"_s));
  EXPECT_EQ(Value(m_db, u"SELECT List_Inventory FROM ConfigTab"_s).ToText(), u"1h100,2s50,"_s);
  EXPECT_TRUE(Value(m_db, u"SELECT List_BookBase FROM ConfigTab"_s).IsNull());
  EXPECT_TRUE(Value(m_db, u"SELECT List_BookBaseExemplars FROM ConfigTab"_s)
                  .ToText()
                  .startsWith(u"1h100,3s168,"_s));
  EXPECT_EQ(Value(m_db, u"SELECT SubtypeID FROM LayoutsTab"_s).ToLong(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_CurSymbol FROM InfoTab"_s).ToText(), u"€"_s);
  EXPECT_EQ(Value(m_db, u"SELECT Last_MarkOptionMulti FROM InfoTab"_s).ToLong(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Version FROM InfoTab"_s).ToLong(), 15);
  EXPECT_EQ(Value(m_db, u"SELECT TypeID FROM TextTab WHERE Text='A:\\'"_s).ToLong(), 35);
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM TextTab WHERE TypeID=36"_s).ToLong(), 2);
  EXPECT_EQ(Value(m_db, u"SELECT Text FROM TextTab WHERE TypeID=1 AND \"Order\"=3"_s).ToText(),
            u"Altbestand"_s);
  EXPECT_FALSE(g_bCopiesWithoutCode);
  EXPECT_TRUE(m_platform.messages().empty());
}

// The fixture of each older version holds that version's tables as the library's verdict reads
// them (StructureVersions), and its upgrade ends at the tables of a new library: the description
// and the upgrade's steps agree. Read as the version before it, a fixture holds too much; the
// current structure under any older version is told apart as the current library.
TEST_F(StructureUpgradeTest, EachOlderVersionHoldsItsOwnTablesAndUpgradesToTheCurrentOnes) {
  MessageQuestion::InstallHook(
      [](const QString&, const QString&, const QString&, const QString&) { return 1; });
  for (int32_t v = 1; v < kStructureVersion; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(StructureVersions::Of(m_fresh, v), StructureVersions::Fit::Current);
    MakeLibrary();
    MakeStructureOf(v);
    EXPECT_EQ(StructureVersions::Of(m_db, v), StructureVersions::Fit::Holds);
    const bool stepAddsColumns =
        std::any_of(StructureVersions::Additions().begin(), StructureVersions::Additions().end(),
                    [v](const StructureVersions::Addition& added) { return added.version == v; });
    if (v > 1 && stepAddsColumns) {
      EXPECT_EQ(StructureVersions::Of(m_db, v - 1), StructureVersions::Fit::Other);
    }
    Exec(m_db, u"UPDATE InfoTab SET Version="_s + QString::number(v));
    EXPECT_EQ(Upgrade(), 0);
    EXPECT_EQ(StoredSchema(m_db), StoredSchema(m_fresh));
    for (const TableDef& table : SchemaTables())
      EXPECT_EQ(TableInfo(m_db, table.name), TableInfo(m_fresh, table.name))
          << table.name.toStdString();
    EXPECT_EQ(StructureVersions::Of(m_db, kStructureVersion), StructureVersions::Fit::Holds);
  }
  MessageQuestion::InstallHook({});
}

TEST_F(StructureUpgradeTest, Version2CleansTheIsbnsAndSaysHowMany) {
  MakeStructureOf(2);
  MakeBeforeTheProbes();
  AddOldRows(2);
  for (int i = 0; i < 5; ++i)
    m_questions.Answer(1);
  m_questions.Answer(1); // the ISBN notice
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_TRUE(m_questions.Texts().last().startsWith(u"Bei 2 Medien wurde das Format"_s));
  EXPECT_EQ(Value(m_db, u"SELECT ISBN FROM BooksTab WHERE BookID=7"_s).ToText(), u"3522119418"_s);
  // A 13-digit ISBN keeps its 13 digits.
  EXPECT_EQ(Value(m_db, u"SELECT ISBN FROM BooksTab WHERE BookID=8"_s).ToText(),
            u"9783423620151"_s);
  EXPECT_EQ(Value(m_db, u"SELECT Misc_DataChecksum FROM InfoTab"_s).ToText(), u"1,1,1,1,1,1"_s);
  EXPECT_EQ(Value(m_db, u"SELECT Run_Reminders FROM ConfigTab"_s).ToLong(), 1);
}

TEST_F(StructureUpgradeTest,
       Version9ReachesTheCurrentStructureAndTheAuxiliaryCodeBecomesTheMediaCode) {
  MakeVersion9();
  Exec(m_db, u"UPDATE ConfigTab SET Misc_AuxInvCode=1, Inv_Var1=1, Inv_Var1Name='Altnummer'"_s);
  Exec(m_db, u"UPDATE InvsTab SET Variable1='A-17' WHERE InvID=42"_s);
  m_questions.Answer(1); // the notice of the long step
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_EQ(m_questions.Asked().size(), 1u);
  // The media-code index and its triggers wait for the copy left without a code (below).
  QStringList fresh = StoredSchema(m_fresh);
  fresh.removeIf([](const QString& row) { return row.contains(u" InvsTab_MCode"_s); });
  EXPECT_EQ(StoredSchema(m_db), fresh);
  for (const TableDef& table : SchemaTables())
    EXPECT_EQ(TableInfo(m_db, table.name), TableInfo(m_fresh, table.name))
        << table.name.toStdString();
  // The program list existed: passwords stay as stored, the program buttons as they were.
  EXPECT_EQ(Value(m_db, u"SELECT Password FROM UsersTab WHERE UserID=5"_s).ToLong(), 1234);
  EXPECT_EQ(Value(m_db, u"SELECT UserCode FROM UsersTab WHERE UserID=6"_s).ToLong(), 6);
  EXPECT_EQ(Value(m_db, u"SELECT InvID FROM LendsTab"_s).ToLong(), 42);
  EXPECT_EQ(Value(m_db, u"SELECT Count(*) FROM CardSetsTab"_s).ToLong(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT List_Inventory FROM ConfigTab"_s).ToText(), u"1h100,2s50,"_s);
  EXPECT_EQ(Value(m_db, u"SELECT Version FROM InfoTab"_s).ToLong(), 15);
  EXPECT_EQ(Value(m_db, u"SELECT MCode FROM InvsTab WHERE InvID=42"_s).ToText(), u"A-17"_s);
  EXPECT_TRUE(Value(m_db, u"SELECT MCode FROM InvsTab WHERE InvID=1234567"_s).IsNull());
  EXPECT_TRUE(Value(m_db, u"SELECT Count(*) FROM InvsTab WHERE Variable1 IS NOT NULL"_s).ToLong() ==
              0);
  EXPECT_EQ(Value(m_db, u"SELECT Inv_Var1 FROM ConfigTab"_s).ToLong(), 0);
  EXPECT_EQ(Value(m_db, u"SELECT Inv_Var1Name FROM ConfigTab"_s).ToText(), u""_s);
  // A copy left without a code keeps the media-code index out until it has one.
  EXPECT_TRUE(g_bCopiesWithoutCode);
  EXPECT_EQ(
      Value(m_db, u"SELECT Count(*) FROM sqlite_master WHERE name='InvsTab_MCode'"_s).ToLong(), 0);
}

TEST_F(StructureUpgradeTest, AFailureInTheUpgradeLeavesTheFileAsTheChecksLeftIt) {
  MakeVersion14();
  Exec(m_db, u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (1, 0, 'Kauf'), "
             u"(1, 1, 'Geschenk'), (1, 2, 'Tausch')"_s);
  m_platform.queueMessageAnswer(IDOK);
  const int result = Upgrade(1, [](const QString& stage) {
    if (stage == u"settings"_s) throw DbException(u"Datenträger voll"_s);
  });
  EXPECT_EQ(result, 10);
  ASSERT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(m_platform.messages().front().text,
            kRepairNow + u"\n\n(Meldung der Datenbank: Datenträger voll)"_s);
  EXPECT_EQ(Value(m_db, u"SELECT Version FROM InfoTab"_s).ToLong(), 14);
  EXPECT_FALSE(TableInfo(m_db, u"ConfigTab"_s).join(u' ').contains(u"List_SearchRes"_s));
  EXPECT_EQ(Value(m_db, u"SELECT Text FROM TextTab WHERE TypeID=1 AND \"Order\"=3"_s).ToText(),
            u"Altbestand"_s);
  EXPECT_EQ(Value(m_db, u"PRAGMA foreign_keys"_s).ToLong(), 1);
  // The next start upgrades.
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_EQ(StoredSchema(m_db), StoredSchema(m_fresh));
}

TEST_F(StructureUpgradeTest, CopiesWithoutCodeLeaveTheMediaCodeIndexOut) {
  DropRequiredIndex(m_db, u"InvsTab_MCode"_s);
  Exec(m_db, u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (1, NULL, 7, 1)"_s);
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_TRUE(g_bCopiesWithoutCode);
  EXPECT_EQ(
      Value(m_db, u"SELECT Count(*) FROM sqlite_master WHERE name='InvsTab_MCode'"_s).ToLong(), 0);
}

// What the checks cannot mend ended the open with "Bitte senden Sie Ihre Datenbank umgehend …" or
// the system box's "Fehler 1 in UpdateDB()", while a sound hard-disk copy waited. It is the
// library's damage, as it is a copy's at the write-back's trial: nothing is shown, nothing of the
// checks' work is kept, and the damage leaves for the open's recovery.
TEST_F(StructureUpgradeTest, WhatTheChecksCannotMendIsDamage) {
  const std::pair<const char*, QStringList> cases[] = {
      {"two users sharing a user code, its unique index gone",
       {u"DROP INDEX UsersTab_UserCode"_s,
        u"INSERT INTO UsersTab (UserID, UserCode, Status) VALUES (1, 9, 1), (2, 9, 1)"_s}},
      {"two users sharing a user code, its unique index made plain",
       {u"DROP INDEX UsersTab_UserCode"_s,
        u"CREATE INDEX UsersTab_UserCode ON UsersTab(UserCode)"_s,
        u"INSERT INTO UsersTab (UserID, UserCode, Status) VALUES (1, 9, 1), (2, 9, 1)"_s}},
      {"two copies sharing a media code, its unique index gone",
       {u"DROP INDEX InvsTab_MCode"_s,
        u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (1, 'A', 7, 1), "
        u"(2, 'A', 7, 2)"_s}},
      {"no structure version", {u"UPDATE InfoTab SET Version=NULL"_s}},
      {"no column of the structure version", {u"ALTER TABLE InfoTab DROP COLUMN Version"_s}},
      {"no information table", {u"DROP TABLE InfoTab"_s}},
  };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    m_db.Close();
    MakeLibrary();
    // An index of the schema gone: the checks make it again, in the work they undo.
    Exec(m_db, u"DROP INDEX LendsTab_InvID"_s);
    for (const QString& statement : damage)
      Exec(m_db, statement);
    const QStringList before = StoredSchema(m_db);
    try {
      Upgrade();
      ADD_FAILURE() << "no damage";
    } catch (const DbException& error) {
      EXPECT_TRUE(error.IsDamage());
    }
    EXPECT_TRUE(m_questions.Texts().isEmpty());
    EXPECT_TRUE(m_platform.messages().empty());
    EXPECT_EQ(StoredSchema(m_db), before);
  }
}

// A crash between the statements of an older repair leaves a required index without some of its
// parts: the repair creates the index and each of its triggers only where it is missing.
TEST_F(StructureUpgradeTest, TheIndexRepairCreatesOnlyWhatIsMissing) {
  for (const QString& name : {u"InvsTab_InvNumber"_s, u"InvsTab_MCode"_s, u"UsersTab_UserCode"_s}) {
    const QString index = u"DROP INDEX "_s + name;
    const QString insert = u"DROP TRIGGER "_s + name + u"_required_insert"_s;
    const QString update = u"DROP TRIGGER "_s + name + u"_required_update"_s;
    const std::pair<const char*, QStringList> states[] = {
        {"index gone", {index}},
        {"one trigger gone", {update}},
        {"both triggers gone", {insert, update}},
        {"all gone", {index, insert, update}},
    };
    for (const auto& [state, drops] : states) {
      SCOPED_TRACE(name.toStdString() + ": " + state);
      for (const QString& drop : drops)
        Exec(m_db, drop);
      EXPECT_EQ(Upgrade(), 0);
      EXPECT_EQ(StoredSchema(m_db), StoredSchema(m_fresh));
      EXPECT_TRUE(m_questions.Asked().empty());
    }
  }
}

// Indexes and triggers that differ from the schema's, that it does not have, or that it has and
// the file lacks are mended at every open, also those that still parse but name no column, and
// so are tables stored otherwise whose values all have their column. A file that passed the
// integrity check before passes it after.
TEST_F(StructureUpgradeTest, EveryOpenGivesTheLibraryTheSchemasOwnIndexesAndTriggers) {
  for (const SchemaDamage& damage : SchemaDamages()) {
    if (!damage.mendable) continue;
    SCOPED_TRACE(damage.name);
    Database db;
    db.Open(u":memory:"_s);
    CreateSchema(db);
    DamageSchema(db, damage.statements);
    ASSERT_NE(StoredSchema(db), StoredSchema(m_fresh));
    ASSERT_TRUE(PassesIntegrityCheck(db));
    EXPECT_EQ(UpdateDB(db, {[] { return 1; }, {}}), 0);
    EXPECT_EQ(StoredSchema(db), StoredSchema(m_fresh));
    EXPECT_TRUE(PassesIntegrityCheck(db));
    EXPECT_TRUE(m_questions.Asked().empty());
  }
  // A library as the schema has it is left as it is.
  const int64_t before = Value(m_db, u"PRAGMA schema_version"_s).ToLong();
  EXPECT_EQ(Upgrade(), 0);
  EXPECT_EQ(Value(m_db, u"PRAGMA schema_version"_s).ToLong(), before);
}

// An open that cannot mend the library commits nothing the engine could not load again: the
// library is damaged (the open's recovery writes a sound hard-disk copy back), nothing is shown,
// and the next start meets the file as it was.
TEST_F(StructureUpgradeTest, AnOpenThatCannotMendTheLibraryEndsAndLeavesItReadable) {
  for (const SchemaDamage& damage : SchemaDamages()) {
    if (damage.mendable) continue;
    SCOPED_TRACE(damage.name);
    Database db;
    db.Open(u":memory:"_s);
    CreateSchema(db);
    DamageSchema(db, damage.statements);
    const QStringList before = StoredSchema(db);
    ScriptedQuestions asked; // none
    try {
      UpdateDB(db, {[] { return 1; }, {}});
      ADD_FAILURE() << "no damage";
    } catch (const DbException& error) {
      EXPECT_TRUE(error.IsDamage());
    }
    EXPECT_TRUE(SchemaLoadsAgain(db));
    EXPECT_EQ(StoredSchema(db), before);
  }
}

} // namespace
