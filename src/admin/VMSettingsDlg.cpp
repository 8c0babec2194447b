/*
 * Edits the program's settings on m_record, taken from the settings record, together with members
 * for the server, the database password and the two names from the information record. The Build
 * functions lay out groups in dialog units and bind each check box that has a field to a bool
 * member of the record through m_boundChecks, and each variable field's name edit through
 * m_nameEdits; DoDataExchange then moves all values between controls and members in both
 * directions. OnInitDialog fixes the panels, loads the values no check box holds, fills the
 * controls and applies the rules that enable dependent controls; clicks rerun those rules and show
 * notices. OnOK reads the controls back, checks them through SettingsChecks, and ends with 1 only
 * after the optional m_save callback succeeds.
 */
#include "admin/VMSettingsDlg.h"

#include "admin/SettingsChecks.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "common/TextHelpers.h"
#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "ui/DataExchange.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMTransparentButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kSettingsHelpId = 31;
constexpr int kSettingsTemplate = 129;
// The footer (OK and Abbruch) starts this much higher than the base places it.
constexpr int kSettingsFooterRaise = 35;
// Rows of check boxes and of labelled edits, in dialog units.
constexpr int kSettingsCheckRow = 10;
constexpr int kSettingsEditRow = 13;
// The size of the settings' text columns.
constexpr int kSettingsNameColumnSize = 255;

const QString kSettingsSecurityCaption = u"Sicherheit"_s;

// The most characters a text column of the information record holds.
int InfoTextSize(const QString& column) {
  // Both lookups are dereferenced directly, so the table and column names must exist in the
  // schema.
  return FindSchemaTable(u"InfoTab"_s)->FindColumn(column)->size;
}

} // namespace

VMSettingsDlg::VMSettingsDlg(QWidget* parent)
    : VMDialog(kSettingsHelpId, kSettingsTemplate, parent), m_record(*g_pConfigSet) {
  SetTemplateSize(640, 410);
  // Each group frame is lowered as it is made, so it stays behind the controls built before and
  // after it.
  BuildLending();
  BuildTitleFields();
  BuildCopyFields();
  BuildUserFields();
  BuildMiscellaneous();
  BuildSecurity();
  BuildNames();
  AddButton(kHelpButton, u"Hilfe"_s, QRect(570, 8, 60, 15));
  AddButton(kSecondOK, u"OK"_s, QRect(500, 370, 60, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(570, 390, 60, 15));
}

// --- Controls ------------------------------------------------------------------------------------

VMColorStatic* VMSettingsDlg::AddLabel(const QString& text, const QRect& dialogUnits) {
  auto* label = new VMColorStatic(this);
  // The group frames' shading shows through.
  label->setAutoFillBackground(false);
  label->setText(text);
  label->setGeometry(DialogUnitsToPixels(dialogUnits));
  return label;
}

QCheckBox* VMSettingsDlg::AddCheck(int id, const QString& caption, bool ConfigRecords::*field,
                                   const QRect& dialogUnits) {
  auto* check = new QCheckBox(caption);
  check->setAutoFillBackground(false);
  AddControl(id, check, dialogUnits);
  // A null field leaves the box out of the data exchange; the weekday boxes use this because the
  // weekdays are stored as one bit mask and are handled by OnInitDialog and OnOK.
  if (field != nullptr) m_boundChecks.push_back({id, field});
  return check;
}

QLineEdit* VMSettingsDlg::AddEdit(int id, const QRect& dialogUnits) {
  auto* edit = new QLineEdit;
  AddControl(id, edit, dialogUnits);
  return edit;
}

void VMSettingsDlg::AddGroup(const QString& caption, const QRect& dialogUnits) {
  auto* frame = new QGroupBox(caption, this);
  frame->setGeometry(DialogUnitsToPixels(dialogUnits));
  frame->lower();
  // The security frame is found by its caption; OnInitDialog takes its left edge as the footer's
  // left edge.
  if (caption == kSettingsSecurityCaption) m_securityFrame = frame;
}

void VMSettingsDlg::BuildLending() {
  AddGroup(u"Ausleihe"_s, QRect(8, 33, 196, 186));
  AddLabel(u"benutzte Funktionen:"_s, QRect(14, 46, 100, 9));
  AddCheck(kSingleLendsCheck, u"Einzelausleihe"_s, &ConfigRecords::m_Run_SingleLends,
           QRect(14, 56, 86, 10));
  AddCheck(kGroupLendsCheck, u"Gruppenausleihe"_s, &ConfigRecords::m_Run_GroupLends,
           QRect(104, 56, 94, 10));
  AddCheck(kRemindersCheck, u"Mahnwesen"_s, &ConfigRecords::m_Run_Reminders, QRect(14, 67, 86, 10));

  // A null before or after means no label on that side; width is the edit's width in dialog units.
  struct NumberRow {
    int id;
    const char16_t* label;
    const char16_t* before;
    const char16_t* after;
    int width;
  };
  const NumberRow rows[] = {
      {kMaxExtensionsEdit, u"Verlängerungen:", u"max.", nullptr, 34},
      {kMaxBooksEdit, u"Medien gleichz.:", u"max.", nullptr, 34},
      {kStdDaysEdit, u"Standard-Dauer:", nullptr, u"Tage", 34},
      {kRemindPeriodEdit, u"Mahn-Abstand:", nullptr, u"Wo.", 34},
      {kFirstFeeEdit, u"erste Gebühr:", nullptr, nullptr, 60},
      {kDailyFeeEdit, u"tägliche Gebühr:", nullptr, nullptr, 60},
      {kAbstractRoyaltyEdit, u"Abstract-Gutschrift:", nullptr, nullptr, 60},
  };
  // Seven rows 13 units apart run from y 80 to 158, which leaves room for the opening-day label at
  // 173.
  int y = 80;
  for (const NumberRow& row : rows) {
    // The labels of a row are collected so that ApplyLendingRule can enable them together with
    // their edit.
    std::vector<QWidget*> labels{AddLabel(QString::fromUtf16(row.label), QRect(14, y + 1, 72, 9))};
    if (row.before != nullptr)
      labels.push_back(AddLabel(QString::fromUtf16(row.before), QRect(86, y + 1, 18, 9)));
    AddEdit(row.id, QRect(106, y, row.width, 11));
    if (row.after != nullptr)
      labels.push_back(AddLabel(QString::fromUtf16(row.after), QRect(144, y + 1, 30, 9)));
    // The first three rows belong to single lending and the reminder period to reminders; the fee
    // rows' labels go into neither list.
    if (row.id == kMaxExtensionsEdit || row.id == kMaxBooksEdit || row.id == kStdDaysEdit)
      m_singleLendingLabels.insert(m_singleLendingLabels.end(), labels.begin(), labels.end());
    if (row.id == kRemindPeriodEdit)
      m_reminderLabels.insert(m_reminderLabels.end(), labels.begin(), labels.end());
    y += kSettingsEditRow;
  }

  m_anyLendingLabels.push_back(AddLabel(u"Bibliothek geöffnet am:"_s, QRect(14, 173, 120, 9)));
  const char16_t* const days[] = {u"Montag",  u"Dienstag", u"Mittwoch", u"Donnerstag",
                                  u"Freitag", u"Samstag",  u"Sonntag"};
  for (int day = 0; day < 7; ++day) {
    // Monday first on the screen; the ids run from Sunday.
    const int id = kWeekdayChecks[static_cast<size_t>((day + 1) % 7)];
    // Three days per row: Thursday (day 3) lands at x 14, y 194, and Sunday alone in the third row
    // at y 205.
    AddCheck(id, QString::fromUtf16(days[day]), nullptr,
             QRect(14 + 60 * (day % 3), 183 + 11 * (day / 3), 60, 10));
  }
}

void VMSettingsDlg::AddFieldGrid(const std::vector<const char16_t*>& fixed,
                                 const std::vector<FieldSwitch>& switches, int firstVariable,
                                 const std::vector<VariableSwitch>& variables, int left, int top) {
  // The grid has two columns of 96 units with a gap of 2; cell 3, for example, is at left+98,
  // top+10.
  const int columnWidth = 96;
  int index = 0;
  const auto cell = [&](int i) {
    return QRect(left + (i % 2) * (columnWidth + 2), top + (i / 2) * kSettingsCheckRow, columnWidth,
                 kSettingsCheckRow);
  };
  // The always-present fields: plain labels, indented like the check boxes' captions.
  for (const char16_t* caption : fixed) {
    // The fixed captions take the first cells, and the switches go on counting from where they
    // stop.
    QRect rect = cell(index++);
    rect.adjust(12, 1, 0, 0);
    AddLabel(QString::fromUtf16(caption), rect);
  }
  for (const FieldSwitch& field : switches)
    AddCheck(field.id, QString::fromUtf16(field.caption), field.field, cell(index++));
  // (index+1)/2 rounds the filled cells up to whole rows: the title grid has 3+15=18 cells, so 9
  // rows and y 46+90+2=138, and its four variable rows then end at 188, inside the frame that ends
  // at 192.
  int y = top + ((index + 1) / 2) * kSettingsCheckRow + 2;
  int id = firstVariable;
  for (const VariableSwitch& variable : variables) {
    // The check ids run on consecutively from firstVariable, and each must be found in
    // kVariableChecks, because its position chooses the name edit in kVariableNameEdits.
    const size_t slot = static_cast<size_t>(
        std::find(kVariableChecks.begin(), kVariableChecks.end(), id) - kVariableChecks.begin());
    AddCheck(id, QString::fromUtf16(variable.caption), variable.field, QRect(left, y + 1, 26, 10));
    AddEdit(kVariableNameEdits[slot], QRect(left + 28, y, 120, 11));
    // Each name edit is paired with the record's name field so that DoDataExchange can exchange
    // it.
    m_nameEdits.emplace_back(kVariableNameEdits[slot], variable.name);
    y += kSettingsEditRow;
    ++id;
  }
}

void VMSettingsDlg::BuildTitleFields() {
  AddGroup(u"Titeldatenfelder"_s, QRect(210, 33, 206, 159));
  AddFieldGrid({u"Haupttitel", u"Notizfeld", u"Abstract"},
               {
                   {801, u"Medienart", &ConfigRecords::m_Book_Medium},
                   {802, u"Untertitel", &ConfigRecords::m_Book_Subtitle},
                   {803, u"Autoren", &ConfigRecords::m_Book_Author},
                   {804, u"Herausgeber", &ConfigRecords::m_Book_Publisher},
                   {805, u"Gesamttitel", &ConfigRecords::m_Book_Series},
                   {806, u"Band", &ConfigRecords::m_Book_Volume},
                   {807, u"Ausgabe", &ConfigRecords::m_Book_Edition},
                   {808, u"Erscheinungsort", &ConfigRecords::m_Book_City},
                   {809, u"Verlag", &ConfigRecords::m_Book_Press},
                   {810, u"Erscheinungsjahr", &ConfigRecords::m_Book_Year},
                   {811, u"Sprache", &ConfigRecords::m_Book_Language},
                   {812, u"Umfang", &ConfigRecords::m_Book_Pages},
                   {813, u"Begleitmaterial", &ConfigRecords::m_Book_Additional},
                   {814, u"ISBN", &ConfigRecords::m_Book_ISBN},
                   {815, u"Schlagwörter", &ConfigRecords::m_Book_Keywords},
               },
               kVariableChecks[0],
               {
                   {u"V1:", &ConfigRecords::m_Book_Var1, &ConfigRecords::m_Book_Var1Name},
                   {u"V2:", &ConfigRecords::m_Book_Var2, &ConfigRecords::m_Book_Var2Name},
                   {u"V3:", &ConfigRecords::m_Book_Var3, &ConfigRecords::m_Book_Var3Name},
                   {u"V4:", &ConfigRecords::m_Book_Comments, &ConfigRecords::m_Book_Var4Name},
               },
               216, 46);
}

void VMSettingsDlg::BuildCopyFields() {
  AddGroup(u"Exemplardatenfelder"_s, QRect(210, 195, 206, 147));
  // One fixed cell and 17 switches make 9 rows, so the variable rows start at 208+90+2=300 and end
  // at 337, inside the frame that ends at 342.
  AddFieldGrid({u"Erfassungsdatum"},
               {
                   {kInvNumberCheck, u"Inventar-Nummer", &ConfigRecords::m_Inv_InvNumber},
                   {kMarkCheck, u"Signatur", &ConfigRecords::m_Inv_Mark},
                   {832, u"Erwerbsart", &ConfigRecords::m_Inv_Acquisition},
                   {833, u"Lieferant", &ConfigRecords::m_Inv_Dealer},
                   {834, u"Rechnungs-Nr.", &ConfigRecords::m_Inv_BillNumber},
                   {835, u"Rechnungsdatum", &ConfigRecords::m_Inv_BillDate},
                   {836, u"Preis", &ConfigRecords::m_Inv_Price},
                   {837, u"bezahlter Preis", &ConfigRecords::m_Inv_PricePaid},
                   {838, u"enth. MwSt.", &ConfigRecords::m_Inv_Tax},
                   {839, u"Eigentümer", &ConfigRecords::m_Inv_Owner},
                   {kLocationCheck, u"Standort", &ConfigRecords::m_Inv_Location},
                   {kStatusCheck, u"Status", &ConfigRecords::m_Inv_Status},
                   {842, u"ausleihbar", &ConfigRecords::m_Inv_Lendable},
                   {kDismissalChecks[0], u"Ausmusterungsart", &ConfigRecords::m_Inv_Dismission},
                   {kDismissalChecks[1], u"Empfänger", &ConfigRecords::m_Inv_Recipient},
                   {kDismissalChecks[2], u"Ausmust.datum", &ConfigRecords::m_Inv_DismissionDate},
                   {kDismissalChecks[3], u"Ausmust.-Erlös", &ConfigRecords::m_Inv_Proceeds},
               },
               kVariableChecks[4],
               {
                   {u"V1:", &ConfigRecords::m_Inv_Var1, &ConfigRecords::m_Inv_Var1Name},
                   {u"V2:", &ConfigRecords::m_Inv_Var2, &ConfigRecords::m_Inv_Var2Name},
                   {u"V3:", &ConfigRecords::m_Inv_Comments, &ConfigRecords::m_Inv_Var3Name},
               },
               216, 208);
}

void VMSettingsDlg::BuildUserFields() {
  AddGroup(u"Benutzerdatenfelder"_s, QRect(8, 222, 196, 126));
  // Eight fixed cells and six switches make 7 rows, so the variable rows start at 235+70+2=307 and
  // end at 344, inside the frame that ends at 348.
  AddFieldGrid({u"Name", u"Vorname", u"Identifier", u"Ausleihberechtigt", u"Gruppenleiter",
                u"Status", u"Paßwort", u"Konto"},
               {
                   {860, u"Geschlecht", &ConfigRecords::m_User_Sex},
                   {861, u"Geburtstag", &ConfigRecords::m_User_Birthday},
                   {862, u"Straße, Nr.", &ConfigRecords::m_User_Street},
                   {863, u"PLZ, Stadt", &ConfigRecords::m_User_City},
                   {864, u"Telefon", &ConfigRecords::m_User_Telephone},
                   {865, u"Klasse", &ConfigRecords::m_User_Group},
               },
               kVariableChecks[7],
               {
                   {u"V1:", &ConfigRecords::m_User_Var1, &ConfigRecords::m_User_Var1Name},
                   {u"V2:", &ConfigRecords::m_User_Var2, &ConfigRecords::m_User_Var2Name},
                   {u"V3:", &ConfigRecords::m_User_Comments, &ConfigRecords::m_User_Var3Name},
               },
               14, 235);
}

void VMSettingsDlg::BuildMiscellaneous() {
  AddGroup(u"Verschiedenes"_s, QRect(422, 33, 212, 253));
  AddLabel(u"Anzeigebeschränkungen:"_s, QRect(428, 46, 120, 9));
  // Every labelled edit puts its label at x 428 and its edit at x 514 on the same row.
  const auto labelledEdit = [this](int id, const QString& label, int y, int width) {
    AddLabel(label, QRect(428, y + 1, 84, 9));
    AddEdit(id, QRect(514, y, width, 11));
  };
  labelledEdit(kBBaseMaxEdit, u"Medien-Recherche:"_s, 56, 40);
  labelledEdit(kUBaseMaxEdit, u"Benutzer-Recherche:"_s, 69, 40);
  labelledEdit(kSResMaxEdit, u"öffentl. Recherche:"_s, 82, 40);
  labelledEdit(kFirstAutoInvNumberEdit, u"erste autom. Inv.Nr.:"_s, 97, 50);

  const FieldSwitch checks[] = {
      {kCatOldInvCheck, u"Fremd-Inv.Nr. übernehmen", &ConfigRecords::m_Misc_CatOldInv},
      {kCardsInAdvanceCheck, u"Etiketten im voraus drucken", &ConfigRecords::m_Misc_CardsInAdvance},
      {kAuxInvCodeCheck, u"Fremd-Mediencodes übernehmen", &ConfigRecords::m_Misc_AuxInvCode},
      {kUseCardSetsCheck, u"Karten-Sets benutzen", &ConfigRecords::m_Misc_UseCardSets},
      {kUseLocPicCheck, u"Standortgrafik benutzen", &ConfigRecords::m_Misc_UseLocPic},
      {kAskRightLayoutCheck, u"Layout-Sicherheitsabfrage", &ConfigRecords::m_Misc_AskRightLayout},
      {kScannerCheck, u"Betrieb mit Barcode-Scanner", &ConfigRecords::m_Misc_Scanner},
      {kMinimizeButtonsCheck, u"Knöpfe zum Minimieren in jedem Dialog",
       &ConfigRecords::m_Misc_MinimizeButtons},
      {kReturnLikeTabCheck, u"Return wechselt zum nächsten Eingabefeld",
       &ConfigRecords::m_Misc_ReturnLikeTab},
  };
  // Nine boxes 10 units apart start at y 112 and the last ends at 202, just above the label for
  // the duplicate check at 205.
  int y = 112;
  for (const FieldSwitch& check : checks) {
    AddCheck(check.id, QString::fromUtf16(check.caption), check.field, QRect(428, y, 200, 10));
    y += kSettingsCheckRow;
  }

  AddLabel(u"Methode der Signatur-Duplikatprüfung:"_s, QRect(428, 205, 200, 9));
  const std::pair<int, QString> radios[] = {
      {kNoMarkCheckRadio, u"keine Duplikatprüfung - Signatur beliebig"_s},
      {kMarkPerTitleRadio, u"Duplikate erlaubt bei Exemplaren eines Titels"_s},
      {kMarkUniqueRadio, u"Duplikate generell nicht erlaubt"_s},
  };
  y = 215;
  for (const auto& [id, caption] : radios) {
    // The three radio buttons are bound to no field; DoDataExchange exchanges them through
    // m_bNoMarkCheck, m_bMarkPerTitle and m_bMarkUnique.
    AddControl(id, new VMTransparentButton(caption), QRect(428, y, 200, 10));
    y += kSettingsCheckRow;
  }

  labelledEdit(kServerComputerEdit, u"Server-Computer:"_s, 247, 80);
  labelledEdit(kServerPortEdit, u"Server-Port:"_s, 260, 40);
  labelledEdit(kPasswordEdit, u"Datenbank-Paßwort:"_s, 273, 80);
  // The password is never shown.
  Edit(kPasswordEdit)->setEchoMode(QLineEdit::Password);
}

void VMSettingsDlg::BuildSecurity() {
  AddGroup(kSettingsSecurityCaption, QRect(422, 288, 212, 66));
  const FieldSwitch checks[] = {
      {kPWordAtStartCheck, u"Paßwortabfrage bei Programmstart", &ConfigRecords::m_Run_PWordAtStart},
      {kPWordAtSystemCheck, u"Paßwortabfrage bei Systemverw. && Ausleihe",
       &ConfigRecords::m_Run_PWordAtSystem},
      {kSResPrintPublicCheck, u"Drucken des Such- ergebnisses öffentlich",
       &ConfigRecords::m_Run_SResPrintPublic},
      {kShutdownPublicCheck, u"Programm beenden öffentlich", &ConfigRecords::m_Run_ShutdownPublic},
      {kDeactivateWindowsCheck, u"Arbeitsoberfläche (Desktop) deaktivieren",
       &ConfigRecords::m_Run_DeactivateWindows},
  };
  int y = 301;
  for (const FieldSwitch& check : checks) {
    AddCheck(check.id, QString::fromUtf16(check.caption), check.field, QRect(428, y, 200, 10));
    y += kSettingsCheckRow;
  }
}

void VMSettingsDlg::BuildNames() {
  AddGroup(u"Schule und Bibliothek"_s, QRect(8, 352, 408, 42));
  const std::pair<int, QString> rows[] = {
      {kInstitutionEdit, u"Name der Schule:"_s},
      {kLibraryEdit, u"Name der Bibliothek:"_s},
  };
  int y = 364;
  for (const auto& [id, label] : rows) {
    AddLabel(label, QRect(14, y + 1, 80, 9));
    AddEdit(id, QRect(96, y, 312, 11));
    y += kSettingsEditRow;
  }
  // The maximum lengths come from the information table's column sizes, the same limits
  // DoDataExchange checks against.
  Edit(kInstitutionEdit)->setMaxLength(InfoTextSize(u"Per_Institution"_s));
  Edit(kLibraryEdit)->setMaxLength(InfoTextSize(u"Per_Library"_s));
}

QCheckBox* VMSettingsDlg::Check(int id) const { return qobject_cast<QCheckBox*>(GetDlgItem(id)); }

QLineEdit* VMSettingsDlg::Edit(int id) const { return qobject_cast<QLineEdit*>(GetDlgItem(id)); }

bool VMSettingsDlg::IsChecked(int id) const {
  return qobject_cast<QAbstractButton*>(GetDlgItem(id))->isChecked();
}

void VMSettingsDlg::Notice(const QString& text) { VMMessageDlg::ShowNotice(text, this); }

// --- Entry ---------------------------------------------------------------------------------------

bool VMSettingsDlg::OnInitDialog() {
  m_bNoOKPlace = true;
  m_MoveButtons[0] = {kSecondOK, -1, 1, 0};
  m_MoveButtons[1] = {-1, 0, 0, 0};
  VMDialog::OnInitDialog();
  // The body reaches down beside the footer, which holds only the column below "Sicherheit".
  WinRect& body = m_rcPanels[BodyPanel][0];
  WinRect& footer = m_rcPanels[FooterPanel][0];
  // Stretching the body to the footer's bottom and raising the footer by 35 units, starting at the
  // security frame's left edge, puts OK and Abbruch into the right column below the security
  // group.
  body.bottom = footer.bottom;
  footer.top -= kSettingsFooterRaise;
  footer.left = m_securityFrame->x();
  CenterOnDesktop();

  // Without a system administrator nobody could log in where a password is asked.
  Users administrators(g_pDatabase);
  // A result of 0 from the search with Status=4 counts as no system administrator being found.
  if (administrators.Find(u" AND Status=4"_s, 2, -1) == 0) {
    // The flags are cleared before UpdateData(false) runs, so both boxes show unchecked and an OK
    // writes them off.
    m_record.m_Run_PWordAtStart = false;
    m_record.m_Run_PWordAtSystem = false;
    Check(kPWordAtStartCheck)->setEnabled(false);
    Check(kPWordAtSystemCheck)->setEnabled(false);
  }
  for (size_t day = 0; day < kWeekdayChecks.size(); ++day)
    Check(kWeekdayChecks[day])->setChecked((m_record.m_Lend_FeeDays >> day) & 1);
  // A first number that is already set (any value above -1) can no longer be changed here.
  if (m_record.m_Misc_FirstAutoInvNumber > -1) Edit(kFirstAutoInvNumberEdit)->setEnabled(false);

  // Every value other than 1 or 2, for example 0 or 3, counts as no duplicate check.
  m_bNoMarkCheck = m_record.m_Misc_MarkHandling != 1 && m_record.m_Misc_MarkHandling != 2;
  m_bMarkPerTitle = m_record.m_Misc_MarkHandling == 1;
  m_bMarkUnique = m_record.m_Misc_MarkHandling == 2;
  m_strServerComputer = g_strServerComputer;
  m_lServerPort = g_lServerPort;
  m_strDatabasePassword = g_strDatabasePassword;
  m_strInstitution = g_pInfoSet->m_Per_Institution;
  m_strLibrary = g_pInfoSet->m_Per_Library;
  // The rules below read the boxes' states, so they must run after the controls are filled.
  UpdateData(false);

  ApplyMarkRule();
  ApplyStatusRule();
  ApplyLendingRule();
  // A first automatic number of 1 leaves nothing to take over, so taking over foreign numbers is
  // switched off.
  if (m_record.m_Misc_FirstAutoInvNumber == 1) {
    Check(kCatOldInvCheck)->setChecked(false);
    Check(kCatOldInvCheck)->setEnabled(false);
  }
  if (!m_record.m_Inv_InvNumber) {
    Edit(kFirstAutoInvNumberEdit)->setEnabled(false);
    Check(kCatOldInvCheck)->setEnabled(false);
  }
  Check(kDeactivateWindowsCheck)->setEnabled(Platform::Instance().IsTerminalModeAvailable());
  if (m_record.m_Run_DeactivateWindows) {
    Check(kMinimizeButtonsCheck)->setChecked(false);
    Check(kMinimizeButtonsCheck)->setEnabled(false);
  }
  if (!m_record.m_Inv_Location) {
    Check(kUseLocPicCheck)->setChecked(false);
    Check(kUseLocPicCheck)->setEnabled(false);
  }
  Check(kSingleLendsCheck)->setFocus(Qt::OtherFocusReason);
  return true;
}

// --- Data exchange -------------------------------------------------------------------------------

void VMSettingsDlg::DDX_Currency(const DataExchange& dx, QLineEdit* edit, Currency& amount) {
  if (!dx.Saving()) {
    edit->setText(CurrencyToStr(amount, false));
    return;
  }
  QString text = edit->text();
  Trimmed(text);
  Currency read = amount;
  // read starts as the current amount, so amount only changes when the text is converted;
  // afterwards the edit is refilled with CurrencyToStr so it shows the same form as on loading.
  if (!StrToCurrency(read, text, true))
    DataExchange::Fail(edit, u"Eingabe des Währungsbetrages fehlerhaft !"_s);
  amount = read;
  edit->setText(CurrencyToStr(amount, false));
}

void VMSettingsDlg::DoDataExchange(bool saveAndValidate) {
  const DataExchange dx(saveAndValidate);
  // The checks go through m_boundChecks in the order they were built; each one reads or writes the
  // record field its member pointer names.
  for (const BoundCheck& bound : m_boundChecks)
    dx.Check(Check(bound.id), m_record.*bound.field);
  dx.Check(qobject_cast<QAbstractButton*>(GetDlgItem(kNoMarkCheckRadio)), m_bNoMarkCheck);
  dx.Check(qobject_cast<QAbstractButton*>(GetDlgItem(kMarkPerTitleRadio)), m_bMarkPerTitle);
  dx.Check(qobject_cast<QAbstractButton*>(GetDlgItem(kMarkUniqueRadio)), m_bMarkUnique);
  // The names' own limit is checked on "OK"; here only the column's size.
  for (const auto& [id, name] : m_nameEdits)
    dx.Text(Edit(id), m_record.*name, kSettingsNameColumnSize);
  // -1 stands for a first automatic number not yet chosen, which is why the range starts there.
  dx.Number(Edit(kFirstAutoInvNumberEdit), m_record.m_Misc_FirstAutoInvNumber, -1, 100000);
  dx.Text(Edit(kServerComputerEdit), m_strServerComputer, kMaxServerComputer);
  // The server port must lie between 1024 and 9999; a value outside the range fails the exchange
  // in the same way as any other bad number.
  dx.Number(Edit(kServerPortEdit), m_lServerPort, 1024, 9999);
  dx.Number(Edit(kUBaseMaxEdit), m_record.m_Misc_UBaseMaxItems, 100, 5000);
  dx.Number(Edit(kBBaseMaxEdit), m_record.m_Misc_BBaseMaxItems, 100, 5000);
  dx.Number(Edit(kSResMaxEdit), m_record.m_Misc_SResMaxItems, 100, 1000);
  DDX_Currency(dx, Edit(kAbstractRoyaltyEdit), m_record.m_Misc_AbstractRoyalty);
  dx.Number(Edit(kMaxExtensionsEdit), m_record.m_Lend_MaxExtensions, 0, 100);
  dx.Number(Edit(kMaxBooksEdit), m_record.m_Lend_MaxBooks, 1, 10000);
  dx.Number(Edit(kStdDaysEdit), m_record.m_Lend_StdDays, 1, 1000);
  DDX_Currency(dx, Edit(kFirstFeeEdit), m_record.m_Lend_FirstFee);
  DDX_Currency(dx, Edit(kDailyFeeEdit), m_record.m_Lend_DailyFee);
  dx.Number(Edit(kRemindPeriodEdit), m_record.m_Lend_RemindPeriod, 0, 52);
  dx.Text(Edit(kPasswordEdit), m_strDatabasePassword, kMaxPassword);
  dx.Text(Edit(kInstitutionEdit), m_strInstitution, InfoTextSize(u"Per_Institution"_s));
  dx.Text(Edit(kLibraryEdit), m_strLibrary, InfoTextSize(u"Per_Library"_s));
}

// --- Rules and notices ---------------------------------------------------------------------------

void VMSettingsDlg::ApplyLendingRule() {
  // Reminders count only while some kind of lending is on; for example, single lending off, group
  // lending on and reminders on disable the single-lending edits and keep reminders.
  const bool single = IsChecked(kSingleLendsCheck);
  const bool any = single || IsChecked(kGroupLendsCheck);
  const bool reminders = IsChecked(kRemindersCheck) && any;
  for (QWidget* label : m_singleLendingLabels)
    label->setEnabled(single);
  for (const int id :
       {kMaxExtensionsEdit, kMaxBooksEdit, kStdDaysEdit, kFirstFeeEdit, kDailyFeeEdit})
    GetDlgItem(id)->setEnabled(single);
  GetDlgItem(kRemindersCheck)->setEnabled(any);
  for (QWidget* label : m_anyLendingLabels)
    label->setEnabled(any);
  for (const int id : kWeekdayChecks)
    GetDlgItem(id)->setEnabled(any);
  for (QWidget* label : m_reminderLabels)
    label->setEnabled(reminders);
  GetDlgItem(kRemindPeriodEdit)->setEnabled(reminders);
  // Unchecking the reminder box when no lending is left makes a later OK store m_Run_Reminders as
  // false, not only show it as disabled.
  Check(kRemindersCheck)->setChecked(reminders);
}

void VMSettingsDlg::ApplyMarkRule() {
  const bool mark = IsChecked(kMarkCheck);
  for (const int id : {kNoMarkCheckRadio, kMarkPerTitleRadio, kMarkUniqueRadio})
    GetDlgItem(id)->setEnabled(mark);
}

void VMSettingsDlg::ApplyStatusRule() {
  const bool status = IsChecked(kStatusCheck);
  for (const int id : kDismissalChecks)
    GetDlgItem(id)->setEnabled(status);
}

void VMSettingsDlg::OnLendingClicked(int id) {
  // Only switching a function off gets a notice; switching it on just reruns the rule.
  if (!IsChecked(id)) {
    switch (id) {
      case kSingleLendsCheck:
        Notice(u"Beachten Sie bitte: Mit dieser Einstellung wird die Einzelausleihe ausgeschaltet "
               u"!"_s);
        break;
      case kGroupLendsCheck:
        Notice(u"Beachten Sie bitte: Mit dieser Einstellung wird Gruppenausleihe ausgeschaltet "
               u"!"_s);
        break;
      default:
        Notice(u"Beachten Sie bitte: Mit dieser Einstellung wird das gesamte Mahnwesen "
               u"ausgeschaltet !"_s);
        break;
    }
  }
  ApplyLendingRule();
}

void VMSettingsDlg::OnPasswordClicked(int id) {
  const bool atStart = id == kPWordAtStartCheck;
  if (!IsChecked(id)) {
    Notice(atStart
               ? u"Beachten Sie bitte: Mit dieser Einstellung wird beim Programmstart keine "
                 u"Paßworteingabe verlangt !"_s
               : u"Beachten Sie bitte: Mit dieser Einstellung wird bei Aufruf der "
                 u"Systemverwaltung und der Ausleihfunktionen keine Paßworteingabe verlangt !"_s);
    return;
  }
  // Only switching a password on that the stored settings do not ask yet needs the warning.
  if (atStart ? m_record.m_Run_PWordAtStart : m_record.m_Run_PWordAtSystem) return;
  Notice(u"Wenn diese Funktion aktiviert wird, wird "_s +
         (atStart ? u"bei Programmstart"_s : u"bei Aufruf der Systemverwaltung"_s) +
         u" ein Paßwort verlangt. Stellen Sie bitte sicher, daß Sie Ihr Paßwort kennen oder Ihren "
         u"Benutzerausweis mit Paßwortbarcode ausgedruckt haben. Ansonsten deaktivieren Sie diese "
         u"Funktion wieder !"_s);
}

void VMSettingsDlg::OnLocationClicked() {
  const bool location = IsChecked(kLocationCheck);
  // Without locations there is nothing to show on the location picture, so that box is cleared and
  // locked.
  if (!location) Check(kUseLocPicCheck)->setChecked(false);
  Check(kUseLocPicCheck)->setEnabled(location);
}

void VMSettingsDlg::OnInvNumberClicked() {
  QLineEdit* first = Edit(kFirstAutoInvNumberEdit);
  QCheckBox* takeOver = Check(kCatOldInvCheck);
  // notSet compares the stored value, not the edit, so whatever was typed does not count until the
  // record has been saved.
  const bool notSet = m_record.m_Misc_FirstAutoInvNumber == -1;
  // Switching inventory numbers off sets m_bInvNumPerYearCleared, which OnOK uses to clear
  // m_Misc_InvNumPerYear; an unset first number is shown as 1.
  if (!IsChecked(kInvNumberCheck)) {
    takeOver->setChecked(false);
    m_bInvNumPerYearCleared = true;
    if (notSet) first->setText(u"1"_s);
    first->setEnabled(false);
    takeOver->setEnabled(false);
    return;
  }
  // Switched on again, an unset first number goes back to -1 and becomes editable, and taking over
  // stays locked while the stored first number is 1.
  if (notSet) first->setText(u"-1"_s);
  first->setEnabled(notSet);
  takeOver->setEnabled(m_record.m_Misc_FirstAutoInvNumber != 1);
}

void VMSettingsDlg::OnDeactivateWindowsClicked() {
  QCheckBox* minimize = Check(kMinimizeButtonsCheck);
  // The flag follows every click, so switching the box off again resets it.
  m_bTerminalModeTurnedOn = IsChecked(kDeactivateWindowsCheck);
  if (m_bTerminalModeTurnedOn) {
    if (minimize->isChecked())
      Notice(u"Beachten Sie bitte: Wenn Sie die Arbeitsoberfläche (Desktop) deaktivieren, ist die "
             u"Funktion 'Knöpfe zum Minimieren in jedem Dialog' nicht verfügbar."_s);
    minimize->setChecked(false);
    minimize->setEnabled(false);
    return;
  }
  Notice(u"Beachten Sie bitte: Mit dieser Einstellung bleibt die Arbeitsoberfläche (Desktop) "
         u"während der Programmausführung aktiv und jeder, der an den Computer herankommt, kann "
         u"andere Programme ausführen !"_s);
  minimize->setEnabled(true);
}

void VMSettingsDlg::OnScannerClicked() {
  // Only switching the scanner on shows the configuration.
  if (!IsChecked(kScannerCheck)) return;
  const QString configuration =
      u"\n1. deutsche Tastaturbelegung\n2. kein Abschlußzeichen nach einem gescannten Barcode "
      u"(meist 'Suffix' oder 'Postfix' genannt)"_s;
  VMMessageDlg box(u"Beachten Sie bitte: Damit der Betrieb mit Barcode-Scanner funktioniert, muß "
                   u"Ihr Barcode-Scanner wie folgt konfiguriert sein:"_s +
                       configuration,
                   u"OK"_s, u"Hilfe"_s, QString(), this);
  // Result 2 is the second button, "Hilfe", which adds where the configuration barcodes are found.
  if (box.DoModal() != 2) return;
  Notice(u"Im Lieferumfang eines Barcode-Scanner befindet sich normalerweise ein Heft mit "
         u"Konfigurations-Barcodes. Indem Sie die entsprechenden Barcodes darin einscannen, "
         u"können Sie Ihren Barcode-Scanner wie gefordert konfigurieren:"_s +
         configuration);
}

bool VMSettingsDlg::OnCommand(int id) {
  switch (id) {
    case kSecondOK:
      OnOK();
      return true;
    case kSingleLendsCheck:
    case kGroupLendsCheck:
    case kRemindersCheck:
      OnLendingClicked(id);
      return true;
    case kMarkCheck:
      ApplyMarkRule();
      return true;
    case kStatusCheck:
      ApplyStatusRule();
      return true;
    case kLocationCheck:
      OnLocationClicked();
      return true;
    case kInvNumberCheck:
      OnInvNumberClicked();
      return true;
    case kDeactivateWindowsCheck:
      OnDeactivateWindowsClicked();
      return true;
    case kPWordAtStartCheck:
    case kPWordAtSystemCheck:
      OnPasswordClicked(id);
      return true;
    case kSResPrintPublicCheck:
      if (IsChecked(id))
        Notice(u"Beachten Sie bitte: Mit dieser Einstellung kann jeder Benutzer eine "
               u"Suchergebnisliste ausdrucken !"_s);
      return true;
    case kShutdownPublicCheck:
      if (IsChecked(id))
        Notice(u"Beachten Sie bitte: Mit dieser Einstellung kann jeder Benutzer vom Hauptmenü "
               u"aus das Programm beenden !"_s);
      return true;
    case kScannerCheck:
      OnScannerClicked();
      return true;
    case kAuxInvCodeCheck:
      if (IsChecked(id))
        Notice(u"Beachten Sie bitte: Barcodes werden im Code 39 gedruckt, der nur Ziffern, "
               u"Großbuchstaben, das Leerzeichen und die Zeichen - . $ / + % darstellen kann. "
               u"Fremd-Mediencodes mit anderen Zeichen werden auf Etiketten als Klartext statt "
               u"als Barcode gedruckt."_s);
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// --- OK ------------------------------------------------------------------------------------------

void VMSettingsDlg::OnOK() {
  // UpdateData(true) returns false when a value fails its check; the dialog then stays open with
  // the member values unchanged or partly read.
  if (!UpdateData(true)) return;
  Trimmed(m_strInstitution);
  Trimmed(m_strLibrary);
  const auto fields = SettingsChecks::VariableFields(m_record);
  // A non-empty refusal text from SettingsChecks stops the OK and leaves the dialog open.
  if (const QString refusal = SettingsChecks::CheckVariableFieldNames(fields); !refusal.isEmpty()) {
    Notice(refusal);
    return;
  }
  std::array<bool, 7> open{};
  // open[n] holds the state of kWeekdayChecks[n], so the mask uses the same bit order that
  // OnInitDialog reads.
  for (size_t day = 0; day < open.size(); ++day)
    open[day] = IsChecked(kWeekdayChecks[day]);
  m_record.m_Lend_FeeDays = SettingsChecks::OpeningDaysMask(open);
  if (const QString refusal = SettingsChecks::CheckOpeningDays(m_record.m_Lend_FeeDays);
      !refusal.isEmpty()) {
    Notice(refusal);
    return;
  }
  const SettingsChecks::FirstNumberCheck first = SettingsChecks::CheckFirstAutoInvNumber(
      m_record.m_Misc_FirstAutoInvNumber, m_record.m_Misc_NextAutoInvNumber,
      IsChecked(kCatOldInvCheck));
  // The first automatic number has three outcomes: refused, needs a yes from the operator, or
  // accepted as it is.
  switch (first.verdict) {
    case SettingsChecks::FirstNumber::Refused:
      Notice(first.text);
      // UpdateData(false) refills every control from the members, which already hold the values
      // read above, so only the first number visibly changes.
      m_record.m_Misc_FirstAutoInvNumber = -1;
      UpdateData(false);
      return;
    case SettingsChecks::FirstNumber::ToConfirm: {
      VMMessageDlg question(first.text, u"Nein"_s, u"Ja"_s, QString(), this);
      // Any answer but "Ja" leaves the numbering open: -1 is stored and shown, the edit can be
      // typed in again, and the dialog stays open.
      if (question.DoModal() != 2) {
        m_record.m_Misc_FirstAutoInvNumber = -1;
        Edit(kFirstAutoInvNumberEdit)->setText(u"-1"_s);
        Edit(kFirstAutoInvNumberEdit)->setEnabled(true);
        return;
      }
      // From now on the numbering is fixed.
      m_record.m_Misc_NextAutoInvNumber = m_record.m_Misc_FirstAutoInvNumber;
      break;
    }
    case SettingsChecks::FirstNumber::Accepted:
      break;
  }
  // The mark handling is derived from the per-title and unique radio states; the no-check state is
  // not passed.
  m_record.m_Misc_MarkHandling = SettingsChecks::MarkHandling(m_bMarkPerTitle, m_bMarkUnique);
  // The dismissal boxes are only disabled while Status is off, and they may still be checked, so
  // their fields are cleared here explicitly.
  if (!m_record.m_Inv_Status) {
    m_record.m_Inv_Dismission = false;
    m_record.m_Inv_Recipient = false;
    m_record.m_Inv_DismissionDate = false;
    m_record.m_Inv_Proceeds = false;
  }
  // Set here from the dialog's own state, so that a save tried again writes it as well.
  if (m_bInvNumPerYearCleared) m_record.m_Misc_InvNumPerYear = false;
  // m_save is optional: without it the dialog ends at once; when it returns false, the dialog
  // stays open with m_record already changed.
  if (m_save && !m_save()) return;
  // 1 is the result of a completed OK.
  EndDialog(1);
}
