/*
 * Tests the settings dialog against the demo library's configuration record, without ever changing
 * the stored row. SetUp takes a snapshot of the stored settings and opens the record for editing,
 * and TearDown cancels the edit and compares. Each case resets the record, sets fields through
 * g_pConfigSet and then calls Run. Run opens the dialog modally and hands it to a callback, which
 * presses controls and types text through ScriptedDialogs. The callback then checks enabled and
 * checked states, edit texts, the notices queued on dialogs or the refusals recorded on platform,
 * and the value DoModal returns.
 */
#include "AdminLibrary.h"

#include "admin/VMSettingsDlg.h"
#include "common/Conversions.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "ui/DataExchange.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using SettingsDlg = VMSettingsDlg;

// What a control shows: checked or not (check boxes), its text (edits), enabled or not.
struct SettingsControlState {
  // The dialog item id, looked up through GetDlgItem.
  int id;
  // Left empty, the checked state is not compared. When it is set, the control must be a
  // QAbstractButton, because ExpectStates dereferences Button's cast without a null check.
  std::optional<bool> checked;
  bool enabled;
  // When set, the control must be a QLineEdit, for the same reason with Edit.
  std::optional<QString> text = std::nullopt;
};

// The settings dialog on the demo library, as its caller runs it: the settings record in edit
// mode before, the edit dropped afterwards (so the stored row never changes here).
class SettingsDialogTest : public AdminLibraryTest {
protected:
  // The base SetUp runs first, so the library and g_pConfig exist before the locale, the port and
  // the snapshot are changed or taken.
  void SetUp() override {
    AdminLibraryTest::SetUp();
    // A fresh system's C locale: the amounts are German all the same.
    QLocale::setDefault(QLocale::c());
    // A port the dialog accepts as it stands.
    g_lServerPort = kDefaultServerPort;
    // The snapshot is taken before Edit, so TearDown compares against the row as it was stored,
    // not against edited values.
    stored = StoredSettings();
    // From here on, every test may write to g_pConfigSet; only TearDown's CancelUpdate ends the
    // edit.
    g_pConfig->Edit();
  }
  void TearDown() override {
    // Cancelling before the comparison throws away whatever a case or the dialog put into the
    // record. A dialog that saved the row itself would still fail the check below.
    g_pConfig->CancelUpdate();
    EXPECT_EQ(StoredSettings(), stored);
    // previousLocale was built by the fixture's constructor before SetUp changed the default, so
    // it holds the earlier default locale.
    QLocale::setDefault(previousLocale);
    AdminLibraryTest::TearDown();
  }

  // Runs the dialog; act works on it, and "Abbruch" ends it unless act did.
  int Run(const std::function<void(SettingsDlg&)>& act) {
    // The callback is registered before DoModal, so it can act on the dialog while the modal call
    // is still running.
    dialogs.Expect<SettingsDlg>([&](SettingsDlg& dialog) {
      act(dialog);
      // If act already closed the dialog, for example through an accepted OK, it is no longer
      // visible and no second press happens. Otherwise the Abbruch press ends DoModal, and the
      // tests then expect 2.
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    SettingsDlg dialog(nullptr);
    return dialog.DoModal();
  }
  // qobject_cast gives null when the control is not a button. Callers use the result directly.
  static QAbstractButton* Button(SettingsDlg& dialog, int id) {
    return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
  }
  static QLineEdit* Edit(SettingsDlg& dialog, int id) {
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
  }
  // The ASSERT_NE below returns only from this helper. A missing control therefore skips the rest
  // of the list, not the rest of the test.
  static void ExpectStates(SettingsDlg& dialog, const std::vector<SettingsControlState>& states) {
    for (const SettingsControlState& state : states) {
      // Failures are labelled with the control id, since one list checks many controls.
      SCOPED_TRACE(testing::Message() << "control " << state.id);
      QWidget* control = dialog.GetDlgItem(state.id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->isEnabled(), state.enabled);
      if (state.checked) {
        EXPECT_EQ(Button(dialog, state.id)->isChecked(), *state.checked);
      }
      if (state.text) {
        EXPECT_EQ(Edit(dialog, state.id)->text(), *state.text);
      }
    }
  }

  QLocale previousLocale;
  // The stored settings as SetUp saw them, compared again in TearDown.
  QString stored;
};

// Checks only the states the dialog shows on entry. Act never closes the dialog, so Run cancels it
// and each case expects 2.
TEST_F(SettingsDialogTest, EntryStates) {
  struct Case {
    const char* what;
    std::function<void(ConfigRecords&)> setup;
    bool terminalModeAvailable;
    std::vector<SettingsControlState> expected;
  };
  // In the weekday case, the mask 1|4|64 sets bits 0, 2 and 6. kWeekdayChecks[0], [2] and [6] must
  // therefore be checked and [1] must not, with every weekday check enabled while lending is on.
  const Case cases[] = {
      {"a system administrator exists: the password options are free",
       [](ConfigRecords& r) { r.m_Run_PWordAtStart = true; },
       false,
       {{SettingsDlg::kPWordAtStartCheck, true, true},
        {SettingsDlg::kPWordAtSystemCheck, false, true}}},
      {"no system administrator: both password options off and disabled",
       [](ConfigRecords& r) {
         g_pDatabase->Execute(u"UPDATE UsersTab SET Status=2 WHERE Status=4"_s);
         r.m_Run_PWordAtStart = true;
         r.m_Run_PWordAtSystem = true;
       },
       false,
       {{SettingsDlg::kPWordAtStartCheck, false, false},
        {SettingsDlg::kPWordAtSystemCheck, false, false}}},
      {"first number not set: its edit is open",
       [](ConfigRecords& r) {
         // A first number of -1 is the "not set" case: the edit shows "-1" and stays open.
         r.m_Misc_FirstAutoInvNumber = -1;
         r.m_Misc_NextAutoInvNumber = -1;
         r.m_Misc_CatOldInv = true;
       },
       false,
       {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, true, u"-1"_s},
        {SettingsDlg::kCatOldInvCheck, true, true}}},
      {"first number fixed at 500: its edit is disabled",
       [](ConfigRecords& r) {
         // A fixed first number locks its edit whatever the next number is, here 731.
         r.m_Misc_FirstAutoInvNumber = 500;
         r.m_Misc_NextAutoInvNumber = 731;
         r.m_Misc_CatOldInv = true;
       },
       false,
       {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false, u"500"_s},
        {SettingsDlg::kCatOldInvCheck, true, true}}},
      {"first number 1: no old numbers taken over",
       [](ConfigRecords& r) {
         // With 1 as the first number, the old-number check is unchecked and disabled, even though
         // the record has it on.
         r.m_Misc_FirstAutoInvNumber = 1;
         r.m_Misc_CatOldInv = true;
       },
       false,
       {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false},
        {SettingsDlg::kCatOldInvCheck, false, false}}},
      {"inventory numbers off",
       [](ConfigRecords& r) {
         // With inventory numbers off, both controls are disabled, but the old-number check keeps
         // its checked state.
         r.m_Inv_InvNumber = false;
         r.m_Misc_FirstAutoInvNumber = -1;
         r.m_Misc_CatOldInv = true;
       },
       false,
       {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false},
        {SettingsDlg::kCatOldInvCheck, true, false}}},
      {"terminal mode set: no minimize buttons",
       [](ConfigRecords& r) {
         // The desktop check is enabled only because this case makes terminal mode available. The
         // minimize check then shows unchecked and disabled, even though the record has it on.
         r.m_Run_DeactivateWindows = true;
         r.m_Misc_MinimizeButtons = true;
       },
       true,
       {{SettingsDlg::kDeactivateWindowsCheck, true, true},
        {SettingsDlg::kMinimizeButtonsCheck, false, false}}},
      {"terminal mode not available",
       [](ConfigRecords& r) { r.m_Misc_MinimizeButtons = true; },
       false,
       {{SettingsDlg::kDeactivateWindowsCheck, false, false},
        {SettingsDlg::kMinimizeButtonsCheck, true, true}}},
      {"no locations: no location picture",
       [](ConfigRecords& r) {
         // The location picture check is shown unchecked and disabled when locations are off.
         r.m_Inv_Location = false;
         r.m_Misc_UseLocPic = true;
       },
       false,
       {{SettingsDlg::kUseLocPicCheck, false, false}}},
      {"weekdays from the mask, Sunday bit 0",
       [](ConfigRecords& r) { r.m_Lend_FeeDays = 1 | 4 | 64; },
       false,
       {{SettingsDlg::kWeekdayChecks[0], true, true},
        {SettingsDlg::kWeekdayChecks[1], false, true},
        {SettingsDlg::kWeekdayChecks[2], true, true},
        {SettingsDlg::kWeekdayChecks[6], true, true}}},
      {"no lending at all: reminders off, weekdays disabled",
       [](ConfigRecords& r) {
         // With both kinds of lending off, reminders show unchecked and disabled, and the weekday,
         // book-limit and period controls are disabled, while the royalty edit stays enabled.
         r.m_Run_SingleLends = false;
         r.m_Run_GroupLends = false;
         r.m_Run_Reminders = true;
       },
       false,
       {{SettingsDlg::kRemindersCheck, false, false},
        {SettingsDlg::kWeekdayChecks[1], true, false},
        {SettingsDlg::kMaxBooksEdit, std::nullopt, false},
        {SettingsDlg::kRemindPeriodEdit, std::nullopt, false},
        {SettingsDlg::kAbstractRoyaltyEdit, std::nullopt, true}}},
      {"the server values and a masked password",
       [](ConfigRecords&) {
         // These are globals, not record fields, so CancelUpdate does not reset them. The port is
         // reset by SetUp and the password at the end of this test.
         g_strServerComputer = u"bibserver"_s;
         g_lServerPort = 4711;
         g_strDatabasePassword = u"geheim"_s;
       },
       false,
       {{SettingsDlg::kServerComputerEdit, std::nullopt, true, u"bibserver"_s},
        {SettingsDlg::kServerPortEdit, std::nullopt, true, u"4711"_s},
        {SettingsDlg::kPasswordEdit, std::nullopt, true, u"geheim"_s}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cancelling and reopening the edit at the start of each case drops the previous case's record
    // changes, so each setup starts from the stored values.
    g_pConfig->CancelUpdate();
    g_pDatabase->Execute(u"UPDATE UsersTab SET Status=4 WHERE UserCode=1"_s);
    g_pConfig->Edit();
    // The setup lambda writes into the record the dialog is about to read.
    c.setup(*g_pConfigSet);
    // Terminal mode availability belongs to the platform rather than the record, so it is set for
    // each case.
    platform.setTerminalModeAvailable(c.terminalModeAvailable);
    EXPECT_EQ(Run([&](SettingsDlg& dialog) {
                ExpectStates(dialog, c.expected);
                // The password edit must be masked in every case, not only in the case that sets a
                // password.
                EXPECT_EQ(Edit(dialog, SettingsDlg::kPasswordEdit)->echoMode(),
                          QLineEdit::Password);
              }),
              2);
  }
  // Clears the password set by the server case so that later tests do not see it.
  g_strDatabasePassword.clear();
}

// One click on a control: the notices it shows (text and the button answered), then the states.
struct SettingsClick {
  int id;
  // Each pair is a message text and the button id the scripted answer presses, listed in the order
  // the boxes must appear.
  std::vector<std::pair<QString, int>> notices;
  // States checked after the click and its notices; an empty list checks nothing.
  std::vector<SettingsControlState> after;
};

// These notices are compared by their exact text, so any change in the dialog's wording has to be
// made here too.
const QString kSingleOff =
    u"Beachten Sie bitte: Mit dieser Einstellung wird die Einzelausleihe ausgeschaltet !"_s;
const QString kGroupOff =
    u"Beachten Sie bitte: Mit dieser Einstellung wird Gruppenausleihe ausgeschaltet !"_s;
const QString kRemindersOff =
    u"Beachten Sie bitte: Mit dieser Einstellung wird das gesamte Mahnwesen ausgeschaltet !"_s;
const QString kMinimizeGone =
    u"Beachten Sie bitte: Wenn Sie die Arbeitsoberfläche (Desktop) deaktivieren, ist die Funktion "
    u"'Knöpfe zum Minimieren in jedem Dialog' nicht verfügbar."_s;
const QString kDesktopStays =
    u"Beachten Sie bitte: Mit dieser Einstellung bleibt die Arbeitsoberfläche (Desktop) während "
    u"der Programmausführung aktiv und jeder, der an den Computer herankommt, kann andere "
    u"Programme ausführen !"_s;
const QString kStartPasswordOff = u"Beachten Sie bitte: Mit dieser Einstellung wird beim "
                                  u"Programmstart keine Paßworteingabe verlangt !"_s;
const QString kStartPasswordOn =
    u"Wenn diese Funktion aktiviert wird, wird bei Programmstart ein Paßwort verlangt. Stellen "
    u"Sie bitte sicher, daß Sie Ihr Paßwort kennen oder Ihren Benutzerausweis mit "
    u"Paßwortbarcode ausgedruckt haben. Ansonsten deaktivieren Sie diese Funktion wieder !"_s;
const QString kSystemPasswordOff =
    u"Beachten Sie bitte: Mit dieser Einstellung wird bei Aufruf der Systemverwaltung und der "
    u"Ausleihfunktionen keine Paßworteingabe verlangt !"_s;
const QString kSystemPasswordOn =
    u"Wenn diese Funktion aktiviert wird, wird bei Aufruf der Systemverwaltung ein Paßwort "
    u"verlangt. Stellen Sie bitte sicher, daß Sie Ihr Paßwort kennen oder Ihren "
    u"Benutzerausweis mit Paßwortbarcode ausgedruckt haben. Ansonsten deaktivieren Sie diese "
    u"Funktion wieder !"_s;
const QString kScannerNotice =
    u"Beachten Sie bitte: Damit der Betrieb mit Barcode-Scanner funktioniert, muß Ihr "
    u"Barcode-Scanner wie folgt konfiguriert sein:\n1. deutsche Tastaturbelegung\n2. kein "
    u"Abschlußzeichen nach einem gescannten Barcode (meist 'Suffix' oder 'Postfix' genannt)"_s;
const QString kScannerHelp =
    u"Im Lieferumfang eines Barcode-Scanner befindet sich normalerweise ein Heft mit "
    u"Konfigurations-Barcodes. Indem Sie die entsprechenden Barcodes darin einscannen, können "
    u"Sie Ihren Barcode-Scanner wie gefordert konfigurieren:\n1. deutsche Tastaturbelegung\n2. "
    u"kein Abschlußzeichen nach einem gescannten Barcode (meist 'Suffix' oder 'Postfix' "
    u"genannt)"_s;

// Within one case, all clicks act on the same open dialog. Each click therefore starts from the
// states the clicks before it left behind.
TEST_F(SettingsDialogTest, EnablingRulesAndNotices) {
  struct Case {
    const char* what;
    std::function<void(ConfigRecords&)> setup;
    std::vector<SettingsClick> clicks;
  };
  // Index 1, because the weekday checks start with Sunday at bit 0.
  const int monday = SettingsDlg::kWeekdayChecks[1];
  const Case cases[] = {
      {"lending functions",
       [](ConfigRecords& r) {
         // Trace: turning single lends off shows a notice. It disables the book limit and first
         // fee, while reminders stay on because group lends remain. Turning group lends off as
         // well unchecks and disables reminders and the weekdays. Turning single lends back on
         // re-enables reminders, but they stay unchecked and the period stays disabled until
         // reminders are checked again. Turning reminders off shows a notice only in that
         // direction.
         r.m_Run_SingleLends = true;
         r.m_Run_GroupLends = true;
         r.m_Run_Reminders = true;
       },
       {
           {SettingsDlg::kSingleLendsCheck,
            {{kSingleOff, 1}},
            {{SettingsDlg::kMaxBooksEdit, std::nullopt, false},
             {SettingsDlg::kFirstFeeEdit, std::nullopt, false},
             {SettingsDlg::kRemindersCheck, true, true},
             {SettingsDlg::kRemindPeriodEdit, std::nullopt, true},
             {monday, true, true}}},
           {SettingsDlg::kGroupLendsCheck,
            {{kGroupOff, 1}},
            {{SettingsDlg::kRemindersCheck, false, false},
             {SettingsDlg::kRemindPeriodEdit, std::nullopt, false},
             {monday, true, false},
             {SettingsDlg::kAbstractRoyaltyEdit, std::nullopt, true}}},
           {SettingsDlg::kSingleLendsCheck,
            {},
            {{SettingsDlg::kMaxBooksEdit, std::nullopt, true},
             {SettingsDlg::kRemindersCheck, false, true},
             {SettingsDlg::kRemindPeriodEdit, std::nullopt, false},
             {monday, true, true}}},
           {SettingsDlg::kRemindersCheck,
            {},
            {{SettingsDlg::kRemindPeriodEdit, std::nullopt, true}}},
           {SettingsDlg::kRemindersCheck,
            {{kRemindersOff, 1}},
            {{SettingsDlg::kRemindPeriodEdit, std::nullopt, false}}},
       }},
      {"shelf marks and status",
       [](ConfigRecords& r) {
         // Each pair of clicks turns a switch off and on again: the mark switch disables and
         // re-enables the per-title radio, and the status switch does the same for the dismissal
         // checks.
         r.m_Inv_Mark = true;
         r.m_Inv_Status = true;
       },
       {
           {SettingsDlg::kMarkCheck, {}, {{SettingsDlg::kMarkPerTitleRadio, std::nullopt, false}}},
           {SettingsDlg::kMarkCheck, {}, {{SettingsDlg::kMarkPerTitleRadio, std::nullopt, true}}},
           {SettingsDlg::kStatusCheck,
            {},
            {{SettingsDlg::kDismissalChecks[0], std::nullopt, false},
             {SettingsDlg::kDismissalChecks[3], std::nullopt, false}}},
           {SettingsDlg::kStatusCheck,
            {},
            {{SettingsDlg::kDismissalChecks[2], std::nullopt, true}}},
       }},
      {"locations",
       [](ConfigRecords& r) {
         // Turning locations off unchecks and disables the picture check. Turning them on enables
         // it again, but it stays unchecked.
         r.m_Inv_Location = true;
         r.m_Misc_UseLocPic = true;
       },
       {
           {SettingsDlg::kLocationCheck, {}, {{SettingsDlg::kUseLocPicCheck, false, false}}},
           {SettingsDlg::kLocationCheck, {}, {{SettingsDlg::kUseLocPicCheck, false, true}}},
       }},
      {"inventory numbers, first number not set",
       [](ConfigRecords& r) {
         // With the first number not set, turning inventory numbers off shows "1" in a disabled
         // edit. Turning them on restores "-1" and reopens the edit. The old-number check,
         // unchecked by the first click, stays unchecked.
         r.m_Inv_InvNumber = true;
         r.m_Misc_FirstAutoInvNumber = -1;
         r.m_Misc_NextAutoInvNumber = -1;
         r.m_Misc_CatOldInv = true;
       },
       {
           {SettingsDlg::kInvNumberCheck,
            {},
            {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false, u"1"_s},
             {SettingsDlg::kCatOldInvCheck, false, false}}},
           {SettingsDlg::kInvNumberCheck,
            {},
            {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, true, u"-1"_s},
             {SettingsDlg::kCatOldInvCheck, false, true}}},
       }},
      {"inventory numbers, first number 1",
       [](ConfigRecords& r) {
         // A first number of 1 keeps both controls disabled, whichever way inventory numbers are
         // switched.
         r.m_Inv_InvNumber = true;
         r.m_Misc_FirstAutoInvNumber = 1;
       },
       {
           {SettingsDlg::kInvNumberCheck,
            {},
            {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false, u"1"_s},
             {SettingsDlg::kCatOldInvCheck, false, false}}},
           {SettingsDlg::kInvNumberCheck,
            {},
            {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false, u"1"_s},
             {SettingsDlg::kCatOldInvCheck, false, false}}},
       }},
      {"inventory numbers, first number 500",
       [](ConfigRecords& r) {
         // With a fixed 500, the edit stays disabled. After switching back on, the old-number
         // check is enabled again but left unchecked.
         r.m_Inv_InvNumber = true;
         r.m_Misc_FirstAutoInvNumber = 500;
         r.m_Misc_NextAutoInvNumber = 600;
       },
       {
           {SettingsDlg::kInvNumberCheck,
            {},
            {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false, u"500"_s},
             {SettingsDlg::kCatOldInvCheck, false, false}}},
           {SettingsDlg::kInvNumberCheck,
            {},
            {{SettingsDlg::kFirstAutoInvNumberEdit, std::nullopt, false, u"500"_s},
             {SettingsDlg::kCatOldInvCheck, false, true}}},
       }},
      {"desktop switched off and on again",
       [](ConfigRecords& r) {
         // Trace: the first click warns about the minimize buttons and unchecks them. The second
         // click warns that the desktop stays active and re-enables the minimize check, which
         // stays unchecked. The third click therefore needs no notice.
         r.m_Run_DeactivateWindows = false;
         r.m_Misc_MinimizeButtons = true;
       },
       {
           {SettingsDlg::kDeactivateWindowsCheck,
            {{kMinimizeGone, 1}},
            {{SettingsDlg::kMinimizeButtonsCheck, false, false}}},
           {SettingsDlg::kDeactivateWindowsCheck,
            {{kDesktopStays, 1}},
            {{SettingsDlg::kMinimizeButtonsCheck, false, true}}},
           // Without minimize buttons there is nothing to say.
           {SettingsDlg::kDeactivateWindowsCheck,
            {},
            {{SettingsDlg::kMinimizeButtonsCheck, false, false}}},
       }},
      {"passwords not stored: both notices",
       [](ConfigRecords& r) {
         // With both password options off in the record, every change in either direction shows
         // its notice.
         r.m_Run_PWordAtStart = false;
         r.m_Run_PWordAtSystem = false;
       },
       {
           {SettingsDlg::kPWordAtStartCheck, {{kStartPasswordOn, 1}}, {}},
           {SettingsDlg::kPWordAtStartCheck, {{kStartPasswordOff, 1}}, {}},
           {SettingsDlg::kPWordAtSystemCheck, {{kSystemPasswordOn, 1}}, {}},
           {SettingsDlg::kPWordAtSystemCheck, {{kSystemPasswordOff, 1}}, {}},
       }},
      {"passwords stored: no warning on switching them back on",
       [](ConfigRecords& r) {
         // When the option was on in the record, switching it off warns, but switching it back on
         // is silent.
         r.m_Run_PWordAtStart = true;
         r.m_Run_PWordAtSystem = true;
       },
       {
           {SettingsDlg::kPWordAtStartCheck, {{kStartPasswordOff, 1}}, {}},
           {SettingsDlg::kPWordAtStartCheck, {}, {{SettingsDlg::kPWordAtStartCheck, true, true}}},
           {SettingsDlg::kPWordAtSystemCheck, {{kSystemPasswordOff, 1}}, {}},
           {SettingsDlg::kPWordAtSystemCheck, {}, {}},
       }},
      {"public printing and closing, only when switched on",
       [](ConfigRecords& r) {
         // Each public option warns only when it is switched on.
         r.m_Run_SResPrintPublic = false;
         r.m_Run_ShutdownPublic = false;
       },
       {
           {SettingsDlg::kSResPrintPublicCheck,
            {{u"Beachten Sie bitte: Mit dieser Einstellung kann jeder Benutzer eine "
              u"Suchergebnisliste ausdrucken !"_s,
              1}},
            {}},
           {SettingsDlg::kSResPrintPublicCheck, {}, {}},
           {SettingsDlg::kShutdownPublicCheck,
            {{u"Beachten Sie bitte: Mit dieser Einstellung kann jeder Benutzer vom Hauptmenü aus "
              u"das Programm beenden !"_s,
              1}},
            {}},
           {SettingsDlg::kShutdownPublicCheck, {}, {}},
       }},
      {"scanner and foreign media codes",
       [](ConfigRecords& r) {
         // Answering the scanner notice with 2 brings up the help text, while answering it with 1
         // does not. Switching the scanner off shows nothing.
         r.m_Misc_Scanner = false;
         r.m_Misc_AuxInvCode = false;
       },
       {
           {SettingsDlg::kScannerCheck, {{kScannerNotice, 2}, {kScannerHelp, 1}}, {}},
           {SettingsDlg::kScannerCheck, {}, {}},
           {SettingsDlg::kScannerCheck, {{kScannerNotice, 1}}, {}},
           {SettingsDlg::kAuxInvCodeCheck,
            {{u"Beachten Sie bitte: Barcodes werden im Code 39 gedruckt, der nur Ziffern, "
              u"Großbuchstaben, das Leerzeichen und die Zeichen - . $ / + % darstellen kann. "
              u"Fremd-Mediencodes mit anderen Zeichen werden auf Etiketten als Klartext statt als "
              u"Barcode gedruckt."_s,
              1}},
            {}},
           {SettingsDlg::kAuxInvCodeCheck, {}, {}},
       }},
  };
  // Terminal mode is available in every case here, so the desktop check can be clicked.
  platform.setTerminalModeAvailable(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_pConfig->CancelUpdate();
    g_pConfig->Edit();
    c.setup(*g_pConfigSet);
    // The result is not checked here; Run cancels the dialog after the clicks, and the record edit
    // is dropped in TearDown.
    Run([&](SettingsDlg& dialog) {
      for (size_t i = 0; i < c.clicks.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "click " << i + 1);
        const SettingsClick& click = c.clicks[i];
        // Notices are queued before the press because the press shows them.
        for (const auto& [text, button] : click.notices)
          dialogs.ExpectMessage(text, button);
        ScriptedDialogs::Press(dialog, click.id);
        // Zero pending means the press used up every notice queued for this click.
        EXPECT_EQ(dialogs.Pending(), 0u);
        ExpectStates(dialog, click.after);
      }
    });
  }
}

TEST_F(SettingsDialogTest, RangesLengthsAndAmounts) {
  struct Case {
    int edit;
    QString text;
    // An empty refusal means the value is accepted and the dialog closes with 1. Otherwise the
    // text is the one message box expected, and the dialog stays open until Run cancels it, giving
    // 2.
    QString refusal; // "" accepted
    // Accepted amounts are written back in German currency format, for example "1,5" shows as
    // "1,50 €". Other values keep the typed text.
    QString shown;   // the edit's text afterwards, "" for the text typed
  };
  // The refusal for an amount that cannot be read, including an empty edit.
  const QString amount = u"Eingabe des Währungsbetrages fehlerhaft !"_s;
  // Boundary pairs: the port accepts 1024 and 9999 but refuses 1023 and 10000. The server name
  // accepts 20 characters and refuses 21. The password accepts 14 and refuses 15. The book limit
  // accepts 1 to 10000.
  const Case cases[] = {
      {SettingsDlg::kServerPortEdit, u"1023"_s, DataExchange::RangeMessage(1024, 9999), {}},
      {SettingsDlg::kServerPortEdit, u"1024"_s, {}, {}},
      {SettingsDlg::kServerPortEdit, u"9999"_s, {}, {}},
      {SettingsDlg::kServerPortEdit, u"10000"_s, DataExchange::RangeMessage(1024, 9999), {}},
      {SettingsDlg::kServerPortEdit, u"port"_s, DataExchange::NumberMessage(), {}},
      {SettingsDlg::kServerComputerEdit, QString(20, u'c'), {}, {}},
      {SettingsDlg::kServerComputerEdit, QString(21, u'c'), DataExchange::LengthMessage(20), {}},
      {SettingsDlg::kPasswordEdit, QString(14, u'p'), {}, {}},
      {SettingsDlg::kPasswordEdit, QString(15, u'p'), DataExchange::LengthMessage(14), {}},
      // Below -1 the range refuses before the check on "OK" could.
      {SettingsDlg::kFirstAutoInvNumberEdit, u"-5"_s, DataExchange::RangeMessage(-1, 100000), {}},
      {SettingsDlg::kMaxBooksEdit, u"0"_s, DataExchange::RangeMessage(1, 10000), {}},
      {SettingsDlg::kMaxBooksEdit, u"1"_s, {}, {}},
      {SettingsDlg::kMaxBooksEdit, u"10000"_s, {}, {}},
      {SettingsDlg::kMaxBooksEdit, u"10001"_s, DataExchange::RangeMessage(1, 10000), {}},
      {SettingsDlg::kFirstFeeEdit, u"1,5"_s, {}, u"1,50 €"_s},
      // A point before the cents is the decimal mark; before three digits it groups thousands.
      {SettingsDlg::kDailyFeeEdit, u" 1.50 "_s, {}, u"1,50 €"_s},
      {SettingsDlg::kDailyFeeEdit, u"0.5"_s, {}, u"0,50 €"_s},
      {SettingsDlg::kFirstFeeEdit, u"1.500"_s, {}, u"1.500,00 €"_s},
      {SettingsDlg::kAbstractRoyaltyEdit, u"abc"_s, amount, {}},
      {SettingsDlg::kFirstFeeEdit, QString(), amount, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // Messages from the previous case are cleared, so the size check below counts only this case.
    platform.clearRecords();
    g_pConfig->CancelUpdate();
    g_pConfig->Edit();
    // The first automatic number not set yet: its edit is open.
    g_pConfigSet->m_Misc_FirstAutoInvNumber = -1;
    g_pConfigSet->m_Misc_NextAutoInvNumber = -1;
    // The refusal box needs a queued answer; accepted values show no box, so none is queued.
    if (!c.refusal.isEmpty()) platform.queueMessageAnswer(IDOK);
    const int result = Run([&](SettingsDlg& dialog) {
      ScriptedDialogs::SetText(dialog, c.edit, c.text);
      ScriptedDialogs::Press(dialog, SettingsDlg::kSecondOK);
      // This runs after the OK press: a refused value keeps the typed text, and an accepted amount
      // has already been reformatted.
      EXPECT_EQ(Edit(dialog, c.edit)->text(), c.shown.isEmpty() ? c.text : c.shown);
      // This returns from the callback only. The checks after Run still test the result and that
      // no message appeared.
      if (c.refusal.isEmpty()) return;
      ASSERT_EQ(platform.messages().size(), 1u);
      EXPECT_EQ(platform.messages()[0].text, c.refusal);
      EXPECT_EQ(platform.messages()[0].style, unsigned(MB_OK | MB_ICONEXCLAMATION));
      // A refusal puts the focus back on the offending edit.
      EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(c.edit));
    });
    EXPECT_EQ(result, c.refusal.isEmpty() ? 1 : 2);
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(platform.messages().empty());
    }
  }
}

// The four edits are exchanged in the dialog's order. 77 is taken first, then 99 for the user
// search limit fails the range 100 to 5000. The exchange stops there, so the too-large 5001 raises
// no second message, and the book limit of 7 is never written.
TEST_F(SettingsDialogTest, TheExchangeStopsAtTheFirstBadValue) {
  // The book limit is saved before the dialog, to show that 7 never reaches the record.
  const int16_t books = g_pConfigSet->m_Lend_MaxBooks;
  SettingsDlg* shown = nullptr;
  // One answer for the single range refusal.
  platform.queueMessageAnswer(IDOK);
  Run([&](SettingsDlg& dialog) {
    shown = &dialog;
    ScriptedDialogs::SetText(dialog, SettingsDlg::kFirstAutoInvNumberEdit, u"77"_s);
    ScriptedDialogs::SetText(dialog, SettingsDlg::kUBaseMaxEdit, u"99"_s);
    ScriptedDialogs::SetText(dialog, SettingsDlg::kBBaseMaxEdit, u"5001"_s);
    ScriptedDialogs::SetText(dialog, SettingsDlg::kMaxBooksEdit, u"7"_s);
    ScriptedDialogs::Press(dialog, SettingsDlg::kSecondOK);
    // "Benutzer-Recherche:" comes before "Medien-Recherche:".
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, DataExchange::RangeMessage(100, 5000));
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(SettingsDlg::kUBaseMaxEdit));
  });
  // What was exchanged before stays in the record until the edit is dropped.
  EXPECT_EQ(g_pConfigSet->m_Misc_FirstAutoInvNumber, 77);
  // The book limit comes after the failing field, so the record keeps its old value.
  EXPECT_EQ(g_pConfigSet->m_Lend_MaxBooks, books);
}

// Checks that run on OK after all values have been exchanged. Refusals and questions come through
// dialogs.ExpectMessage, and the answer decides whether the dialog closes.
TEST_F(SettingsDialogTest, ChecksOnOK) {
  const QString emptyName = u"Wenn Sie ein variables Feld aktivieren, müssen Sie auch eine "
                            u"Bezeichnung dafür eingeben !"_s;
  const QString notPositive = u"Die 'erste automatische Inventarnummer' muß, wenn Sie sie "
                              u"festsetzen wollen, größer als Null sein."_s;
  // The confirmation question quotes the typed value, so it is built for each case.
  const auto fixQuestion = [](const QString& value) -> QString {
    return u"Beachten Sie bitte: Sie können den Wert 'erste automatische Inventarnummer' nicht "
           u"mehr verändern, wenn Sie ihn einmal festgesetzt haben. Wenn Sie ihn auf '1' setzen, "
           u"können Sie keinen Altbestand mehr erfassen. Sind Sie sicher, daß sie ihn auf den "
           u"Wert '"_s +
           value + u"' setzen wollen ?"_s;
  };
  // An open first number with inventory numbers on and no old-number takeover, so only the value
  // typed decides the outcome.
  const auto notFixed = [](ConfigRecords& r) {
    r.m_Inv_InvNumber = true;
    r.m_Misc_FirstAutoInvNumber = -1;
    r.m_Misc_NextAutoInvNumber = -1;
    r.m_Misc_CatOldInv = false;
  };
  // Press toggles the check, so it is pressed only when the slot is still off. Pressing it again
  // would switch it off, and the name would not be checked.
  const auto name = [](int slot, const QString& text) {
    return [slot, text](SettingsDlg& dialog) {
      const size_t i = static_cast<size_t>(slot);
      if (!Button(dialog, SettingsDlg::kVariableChecks[i])->isChecked())
        ScriptedDialogs::Press(dialog, SettingsDlg::kVariableChecks[i]);
      ScriptedDialogs::SetText(dialog, SettingsDlg::kVariableNameEdits[i], text);
    };
  };
  const auto firstNumber = [](const QString& text) {
    return [text](SettingsDlg& dialog) {
      ScriptedDialogs::SetText(dialog, SettingsDlg::kFirstAutoInvNumberEdit, text);
    };
  };
  // The message is empty when no box is expected, and the answer is the button pressed in that
  // box. The result is what DoModal must return. The check, when there is one, runs inside the
  // dialog after the OK press, so it can read both the record and the edits.
  struct Case {
    const char* what;
    std::function<void(ConfigRecords&)> setup;
    std::function<void(SettingsDlg&)> act;
    QString message;
    int answer;
    int result;
    std::function<void(const ConfigRecords&, SettingsDlg&)> check;
  };
  // A name of blanks only counts as empty. The refused case leaves the record's first name empty.
  const Case cases[] = {
      {"a name of blanks only", [](ConfigRecords&) {}, name(0, u"   "_s), emptyName, 1, 2,
       [](const ConfigRecords& r, SettingsDlg&) { EXPECT_EQ(r.m_Book_Var1Name, QString()); }},
      {"the fourth title field without a name", [](ConfigRecords&) {}, name(3, QString()),
       emptyName, 1, 2, nullptr},
      {"a name of 20 characters",
       [](ConfigRecords&) {},
       name(8, u" "_s + QString(20, u'n')),
       {},
       0,
       1,
       [](const ConfigRecords& r, SettingsDlg&) {
         // The leading blank is trimmed before the 20-character limit applies, so 21 typed
         // characters still pass, and slot 8 lands in the second user field.
         EXPECT_EQ(r.m_User_Var2Name, QString(20, u'n'));
       }},
      {"a name of 21 characters", [](ConfigRecords&) {}, name(5, QString(21, u'n')),
       u"Bezeichnungen für variable Felder dürfen maximal 20 Zeichen lang sein !"_s, 1, 2, nullptr},
      {"a quote in a name", [](ConfigRecords&) {}, name(7, u"Lieblings\"buch"_s),
       u"Bezeichnungen für variable Felder dürfen keine einfachen oder doppelten "
       u"Anführungszeichen enthalten !"_s,
       1, 2, nullptr},
      {"no open weekday, even without lending",
       [](ConfigRecords& r) {
         // The weekday check applies even when no lending is on.
         r.m_Lend_FeeDays = 0;
         r.m_Run_SingleLends = false;
         r.m_Run_GroupLends = false;
       },
       [](SettingsDlg&) {}, u"Sie müssen wenigstens an einem Tag geöffnet haben."_s, 1, 2, nullptr},
      {"first number 0", notFixed, firstNumber(u"0"_s), notPositive, 1, 2,
       [](const ConfigRecords& r, SettingsDlg& dialog) {
         // A refused 0 leaves -1 in both the record and the edit.
         EXPECT_EQ(r.m_Misc_FirstAutoInvNumber, -1);
         EXPECT_EQ(Edit(dialog, SettingsDlg::kFirstAutoInvNumberEdit)->text(), u"-1"_s);
       }},
      {"first number 1 while old numbers are taken over",
       [&](ConfigRecords& r) {
         // This is the same open number, but with old-number takeover on, so 1 is refused.
         notFixed(r);
         r.m_Misc_CatOldInv = true;
       },
       firstNumber(u"1"_s),
       u"Sie müssen die 'erste automatische Inventarnummer' auf einen Wert größer '1' setzen, "
       u"wenn Sie 'Fremd-Inv.Nr. übernehmen' aktiviert haben !"_s,
       1, 2,
       [](const ConfigRecords& r, SettingsDlg&) { EXPECT_EQ(r.m_Misc_FirstAutoInvNumber, -1); }},
      {"first number 250 confirmed", notFixed, firstNumber(u"250"_s), fixQuestion(u"250"_s), 2, 1,
       [](const ConfigRecords& r, SettingsDlg&) {
         // Confirming sets the next number to the same value as the first, here 250 and 250.
         EXPECT_EQ(r.m_Misc_FirstAutoInvNumber, 250);
         EXPECT_EQ(r.m_Misc_NextAutoInvNumber, 250);
       }},
      {"first number 250 not confirmed", notFixed, firstNumber(u"250"_s), fixQuestion(u"250"_s), 1,
       2,
       [](const ConfigRecords& r, SettingsDlg& dialog) {
         // Declining puts -1 back and keeps the edit open, so the number can still be set later.
         EXPECT_EQ(r.m_Misc_FirstAutoInvNumber, -1);
         EXPECT_EQ(r.m_Misc_NextAutoInvNumber, -1);
         EXPECT_EQ(Edit(dialog, SettingsDlg::kFirstAutoInvNumberEdit)->text(), u"-1"_s);
         EXPECT_TRUE(Edit(dialog, SettingsDlg::kFirstAutoInvNumberEdit)->isEnabled());
       }},
      {"shelf-mark radios and the dismissal switches",
       [](ConfigRecords& r) {
         r.m_Inv_Mark = true;
         r.m_Inv_Status = true;
         r.m_Inv_Dismission = true;
         r.m_Inv_Proceeds = true;
         // Starting from mark handling 0, pressing the unique radio must store 2. Turning status
         // off also clears the dismissal and proceeds switches.
         r.m_Misc_MarkHandling = 0;
       },
       [](SettingsDlg& dialog) {
         ScriptedDialogs::Press(dialog, SettingsDlg::kMarkUniqueRadio);
         ScriptedDialogs::Press(dialog, SettingsDlg::kStatusCheck);
       },
       {},
       0,
       1,
       [](const ConfigRecords& r, SettingsDlg&) {
         EXPECT_EQ(r.m_Misc_MarkHandling, 2);
         EXPECT_FALSE(r.m_Inv_Status);
         EXPECT_FALSE(r.m_Inv_Dismission);
         EXPECT_FALSE(r.m_Inv_Proceeds);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_pConfig->CancelUpdate();
    g_pConfig->Edit();
    c.setup(*g_pConfigSet);
    const int result = Run([&](SettingsDlg& dialog) {
      c.act(dialog);
      // The message is queued after act and just before the OK press, where the check shows it.
      if (!c.message.isEmpty()) dialogs.ExpectMessage(c.message, c.answer);
      ScriptedDialogs::Press(dialog, SettingsDlg::kSecondOK);
      // Every queued question or refusal must have been shown by the OK press.
      EXPECT_EQ(dialogs.Pending(), 0u);
      // No message box was recorded on platform here; every box shown went through the
      // expectations queued on dialogs.
      EXPECT_TRUE(platform.messages().empty());
      // The check runs while the dialog is still there, because refused cases stay open until Run
      // cancels them.
      if (c.check) c.check(*g_pConfigSet, dialog);
    });
    // 1 when the checks passed or the question was confirmed, 2 when a refusal or a declined
    // question left the dialog for Run to cancel.
    EXPECT_EQ(result, c.result);
  }
}

} // namespace
