/*
 * Carries a file of an older structure version to the current one through three calls made in
 * order. AskQuestions collects the operator's choices before any change, Run makes every change
 * inside one SchemaTransaction, and ShowNotices afterwards reports what Run counted and dropped.
 * Inside Run, ReadProbes notes which setting groups ConfigTab lacks and keeps old passwords,
 * ConformStructure rebuilds the tables to the schema, and the later steps fill the new columns.
 * Each of those steps is gated by m_version being below the version that added its columns. The
 * members carry answers, probes and counts from one call to the next.
 */
#include "data/schema/UpgradeSteps.h"

#include "common/Conversions.h"
#include "common/MessageQuestion.h"
#include "common/TextHelpers.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/BrokenReferences.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SchemaTransaction.h"
#include "data/schema/UserCodeCounter.h"
#include "data/tables/TextTypes.h"
#include "data/tables/Users.h"

using namespace Qt::StringLiterals;

namespace {

const QString kYes = u"Ja, aktivieren"_s;
const QString kNo = u"Nein"_s;

// The settings colours start with the program's built-in panel colours (0x00BBGGRR).
constexpr int32_t kDefaultRed = 0x00A8A8C0;
constexpr int32_t kDefaultGreen = 0x00A8C0A8;
constexpr int32_t kDefaultBlue = 0x00C0A8A8;

// A result of 2 is taken as kYes, the second button passed; any other answer leaves the option
// off.
bool AskOption(const QString& text) { return MessageQuestion::Ask(text, kNo, kYes) == 2; }

// Appends in call order, which becomes the order of Update's SET list; a column set twice would
// appear twice.
void Set(std::vector<std::pair<QString, DbValue>>& assignments, const QString& column,
         const DbValue& value) {
  assignments.emplace_back(column, value);
}

} // namespace

// afterStage may be empty, in which case Stage calls nothing.
UpgradeSteps::UpgradeSteps(Database& db, int32_t version,
                           std::function<void(const QString&)> afterStage)
    : m_db(db), m_version(version), m_afterStage(std::move(afterStage)) {}

void UpgradeSteps::AskQuestions() {
  // Below version 10 the operator is only warned and confirms; no answer is kept. Example: a
  // version 6 file gets this warning and then only the layout question.
  if (m_version < 10)
    MessageQuestion::Ask(
        u"Es muß eine umfangreiche Anpassung der Datenbankstruktur durchgeführt werden. Dies kann "
        u"einige Minuten in Anspruch nehmen, während derer TAVIK nicht reagieren wird. Warten Sie "
        u"so lange ab und schalten Sie den Rechner keinesfalls aus! Klicken Sie auf OK um den "
        u"Vorgang zu starten."_s,
        u"OK"_s);
  // Each answer is kept in a member that WriteSettings writes under the same version bound, so
  // AskQuestions must run before Run.
  if (m_version < 5) {
    m_minimizeButtons = AskOption(
        u"Es gibt mit dieser Programmversion im Dialog 'Grundeinstellungen' eine neue Option: Sie "
        u"können mit dem Schalter 'Knöpfe zum Minimieren in jedem Dialog' einstellen, ob in allen "
        u"'großen' Dialogen ein Minimieren-Knopf zur Verfügung stehen soll. Möchten Sie diese "
        u"Option jetzt aktivieren ?"_s);
    m_returnLikeTab = AskOption(
        u"Es gibt mit dieser Programmversion im Dialog 'Grundeinstellungen' eine neue Option: Sie "
        u"können mit dem Schalter 'Return wechselt zum nächsten Eingabefeld' einstellen, ob das "
        u"Betätigen der Return-Taste in einem Dialog mit mehreren Eingabefeldern das Springen des "
        u"Eingabecursors zum nächsten Eingabefeld bewirken soll. Möchten Sie diese Option jetzt "
        u"aktivieren ?"_s);
  }
  if (m_version < 6)
    m_scanner = AskOption(
        u"Es gibt mit dieser Programmversion im Dialog 'Grundeinstellungen' eine neue Option: Sie "
        u"können mit dem Schalter 'Betrieb mit Barcode-Scanner' einstellen, ob Sie einen "
        u"Barcode-Scanner verwenden. Der Dialog 'Einzelausleihe' erscheint dann entsprechend. Wenn "
        u"Sie einen Barcode-Scanner verwenden, aktivieren Sie jetzt diese Option."_s);
  if (m_version < 7)
    m_askRightLayout = AskOption(
        u"Es gibt mit dieser Programmversion eine neue Option: Sie können, bevor TAVIK mit dem "
        u"Drucken von Listen oder Etiketten beginnt, eine Sicherheitsabfrage anzeigen lassen, die "
        u"Sie fragt, ob Sie auch das richtige Layout ausgewählt haben. Möchten Sie diese Option "
        u"jetzt aktivieren ?"_s);
}

void UpgradeSteps::Run() {
  // All stages share one transaction: a throw from any stage leaves before Commit, and the
  // afterStage hook can make any named stage throw.
  SchemaTransaction transaction(m_db);
  // Probes are read first because ConformStructure adds the probe columns, after which every probe
  // would read as present.
  ReadProbes();
  Stage(u"probes"_s);
  ConformStructure();
  Stage(u"structure"_s);
  // Codes are written before settings because Misc_NextMCode is derived from the MCode values
  // written here.
  WriteKeysAndCodes();
  Stage(u"codes"_s);
  WriteSettings();
  Stage(u"settings"_s);
  WriteInfo();
  Stage(u"version"_s);
  CleanIsbns();
  Stage(u"isbn"_s);
  // Counted last, on the finished data, for ShowNotices.
  m_brokenRelations = BrokenReferences::Empty(m_db);
  transaction.Commit();
}

void UpgradeSteps::ShowNotices() {
  // Shown below version 3 even when the count is 0; CleanIsbns counts every non-empty ISBN,
  // changed or not.
  if (m_version < 3)
    MessageQuestion::Ask(
        u"Bei "_s + QString::number(m_cleanedIsbns) +
            u" Medien wurde das Format der eingegebenen ISBN aktualisiert. (Die "
            u"ISBN wird jetzt ohne Leerzeichen und ohne Bindestriche eingegeben !)"_s,
        u"OK"_s);
  QStringList paragraphs;
  if (!m_droppedColumns.isEmpty())
    paragraphs << DroppedColumnsParagraph(
        m_droppedColumns, u"in der alten Datei, die unverändert neben der Datenbank liegt"_s);
  if (!m_brokenRelations.isEmpty()) paragraphs << BrokenReferences::Paragraph(m_brokenRelations);
  // Dropped columns and broken references share one message, which is shown only when either has
  // something to report.
  if (!paragraphs.isEmpty())
    MessageQuestion::Ask(
        u"Die Datenbankstruktur wurde aktualisiert.\n\n"_s + paragraphs.join(u"\n\n"_s), u"OK"_s);
}

QString UpgradeSteps::DroppedColumnsParagraph(const QStringList& columns,
                                              const QString& keptWhere) {
  return u"Die folgenden Spalten der alten Datenbank gehören nicht zur aktuellen "
         u"Datenbankstruktur; ihr Inhalt wurde nicht übernommen und steht nur noch "_s +
         keptWhere + u":\n"_s + columns.join(u", "_s);
}

void UpgradeSteps::Stage(const QString& name) {
  if (m_afterStage) m_afterStage(name);
}

void UpgradeSteps::ReadProbes() {
  // Each flag is true when ConfigTab lacks its group's probe column, meaning the upgrade must add
  // and fill that group.
  const QStringList config = SchemaConformer(m_db).Columns(u"ConfigTab"_s);
  m_titleSwitches = !config.contains(u"Book_Series"_s);
  m_copySwitches = !config.contains(u"Inv_Tax"_s);
  m_programList = !config.contains(u"Misc_Execute"_s);
  m_cardSets = !config.contains(u"Misc_UseCardSets"_s);
  m_lendingSwitches = !config.contains(u"Run_SingleLends"_s);
  m_oldStock = !config.contains(u"Misc_CatOldInv"_s);
  // Passwords are read only for a file without the program-list group.
  if (!m_programList) return;
  // Before the program list, staff passwords were stored as plain numbers. Read with a plain
  // query: files of this age lack columns the users table binds (UserCode before version 10).
  Statement users(m_db, u"SELECT UserID, Status, Password FROM UsersTab"_s,
                  Statement::Dialect::Native);
  while (users.Step()) {
    // A NULL Status is not skipped. The password is read as a 64-bit number and only its low 32
    // bits are kept.
    if (!users.IsNull(1) && users.ColumnInt64(1) == 1) continue; // readers keep no password
    m_keptPasswords.emplace_back(static_cast<int32_t>(users.ColumnInt64(0)),
                                 static_cast<uint32_t>(users.Column(2).ToInt64()));
  }
}

void UpgradeSteps::ConformStructure() {
  if (m_version < 10) m_db.ExecuteNative(u"DROP TABLE IF EXISTS FreeIDsTab"_s);
  QSet<QString> skip;
  // Without the program-list group, UsersTab.Password is passed in skip; its values are rewritten
  // below from m_keptPasswords.
  if (m_programList) skip << u"UsersTab.Password"_s;
  // Columns that older structures had and the upgrade deletes on purpose.
  static const QSet<QString> removedByTheUpgrade = {
      u"ConfigTab.Misc_UseCatCards"_s, u"ConfigTab.Misc_SimpleCatInv"_s,
      u"ConfigTab.Run_PublicFunctions"_s, u"ConfigTab.Misc_HostPort"_s};
  // Only columns the schema lacks, and that the upgrade does not remove on purpose, reach
  // m_droppedColumns and the operator's notice.
  for (const QString& column : SchemaConformer(m_db).ConformAll(skip))
    if (!removedByTheUpgrade.contains(column)) m_droppedColumns << column;
  // Each kept password is written back encoded, and a password of 0 is written as NULL.
  for (const auto& [userId, password] : m_keptPasswords)
    m_db.ExecuteNative(u"UPDATE UsersTab SET Password=? WHERE UserID=?"_s,
                       {password == 0 ? DbValue::Null() : DbValue(Users::EncodePassword(password)),
                        DbValue(userId)});
  // CardSetsTab arrives with this group, so its two Standard rows, TypeID 0 and 1, are inserted
  // here.
  if (m_cardSets)
    m_db.ExecuteNative(u"INSERT INTO CardSetsTab (TypeID, Name) VALUES (0, 'Standard'), "
                       u"(1, 'Standard')"_s);
}

void UpgradeSteps::WriteKeysAndCodes() {
  // Each copy's MCode comes from its key: InvID 42 gives "-000042".
  if (m_version < 10) {
    // The keys are kept, so the codes are their numbers: "-" and six digits for copies.
    m_db.ExecuteNative(u"UPDATE InvsTab SET MCode='-' || printf('%06d', InvID)"_s);
    Statement aux(m_db, u"SELECT Misc_AuxInvCode FROM ConfigTab"_s, Statement::Dialect::Native);
    // With the auxiliary code switched on, the codes come from Variable1 instead, which is then
    // emptied and its settings column disabled. NULL or 0 keeps the key-based codes.
    if (aux.Step() && !aux.IsNull(0) && aux.ColumnInt64(0) != 0) {
      // Ends the read of ConfigTab before the updates, one of which writes ConfigTab.
      aux.Reset();
      m_db.ExecuteNative(u"UPDATE InvsTab SET MCode=Variable1"_s);
      m_db.ExecuteNative(u"UPDATE InvsTab SET Variable1=NULL"_s);
      m_db.ExecuteNative(u"UPDATE ConfigTab SET Inv_Var1=0, Inv_Var1Name=''"_s);
    }
    m_db.ExecuteNative(u"UPDATE UsersTab SET UserCode=UserID"_s);
  }
  if (m_version < 11) m_db.ExecuteNative(u"UPDATE TextTab SET TypeID=35 WHERE TypeID=29"_s);
}

int64_t UpgradeSteps::MaxOrZero(const QString& sql) {
  Statement statement(m_db, sql);
  // No row or a NULL maximum (an empty InvsTab) gives 0, so the next code starts at 1.
  return statement.Step() && !statement.IsNull(0) ? statement.Column(0).ToInt64() : 0;
}

int64_t UpgradeSteps::DerivedUserCodeCounter() {
  Statement statement(m_db, UserCodeCounter::DerivedSql(), Statement::Dialect::Native);
  // Returns 1 when the derivation yields no row.
  return statement.Step() ? statement.ColumnInt64(0) : 1;
}

void UpgradeSteps::WriteSettings() {
  // All settings collected here go into one UPDATE of ConfigTab at the end.
  Assignments config;
  const DbValue yes(true);
  const DbValue no(false);
  if (m_titleSwitches)
    for (const QString& column : {u"Book_Publisher"_s, u"Book_Series"_s, u"Book_Volume"_s})
      Set(config, column, yes);
  if (m_copySwitches)
    for (const QString& column : {u"Inv_Tax"_s, u"Inv_Status"_s, u"User_Group"_s})
      Set(config, column, yes);
  if (m_programList)
    Set(config, u"Misc_Execute"_s,
        u"Programm 1_@_a_@_Programm 2_@_b_@_Programm 3_@_c_@_Programm 4_@_d_@_Programm 5_@_e_@_"
        u"Programm 6_@_f_@_"_s);
  if (m_lendingSwitches) {
    Set(config, u"Run_SingleLends"_s, yes);
    Set(config, u"Run_GroupLends"_s, yes);
  }
  if (m_oldStock) Set(config, u"Misc_CatOldInv"_s, yes);
  // Each bound is the first version that holds the column, so a version 4 file gets every setting
  // from Misc_MinimizeButtons on.
  if (m_version < 2) Set(config, u"Misc_UseLocPic"_s, yes);
  if (m_version < 3) Set(config, u"Run_Reminders"_s, yes);
  if (m_version < 5) {
    Set(config, u"Misc_MinimizeButtons"_s, DbValue(m_minimizeButtons));
    Set(config, u"Misc_ReturnLikeTab"_s, DbValue(m_returnLikeTab));
  }
  if (m_version < 6) {
    Set(config, u"Misc_Red"_s, DbValue(kDefaultRed));
    Set(config, u"Misc_Green"_s, DbValue(kDefaultGreen));
    Set(config, u"Misc_Blue"_s, DbValue(kDefaultBlue));
    Set(config, u"Misc_Scanner"_s, DbValue(m_scanner));
    // The new SubtypeID column is set to 0 in every layout.
    m_db.ExecuteNative(u"UPDATE LayoutsTab SET SubtypeID=0"_s);
  }
  if (m_version < 7) Set(config, u"Misc_AskRightLayout"_s, DbValue(m_askRightLayout));
  if (m_version < 8) Set(config, u"Misc_AuxInvCode"_s, no);
  if (m_version < 9) Set(config, u"Misc_AuxInvCodeAutoAccept"_s, no);
  if (m_version < 10) {
    // The next copy code is one above the highest number in the last six characters of any MCode;
    // "-000107" as the highest gives 108.
    Set(config, u"Misc_NextMCode"_s,
        DbValue::FromInt64(1 +
                           MaxOrZero(u"SELECT MAX(Val(Right(MCode,6))) AS Data FROM InvsTab"_s)));
    Set(config, u"Misc_NextUserCode"_s, DbValue::FromInt64(DerivedUserCodeCounter()));
    for (const QString& column : {u"Misc_CardsInAdvance"_s, u"Misc_InvNumPerYear"_s})
      Set(config, column, no);
    for (const QString& column : {u"Book_Medium"_s, u"Book_Subtitle"_s, u"Book_Author"_s,
                                  u"Book_Keywords"_s, u"Inv_Location"_s, u"Inv_Lendable"_s})
      Set(config, column, yes);
    for (const QString& column : {u"Book_Var4Name"_s, u"Inv_Var3Name"_s, u"User_Var3Name"_s})
      Set(config, column, DbValue(u"Bemerkungen"_s));
  }
  if (m_version < 11) Set(config, u"Inv_InvNumber"_s, yes);
  if (m_version < 13) {
    // Inserted once, when a file crosses version 13: 'ja' with order 1 and 'nein' with order 0.
    m_db.ExecuteNative(
        u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (?, 1, 'ja'), (?, 0, 'nein')"_s,
        {TextTypes::YesNo, TextTypes::YesNo});
    Set(config, u"List_BookBaseExemplars"_s,
        DbValue(u"1h100,3s168,4h100,6s120,7h100,8h100,10h100,11h100,12h100,14h100,15h100,35s69,"
                u"37s74,39h100,40h100,41h100,42h100,43h100,45s127,47s76,48s35,49h100,50h100,51h100,"
                u"52h100,53h100,56h100,57h100,66s60,"_s));
  }
  // The list texts of older files were carried over by the table rebuild.
  if (m_version < 14) Set(config, u"Misc_StdMediumID"_s, DbValue(int32_t(1)));
  if (m_version < 15)
    Set(config, u"List_SearchRes"_s,
        DbValue(u"1h100,2h100,3s207,4s132,5h100,6s129,7h100,8h100,9h100,10h100,11s112,12h100,"
                u"13h100,14h100,15h100,18h100,19h100,20h100,105s67,107h100,118h100,135h100,"
                u"140s62,"_s));
  Update(u"ConfigTab"_s, config);
}

void UpgradeSteps::WriteInfo() {
  Assignments info;
  if (m_version < 7) Set(info, u"Misc_CurSymbol"_s, DbValue(NewAmountsCurrencySymbol()));
  if (m_version < 9)
    for (const QString& column : {u"Last_InvNumOptionSingle"_s, u"Last_MarkOptionSingle"_s,
                                  u"Last_AuxInvCodeOptionSingle"_s, u"Last_InvNumOptionMulti"_s,
                                  u"Last_MarkOptionMulti"_s, u"Last_AuxInvCodeOptionMulti"_s})
      Set(info, column, DbValue(int16_t(0)));
  // Version is set for every file, so this UPDATE always runs and marks the file current inside
  // the transaction.
  Set(info, u"Version"_s, DbValue(kStructureVersion));
  if (m_version < 4) Set(info, u"Misc_DataChecksum"_s, DbValue(u"1,1,1,1,1,1"_s));
  Update(u"InfoTab"_s, info);
}

void UpgradeSteps::CleanIsbns() {
  // Below version 3 only; otherwise m_cleanedIsbns keeps its value.
  if (m_version >= 3) return;
  std::vector<std::pair<int64_t, QString>> titles;
  {
    // All titles are collected first, and the select's scope ends before any update of BooksTab.
    Statement select(m_db,
                     u"SELECT BookID, ISBN FROM BooksTab WHERE length(ISBN)>0 ORDER BY BookID"_s,
                     Statement::Dialect::Native);
    while (select.Step())
      titles.emplace_back(select.ColumnInt64(0), select.ColumnText(1));
  }
  // Blanks and hyphens go; what is left is the ISBN's characters as entered, so a 13-digit ISBN
  // keeps its 13 digits.
  for (auto& [bookId, isbn] : titles) {
    // For example, "3-12 345678-9" becomes "3123456789".
    ReplaceChars(isbn, u" -", u"");
    m_db.ExecuteNative(u"UPDATE BooksTab SET ISBN=? WHERE BookID=?"_s,
                       {DbValue(isbn), DbValue::FromInt64(bookId)});
  }
  // Counts every title with an ISBN, including those that had nothing to remove.
  m_cleanedIsbns = static_cast<int>(titles.size());
}

void UpgradeSteps::Update(const QString& table, const Assignments& assignments) {
  // With nothing to set, no statement runs. Otherwise one UPDATE without WHERE sets the columns in
  // every row of the table, with values bound in assignment order.
  if (assignments.empty()) return;
  QStringList sets;
  std::vector<DbValue> values;
  for (const auto& [column, value] : assignments) {
    sets << QuoteIdentifier(column) + u"=?"_s;
    values.push_back(value);
  }
  m_db.ExecuteNative(u"UPDATE "_s + QuoteIdentifier(table) + u" SET "_s + sets.join(u", "_s),
                     values);
}
