/*
 * Runs the lending desk. A single entry field takes user codes, user names and medium codes, and
 * in scanner mode also command barcodes. The chosen user (m_lUser), copy (m_lInv) and loan
 * (m_lLend) drive lending, group lending, extending and taking back through LendingService, after
 * checks by DeskQuestions and LoanPeriodFields; DeskLists shows the user's loans and returns. In
 * scanner mode the mode display chooses the action, which runs as soon as a medium is read. In
 * button mode (kNoMode) a medium only enables the fitting buttons. Action objects count running
 * handlers, so a pupil lost while one runs is forgotten only after the outermost one ends.
 */
#include "lending/VMLendDlg.h"

#include "catalogue/StaffDialogs.h"
#include "common/Conversions.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "lending/DeskLists.h"
#include "lending/DeskQuestions.h"
#include "lending/LendingButtonRow.h"
#include "lending/LendingPrompts.h"
#include "lending/LoanPeriodFields.h"
#include "lending/LoanRowCells.h"
#include "lending/ReceiptScript.h"
#include "lending/ScannerWithoutEnterCheck.h"
#include "lending/UserEntryRuns.h"
#include "lending/VMGroupChoiceDlg.h"
#include "platform/Platform.h"
#include "print/ListPrintRun.h"
#include "services/CodeEntry.h"
#include "ui/DialogFonts.h"
#include "ui/ReadCode.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMColorStatic.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLendTemplate = 111;
constexpr uint16_t kLendHelpID = 19;
constexpr int kMaxEntryLength = 50;
constexpr int kModeFontHeight = 22;
constexpr int kModeClickPauseMs = 100;
// Command numbers shorter than this pick a mode; numbers of exactly this length that start with 1
// set a loan period.
constexpr int kCommandDigits = 6;
// Copies whose location has this name get a note when they are taken back.
const QString kQuickCaptureLocation = u"Schnellerfassung"_s;
// Shown in the user field after ForgetPupil cleared the selection.
const QString kNoPupil = u"(keiner – bitte den Ausweis neu scannen)"_s;

// Empty for kNoMode and any other value, which blanks the mode display.
QString ModeText(int mode) {
  switch (mode) {
    case VMLendDlg::kLend:
      return u"Ausleihen"_s;
    case VMLendDlg::kLendInGroup:
      return u"Ausleihen in Gruppe"_s;
    case VMLendDlg::kExtend:
      return u"Verlängern"_s;
    case VMLendDlg::kTakeBack:
      return u"Zurücknehmen"_s;
    case VMLendDlg::kBorrowerInfo:
      return u"Info über Ausleiher"_s;
    default:
      return QString();
  }
}

void WarningBeep() { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); }
void PlainBeep() { Platform::Instance().MessageBeep(MB_OK); }

// Compares only the whole-day part of the date values, so 45000.25 and 45000.9 count as the same
// day.
bool IsSameDay(const OleDate& a, const OleDate& b) {
  return std::floor(a.value()) == std::floor(b.value());
}

VMColorStatic* MakeLabel(const QString& text) {
  auto* label = new VMColorStatic;
  label->setText(text);
  return label;
}

} // namespace

// Counts running handlers in m_nActions; OnEntry and OnCommand each hold one, and OnDeskKey
// calling OnCommand nests a second. When the last one ends and CardGone marked the pupil lost in
// between, the pupil is forgotten then, never in the middle of a lend. Copying is deleted because
// each copy would count down again.
class VMLendDlg::Action {
public:
  explicit Action(VMLendDlg& desk) : m_desk(desk) { ++m_desk.m_nActions; }
  ~Action() {
    if (--m_desk.m_nActions == 0 && m_desk.m_bPupilLost) m_desk.ForgetPupil();
  }
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

private:
  VMLendDlg& m_desk;
};

// m_bScanner is read once; without a config set the desk works in button mode.
VMLendDlg::VMLendDlg(QWidget* parent)
    : LoanActionsDialog(kLendHelpID, kLendTemplate, parent),
      m_bScanner(g_pConfigSet != nullptr && g_pConfigSet->m_Misc_Scanner),
      m_edtEntry(new QLineEdit), m_edtUser(new QLineEdit), m_edtMedium(new QLineEdit),
      m_edtAccount(new QLineEdit), m_edtPeriod(new QLineEdit), m_edtDueDate(new QLineEdit),
      m_stcModeDisplay(new VMColorStatic), m_stcBorrowerNote(new VMColorStatic),
      m_stcReturnsHeading(new VMColorStatic), m_lstLoans(new ResultList),
      m_lstReturns(new ResultList) {
  SetTemplateSize(520, 336);
  // The way back to the search stands in the button row.
  m_bNoCancelPlace = true;
  AddControl(kEntryLabel, MakeLabel(u"Eingeben oder Scannen:"_s), QRect(12, 40, 100, 10));
  m_edtEntry->setMaxLength(kMaxEntryLength);
  AddControl(kEntryEdit, m_edtEntry, QRect(114, 38, 186, 13));
  AddControl(kEntryHint,
             MakeLabel(u"(Benutzercode / Benutzername / Mediumcode / Barcode-Kommando)"_s),
             QRect(12, 53, 288, 10));
  AddControl(-1, MakeLabel(u"Ausgewählter Benutzer:"_s), QRect(12, 68, 100, 10));
  m_edtUser->setReadOnly(true);
  AddControl(kUserEdit, m_edtUser, QRect(114, 66, 186, 13));
  AddControl(-1, MakeLabel(u"Konto:"_s), QRect(12, 84, 100, 10));
  m_edtAccount->setReadOnly(true);
  AddControl(kAccountEdit, m_edtAccount, QRect(114, 82, 70, 13));
  // Ends above the mode display, which reaches higher than the medium field it replaces.
  AddButton(kPay, u"&bezahlen"_s, QRect(188, 80, 56, 14));
  AddControl(kMediumLabel, MakeLabel(u"Ausgewähltes Medium:"_s), QRect(12, 100, 100, 10));
  m_edtMedium->setReadOnly(true);
  AddControl(kMediumEdit, m_edtMedium, QRect(114, 98, 186, 13));
  m_stcModeDisplay->setText(u"Aktion"_s);
  m_stcModeDisplay->hide();
  // Shares its place with the medium field; it stays hidden unless OnInitDialog switches to
  // scanner mode.
  AddControl(kModeDisplay, m_stcModeDisplay, QRect(114, 94, 186, 20));
  AddControl(kSwitchHint,
             MakeLabel(u"(zum Umschalten: Kommando scannen/draufklicken/F4 - F8 drücken)"_s),
             QRect(12, 118, 288, 10));

  AddControl(kActionLabel, MakeLabel(u"Aktion für ausgewähltes Medium wählen:"_s),
             QRect(312, 40, 196, 10));
  AddButton(kLend, u"&Ausleihen   (F5)"_s, QRect(312, 52, 96, 15));
  AddButton(kLendInGroup, u"A&usleihen in Gruppe  (F4)"_s, QRect(412, 52, 96, 15));
  AddButton(kExtend, u"&Verlängern   (F6)"_s, QRect(312, 70, 96, 15));
  AddButton(kTakeBack, u"&Zurücknehmen   (F7)"_s, QRect(412, 70, 96, 15));
  AddControl(-1, MakeLabel(u"Ausleihdauer:"_s), QRect(312, 92, 56, 10));
  AddControl(kPeriodEdit, m_edtPeriod, QRect(370, 90, 30, 13));
  AddControl(-1, MakeLabel(u"Tage,       bis:"_s), QRect(404, 92, 50, 10));
  AddControl(kDueDateEdit, m_edtDueDate, QRect(456, 90, 52, 13));
  m_stcBorrowerNote->setWordWrap(true);
  AddControl(kBorrowerQuestionNote, m_stcBorrowerNote, QRect(312, 108, 196, 22));

  AddControl(-1, MakeLabel(u"Ausleihen:"_s), QRect(12, 136, 100, 10));
  // Shown in scanner mode only.
  AddControl(kScannerWithoutEnterCheck, new ScannerWithoutEnterCheck, QRect(160, 134, 200, 10));
  AddButton(kLoanReceiptButton, u"Quittung &drucken.."_s, QRect(432, 132, 76, 14));
  AddControl(kLoansList, m_lstLoans, QRect(12, 148, 496, 62));
  AddControl(kReturnsHeading, m_stcReturnsHeading, QRect(12, 218, 200, 10));
  AddButton(kReturnReceiptButton, u"&Quittung drucken.."_s, QRect(272, 214, 76, 14));
  AddButton(kReturnsSinceButton, u"R&ückgaben seit.."_s, QRect(352, 214, 76, 14));
  AddButton(kListFieldsButton, u"Listen&felder.."_s, QRect(432, 214, 76, 14));
  AddControl(kReturnsList, m_lstReturns, QRect(12, 232, 496, 62));

  // The button row ids are later found through GetDlgItem, for enabling and for hiding without
  // admin rights.
  m_MoveButtons = LendingButtonRow::Add(*this, &VMLendDlg::AddButton,
                                        {kGroupLendingButton, kSystemAdminButton, kNewUsersButton});
  TakesCodes(m_edtEntry);

  // The desk's own table objects (the group choice borrows Groups, Lends and GroupUsers).
  NewPrint(false);
  NewLayouts(false);
  NewElements(false);
  OpenTables(true);
  m_service = std::make_unique<LendingService>(*g_pDatabase, *m_pLends, *m_pInvs, *m_pUsers,
                                               *m_pReturns, *m_pGroups);
  m_lists = std::make_unique<DeskLists>(Tables(), *m_lstLoans, *m_lstReturns,
                                        LoanRowCells(m_nColOrder, m_bColShown));
  m_period = new LoanPeriodFields(*m_edtPeriod, *m_edtDueDate);
  HoldsOnly(m_edtPeriod, FieldContent::Digits);
  HoldsOnly(m_edtDueDate, FieldContent::Date);
  m_questions = std::make_unique<DeskQuestions>(*m_pInvs, *m_pLends, *m_pUsers, this);

  // Every text change tries to read a code. m_bWriting stops the rewrite of the field inside
  // OnEntry from starting OnEntry again.
  connect(m_edtEntry, &QLineEdit::textChanged, this, GuardedSlot([this] {
            if (!m_bWriting) OnEntry(false);
          }));
  connect(m_lstLoans->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          GuardedSlot([this] { OnLoanChosen(); }));
  // Clicks on the mode display and the borrower note reach FilterEvent through these filters.
  m_stcModeDisplay->installEventFilter(this);
  m_stcBorrowerNote->installEventFilter(this);
}

VMLendDlg::~VMLendDlg() = default;

bool VMLendDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  m_lstLoans->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_lstReturns->setSelectionBehavior(QAbstractItemView::SelectRows);
  LoadListColumns(m_lstLoans, 0, m_lstReturns);

  const bool groupLends = g_pConfigSet->m_Run_GroupLends;
  GetDlgItem(kGroupLendingButton)->setEnabled(groupLends);
  if (!g_bAdminRights) {
    GetDlgItem(kSystemAdminButton)->hide();
    GetDlgItem(kNewUsersButton)->hide();
  }
  // Asking about the borrower is switched on again at every opening, whatever "Ja, immer" chose
  // before.
  m_bAskBorrower = true;

  GetDlgItem(kScannerWithoutEnterCheck)->setVisible(m_bScanner);
  // Scanner mode starts in lending. The mode display takes the place of the medium field and the
  // action buttons are hidden; without group lending the F4 hint is dropped from the switch text.
  if (m_bScanner) {
    m_nMode = kLend;
    m_edtMedium->hide();
    qobject_cast<VMColorStatic*>(GetDlgItem(kMediumLabel))
        ->setText(u"Bei Auswahl eines Mediums:"_s);
    if (!groupLends) {
      qobject_cast<VMColorStatic*>(GetDlgItem(kSwitchHint))
          ->setText(u"(zum Umschalten: Kommando scannen/draufklicken/F5 - F8 drücken)"_s);
    }
    qobject_cast<VMColorStatic*>(GetDlgItem(kActionLabel))->clear();
    for (const int id : {kLend, kLendInGroup, kExtend, kTakeBack})
      GetDlgItem(id)->hide();
    m_fntMode = DialogFonts::WithCellHeight(u"Arial"_s, kModeFontHeight);
    m_stcModeDisplay->setFont(m_fntMode);
    m_stcModeDisplay->setText(ModeText(kLend));
    m_stcModeDisplay->show();
  } else {
    // Button mode has no current action: the buttons stay disabled until a medium is chosen, and
    // the scanner-only hints are hidden.
    m_nMode = kNoMode;
    m_stcBorrowerNote->hide();
    DisableActions();
    qobject_cast<VMColorStatic*>(GetDlgItem(kEntryLabel))
        ->setText(u"Benutzer / Medium eingeben:"_s);
    GetDlgItem(kEntryHint)->hide();
    GetDlgItem(kSwitchHint)->hide();
  }

  m_period->SetDefault(g_pConfigSet->m_Lend_StdDays);
  SetConjunctionAnd();
  m_dtReturnsSince = GetToday(false);
  UpdateData(false);
  FocusEntry();
  return true;
}

void VMLendDlg::DoDataExchange(bool saveAndValidate) {
  // Only the showing direction does anything; nothing is read back from the fields.
  if (saveAndValidate) return;
  // Without a pupil there is no account to show: an amount there would be read as the pupil's.
  m_edtAccount->setText(m_lUser >= 0 ? CurrencyToStr(m_curAccount, false) : QString());
  ShowReturnsHeading();
}

void VMLendDlg::ShowReturnsHeading() {
  m_stcReturnsHeading->setText(LendingPrompts::ReturnsHeading(m_dtReturnsSince));
}

void VMLendDlg::FocusEntry() { m_edtEntry->setFocus(Qt::OtherFocusReason); }

// --- Entry, modes and display -------------------------------------------------------------------

void VMLendDlg::OnEntry(bool ended) {
  // ReadEndedCode is used when EndCodeEntry finishes the input, ReadCode on every text change.
  // kinds passes the accepted kinds in and comes back with the kind recognized. Quick capture is
  // offered only while lending or in button mode. The reader may shorten entry, so the field is
  // rewritten with the cursor at the end before the result is acted on.
  QString entry = m_edtEntry->text();
  if (entry.isEmpty()) return;
  const Action action(*this);
  int16_t kinds = static_cast<int16_t>(CODE_USER | CODE_USERNAME | CODE_MEDIA |
                                       (m_bScanner ? CODE_COMMAND : 0));
  const bool quickCapture = m_nMode == kLend || m_nMode == kLendInGroup || m_nMode == kNoMode;
  QString text;
  int32_t id = -1;
  const auto reader = ended ? ReadEndedCode : ReadCode;
  const bool read =
      reader(&entry, &text, &id, &kinds,
             quickCapture ? CodeEntryMode::StaffWithQuickEntry : CodeEntryMode::Staff);
  m_bWriting = true;
  if (m_edtEntry->text() != entry) m_edtEntry->setText(entry);
  m_edtEntry->setCursorPosition(static_cast<int>(entry.size()));
  m_bWriting = false;
  if (!read) return;
  if ((kinds & CODE_COMMAND) != 0) {
    OnCommandNumber(id);
  } else if ((kinds & CODE_MEDIA) != 0) {
    SelectMedium(id);
  } else {
    // The card (or name) the desk waited for.
    m_bCardAwaited = false;
    // A new user cancels a pending loss of the pupil.
    m_bPupilLost = false;
    SelectUser(id);
  }
  // Refreshes the account and the returns heading for whatever the entry chose.
  UpdateData(false);
}

void VMLendDlg::CardGone() {
  // Acts only while a card was awaited and resets that flag. With no handler running the pupil is
  // forgotten at once; otherwise the last Action does it.
  if (!std::exchange(m_bCardAwaited, false)) return;
  m_bPupilLost = true;
  if (m_nActions == 0) ForgetPupil();
}

// Drops user, copy, loan and account together, so no later action can book to the previous pupil.
void VMLendDlg::ForgetPupil() {
  m_bPupilLost = false;
  m_lUser = -1;
  m_lInv = -1;
  m_lLend = -1;
  m_curAccount = Currency();
  m_edtUser->setText(kNoPupil);
  m_edtMedium->clear();
  m_lists->Clear();
  DisableActions();
  UpdateData(false);
}

bool VMLendDlg::EndCodeEntry() {
  // Reports whether there was text to finish; an empty field is left alone.
  if (m_edtEntry->text().isEmpty()) return false;
  Guarded([this] { OnEntry(true); });
  return true;
}

void VMLendDlg::OnCommandNumber(int32_t number) {
  // The length is that of the decimal text. A negative number counts its sign, so it falls into
  // the short branch and only refocuses.
  const qsizetype digits = LongToStr(number).size();
  if (digits < kCommandDigits) {
    static constexpr int kCommandModes[] = {kLendInGroup, kLend, kExtend,
                                            kTakeBack,    -1,    kBorrowerInfo};
    // 4 leaves the desk, so the -1 in kCommandModes is never used. Example: 3 picks kTakeBack and
    // 5 kBorrowerInfo; numbers above 5 only refocus.
    if (number == 4) {
      // The scanned way back to the public search keeps the columns as they were stored.
      EndDialog(StaffDialogs::kSearchForm);
      return;
    }
    if (number >= 0 && number <= 5) SetMode(kCommandModes[number]);
    FocusEntry();
    return;
  }
  // Example: 100014 gives TakePeriod(14). Six-digit numbers not starting with 1 are ignored.
  if (digits == kCommandDigits && LongToStr(number).startsWith(u'1')) {
    // The rule of a typed period.
    m_period->TakePeriod(number - 100000);
  }
  // Longer numbers mean nothing at the desk.
}

void VMLendDlg::SetMode(int mode) {
  // Only the mode and its text change; the enabled state of the buttons is left as it is.
  m_nMode = mode;
  m_stcModeDisplay->setText(ModeText(mode));
}

void VMLendDlg::OnDeskKey(int key) {
  // key is the 0 to 4 offset from OnCommand and indexes kKeyModes, so an id outside that range
  // must not reach here.
  const bool groupLends = g_pConfigSet->m_Run_GroupLends;
  static constexpr int kKeyModes[] = {kLendInGroup, kLend, kExtend, kTakeBack, kBorrowerInfo};
  const int mode = kKeyModes[key];
  // In scanner mode a key only switches the mode; choosing the current mode, or group lending when
  // it is off, beeps instead.
  if (m_bScanner) {
    if ((mode == kLendInGroup && !groupLends) || m_nMode == mode) {
      PlainBeep();
      return;
    }
    SetMode(mode);
    return;
  }
  // In button mode a key works like clicking its button. Borrower info has no button, and a
  // disabled button gives the warning beep.
  if (mode == kBorrowerInfo || (mode == kLendInGroup && !groupLends)) {
    PlainBeep();
    return;
  }
  if (!GetDlgItem(mode)->isEnabled()) {
    WarningBeep();
    return;
  }
  OnCommand(mode);
}

void VMLendDlg::OnModeDisplayClicked() {
  // Cycles lend, lend in group (only with group lending on), extend, take back, borrower info, and
  // back to lend; kNoMode also leads to lend.
  switch (m_nMode) {
    case kLend:
      SetMode(g_pConfigSet->m_Run_GroupLends ? kLendInGroup : kExtend);
      break;
    case kLendInGroup:
      SetMode(kExtend);
      break;
    case kExtend:
      SetMode(kTakeBack);
      break;
    case kTakeBack:
      SetMode(kBorrowerInfo);
      break;
    default:
      SetMode(kLend);
      break;
  }
  Platform::Instance().Sleep(kModeClickPauseMs);
  FocusEntry();
}

void VMLendDlg::OnBorrowerNoteClicked() {
  // Has an effect only after "Ja, immer" switched asking off; it switches it on again and clears
  // the note.
  if (m_bAskBorrower) return;
  m_bAskBorrower = true;
  m_stcBorrowerNote->clear();
  VMMessageDlg::ShowNotice(
      u"In Zukunft wird wieder nachgefragt, ob der Ausleiher eines Mediums automatisch ausgewählt "
      u"werden soll, wenn er mit dem aktuell ausgewählten Benutzer nicht übereinstimmt."_s,
      this);
}

void VMLendDlg::SelectUser(int32_t userId) {
  // A new user drops the chosen copy and resets the returns date to today before UpdateControls
  // fills the lists.
  m_lUser = userId;
  m_pUsers->SelectByID(userId);
  m_edtUser->setText(m_pUsers->GetDisplayName(false));
  m_edtMedium->clear();
  m_lInv = -1;
  m_curAccount = m_pUsers->GetAccount();
  m_dtReturnsSince = GetToday(false);
  // The lists show the new user behind the notice about the fees.
  UpdateControls();
  // A negative account stands for fees still owed.
  if (m_curAccount < Currency())
    VMMessageDlg::ShowNotice(u"Dieser Benutzer hat noch Mahngebühren zu entrichten !"_s, this);
}

void VMLendDlg::SelectMedium(int32_t invId) {
  // All loans are searched first, to learn whether anyone holds the copy.
  m_pLends->SelectAllLends();
  const bool lent = m_pLends->FindInv(invId);
  // A copy nobody holds can only be lent, and only to a chosen user; in the other action modes the
  // desk stops with a notice.
  if (!lent) {
    if (m_lUser < 0) {
      VMMessageDlg::ShowNotice(
          u"Dieses Medium ist zur Zeit an niemanden ausgeliehen und Sie haben keinen Benutzer "
          u"ausgewählt. Wenn Sie das Medium ausleihen möchten, wählen Sie bitte zuerst den "
          u"Benutzer aus."_s,
          this);
      FocusEntry();
      return;
    }
    if (m_nMode == kExtend || m_nMode == kTakeBack || m_nMode == kBorrowerInfo) {
      VMMessageDlg::ShowNotice(u"Dieses Medium ist zur Zeit an niemanden ausgeliehen !"_s, this);
      FocusEntry();
      return;
    }
  } else {
    const int32_t borrower = m_pLends->GetUserID();
    // A copy that is already lent can't be lent again; the notice tells whether it is held by this
    // user, another one or, with no user chosen, someone.
    if (m_nMode == kLend || m_nMode == kLendInGroup) {
      const QString who = m_lUser < 0           ? u"einem"_s
                          : borrower == m_lUser ? u"diesem"_s
                                                : u"einem anderen"_s;
      VMMessageDlg::ShowNotice(
          u"Dieses Medium ist bereits von "_s + who + u" Benutzer ausgeliehen !"_s, this);
      FocusEntry();
      return;
    }
    // For a copy held by someone else the desk switches to the borrower. It asks first only in an
    // action mode other than borrower info, and only while asking is on; button mode and borrower
    // info switch without asking.
    if (borrower != m_lUser) {
      if (m_nMode != kNoMode && m_nMode != kBorrowerInfo && m_bAskBorrower) {
        VMMessageDlg ask(
            u"Dieses Medium ist nicht von dem aktuell ausgewählten Benutzer ausgeliehen worden ! "
            u"Soll der Ausleiher automatisch ausgewählt und die Aktion fortgesetzt werden ?\n\n"
            u"Wenn Sie diese Abfrage in Zukunft nicht mehr wünschen, klicken Sie auf 'Ja, immer'."_s,
            u"Nein"_s, u"Ja"_s, u"Ja, immer"_s, this);
        // "Nein" leaves user and copy as they were.
        ask.AnswerEscapeWith(1);
        const int answer = ask.DoModal();
        // 2 is "Ja" and 3 "Ja, immer"; "Nein" and Escape both give 1 and stop.
        if (answer != 2 && answer != 3) {
          FocusEntry();
          return;
        }
        if (answer == 3) {
          m_bAskBorrower = false;
          m_stcBorrowerNote->setText(u"Klicken Sie hier, um die Nachfrage 'Ausleiher automatisch "
                                     u"auswählen?' wieder zu aktivieren."_s);
        }
      }
      SelectUser(borrower);
      Platform::Instance().MessageBeep(m_nMode == kBorrowerInfo ? MB_ICONASTERISK
                                                                : MB_ICONEXCLAMATION);
    }
  }

  // The field is cleared first, so a copy whose title can't be found shows no title at all.
  m_edtMedium->clear();
  m_lInv = -1;
  DisableActions();
  m_lInv = invId;
  if (m_pInvs->Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) > 0 &&
      m_pBooks->SelectByID(m_pInvs->GetBookID()))
    m_edtMedium->setText(m_pBooks->GetTitle());
  // Narrows the loans to the current user, so FindInv now tells whether this user holds the copy,
  // and the loan found there gives m_lLend.
  m_pLends->SelectLends(m_lUser, -2, -1, -1, QString());
  const bool lentToUser = m_pLends->FindInv(invId);
  m_lLend = lentToUser ? m_pLends->GetLendID() : -1;
  // A copy the user holds enables extend and take back; any other enables the lend buttons.
  // Example in button mode: a copy held by another user first switches to that user, then enables
  // extend and take back and waits.
  EnableActions(lentToUser);

  switch (m_nMode) {
    case kLendInGroup:
      OnLendInGroup();
      break;
    case kLend:
      OnLend();
      break;
    case kExtend:
      OnExtend();
      break;
    case kTakeBack:
      OnReturn();
      break;
    default:
      // Borrower info has selected the borrower with the account and lists; button mode waits.
      break;
  }
  FocusEntry();
}

void VMLendDlg::EnableActions(bool lent) {
  // Group lending also needs it switched on in the config.
  GetDlgItem(kLend)->setEnabled(!lent);
  GetDlgItem(kLendInGroup)->setEnabled(!lent && g_pConfigSet->m_Run_GroupLends);
  GetDlgItem(kExtend)->setEnabled(lent);
  GetDlgItem(kTakeBack)->setEnabled(lent);
}

void VMLendDlg::DisableActions() {
  for (const int id : {kLend, kLendInGroup, kExtend, kTakeBack})
    GetDlgItem(id)->setEnabled(false);
}

void VMLendDlg::UpdateControls() {
  // After every action the copy is dropped and the buttons disabled, so the next action needs the
  // copy to be read again.
  m_lists->Fill(m_lUser, m_dtReturnsSince);
  m_edtMedium->clear();
  m_lInv = -1;
  UpdateData(false);
  FocusEntry();
  DisableActions();
}

void VMLendDlg::OnLoanChosen() {
  const QModelIndexList chosen = m_lstLoans->selectionModel()->selectedRows();
  if (chosen.isEmpty()) return;
  // With several rows marked, the topmost one is used.
  const int row = std::min_element(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
                    return a.row() < b.row();
                  })->row();
  // The row's item data holds the copy's InvID.
  const auto invId = static_cast<int32_t>(m_lstLoans->Model()->ItemData(row));
  m_lInv = invId;
  m_pLends->SelectAllLends();
  m_lLend = m_pLends->FindInv(invId) ? m_pLends->GetLendID() : -1;
  m_edtMedium->clear();
  if (m_pInvs->Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) > 0 &&
      m_pBooks->SelectByID(m_pInvs->GetBookID()))
    m_edtMedium->setText(m_pBooks->GetTitle());
  // A loan picked from the list can be extended; taking back needs the copy itself.
  DisableActions();
  GetDlgItem(kExtend)->setEnabled(true);
}

bool VMLendDlg::FilterEvent(QObject* watched, QEvent* event) {
  // Presses on the mode display or the borrower note are consumed; every other event goes to the
  // base filter.
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == m_stcModeDisplay) {
      OnModeDisplayClicked();
      return true;
    }
    if (watched == m_stcBorrowerNote) {
      OnBorrowerNoteClicked();
      return true;
    }
  }
  return VMDialog::FilterEvent(watched, event);
}

// --- Actions -----------------------------------------------------------------------------------

bool VMLendDlg::HasUserAndCopy() {
  // Both a user and a copy must be chosen; otherwise the desk beeps and returns to the entry
  // field.
  if (m_lUser >= 0 && m_lInv >= 0) return true;
  WarningBeep();
  FocusEntry();
  return false;
}

void VMLendDlg::OnLend() {
  if (!HasUserAndCopy()) return;
  // The checks run in this order and the first refusal stops the lend; -1 passes no group to the
  // service.
  if (!m_period->Check(nullptr) || !m_questions->CopyLendable(m_lInv) ||
      !m_questions->UserMayBorrow(m_lUser) || !m_questions->SameTitle(m_lUser, m_lInv)) {
    FocusEntry();
    return;
  }
  m_service->Lend(m_lUser, m_lInv, m_period->Due(), -1);
  UpdateControls();
}

void VMLendDlg::OnLendInGroup() {
  if (!HasUserAndCopy()) return;
  if (!m_period->Check(nullptr) || !m_questions->CopyLendable(m_lInv) ||
      !m_questions->SameTitle(m_lUser, m_lInv)) {
    FocusEntry();
    return;
  }
  // The book id is read from the row m_pInvs currently stands on. The group and due date chosen
  // there replace the period fields' due date.
  VMGroupChoiceDlg choice(m_lUser, m_pInvs->GetBookID(), this);
  if (choice.DoModal() != IDOK) {
    FocusEntry();
    return;
  }
  m_service->Lend(m_lUser, m_lInv, choice.GetDueDate(), choice.GetGroup());
  UpdateControls();
}

void VMLendDlg::OnExtend() {
  if (!HasUserAndCopy()) return;
  if (!m_period->Check(nullptr)) {
    FocusEntry();
    return;
  }
  m_pLends->SelectAllLends();
  // Extending to the due date already stored changes nothing and only beeps.
  if (!m_pLends->FindInv(m_lInv) || IsSameDay(m_pLends->GetReturn(), m_period->Due())) {
    WarningBeep();
    FocusEntry();
    return;
  }
  // Loans belonging to a group are not extended here.
  if (m_pLends->GetGroupID() >= 0) {
    VMMessageDlg::ShowNotice(u"Dieses Exemplar gehört zu einer Gruppenausleihe. Wechseln Sie in "
                             u"den Dialog Gruppenausleihe, um das Abgabedatum zu verändern."_s,
                             this);
    FocusEntry();
    return;
  }
  if (!m_questions->Extension(m_period->Due())) {
    FocusEntry();
    return;
  }
  // Any fee for the extension is booked to the user's account, which is why it is read again
  // afterwards.
  m_service->Extend(m_lInv, m_period->Due(), LendingService::FeeBooking::ToAccount, m_lLend);
  RefreshAccount();
  UpdateControls();
}

void VMLendDlg::OnReturn() {
  if (!HasUserAndCopy()) return;
  // The quick-capture note comes only after a successful take back, and only when the copy's
  // location is the one named kQuickCaptureLocation.
  if (m_service->TakeBack(m_lInv, LendingService::FeeBooking::ToAccount, m_lLend)) {
    RefreshAccount();
    if (m_pLocations->FindName(kQuickCaptureLocation) &&
        m_pInvs->Find(u" AND InvsTab.InvID="_s + QString::number(m_lInv), -1, QString()) > 0 &&
        m_pInvs->GetLocationID() == m_pLocations->GetLocationID()) {
      VMMessageDlg::ShowNotice(
          u"Bitte beachten Sie: Dieses Medienexemplar wurde bei der Ausleihe schnellerfaßt. Es "
          u"ist zweckmäßig, es jetzt nicht sofort zurück zu stellen, sondern beiseite zu legen, "
          u"um die Exemplardaten und ggf. die Titeldaten demnächst zu vervollständigen."_s,
          this);
    }
  }
  UpdateControls();
}

void VMLendDlg::RefreshAccount() {
  // When the user can't be found again, the account shown keeps its last value.
  if (m_pUsers->SelectByID(m_lUser)) m_curAccount = m_pUsers->GetAccount();
  UpdateData(false);
}

void VMLendDlg::OnPay() {
  if (m_lUser < 0) {
    WarningBeep();
    FocusEntry();
    return;
  }
  // An empty result means the operator gave no amount, and nothing is booked.
  if (const std::optional<Currency> amount = DeskQuestions::AskPayment(this)) {
    m_service->Pay(m_lUser, *amount);
    RefreshAccount();
  }
  FocusEntry();
}

void VMLendDlg::PrintReceipt(bool returnReceipt) {
  // The return receipt prints the returns list with the returns date; the loan receipt prints the
  // loans list. An empty list only beeps.
  const ReceiptScript::Kind kind =
      returnReceipt ? ReceiptScript::kReturnReceipt : ReceiptScript::kLoanReceipt;
  const ResultList* list = returnReceipt ? m_lstReturns : m_lstLoans;
  if (list->Model()->RowCount() == 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  ListPrintRun run(ReceiptScript::kLayoutKind, false, kind, QString(), this);
  if (!run.Start()) return;
  run.OpenProgress(list->Model()->RowCount());
  // Tables of its own: the desk's stay on the rows its lists show.
  Lends lends(g_pDatabase);
  Returns returns(g_pDatabase);
  run.Append(ReceiptScript::Write(kind, m_lUser, FormatDate(m_dtReturnsSince, 0), lends, returns,
                                  [&run] { run.Step(); }));
  run.Print();
}

void VMLendDlg::OnReturnsSince() {
  if (LendingPrompts::AskReturnsSince(m_dtReturnsSince, this)) {
    ShowReturnsHeading();
    // The lists are refilled for the new date only when a user is chosen.
    if (m_lUser >= 0) UpdateControls();
  }
  FocusEntry();
}

void VMLendDlg::OnListFields() {
  m_lstLoans->Model()->Clear();
  // The emptied list is filled again whether the chooser was confirmed or cancelled.
  ChooseListColumns();
  if (m_lUser >= 0) UpdateControls();
  FocusEntry();
}

void VMLendDlg::OnNewUsers() {
  const int32_t last = UserEntryRuns::EnterNewUsers(*this);
  // The last user entered, if any, becomes the desk's user.
  if (last >= 0) SelectUser(last);
  FocusEntry();
}

bool VMLendDlg::OnCommand(int id) {
  // Holding an Action here means a pupil lost during any command is forgotten only after the
  // command ends.
  const Action action(*this);
  switch (id) {
    case kLendInGroup:
      OnLendInGroup();
      return true;
    case kPay:
      OnPay();
      return true;
    case kNewUsersButton:
      OnNewUsers();
      return true;
    case kHelpButton:
      LoanActionsDialog::OnCommand(id);
      FocusEntry();
      return true;
    default:
      // The five desk-key ids give the offsets 0 to 4 that OnDeskKey uses for kKeyModes.
      if (id >= kFirstDeskCommand && id < kFirstDeskCommand + 5) {
        OnDeskKey(id - kFirstDeskCommand);
        return true;
      }
      return LoanActionsDialog::OnCommand(id);
  }
}
