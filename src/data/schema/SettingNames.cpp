/*
 * Turns a column of the settings or facts tables into the wording a notice shows to staff, using
 * one constant table of entries, each holding the column, the control's caption, a dialog id and
 * an optional group. Of finds the column's entry by a linear search and builds the caption in
 * quotes, followed by the dialog's title from HelpTopicNames and the group. All entries are
 * constexpr views of string literals, so the table is built at compile time and nothing in it is
 * owned or freed.
 */
#include "data/schema/SettingNames.h"

#include "common/CodeTables.h"

#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The dialogs where staff meet the values, by help id (their titles are HelpTopicNames).
constexpr int kInNoDialog = -1;
// Each id is used directly as an index into HelpTopicNames, so any id given to an entry must be a
// valid index there. kInNoDialog is the one negative value, and Of tests for it before indexing.
constexpr int kMediaSearchDialog = 2;
constexpr int kTitleDialog = 4;
constexpr int kCopyEntryDialog = 5;
constexpr int kGroupLendingDialog = 13;
constexpr int kCopiesDialog = 18;
constexpr int kSingleLendingDialog = 19;
constexpr int kLoansOverviewDialog = 20;
constexpr int kPickListsDialog = 29;
constexpr int kSearchResultDialog = 30;
constexpr int kSettingsDialog = 31;
constexpr int kUserSearchDialog = 35;
constexpr int kProgramsDialog = 39;
constexpr int kBackupDialog = 46;

// An entry of kStaffNames. The views refer to string literals with static storage, so they stay
// valid for the program's whole run. A group of {} is an empty view, which Of reads as "no group".
struct StaffName {
  QStringView column;
  QStringView name;  // the control's caption, as staff read it
  int dialog;        // kInNoDialog for a value no dialog shows
  QStringView group; // the group of the dialog that holds the control, if any
};

// Named once here because many entries share them; the Per_ entries instead use their group's
// literal inline.
constexpr QStringView kLendingGroup = u"Ausleihe";
constexpr QStringView kSecurityGroup = u"Sicherheit";
constexpr QStringView kMiscellaneousGroup = u"Verschiedenes";
constexpr QStringView kTitleFieldsGroup = u"Titeldatenfelder";
constexpr QStringView kCopyFieldsGroup = u"Exemplardatenfelder";
constexpr QStringView kUserFieldsGroup = u"Benutzerdatenfelder";

// Columns of both one-row tables sit in this one list. Of takes the first entry whose column
// matches, so if a column were ever listed twice, its later entries would never be read. The same
// caption may appear for different columns, as with "Spalten der Exemplarliste" for
// List_BookBaseExemplars and List_Inventory. The dialog and group are what tell such entries apart
// in a notice.
constexpr StaffName kStaffNames[] = {
    // The settings.
    {u"Lend_MaxExtensions", u"Verlängerungen", kSettingsDialog, kLendingGroup},
    {u"Lend_MaxBooks", u"Medien gleichz.", kSettingsDialog, kLendingGroup},
    {u"Lend_StdDays", u"Standard-Dauer", kSettingsDialog, kLendingGroup},
    {u"Lend_FirstFee", u"erste Gebühr", kSettingsDialog, kLendingGroup},
    {u"Lend_DailyFee", u"tägliche Gebühr", kSettingsDialog, kLendingGroup},
    {u"Lend_RemindPeriod", u"Mahn-Abstand", kSettingsDialog, kLendingGroup},
    {u"Lend_FeeDays", u"Bibliothek geöffnet am", kSettingsDialog, kLendingGroup},
    {u"Run_PWordAtStart", u"Paßwortabfrage bei Programmstart", kSettingsDialog, kSecurityGroup},
    {u"Run_PWordAtSystem", u"Paßwortabfrage bei Systemverw. & Ausleihe", kSettingsDialog,
     kSecurityGroup},
    {u"Run_SResPrintPublic", u"Drucken des Suchergebnisses öffentlich", kSettingsDialog,
     kSecurityGroup},
    {u"Run_ShutdownPublic", u"Programm beenden öffentlich", kSettingsDialog, kSecurityGroup},
    {u"Run_SingleLends", u"Einzelausleihe", kSettingsDialog, kLendingGroup},
    {u"Run_Reminders", u"Mahnwesen", kSettingsDialog, kLendingGroup},
    {u"Run_GroupLends", u"Gruppenausleihe", kSettingsDialog, kLendingGroup},
    {u"Run_DeactivateWindows", u"Arbeitsoberfläche (Desktop) deaktivieren", kSettingsDialog,
     kSecurityGroup},
    {u"Misc_AbstractRoyalty", u"Abstract-Gutschrift", kSettingsDialog, kLendingGroup},
    {u"Misc_SResMaxItems", u"öffentl. Recherche", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_UBaseMaxItems", u"Benutzer-Recherche", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_BBaseMaxItems", u"Medien-Recherche", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_BBaseSearchFields", u"Suchfelder", kMediaSearchDialog, {}},
    {u"Misc_StdMediumID", u"Standard-Medienart", kPickListsDialog, {}},
    {u"Misc_MarkHandling", u"Methode der Signatur-Duplikatprüfung", kSettingsDialog,
     kMiscellaneousGroup},
    {u"Misc_CatOldInv", u"Fremd-Inv.Nr. übernehmen", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_InvNumPerYear", u"Inventarnummern je Jahr", kSettingsDialog, {}},
    {u"Misc_CardsInAdvance", u"Etiketten im voraus drucken", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_UseCardSets", u"Karten-Sets benutzen", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_UseLocPic", u"Standortgrafik benutzen", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_MinimizeButtons", u"Knöpfe zum Minimieren in jedem Dialog", kSettingsDialog,
     kMiscellaneousGroup},
    {u"Misc_ReturnLikeTab", u"Return wechselt zum nächsten Eingabefeld", kSettingsDialog,
     kMiscellaneousGroup},
    {u"Misc_Scanner", u"Betrieb mit Barcode-Scanner", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_AskRightLayout", u"Layout-Sicherheitsabfrage", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_AuxInvCode", u"Fremd-Mediencodes übernehmen", kSettingsDialog, kMiscellaneousGroup},
    {u"Misc_AuxInvCodeAutoAccept",
     u"Dialog nach Eingabe des Mediencodes automatisch beenden",
     kCopyEntryDialog,
     {}},
    {u"Misc_Execute", u"Programm-Schaltflächen", kProgramsDialog, {}},
    {u"Misc_Red", u"erste Farbe der Dialoge", kInNoDialog, {}},
    {u"Misc_Green", u"zweite Farbe der Dialoge", kInNoDialog, {}},
    {u"Misc_Blue", u"dritte Farbe der Dialoge", kInNoDialog, {}},
    {u"List_BookBase", u"Spalten der Titelliste", kMediaSearchDialog, {}},
    {u"List_BookBaseExemplars", u"Spalten der Exemplarliste", kMediaSearchDialog, {}},
    {u"List_Inventory", u"Spalten der Exemplarliste", kCopiesDialog, {}},
    {u"List_UserBase", u"Spalten der Benutzerliste", kUserSearchDialog, {}},
    {u"List_SingleLendLists", u"Spalten der Liste der Einzelausleihen", kLoansOverviewDialog, {}},
    {u"List_GroupLendLists", u"Spalten der Liste der Gruppenausleihen", kLoansOverviewDialog, {}},
    {u"List_SingleLend", u"Spalten der Ausleihliste", kSingleLendingDialog, {}},
    {u"List_GroupLend", u"Spalten der Ausleihliste", kGroupLendingDialog, {}},
    {u"List_SearchRes", u"Spalten der Ergebnisliste", kSearchResultDialog, {}},
    // The field switches, and the names of the variable fields.
    {u"User_Sex", u"Geschlecht", kSettingsDialog, kUserFieldsGroup},
    {u"User_Birthday", u"Geburtstag", kSettingsDialog, kUserFieldsGroup},
    {u"User_Street", u"Straße, Nr.", kSettingsDialog, kUserFieldsGroup},
    {u"User_City", u"PLZ, Stadt", kSettingsDialog, kUserFieldsGroup},
    {u"User_Telephone", u"Telefon", kSettingsDialog, kUserFieldsGroup},
    {u"User_Group", u"Klasse", kSettingsDialog, kUserFieldsGroup},
    {u"User_Var1", u"V1", kSettingsDialog, kUserFieldsGroup},
    {u"User_Var1Name", u"Bezeichnung von V1", kSettingsDialog, kUserFieldsGroup},
    {u"User_Var2", u"V2", kSettingsDialog, kUserFieldsGroup},
    {u"User_Var2Name", u"Bezeichnung von V2", kSettingsDialog, kUserFieldsGroup},
    {u"User_Comments", u"V3", kSettingsDialog, kUserFieldsGroup},
    {u"User_Var3Name", u"Bezeichnung von V3", kSettingsDialog, kUserFieldsGroup},
    {u"Book_Medium", u"Medienart", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Subtitle", u"Untertitel", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Author", u"Autoren", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Publisher", u"Herausgeber", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Series", u"Gesamttitel", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Volume", u"Band", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Edition", u"Ausgabe", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_City", u"Erscheinungsort", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Press", u"Verlag", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Year", u"Erscheinungsjahr", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Language", u"Sprache", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Pages", u"Umfang", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Additional", u"Begleitmaterial", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_ISBN", u"ISBN", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Keywords", u"Schlagwörter", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Var1", u"V1", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Var1Name", u"Bezeichnung von V1", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Var2", u"V2", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Var2Name", u"Bezeichnung von V2", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Var3", u"V3", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Var3Name", u"Bezeichnung von V3", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Comments", u"V4", kSettingsDialog, kTitleFieldsGroup},
    {u"Book_Var4Name", u"Bezeichnung von V4", kSettingsDialog, kTitleFieldsGroup},
    {u"Inv_InvNumber", u"Inventar-Nummer", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Mark", u"Signatur", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Acquisition", u"Erwerbsart", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Dealer", u"Lieferant", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_BillNumber", u"Rechnungs-Nr.", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_BillDate", u"Rechnungsdatum", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Price", u"Preis", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_PricePaid", u"bezahlter Preis", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Tax", u"enth. MwSt.", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Owner", u"Eigentümer", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Location", u"Standort", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Status", u"Status", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Lendable", u"ausleihbar", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Dismission", u"Ausmusterungsart", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Recipient", u"Empfänger", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_DismissionDate", u"Ausmust.datum", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Proceeds", u"Ausmust.-Erlös", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Var1", u"V1", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Var1Name", u"Bezeichnung von V1", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Var2", u"V2", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Var2Name", u"Bezeichnung von V2", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Comments", u"V3", kSettingsDialog, kCopyFieldsGroup},
    {u"Inv_Var3Name", u"Bezeichnung von V3", kSettingsDialog, kCopyFieldsGroup},
    {u"Misc_HighOldUserID", u"höchste frühere Benutzernummer", kInNoDialog, {}},
    // The library's facts.
    {u"Version", u"Strukturversion der Datenbank", kInNoDialog, {}},
    {u"Per_Institution", u"Name der Schule", kSettingsDialog, u"Schule und Bibliothek"},
    {u"Per_Library", u"Name der Bibliothek", kSettingsDialog, u"Schule und Bibliothek"},
    {u"Last_RemindersPrinted", u"Datum des letzten Mahnungsdrucks", kLoansOverviewDialog, {}},
    {u"Last_Backup", u"Datum der letzten Datensicherung", kBackupDialog, {}},
    {u"Last_MediumID", u"zuletzt gewählte Medienart", kTitleDialog, {}},
    {u"Last_LocationID", u"zuletzt gewählter Standort", kInNoDialog, {}},
    {u"Last_OwnerID", u"zuletzt gewählter Eigentümer", kInNoDialog, {}},
    {u"Last_DealerID", u"zuletzt gewählter Lieferant", kInNoDialog, {}},
    {u"Last_InvNumOptionSingle",
     u"zuletzt gewählte Methode der Inventarnummern-Vergabe für ein Exemplar",
     kCopiesDialog,
     {}},
    {u"Last_MarkOptionSingle",
     u"zuletzt gewählte Methode der Signaturen-Vergabe für ein Exemplar",
     kCopiesDialog,
     {}},
    {u"Last_AuxInvCodeOptionSingle",
     u"zuletzt gewählte Methode der Mediencode-Vergabe für ein Exemplar",
     kCopiesDialog,
     {}},
    {u"Last_InvNumOptionMulti",
     u"zuletzt gewählte Methode der Inventarnummern-Vergabe für mehrere Exemplare",
     kCopiesDialog,
     {}},
    {u"Last_MarkOptionMulti",
     u"zuletzt gewählte Methode der Signaturen-Vergabe für mehrere Exemplare",
     kCopiesDialog,
     {}},
    {u"Last_AuxInvCodeOptionMulti",
     u"zuletzt gewählte Methode der Mediencode-Vergabe für mehrere Exemplare",
     kCopiesDialog,
     {}},
    {u"Misc_Suggestions", u"Vorschläge", kInNoDialog, {}},
    {u"Misc_StartsSinceCompacting",
     u"Programmstarts seit dem letzten Komprimieren",
     kInNoDialog,
     {}},
    {u"Misc_DataChecksum", u"Prüfsumme der Daten", kInNoDialog, {}},
    {u"Misc_CurSymbol", u"Währungssymbol der gespeicherten Beträge", kInNoDialog, {}},
};

} // namespace

// Of("Run_Reminders") finds the entry with kSettingsDialog and kLendingGroup. It returns
// "'Mahnwesen' (" + HelpTopicNames[31] + ", Ausleihe)". Of("Misc_BBaseSearchFields") has a dialog
// but no group, so it yields only the caption in quotes followed by HelpTopicNames[2] in brackets.
QString SettingNames::Of(const QString& column) {
  // The comparison is exact and case-sensitive, between a QStringView and the QString column. A
  // column spelled with other letter case does not match and falls through to the unknown case.
  const auto found =
      std::find_if(std::begin(kStaffNames), std::end(kStaffNames),
                   [&column](const StaffName& name) { return name.column == column; });
  // An unknown column, the empty string included, comes back unchanged and unquoted, so a notice
  // still names something rather than showing nothing.
  if (found == std::end(kStaffNames)) return column;
  // The caption is quoted so a notice can tell it apart from the surrounding sentence. This
  // matters because some captions are short fragments such as "V1".
  QString text = u'\'' + found->name.toString() + u'\'';
  QStringList place;
  // The kInNoDialog test must come before the index, since HelpTopicNames[-1] would read outside
  // the table.
  if (found->dialog != kInNoDialog) place << HelpTopicNames[found->dialog].toString();
  // Some entries have a dialog but no group, such as Misc_InvNumPerYear in the settings dialog.
  // For those only the dialog's title goes into the brackets.
  if (!found->group.isEmpty()) place << found->group.toString();
  // No brackets are added when neither a dialog nor a group is known. Misc_Red, for example, reads
  // just as "'erste Farbe der Dialoge'". When both are present, they are joined by a comma, dialog
  // first.
  if (!place.isEmpty()) text += u" ("_s + place.join(u", "_s) + u')';
  return text;
}
