/*
 * The public search form, which is also the main window. The constructor lays out the criterion
 * rows, the search method radios, the command buttons and the pick tree, and adds a staff button
 * only when its dialog is registered. OnInitDialog grows the header and footer by the screen's DPI
 * and hides the rows switched off in the settings. It also hands the keyword and medium fields to
 * the pick tree and starts a one-second timer. Each tick reads the fields, updates the clock, runs
 * the idle rule and writes the fields back. Sub-dialogs are wrapped in HideForSubDialog and
 * RestoreAfterSubDialog. The staff dialogs delete the search tables, and RestoreSearchTables
 * rebuilds them afterwards.
 */
#include "catalogue/VMMainDlg.h"

#include "catalogue/PublicSearch.h"
#include "catalogue/StaffDialogs.h"
#include "catalogue/VMAbstractDlg.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "catalogue/VMUserPromptDlg.h"
#include "common/CodeEntryState.h"
#include "common/CodeTables.h"
#include "common/ConfigStrings.h"
#include "common/Conversions.h"
#include "data/connection/DatabaseConnection.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Coordinates.h"
#include "data/tables/Invs.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "platform/Platform.h"
#include "services/CodeEntry.h"
#include "ui/DialogFonts.h"
#include "ui/DialogLinks.h"
#include "ui/EntryEdit.h"
#include "ui/EntryFields.h"
#include "ui/EventGuard.h"
#include "ui/PanelColors.h"
#include "ui/PickTree.h"
#include "ui/TavikLogo.h"
#include "ui/VMAboutDlg.h"
#include "ui/VMColorStatic.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMTransparentButton.h"
#include "ui/WaitCursor.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimerEvent>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// Id of the form's one-second timer; 0 means no timer runs, and KillSearchTimer and OnTimer both
// test for it.
int g_nSearchTimer = 0;

namespace {

constexpr uint16_t kMainHelpId = 22;
constexpr int kMainTemplate = 107;
// One tick a second drives both the clock and the idle rule.
constexpr int kSearchTimerMs = 1000;
// The pick tree: fields checked when they lose the focus, each keyword taken adds to those chosen
// before, and the keyword field shows the whole selection as paths.
constexpr uint32_t kPickOptions =
    EntryFields::kValidate | EntryFields::kKeepKeywords | EntryFields::kShowPaths;
// Field kind of the medium field (a number of the field dictionary).
constexpr int16_t kMediumKind = 1;
// Show commands of the window around sub-dialogs.
constexpr int kShowMinimized = 2;
// m_nShowCmd is compared with this in RestoreAfterSubDialog.
constexpr int kRestore = 9;
// Pixels the header and footer grow by, at 96 pixels per inch.
constexpr int kHeaderGrowth = 60;
constexpr int kFooterGrowth = 35;
// Height of a one-line entry field in dialog units.
constexpr int kLineHeight = 13;

// Skips the write when the field already holds the text, so the write-back each second does not
// set every field anew.
void SetTextIfChanged(QWidget* edit, const QString& text) {
  if (EntryEdit::Text(edit) != text) EntryEdit::SetText(edit, text);
}

} // namespace

VMMainDlg::VMMainDlg(QWidget* parent) : VMDialog(kMainHelpId, kMainTemplate, parent) {
  SetTemplateSize(520, 360);

  m_stcClock = new VMColorStatic(this);
  m_stcClock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  AddControl(kClock, m_stcClock, QRect(347, 12, 160, 11));
  // AddButton returns the new button, so its tooltip is set in the same statement.
  AddButton(kAboutButton, u"Über TAVIK"_s, QRect(373, 45, 63, 15))
      ->setToolTip(u"Programminformation"_s);
  AddButton(kHelpButton, u"Hilfe"_s, QRect(443, 45, 63, 15));

  auto* hint = new VMColorStatic(this);
  hint->setWordWrap(true);
  hint->setText(
      u"Füllen Sie mindestens eine der folgenden Zeilen aus und drücken Sie dann "
      u"\"Suche starten..\". Medienarten und Schlagwörter wählen Sie rechts aus der Liste."_s);
  AddControl(kHint, hint, QRect(13, 76, 287, 17));

  m_edtTitle = new QLineEdit(this);
  m_edtTitle->setMaxLength(100);
  m_edtTitle->setToolTip(
      u"geben Sie hier einen Auszug aus dem Gesamt-, Haupt- oder Untertitel ein"_s);
  // The rows stand 17 units apart: title at 97, then 114, 131, 148, 165, and the keyword box at
  // 182 with height 32.
  AddCriterionRow(209, u"Titelauszug:"_s, kTitleEdit, m_edtTitle, 97, 13);
  m_edtAuthor = new QLineEdit(this);
  m_edtAuthor->setMaxLength(100);
  m_edtAuthor->setToolTip(u"geben Sie hier den Autor ein, von dem Sie ein Medium suchen"_s);
  AddCriterionRow(336, u"Autor / Hg.:"_s, kAuthorEdit, m_edtAuthor, 114, 13);
  m_edtPress = new QLineEdit(this);
  m_edtPress->setMaxLength(100);
  m_edtPress->setToolTip(
      u"geben Sie hier den Namen des Verlags ein, von dem Sie ein Medium suchen"_s);
  AddCriterionRow(613, u"Verlagsname:"_s, kPressEdit, m_edtPress, 131, 13);
  m_edtMedium = new QLineEdit(this);
  m_edtMedium->setToolTip(u"wählen Sie die Medienart aus, die Sie suchen"_s);
  AddCriterionRow(159, u"Medienart:"_s, kMediumEdit, m_edtMedium, 148, 13);
  m_edtMark = new QLineEdit(this);
  m_edtMark->setMaxLength(20);
  AddCriterionRow(676, u"Signatur:"_s, kMarkEdit, m_edtMark, 165, 13);
  // A multi-line field: a selection of several paths wraps inside the box.
  m_edtKeywords = new QPlainTextEdit(this);
  m_edtKeywords->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_edtKeywords->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  m_edtKeywords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edtKeywords->setTabChangesFocus(true);
  m_edtKeywords->setToolTip(u"geben Sie hier Schlagwörter zu dem Medium ein, welches Sie suchen"_s);
  // Its height of 32 exceeds kLineHeight, so AddCriterionRow aligns its label to the top, 2 units
  // lower.
  AddCriterionRow(334, u"Schlagwörter:"_s, kKeywordEdit, m_edtKeywords, 182, 32);

  auto* method = new VMColorStatic(this);
  method->setText(u"Suchmethode:"_s);
  AddControl(292, method, QRect(13, 222, 62, 10));
  auto* methodText = new VMColorStatic(this);
  methodText->setText(u"Von den angegebenen Kriterien sollen zutreffen:"_s);
  AddControl(296, methodText, QRect(78, 222, 220, 10));
  m_rdoAll = new VMTransparentButton(u"alle"_s, this);
  m_rdoAll->setToolTip(
      u"wenn Sie diesen Knopf anwählen, müssen alle der angegebenen Suchkriterien für ein "
      u"Medium zutreffen, damit dieses aufgelistet wird"_s);
  AddControl(kAllRadio, m_rdoAll, QRect(78, 234, 60, 11));
  m_rdoAny = new VMTransparentButton(u"mindestens eines"_s, this);
  m_rdoAny->setToolTip(
      u"wenn Sie diesen Knopf anwählen, braucht nur eines des der angegebenen Suchkriterien "
      u"für ein Medium zutreffen, damit dieses aufgelistet wird"_s);
  AddControl(kAnyRadio, m_rdoAny, QRect(145, 234, 110, 11));

  AddButton(kSearchButton, u"&Suche starten.."_s, QRect(13, 256, 140, 16))
      ->setToolTip(u"im Bestand nach Medien suchen"_s);
  AddButton(kLocationButton, u"Stand&ort eines Mediums anzeigen.."_s, QRect(158, 256, 140, 16))
      ->setToolTip(u"Standort eines Mediums anzeigen"_s);
  AddButton(kAbstractButton, u"&Abstract zu einem Medium eingeben.."_s, QRect(13, 276, 285, 16))
      ->setToolTip(u"ein Abstract zu einem Medium eingeben"_s);

  // The keyword and medium fields both use this one tree as their pick list.
  auto* tree = new PickTree(this);
  tree->setHeaderHidden(true);
  AddControl(kPickTree, tree, QRect(308, 77, 199, 222));

  // A staff button stands only while its dialog is there to run.
  const struct {
    int id;
    QString caption;
    QString tooltip;
    int x;
  } staffButtons[] = {
      {kSingleLendingButton, u"&Einzelausleihe.."_s,
       u"Ausleihe, Verlängerung, Rückgabe für einzelne Benutzer"_s, 13},
      {kGroupLendingButton, u"&Gruppenausleihe.."_s,
       u"Ausleihe, Verlängerung, Rückgabe für Kurse"_s, 133},
      {kSystemAdminButton, u"S&ystemverwaltung.."_s, u"Systemverwaltung"_s, 253},
  };
  // An unregistered staff dialog leaves no button at all, which is why SetTabOrder tests
  // HasControl and EnableButtons tests GetDlgItem for null.
  for (const auto& button : staffButtons) {
    if (StaffDialogs::IsRegistered(static_cast<int16_t>(button.id)))
      AddButton(button.id, button.caption, QRect(button.x, 324, 115, 16))
          ->setToolTip(button.tooltip);
  }
  AddButton(kExitButton, u"Programm &beenden"_s, QRect(392, 324, 115, 16));

  setWindowIcon(QIcon(TavikLogo::Picture()));
  // Runs after all controls exist, since it chains them by id.
  SetTabOrder();
}

void VMMainDlg::SetTabOrder() {
  // The order of the control table: the criteria from the title down, the pick list, the search
  // method, then the buttons.
  constexpr int kAbstractButtonId = 118;
  const int order[] = {kTitleEdit,
                       kAuthorEdit,
                       kPressEdit,
                       kMediumEdit,
                       kMarkEdit,
                       kKeywordEdit,
                       kPickTree,
                       kAllRadio,
                       kAnyRadio,
                       kSearchButton,
                       kLocationButton,
                       kAbstractButtonId,
                       kSingleLendingButton,
                       kGroupLendingButton,
                       kSystemAdminButton,
                       kExitButton,
                       kAboutButton,
                       kHelpButton};
  QWidget* previous = nullptr;
  for (const int id : order) {
    // Ids without a control are skipped and the chain goes on from the last control found; without
    // Group Lending, Single Lending links straight to System Administration.
    if (!HasControl(id)) continue;
    QWidget* control = GetDlgItem(id);
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

// The timer stops, and the callback that captures this is cleared, so DialogLinks cannot reach a
// destroyed form.
VMMainDlg::~VMMainDlg() {
  KillSearchTimer();
  DialogLinks::SetKillSearchTimer({});
}

// The label stands at x 13 with width 62, and the field at x 78 with width 220 and the given
// height.
void VMMainDlg::AddCriterionRow(int labelId, const QString& label, int editId, QWidget* edit, int y,
                                int height) {
  auto* caption = new VMColorStatic(this);
  caption->setText(label);
  // One-line fields: the label stands level with the text; the keyword field's at its top.
  caption->setAlignment(Qt::AlignLeft | (height > kLineHeight ? Qt::AlignTop : Qt::AlignVCenter));
  // The label is at most one line high; for the keyword box at y 182 it is placed at y 184 with
  // height 13.
  AddControl(labelId, caption,
             QRect(13, y + (height > kLineHeight ? 2 : 0), 62, std::min(height, kLineHeight)));
  AddControl(editId, edit, QRect(78, y, 220, height));
}

// The controls are only hidden, so they keep their ids and stay in the control table.
void VMMainDlg::HideRow(int labelId, int editId) {
  GetDlgItem(labelId)->hide();
  GetDlgItem(editId)->hide();
}

bool VMMainDlg::OnInitDialog() {
  // These flags are set before the base call so that the base setup sees them.
  m_bNoMinimizeButton = true;
  m_bNoHelpPlace = true;
  m_bNoTitle = true;
  VMDialog::OnInitDialog();

  // The growth is zero at 96 DPI; at 120 DPI d = 24 * 10 / 12 = 20, so the header grows by 80 and
  // the footer by 55. Below 96 DPI d is negative.
  const int d = (logicalDpiX() - 96) * 10 / 12;
  // Each boundary moves on both sides, header bottom with body top and body bottom with footer
  // top, so the panels stay adjacent.
  m_rcPanels[HeaderPanel][0].bottom += kHeaderGrowth + d;
  m_rcPanels[BodyPanel][0].top += kHeaderGrowth + d;
  m_rcPanels[BodyPanel][0].bottom -= kFooterGrowth + d;
  m_rcPanels[FooterPanel][0].top -= kFooterGrowth + d;

  CenterOnDesktop();
  setWindowTitle(ConfigString(ConfigRole::MainWindowTitle));

  NewBooks(false);
  // The search switches are copied first; the g_bSearch flags tested below are read after this.
  if (g_pConfigSet != nullptr) CopySearchSwitches(*g_pConfigSet);
  // The title row has no switch and always stays.
  if (!g_bSearchPress) HideRow(613, kPressEdit);
  if (!g_bSearchMark) HideRow(676, kMarkEdit);
  if (!g_bSearchKeywords) HideRow(334, kKeywordEdit);
  if (!g_bSearchMedium) HideRow(159, kMediumEdit);
  if (!g_bSearchAuthor) HideRow(336, kAuthorEdit);

  auto* tree = qobject_cast<PickTree*>(GetDlgItem(kPickTree));
  // Each enabled field is registered with the same tree; AdoptTavEdit returns the slot that
  // ValidateField takes in OnSearch.
  if (g_bSearchKeywords) {
    NewKeyTree(false);
    NewKeywords(false);
    SetPickList(tree, kPickOptions);
    m_nKeywordSlot = AdoptTavEdit(m_edtKeywords, kKeywordKind, 0);
  }
  if (g_bSearchMedium) {
    NewMedia(false);
    SetPickList(tree, kPickOptions);
    m_nMediumSlot = AdoptTavEdit(m_edtMedium, kMediumKind, 0);
  }
  m_rdoAll->setChecked(true);
  m_stcClock->SetColor(PanelColors::Header());

  // The id is kept in the global, and KillSearchTimer zeroes it again.
  g_nSearchTimer = startTimer(kSearchTimerMs);
  // Other dialogs can stop the timer through DialogLinks; the destructor clears this callback.
  DialogLinks::SetKillSearchTimer([this] { KillSearchTimer(); });
  // Passed to the idle rule on each tick; OnSearch turns it off while a search and its dialogs
  // run.
  m_bAutoClear = true;
  // With these commands, sub-dialogs minimize the form and restore it when they end.
  m_nHideCmd = kShowMinimized;
  m_nShowCmd = kRestore;
  // Typing starts in the title field.
  m_edtTitle->setFocus(Qt::OtherFocusReason);
  return true;
}

// --- Commands -----------------------------------------------------------------------------------

bool VMMainDlg::OnCommand(int id) {
  switch (id) {
    case kSearchButton:
      OnSearch();
      return true;
    case kLocationButton:
      OnShowLocation();
      return true;
    case kAbstractButton:
      OnEnterAbstract();
      return true;
    case kSingleLendingButton:
    case kGroupLendingButton:
    case kSystemAdminButton:
      // The three staff buttons share one path, with the button's id as the first dialog to run.
      RunStaffDialogs(static_cast<int16_t>(id));
      return true;
    case kExitButton:
      OnExit();
      return true;
    case kAboutButton:
      OnAbout();
      return true;
    case kHelpButton:
      OnHelp();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMMainDlg::HideForSubDialog() {
  // Minimizes only when m_nHideCmd holds kShowMinimized, which OnInitDialog sets.
  if (m_nHideCmd == kShowMinimized) ShowWindow(SW_MINIMIZE);
}

void VMMainDlg::RestoreAfterSubDialog() {
  if (m_nShowCmd == kRestore) ShowWindow(SW_RESTORE);
}

void VMMainDlg::OnHelp() {
  // The focused field is noted before the form is minimized and gets the focus back after the help
  // closes.
  QWidget* focused = focusWidget();
  HideForSubDialog();
  VMHelpDlg help(kMainHelpId, this);
  help.DoModal();
  RestoreAfterSubDialog();
  if (focused != nullptr) focused->setFocus();
}

void VMMainDlg::OnAbout() {
  HideForSubDialog();
  VMAboutDlg about(true, this);
  about.DoModal();
  RestoreAfterSubDialog();
}

void VMMainDlg::OnExit() {
  QString question = u"Wollen Sie TAVIK jetzt beenden ?"_s;
  if (g_bTerminalMode) {
    question += u"\n\nBitte beachten Sie: Da Sie die Arbeitsoberfläche (Desktop) deaktiviert "
                u"haben, wird der Rechner heruntergefahren werden, wenn Sie TAVIK beenden."_s;
  }
  VMMessageDlg box(question, u"Abbruch"_s, u"TAVIK beenden"_s, QString(), this);
  // Only result 1, the "Abbruch" button, keeps the program running; any other result leaves.
  if (box.DoModal() != 1) LeaveProgram();
}

void VMMainDlg::LeaveProgram() {
  DialogLinks::ExitProgram(g_bTerminalMode, false, true);
  CloseMainWindow();
}

void VMMainDlg::KillSearchTimer() {
  // The test and zeroing make repeated calls harmless, as with CloseMainWindow followed by the
  // destructor.
  if (g_nSearchTimer != 0) {
    killTimer(g_nSearchTimer);
    g_nSearchTimer = 0;
  }
}

void VMMainDlg::CloseMainWindow() {
  KillSearchTimer();
  // The timer stops before the dialog ends, so no tick runs into a closing form.
  EndDialog(IDOK);
}

void VMMainDlg::closeEvent(QCloseEvent* event) {
  // A window close never closes directly: it leaves through LeaveProgram only when shutdown from
  // the public terminal is allowed, and otherwise it beeps.
  event->ignore();
  if (g_pConfigSet != nullptr && g_pConfigSet->m_Run_ShutdownPublic) {
    LeaveProgram();
  } else {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
  }
}

void VMMainDlg::showEvent(QShowEvent* event) {
  VMDialog::showEvent(event);
  // Each show event rereads the settings for the four buttons.
  EnableButtons();
}

void VMMainDlg::EnableButtons() {
  const ConfigRecords* settings = g_pConfigSet;
  const auto enable = [this](int id, bool enabled) {
    // GetDlgItem gives null for a staff button that was never added.
    if (QWidget* button = GetDlgItem(id)) button->setEnabled(enabled);
  };
  // Without a config set all four buttons are disabled.
  enable(kExitButton, settings != nullptr && settings->m_Run_ShutdownPublic);
  enable(kSingleLendingButton, settings != nullptr && settings->m_Run_SingleLends);
  enable(kGroupLendingButton, settings != nullptr && settings->m_Run_GroupLends);
  enable(kLocationButton, settings != nullptr && settings->m_Inv_Location);
}

// --- Staff dispatcher ---------------------------------------------------------------------------

void VMMainDlg::DeleteSearchTables() {
  // The keywords refer to the keyword tree: they go first.
  delete m_pKeywords;
  m_pKeywords = nullptr;
  delete m_pKeyTree;
  m_pKeyTree = nullptr;
  // Each pointer is nulled, so later checks such as m_pKeywords != nullptr in OnSearch see that
  // the table is gone.
  delete m_pMedia;
  m_pMedia = nullptr;
  delete m_pBooks;
  m_pBooks = nullptr;
}

// The same tables as DeleteSearchTables, each selecting all of its rows; the key tree comes before
// the keywords.
void VMMainDlg::CreateSearchTables() {
  if (g_bSearchMedium) {
    NewMedia(false);
    m_pMedia->SelectAll();
  }
  NewBooks(false);
  if (g_bSearchKeywords) {
    NewKeyTree(false);
    NewKeywords(false);
    m_pKeywords->SelectAll();
    m_pKeyTree->SelectAll();
  }
}

bool VMMainDlg::RestoreSearchTables(bool quiet) {
  // m_bPickListOn is false only between RunStaffDialogs and a successful restore, so most calls
  // return here.
  if (m_bPickListOn) return true;
  bool busy = false;
  // Collect returns a message when the block threw; busy is noted before the rethrow so Collect
  // still sees the exception.
  if (const std::optional<QString> failure = EventGuard::Collect([this, &busy] {
        try {
          CreateSearchTables();
        } catch (const DbException& error) {
          busy = error.IsBusy();
          throw;
        }
      })) {
    // A wait on another workstation's write is said even where quiet: the form stood meanwhile.
    if (!quiet || busy) EventGuard::Show(*failure);
    // m_bPickListOn stays false, so the next search tries the tables again.
    return false;
  }
  m_bPickListOn = true;
  if (g_bPickListsChanged) {
    // The master data changed: with the title field as the pick list's field, the list is filled
    // anew when a registered field next takes the focus.
    m_pActiveEdit = m_edtTitle;
    // Slot -1 together with the title field marks the pick list as not yet filled for any
    // registered field.
    m_nActiveSlot = -1;
    g_bPickListsChanged = false;
  }
  return true;
}

void VMMainDlg::RunStaffDialogs(int16_t firstId) {
  HideForSubDialog();
  // Without a config set, or without a password for the system, rights are granted without a
  // login.
  if (g_pConfigSet == nullptr || !g_pConfigSet->m_Run_PWordAtSystem) {
    g_bAdminRights = true;
  } else {
    // The administration admits only ROLE_ADMIN; the lending desks admit ROLE_ADMIN or
    // ROLE_LENDER.
    const uint16_t roles =
        firstId == StaffDialogs::kSystemAdmin ? ROLE_ADMIN : (ROLE_ADMIN | ROLE_LENDER);
    VMLoginDlg login(roles, this);
    // A cancelled login brings the form back with its tables untouched.
    if (login.DoModal() != IDOK) {
      RestoreAfterSubDialog();
      return;
    }
  }
  // The entry fields' checks and pick list need the tables: they rest until these are back.
  m_bPickListOn = false;
  DeleteSearchTables();

  // Whatever ends a staff dialog, an error of any kind included, the search form comes back
  // (after the error's message) unless the program ends.
  int16_t next = StaffDialogs::kSearchForm;
  // Guarded catches the failure, and next then keeps kSearchForm.
  Guarded([this, firstId, &next] { next = RunStaffDialogLoop(firstId); });
  if (next == StaffDialogs::kExit) {
    DialogLinks::ExitProgram(g_bTerminalMode, false, true);
    CloseMainWindow();
    return;
  }
  if (next == StaffDialogs::kExitAndRestart) {
    DialogLinks::ExitProgram(g_pConfigSet != nullptr && g_pConfigSet->m_Run_DeactivateWindows, true,
                             true);
    CloseMainWindow();
    return;
  }

  // The search form comes back also when its tables cannot be read at this moment; it is back
  // first, so that a wait for them stands over it.
  g_bAdminRights = false;
  RestoreAfterSubDialog();
  // Its result is not used here; a failed restore is tried again by the next search.
  RestoreSearchTables();
  m_edtKeywords->setFocus();
  EnableButtons();
}

int16_t VMMainDlg::RunStaffDialogLoop(int16_t firstId) {
  int id = firstId;
  for (;;) {
    // One pass tests in this order, so a result is acted on in the same pass when its test comes
    // later (the administration ending with 153 opens the lending desk at once).
    if (id == StaffDialogs::kSystemAdmin) id = StaffDialogs::Run(StaffDialogs::kSystemAdmin, this);
    if (id == StaffDialogs::kExit || id == StaffDialogs::kExitAndRestart)
      return static_cast<int16_t>(id);
    if (id == StaffDialogs::kSingleLending)
      id = StaffDialogs::Run(StaffDialogs::kSingleLending, this);
    if (id == StaffDialogs::kGroupLending)
      id = StaffDialogs::Run(StaffDialogs::kGroupLending, this);
    // Any other identifier returns to the search form, so the loop never spins without a dialog.
    if (id != StaffDialogs::kSystemAdmin && id != StaffDialogs::kSingleLending &&
        id != StaffDialogs::kGroupLending && id != StaffDialogs::kExit &&
        id != StaffDialogs::kExitAndRestart) {
      return StaffDialogs::kSearchForm;
    }
  }
}

// --- Timer and idle rule ------------------------------------------------------------------------

void VMMainDlg::timerEvent(QTimerEvent* event) { OnTimer(event->timerId()); }

// The index order here (mark, medium, press, author, title, keywords) must match SetCriteriaTexts.
IdleCriteria::Texts VMMainDlg::CriteriaTexts() const {
  return {m_strMark, m_strMedium, m_strPress, m_strAuthor, m_strTitle, m_strKeywords};
}

void VMMainDlg::SetCriteriaTexts(const IdleCriteria::Texts& texts) {
  m_strMark = texts[0];
  m_strMedium = texts[1];
  m_strPress = texts[2];
  m_strAuthor = texts[3];
  m_strTitle = texts[4];
  m_strKeywords = texts[5];
}

void VMMainDlg::OnTimer(int timerId) {
  // Ticks of any other timer, or with no timer running, are ignored.
  if (timerId == 0 || timerId != g_nSearchTimer) return;
  // The fields are read into the strings, the idle rule may change them, and UpdateData(false)
  // writes them back with the clock.
  UpdateData(true);
  const OleDate now = GetToday(true);
  // Two formats of today's date, joined by three spaces.
  m_strClock = FormatDate(now, 2) + u"   "_s + FormatDate(now, 0);
  IdleCriteria::Texts texts = CriteriaTexts();
  // The strings change only when Tick returns true.
  if (m_idle.Tick(texts, m_bAutoClear)) SetCriteriaTexts(texts);
  UpdateData(false);
}

void VMMainDlg::DoDataExchange(bool saveAndValidate) {
  // True reads the widgets into the strings; false writes the strings back, and only writes fields
  // whose text differs.
  if (saveAndValidate) {
    m_strTitle = m_edtTitle->text();
    m_strAuthor = m_edtAuthor->text();
    m_strPress = m_edtPress->text();
    m_strMedium = m_edtMedium->text();
    m_strMark = m_edtMark->text();
    m_strKeywords = m_edtKeywords->toPlainText();
    return;
  }
  SetTextIfChanged(m_edtTitle, m_strTitle);
  SetTextIfChanged(m_edtAuthor, m_strAuthor);
  SetTextIfChanged(m_edtPress, m_strPress);
  SetTextIfChanged(m_edtMedium, m_strMedium);
  SetTextIfChanged(m_edtMark, m_strMark);
  SetTextIfChanged(m_edtKeywords, m_strKeywords);
  m_stcClock->setText(m_strClock);
}

// --- Painting -----------------------------------------------------------------------------------

void VMMainDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  // Stores where the title is drawn, at the same point used for the first drawText.
  m_nTitleX = 22;
  m_nTitleY = 15;
  const QString title = HelpTopicNames[kMainHelpId].toString();
  const QFont font = DialogFonts::WithCellHeight(u"Arial"_s, 52);
  painter.setFont(font);
  const int ascent = QFontMetrics(font).ascent();
  // The title is drawn twice, one pixel apart in two blues, the lighter on top, giving a shadowed
  // title.
  painter.setPen(QColor(0, 0, 128));
  painter.drawText(22, 15 + ascent, title);
  painter.setPen(QColor(0, 0, 176));
  painter.drawText(23, 16 + ascent, title);
}

// --- Public search ------------------------------------------------------------------------------

void VMMainDlg::OnSearch() {
  // Not quiet here: a failure to rebuild the tables is shown, and the search does not run.
  if (!RestoreSearchTables(false)) return;
  // Text no change of focus has checked (typed without leaving the field, or emptied by the idle
  // rule) still sets the medium id and the keyword selection the search reads.
  ValidateField(m_nMediumSlot);
  ValidateField(m_nKeywordSlot);
  if (!UpdateData(true)) return;
  // Keeps the idle rule from clearing the criteria while the search and its dialogs are open;
  // every path below sets it back to true.
  m_bAutoClear = false;
  PublicSearchCriteria criteria;
  criteria.title = m_strTitle;
  criteria.author = m_strAuthor;
  criteria.press = m_strPress;
  criteria.mark = m_strMark;
  criteria.mediumId = MediumID();
  criteria.keywordIds =
      g_bSearchKeywords && m_pKeywords != nullptr ? m_pKeywords->GetIdList() : QString();
  // Every criterion must match unless "mindestens eines" is checked.
  criteria.all = !m_rdoAny->isChecked();
  const PublicSearchCondition condition = BuildPublicSearchCondition(criteria);
  // With too few criteria nothing is searched; the operator is sent back to the title field.
  if (HasTooFewCriteria(condition, criteria)) {
    VMMessageDlg box(
        u"Ihre Suchkriterien reichen nicht aus. Bitte geben Sie mehr Suchkriterien ein !"_s,
        u"OK"_s, QString(), QString(), this);
    box.DoModal();
    m_bAutoClear = true;
    m_edtTitle->setFocus(Qt::OtherFocusReason);
    return;
  }
  WaitCursor wait;
  const int32_t found = FindTitles(*m_pBooks, condition, criteria);
  // The wait cursor ends before any dialog opens.
  wait.End();
  // More than zero opens the result list and zero shows the notice; a negative count shows
  // neither.
  if (found > 0) {
    HideForSubDialog();
    VMSearchResultDlg results(this);
    results.DoModal();
    RestoreAfterSubDialog();
  } else if (found == 0) {
    VMMessageDlg box(u"Es wurden keine Medientitel gefunden die Ihren Suchkriterien entsprechen ! "
                     u"Sie könnten es "
                     u"mit weniger oder allgemeineren Suchkriterien versuchen."_s,
                     u"OK"_s, QString(), QString(), this);
    box.DoModal();
  }
  m_bAutoClear = true;
  // The next search is typed from the title field on.
  m_edtTitle->setFocus(Qt::OtherFocusReason);
}

// --- Location display ---------------------------------------------------------------------------

void VMMainDlg::OnShowLocation() {
  HideForSubDialog();
  VMMediaCodeDlg prompt(
      u"Bitte scannen Sie den Barcode des Medienexemplars, von dem Sie sich den Standort anzeigen "
      u"lassen wollen oder geben Sie den Mediencode manuell ein (ein Minuszeichen und sechs "
      u"Ziffern)."_s,
      true, CodeEntryMode::Public, this);
  if (prompt.DoModal() == IDOK) {
    // The tables are local to this display and are freed when it ends.
    Invs invs(g_pDatabase);
    LocTree locTree(g_pDatabase);
    Locations locations(g_pDatabase, &locTree);
    // A copy without a known location shows nothing: no path of another location.
    if (invs.FindID(prompt.FoundID()) && locations.FindID(invs.GetLocationID())) {
      const QString path = locations.GetPath();
      // The picture is shown only when the settings ask for it; otherwise the path is shown as a
      // notice.
      if (g_pConfigSet != nullptr && g_pConfigSet->m_Misc_UseLocPic) {
        Books books(g_pDatabase);
        books.SelectByID(invs.GetBookID());
        auto coordinates = std::make_unique<Coordinates>(g_pDatabase);
        coordinates->SelectLocation(invs.GetLocationID());
        // The pointer is set only while the picture dialog runs, and is cleared before the
        // unique_ptr frees the object at the end of the block.
        m_pCoordinates = coordinates.get();
        // Not editable: the delete button stays hidden, and clicks add no marks.
        VMLocationPictureDlg picture(books.GetTitle(), path, false, this);
        picture.DoModal();
        m_pCoordinates = nullptr;
      } else {
        VMMessageDlg::ShowNotice(u"Der Standort ist: "_s + path, this);
      }
    }
  }
  RestoreAfterSubDialog();
}

// --- Abstracts ----------------------------------------------------------------------------------

void VMMainDlg::OnEnterAbstract() {
  HideForSubDialog();
  // The public terminal never assigns a code or catalogues a copy for an unknown one.
  VMMediaCodeDlg media(
      u"Bitte scannen Sie den Barcode des Medientitels, für den Sie ein Abstract eingeben wollen "
      u"oder geben Sie den Mediencode manuell ein (ein Minuszeichen und sechs Ziffern)."_s,
      true, CodeEntryMode::Public, this);
  if (media.DoModal() == IDOK) {
    VMUserPromptDlg user(u"Bitte scannen Sie jetzt Ihren Benutzerausweis oder geben Sie Ihren "
                         u"Nachnamen ein, gefolgt von einem Leerzeichen."_s,
                         true, this);
    if (user.DoModal() == IDOK) {
      Invs invs(g_pDatabase);
      Books books(g_pDatabase);
      invs.FindID(media.FoundID());
      books.SelectByID(invs.GetBookID());
      VMAbstractDlg abstract(books.GetTitle(), invs.GetBookID(), user.FoundID(), QString(), this);
      abstract.DoModal();
    }
  }
  RestoreAfterSubDialog();
}
