/*
 * Prints labels, catalogue cards or user cards; the kind comes from the mode and is switchable
 * between labels and catalogue cards in mode 0. DoModal sets up the printer and checks for layouts
 * before the window opens. SetupKind, OnLayoutChanged and SelectPendingJobs then fill m_Count with
 * the job count, and every control change ends in ShowFields, which writes the read-only fields
 * and the sliders from m_Count. Print mode is either the pending jobs, labels in advance, or a
 * replacement list filled by scanned codes. OnPrint writes a job script, prints it through
 * m_Printer and m_pJob, then asks which cards came out usable. It confirms those through
 * PendingCardConfirmation, ReplacementConfirmation or the next-code counter.
 */
#include "admin/VMCardPrintDlg.h"

#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMUserPromptDlg.h"
#include "common/CodeEntryState.h"
#include "common/FieldDictionary.h"
#include "common/ProgressDisplay.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "data/tables/Layouts.h"
#include "data/tables/Print.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "print/CardQueueSelection.h"
#include "print/PendingCardConfirmation.h"
#include "print/PrintJob.h"
#include "print/PrintQuestions.h"
#include "print/ReplacementConfirmation.h"
#include "services/CodeEntry.h"
#include "ui/CollatedChoices.h"
#include "ui/ReadCode.h"
#include "ui/SpinArrows.h"
#include "ui/VMColorSlider.h"
#include "ui/VMColorStatic.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMTransparentButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The card kind is added to this id for the help text and the title. For example, mode 2 gives 26.
constexpr uint16_t kCardPrintHelpId = 24;
constexpr int kCardPrintTemplate = 168;
// Labels printed in advance start with this many sheets of jobs.
constexpr int32_t kCardPrintSheetsInAdvance = 10;

// Captions that change with the card kind.
struct CardPrintCaptions {
  const char16_t* kindName;
  const char16_t* layoutLabel;
  const char16_t* listLabel;
  const char16_t* inputLabel;
  const char16_t* replacementRadio;
};

// Any kind that neither case returns, UserCards included, gets the user-card captions.
CardPrintCaptions CardPrintCaptionsOf(CardKind kind) {
  switch (kind) {
    case CardKind::Labels:
      return {u"Etiketten", u"Etiketten-Layout:", u"Ersatz-Etiketten für:", u"Mediencode eingeben:",
              u"Ersatz-Etiketten"};
    case CardKind::CatalogueCards:
      return {u"Karteikarten", u"Karteikarten-Layout:", u"Ersatz-Karteikarten für:",
              u"Mediencode eingeben:", u"Ersatz-Karteikarten"};
    case CardKind::UserCards:
      break;
  }
  return {u"Ausweise", u"Ausweis-Layout:", u"Ersatz-Ausweise für:", u"Benutzer eingeben:",
          u"Ersatz-Ausweise"};
}

void CardPrintBeep() { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); }

// Set while replacement user cards are printed and confirmed, so that their codes carry the
// digit of the next card copy; cleared however the run ends.
class CardPrintNextCardCopy {
public:
  // Touches the global flag only when constructed with true, so a run that is not for replacement
  // user cards leaves it as it was.
  explicit CardPrintNextCardCopy(bool set) : m_set(set) {
    if (m_set) g_ReplacementCardPrinting = true;
  }
  ~CardPrintNextCardCopy() {
    if (m_set) g_ReplacementCardPrinting = false;
  }
  // Not copyable, so the flag is cleared exactly once, by the one guard that set it.
  CardPrintNextCardCopy(const CardPrintNextCardCopy&) = delete;
  CardPrintNextCardCopy& operator=(const CardPrintNextCardCopy&) = delete;

private:
  bool m_set;
};

} // namespace

// The mode is both the card kind and the offset of the help id.
VMCardPrintDlg::VMCardPrintDlg(int16_t mode, QWidget* parent)
    : VMDialog(static_cast<uint16_t>(kCardPrintHelpId + mode), kCardPrintTemplate, parent),
      m_Mode(mode), m_Kind(static_cast<CardKind>(mode)),
      m_rdoLabels(new VMTransparentButton(u"Etiketten"_s)),
      m_rdoCatalogueCards(new VMTransparentButton(u"Karteikarten"_s)),
      m_rdoPending(new VMTransparentButton(u"offene Druckaufträge"_s)),
      m_rdoReplacements(new VMTransparentButton), m_grpKind(new QButtonGroup(this)),
      m_grpMode(new QButtonGroup(this)), m_stcLayout(new VMColorStatic(this)),
      m_stcInput(new VMColorStatic(this)), m_stcList(new VMColorStatic(this)),
      m_stcFilter(new VMColorStatic(this)), m_stcSort(new VMColorStatic(this)),
      m_cmbLayouts(new QComboBox), m_cmbFilter(new QComboBox), m_cmbSort(new QComboBox),
      m_edtInput(new QLineEdit), m_lstReplacements(new QListWidget),
      m_chkNoRemainder(new QCheckBox(u"kein Rest:"_s)), m_edtStart(new QLineEdit),
      m_edtJobCount(new QLineEdit), m_edtJobsNow(new QLineEdit), m_edtPagesNeeded(new QLineEdit),
      m_edtPagesNow(new QLineEdit), m_edtPrinter(new QLineEdit),
      m_sldColumn(new VMColorSlider(Qt::Horizontal)), m_sldRow(new VMColorSlider(Qt::Vertical)) {
  SetTemplateSize(440, 292);
  // Entries with a member label get their text from SetupKind, which is why those texts start
  // empty. Entries with nullptr get a new fixed label.
  const struct {
    int id;
    VMColorStatic* label;
    const char16_t* text;
    int top;
    int left;
    int width;
  } labels[] = {{kLayoutLabel, m_stcLayout, u"", 57, 12, 80},
                {658, nullptr, u"zu Drucken:", 73, 12, 80},
                {kInputLabel, m_stcInput, u"", 99, 12, 80},
                {kListLabel, m_stcList, u"", 115, 12, 80},
                {kFilterLabel, m_stcFilter, u"für Benutzergruppe:", 159, 12, 80},
                {kSortLabel, m_stcSort, u"Sortierung:", 176, 12, 80},
                {292, nullptr, u"Startposition X,Y:", 193, 12, 80},
                {661, nullptr, u"Druckaufträge:", 209, 12, 80},
                {298, nullptr, u"jetzt drucken:", 209, 140, 50},
                {296, nullptr, u"benötigte Seiten:", 225, 12, 80},
                {301, nullptr, u"jetzt drucken:", 225, 140, 50},
                {428, nullptr, u"Drucker:", 241, 12, 80}};
  for (const auto& entry : labels) {
    VMColorStatic* label = entry.label != nullptr ? entry.label : new VMColorStatic(this);
    label->setText(QString::fromUtf16(entry.text));
    AddControl(entry.id, label, QRect(entry.left, entry.top, entry.width, 10));
  }
  AddControl(kLabelsRadio, m_rdoLabels, QRect(95, 41, 60, 10));
  AddControl(kCatalogueCardsRadio, m_rdoCatalogueCards, QRect(160, 41, 75, 10));
  m_grpKind->addButton(m_rdoLabels);
  m_grpKind->addButton(m_rdoCatalogueCards);
  AddControl(kLayoutCombo, m_cmbLayouts, QRect(95, 55, 140, 13));
  AddControl(kPendingRadio, m_rdoPending, QRect(95, 73, 140, 10));
  AddControl(kReplacementRadio, m_rdoReplacements, QRect(95, 85, 140, 10));
  m_grpMode->addButton(m_rdoPending);
  m_grpMode->addButton(m_rdoReplacements);
  AddControl(kInputEdit, m_edtInput, QRect(95, 98, 140, 12));
  AddControl(kReplacementList, m_lstReplacements, QRect(95, 114, 140, 40));
  m_lstReplacements->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddButton(kRemoveButton, u"ent&fernen"_s, QRect(95, 157, 50, 13));
  // The remove button and the filter combo share one place. ShowModeControls shows the button only
  // in replacement mode, and the filter only outside it and for user cards.
  AddControl(kFilterCombo, m_cmbFilter, QRect(95, 157, 140, 13));
  AddControl(kSortCombo, m_cmbSort, QRect(95, 174, 140, 13));
  AddControl(kStartField, m_edtStart, QRect(95, 191, 35, 12));
  AddControl(kNoRemainderCheck, m_chkNoRemainder, QRect(140, 192, 60, 10));
  // Right-to-left puts the box after its text "kein Rest:".
  m_chkNoRemainder->setLayoutDirection(Qt::RightToLeft);
  AddControl(kJobCountField, m_edtJobCount, QRect(95, 207, 35, 12));
  AddControl(kJobsNowField, m_edtJobsNow, QRect(190, 207, 35, 12));
  AddControl(kJobsSpin, NewSpinArrows([this](int change) { OnJobsSpin(change); }),
             QRect(226, 207, 9, 12));
  AddControl(kPagesNeededField, m_edtPagesNeeded, QRect(95, 223, 35, 12));
  AddControl(kPagesNowField, m_edtPagesNow, QRect(190, 223, 35, 12));
  AddControl(kPagesSpin, NewSpinArrows([this](int change) { OnPagesSpin(change); }),
             QRect(226, 223, 9, 12));
  AddControl(kPrinterField, m_edtPrinter, QRect(95, 239, 140, 12));
  // These fields are written only by ShowFields, from m_Count and the printer name.
  for (QLineEdit* field :
       {m_edtStart, m_edtJobCount, m_edtJobsNow, m_edtPagesNeeded, m_edtPagesNow, m_edtPrinter})
    field->setReadOnly(true);
  AddControl(kColumnSlider, m_sldColumn, QRect(262, 41, 160, 12));
  AddControl(kRowSlider, m_sldRow, QRect(247, 56, 12, 190));
  // Row 1 at the top, as on the sheet.
  m_sldRow->setInvertedAppearance(true);
  AddButton(kSetupButton, u"&Einstellungen.."_s, QRect(0, 0, 60, 14));
  AddButton(kPrintButton, u"&Drucken"_s, QRect(0, 0, 50, 14))->setDefault(true);
  AddButton(IDCANCEL, u"Ende"_s, QRect(0, 0, 50, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(0, 0, 50, 14));
  m_MoveButtons[0] = {kSetupButton, 1, 2, 1};
  m_MoveButtons[1] = {kPrintButton, -2, 2, 0};
  m_nEnterCommand = kPrintButton;

  connect(m_cmbLayouts, &QComboBox::activated, this, GuardedSlot([this] { OnLayoutChanged(); }));
  connect(m_cmbFilter, &QComboBox::activated, this, GuardedSlot([this] { SelectPendingJobs(); }));
  connect(m_cmbSort, &QComboBox::activated, this, GuardedSlot([this] { SelectPendingJobs(); }));
  // While WriteInput sets the text, the change is not taken as operator input.
  connect(m_edtInput, &QLineEdit::textChanged, this, GuardedSlot([this] {
            if (!m_bWritingInput) OnReplacementInput();
          }));
  // Programmatic slider moves happen under QSignalBlocker, so only the operator's moves reach
  // OnHScroll.
  connect(m_sldColumn, &QAbstractSlider::valueChanged, this, [this] { OnHScroll(); });
  connect(m_sldRow, &QAbstractSlider::valueChanged, this, [this] { OnVScroll(); });
}

VMCardPrintDlg::~VMCardPrintDlg() = default;

// Only labels can be printed in advance, and only when the configuration says so.
bool VMCardPrintDlg::InAdvance() const {
  return m_Kind == CardKind::Labels && g_pConfigSet->m_Misc_CardsInAdvance;
}

// Returns IDCANCEL without opening the window when the printer setup is refused or no layout of
// this kind exists.
int VMCardPrintDlg::DoModal() {
  NewLayouts(false);
  if (!PrintQuestions::SetUpPrinter(m_Printer, parentWidget())) return IDCANCEL;
  if (!SelectLayouts(m_Kind)) {
    VMMessageDlg::ShowNotice(u"Es stehen keine Layouts zum Drucken zur Verfügung. Im Dialog "
                             u"'Drucklayouts' können Sie welche erstellen."_s,
                             parentWidget());
    return IDCANCEL;
  }
  return VMDialog::DoModal();
}

bool VMCardPrintDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  NewUsers(false);
  NewBooks(false);
  NewInvs(false);
  NewPrint(false);
  // The check whether catalogue cards can be printed reads the card sets' layouts.
  NewElements(false);
  NewCardSetLayouts(false);
  NewCardSets(false);
  // The preview fills the body right of the row slider and below the column slider.
  const QRect print = GetDlgItem(kPrintButton)->geometry();
  // The preview fills the area from 10 units right of the row slider and 10 below the column
  // slider, to 15 units from the right edge and 20 above the print button. It is computed before
  // ChoosePrinter, which fits the job to it.
  m_PreviewRect =
      QRect(QPoint(m_sldRow->geometry().right() + 10, m_sldColumn->geometry().bottom() + 10),
            QPoint(width() - 15, print.top() - 20));
  // Each field variable name is bounded by '#' on both sides: names A and B give "#A#B#".
  m_KnownPlaceholders = u"#"_s;
  for (const QStringView name : FieldVariableNames)
    m_KnownPlaceholders += name.toString() + u'#';
  ChoosePrinter(false);
  CheckCardSets();
  // The catalogue-card flag is read after CheckCardSets. Both kind radios appear only in mode 0,
  // but "Etiketten" is checked in every mode.
  const bool bothKinds = m_Mode == 0 && g_bCatalogueCardsPrintable;
  m_rdoLabels->setVisible(bothKinds);
  m_rdoCatalogueCards->setVisible(bothKinds);
  m_rdoLabels->setChecked(true);
  SetupKind();
  m_cmbLayouts->setFocus(Qt::OtherFocusReason);
  return true;
}

// With show, the operator picks the printer first. Either way the job is fitted to the kind, the
// preview rectangle and the placeholders, and the printer name is shown again.
void VMCardPrintDlg::ChoosePrinter(bool show) {
  if (show) m_Printer.Choose(this);
  m_Printer.FitJob(m_pJob, static_cast<int16_t>(m_Kind), m_PreviewRect, m_KnownPlaceholders);
  m_PrinterName = m_Printer.Name();
  m_edtPrinter->setText(m_PrinterName);
}

// Labels select subtype 1 when printed in advance and 0 otherwise; other kinds take every subtype
// (-1). With no layout, false is returned and the combo keeps its old entries.
bool VMCardPrintDlg::SelectLayouts(CardKind kind) {
  int16_t subtype = -1;
  if (kind == CardKind::Labels) subtype = g_pConfigSet->m_Misc_CardsInAdvance ? 1 : 0;
  m_pLayouts->SelectForm(static_cast<int16_t>(kind), subtype);
  const int32_t count = m_pLayouts->GetCount();
  if (count <= 0) return false;
  m_cmbLayouts->clear();
  for (int32_t position = 0; position < count; ++position) {
    m_pLayouts->SetPos(position);
    CollatedChoices::AddToCombo(*m_cmbLayouts, m_pLayouts->GetName(), m_pLayouts->GetLayoutID());
  }
  m_cmbLayouts->setCurrentIndex(0);
  return true;
}

// Runs at the opening and at each kind switch. It always returns to pending-job mode with a
// cleared replacement list. When no layout of the kind exists, it ends the dialog with IDCANCEL.
void VMCardPrintDlg::SetupKind() {
  ChoosePrinter(false);
  if (!SelectLayouts(m_Kind)) {
    VMMessageDlg::ShowNotice(u"Es stehen keine Layouts zum Drucken zur Verfügung. Im Dialog "
                             u"'Drucklayouts' können Sie welche erstellen."_s,
                             this);
    EndDialog(IDCANCEL);
    return;
  }
  const CardPrintCaptions captions = CardPrintCaptionsOf(m_Kind);
  m_KindName = QString::fromUtf16(captions.kindName);
  m_stcLayout->setText(QString::fromUtf16(captions.layoutLabel));
  m_stcList->setText(QString::fromUtf16(captions.listLabel));
  m_stcInput->setText(QString::fromUtf16(captions.inputLabel));
  m_rdoReplacements->setText(QString::fromUtf16(captions.replacementRadio));
  m_nTitleID = static_cast<uint16_t>(kCardPrintHelpId + static_cast<int>(m_Kind));
  m_cmbSort->clear();
  // In-advance labels have no queue to sort, so the sort combo stays empty.
  if (InAdvance()) {
    m_rdoPending->setText(u"Etiketten im voraus"_s);
  } else {
    m_rdoPending->setText(u"offene Druckaufträge"_s);
    const std::vector<CardQueueChoice> sorts = CardQueueSelection::SortChoices(m_Kind);
    for (size_t index = 0; index < sorts.size(); ++index)
      CollatedChoices::AddToCombo(*m_cmbSort, sorts[index].name, sorts[index].clause);
    m_cmbSort->setCurrentIndex(0);
  }
  UpdateClient();
  m_rdoPending->setChecked(true);
  m_ReplacementMode = false;
  OnLayoutChanged();
  OnPendingJobs();
}

void VMCardPrintDlg::OnLabels() {
  m_Kind = CardKind::Labels;
  SetupKind();
}

void VMCardPrintDlg::OnCatalogueCards() {
  // A separate Layouts object does the check, so m_pLayouts keeps the labels' selection when no
  // catalogue-card layout exists and the radio goes back to labels.
  Layouts cards(g_pDatabase);
  cards.SelectForm(kCatalogueCardForm, -1);
  if (cards.GetCount() <= 0) {
    VMMessageDlg::ShowNotice(u"Es stehen keine Layouts zum Drucken von Karteikarten zur "
                             u"Verfügung. Im Dialog 'Drucklayouts' können Sie welche erstellen."_s,
                             this);
    m_rdoLabels->setChecked(true);
    return;
  }
  m_Kind = CardKind::CatalogueCards;
  SetupKind();
}

void VMCardPrintDlg::OnLayoutChanged() {
  // -2 marks "no layout". The job drops its old layout so that neither the preview nor the grid
  // keeps it.
  m_LayoutID = -2;
  m_pJob->ResetLayout();
  if (m_cmbLayouts->currentIndex() >= 0) {
    const auto id = static_cast<int32_t>(m_cmbLayouts->currentData().toLongLong());
    if (id >= 0 && m_pLayouts->FindID(id)) {
      m_LayoutID = id;
      m_pJob->LoadLayout(id, 0);
      ChoosePrinter(false);
    }
  }
  // The user filters are read for the layout now chosen.
  if (m_Kind == CardKind::UserCards) FillUserFilters();
  m_CardElement = m_pJob->GetElementAt(kCardElement);
  // The grid size comes from the layout just loaded, or from the reset job when none was loaded.
  m_Count.SetGrid(m_pJob->GetColumns(), m_pJob->GetRows());
  LayOutSliders();
  UpdateClient();
  SelectPendingJobs();
}

void VMCardPrintDlg::FillUserFilters() {
  m_cmbFilter->clear();
  for (const CardQueueChoice& filter : CardQueueSelection::UserFilters(g_pDatabase, m_LayoutID))
    CollatedChoices::AddToCombo(*m_cmbFilter, filter.name, filter.clause);
  m_cmbFilter->setCurrentIndex(m_cmbFilter->findText(u"Alle"_s));
}

void VMCardPrintDlg::LayOutSliders() {
  // Blocked so that new ranges and places do not run OnHScroll against the old grid.
  const QSignalBlocker columnBlocker(m_sldColumn);
  const QSignalBlocker rowBlocker(m_sldRow);
  // Positions run from 0 to columns−1 and rows−1; a grid without cells gives 0 to 0.
  m_sldColumn->setRange(0, std::max(m_Count.Columns() - 1, 0));
  m_sldRow->setRange(0, std::max(m_Count.Rows() - 1, 0));
  // Each slider position lies at the centre of its column or row of the preview's grid.
  const double cardWidth = m_pJob->GetCardViewWidth();
  const double cardHeight = m_pJob->GetCardViewHeight();
  QRect column = m_sldColumn->geometry();
  // The slider spans from the centre of the first card column to the centre of the last, 13 units
  // wider on each side, and is at least 26 wide. For example, form left 100, card width 40 and
  // grid width 200 give left 107 and width 186.
  column.setLeft(static_cast<int>(m_pJob->GetFormViewLeft() + cardWidth / 2 - 13));
  column.setWidth(std::max(static_cast<int>(m_pJob->GetGridViewWidth() - cardWidth + 26), 26));
  m_sldColumn->setGeometry(column);
  QRect row = m_sldRow->geometry();
  row.setTop(static_cast<int>(m_pJob->GetFormViewTop() + cardHeight / 2 - 13));
  row.setHeight(std::max(static_cast<int>(m_pJob->GetGridViewHeight() - cardHeight + 26), 26));
  m_sldRow->setGeometry(row);
  // Puts both sliders on the first column and row without calling OnHScroll.
  ResetStart();
}

void VMCardPrintDlg::ResetStart() {
  const QSignalBlocker columnBlocker(m_sldColumn);
  const QSignalBlocker rowBlocker(m_sldRow);
  m_sldColumn->setValue(0);
  m_sldRow->setValue(0);
}

void VMCardPrintDlg::SelectPendingJobs() {
  if (InAdvance() && !m_ReplacementMode) {
    // In advance, jobs fill ten sheets minus the cells before the start. For example, 24 cells per
    // sheet and start cell 5 give 240 − 5 = 235, clamped to the int32 range.
    const int64_t jobs =
        int64_t{m_Count.CellsPerSheet()} * kCardPrintSheetsInAdvance - m_Count.StartCell();
    m_Count.SetJobs(
        static_cast<int32_t>(std::clamp<int64_t>(jobs, 0, std::numeric_limits<int32_t>::max())));
    m_Count.SetPagesNow(1);
  } else if (m_ReplacementMode) {
    m_Count.SetJobs(m_lstReplacements->count());
  } else {
    // The pending queue is selected with the sort clause, plus the filter clause for user cards. A
    // negative row count counts as no jobs.
    const QString order = m_cmbSort->currentData().toString();
    const QString condition =
        m_Kind == CardKind::UserCards ? m_cmbFilter->currentData().toString() : QString();
    const int32_t rows =
        CardQueueSelection::Select(*m_pPrint, m_Kind, m_LayoutID, condition, order);
    m_Count.SetJobs(std::max(rows, 0));
  }
  ShowFields();
}

void VMCardPrintDlg::ShowModeControls() {
  const bool replacement = m_ReplacementMode;
  // The sort shows only for a pending queue, and the filter only for a user-card pending queue.
  // The input, list, remove button and their labels show only in replacement mode.
  const bool sort = !replacement && !InAdvance();
  const bool filter = !replacement && m_Kind == CardKind::UserCards;
  m_cmbSort->setVisible(sort);
  m_stcSort->setVisible(sort);
  m_cmbFilter->setVisible(filter);
  m_stcFilter->setVisible(filter);
  for (const int id : {kInputEdit, kReplacementList, kRemoveButton, kInputLabel, kListLabel})
    GetDlgItem(id)->setVisible(replacement);
}

void VMCardPrintDlg::OnPendingJobs() {
  m_ReplacementMode = false;
  // Returning to pending jobs drops every replacement entry.
  m_lstReplacements->clear();
  ShowModeControls();
  SelectPendingJobs();
}

void VMCardPrintDlg::OnReplacements() {
  m_ReplacementMode = true;
  ShowModeControls();
  if (m_Kind == CardKind::UserCards)
    VMMessageDlg::ShowNotice(
        u"Beachten Sie bitte: Wenn Sie für Benutzer einen neuen Benutzerausweis ausdrucken, wird "
        u"der alte automatisch ungültig (in dem Moment, wo Sie bestätigen, daß die Ausweise in "
        u"brauchbarem Zustand ausgedruckt wurden) !"_s,
        this);
  // The list keeps its entries.
  m_Count.SetJobs(m_lstReplacements->count());
  m_edtInput->setFocus(Qt::OtherFocusReason);
  ShowFields();
}

bool VMCardPrintDlg::FindCopy(int32_t invId) {
  // Selected afresh: the copy may be newer than the dialog.
  return m_pInvs->Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) > 0;
}

void VMCardPrintDlg::OnReplacementInput() {
  m_ReplacementInput = m_edtInput->text();
  QString text;
  int32_t id = -1;
  // User cards accept a user code or a user name; the other kinds accept media codes.
  int16_t kinds = m_Kind == CardKind::UserCards ? int16_t{CODE_USER | CODE_USERNAME} : CODE_MEDIA;
  // ReadCode gets the input by pointer, and what it leaves there is written back to the field even
  // when no code was read.
  const bool read = ReadCode(&m_ReplacementInput, &text, &id, &kinds, CodeEntryMode::Staff);
  WriteInput(m_ReplacementInput);
  if (!read) return;
  QString entry;
  // The entry's record is the user id for user cards, the copy id for labels and the title's book
  // id for catalogue cards. ScanNextUsable returns the same kinds of id.
  int32_t record = id;
  if (m_Kind == CardKind::UserCards) {
    if (!m_pUsers->SelectByID(id)) return;
    entry = m_pUsers->GetDisplayName(true);
  } else {
    if (!FindCopy(id)) return;
    record = m_pInvs->GetBookID();
    const QString title =
        m_pBooks->SelectByID(record) ? u"'"_s + m_pBooks->GetTitle() + u"'"_s : QString();
    if (m_Kind == CardKind::Labels) {
      entry = m_pInvs->GetInvNumberText() + u"  "_s + title;
      record = id;
    } else {
      entry = title;
    }
  }
  CollatedChoices::AddToList(*m_lstReplacements, entry, record);
  // After an accepted code the field is emptied for the next scan.
  m_ReplacementInput.clear();
  WriteInput(m_ReplacementInput);
  m_Count.SetJobs(m_lstReplacements->count());
  ShowFields();
}

void VMCardPrintDlg::WriteInput(const QString& text) {
  if (m_edtInput->text() == text) return;
  // The field's change comes back as a change; it is no new input.
  m_bWritingInput = true;
  m_edtInput->setText(text);
  m_bWritingInput = false;
}

void VMCardPrintDlg::OnRemove() {
  // Goes backwards so that taking out a row does not shift the rows still to be visited.
  for (int row = m_lstReplacements->count() - 1; row >= 0; --row)
    if (m_lstReplacements->item(row)->isSelected()) delete m_lstReplacements->takeItem(row);
  m_Count.SetJobs(m_lstReplacements->count());
  ShowFields();
}

void VMCardPrintDlg::OnHScroll() {
  // A start that m_Count refuses beeps. ShowFields then puts the sliders back on the start m_Count
  // holds.
  if (!m_Count.SetStart(m_sldColumn->value(), m_sldRow->value())) CardPrintBeep();
  ShowFields();
}

void VMCardPrintDlg::OnVScroll() { OnHScroll(); }

void VMCardPrintDlg::OnJobsSpin(int change) {
  m_Count.StepJobs(change < 0);
  ShowFields();
}

void VMCardPrintDlg::OnPagesSpin(int change) {
  m_Count.StepPages(change < 0);
  ShowFields();
}

void VMCardPrintDlg::OnNoRemainder() {
  // A refused setting beeps, and ShowFields resets the box to what m_Count holds.
  if (!m_Count.SetNoRemainder(m_chkNoRemainder->isChecked())) CardPrintBeep();
  ShowFields();
}

void VMCardPrintDlg::ShowFields() {
  m_StartText = m_Count.StartText();
  m_edtStart->setText(m_StartText);
  m_edtJobCount->setText(QString::number(m_Count.JobCount()));
  m_edtJobsNow->setText(QString::number(m_Count.JobsNow()));
  m_edtPagesNeeded->setText(QString::number(m_Count.PagesNeeded()));
  m_edtPagesNow->setText(QString::number(m_Count.PagesNow()));
  m_edtPrinter->setText(m_PrinterName);
  m_chkNoRemainder->setChecked(m_Count.NoRemainder());
  // Signals are blocked so that putting the sliders on m_Count's start does not call SetStart
  // again.
  const QSignalBlocker columnBlocker(m_sldColumn);
  const QSignalBlocker rowBlocker(m_sldRow);
  m_sldColumn->setValue(m_Count.StartColumn());
  m_sldRow->setValue(m_Count.StartRow());
}

bool VMCardPrintDlg::OnCommand(int id) {
  switch (id) {
    case kLabelsRadio:
      OnLabels();
      return true;
    case kCatalogueCardsRadio:
      OnCatalogueCards();
      return true;
    case kPendingRadio:
      OnPendingJobs();
      return true;
    case kReplacementRadio:
      OnReplacements();
      return true;
    case kRemoveButton:
      OnRemove();
      return true;
    case kNoRemainderCheck:
      OnNoRemainder();
      return true;
    // After a new printer choice, the fields and the preview are refreshed.
    case kSetupButton:
      ChoosePrinter(true);
      ShowFields();
      UpdateClient();
      return true;
    case kPrintButton:
      OnPrint();
      return true;
    case kHelpButton:
      OnHelp();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMCardPrintDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  if (!m_pJob) return;
  painter.setClipRect(m_PreviewRect);
  m_pJob->DrawPreview({}, nullptr, m_CardElement, painter);
}

void VMCardPrintDlg::OnHelp() {
  ShowWindow(SW_HIDE);
  VMHelpDlg help(static_cast<uint16_t>(kCardPrintHelpId + static_cast<int>(m_Kind)), this);
  help.DoModal();
  ShowWindow(SW_SHOW);
}

void VMCardPrintDlg::OnCancel() {
  // The job is released before the printer finishes, and the dialog ends with IDCANCEL.
  m_pJob.reset();
  m_Printer.Finish();
  EndDialog(IDCANCEL);
}

// --- The print run -------------------------------------------------------------------------------

std::optional<int32_t> VMCardPrintDlg::ListLines() const {
  // Returns no value when the layout has no list element; otherwise the element's y2, never below
  // 0.
  const LayoutElement* list = m_pJob->FindFirstOfKind(kListElement);
  if (list == nullptr) return std::nullopt;
  return std::max(static_cast<int32_t>(m_pJob->GetElement(list).y2), 0);
}

std::vector<JobScriptEntry> VMCardPrintDlg::WriteScript(int32_t count, int32_t firstCode,
                                                        std::vector<int32_t>& records) {
  ProgressDisplay progress(u"Druckaufträge für "_s + QString::number(count) + u' ' + m_KindName +
                               u" werden erstellt.."_s,
                           count);
  const auto step = [&progress] { progress.Step(); };
  // In advance, the script is built from codes starting at firstCode, and records stays empty.
  if (InAdvance() && !m_ReplacementMode) return CardScript::InAdvance(firstCode, count, step);
  if (m_ReplacementMode) {
    // Only the first count entries are printed, and never more than the list holds.
    for (int32_t row = 0; row < count && row < m_lstReplacements->count(); ++row)
      records.push_back(
          static_cast<int32_t>(m_lstReplacements->item(row)->data(Qt::UserRole).toLongLong()));
  } else {
    records = PendingCardConfirmation::FirstRecords(*m_pPrint, count);
  }
  return CardScript::ForRecords(g_pDatabase, m_Kind, records, ListLines(), step);
}

// Returns false only when the printer is not ready. In that case nothing is printed and nothing is
// asked.
bool VMCardPrintDlg::PrintScript(const std::vector<JobScriptEntry>& script, int32_t count) {
  // A cancelled file prompt prints nothing and asks nothing.
  if (!m_Printer.ReadyToPrint(this, (m_ReplacementMode ? u"Ersatz-"_s : QString()) + m_KindName))
    return false;
  ProgressDisplay progress(QString::number(count) + u' ' + m_KindName + u" werden gedruckt.."_s,
                           static_cast<int>(script.size()));
  // A failure has been shown by the job; the question still follows, so that the operator can
  // keep every job or confirm the good cards.
  m_pJob->Print(script, nullptr, m_Count.StartCell(), m_Printer.Surface(),
                [&progress] { progress.Step(); });
  progress.Close();
  m_Printer.Finish();
  return true;
}

// "Ja" (3) means all and "nicht alle" (2) means not all; any other answer means none. For
// in-advance labels, "nicht alle" asks again: "verwenden" (1) counts all as usable, otherwise
// none.
VMCardPrintDlg::Usable VMCardPrintDlg::AskUsable(int32_t count) {
  VMMessageDlg question(u"Sind alle "_s + QString::number(count) + u' ' + m_KindName +
                            u" ausgedruckt worden\nund in brauchbarem Zustand ?"_s,
                        u"gar keine"_s, u"nicht alle"_s, u"Ja"_s, this);
  const int answer = question.DoModal();
  if (answer == 3) return Usable::All;
  if (answer != 2) return Usable::None;
  if (!InAdvance() || m_ReplacementMode) return Usable::NotAll;
  // Labels printed in advance are never scanned one by one.
  VMMessageDlg destroy(u"Möchten Sie alle gerade gedruckten Etiketten vernichten (und noch ein Mal "
                       u"ausdrucken) oder verwenden und nur die unbrauchbaren vernichten? (Wählen "
                       u"Sie 'verwenden' wenn nur wenige Etiketten unbrauchbar sind!)"_s,
                       u"verwenden"_s, u"alle vernichten"_s, QString(), this);
  return destroy.DoModal() == 1 ? Usable::All : Usable::None;
}

QString VMCardPrintDlg::ScanInstruction() const {
  if (m_Kind == CardKind::CatalogueCards)
    return u"Bitte geben/scannen Sie jetzt nacheinander für jede brauchbare Karteikarte den Code "
           u"eines Medienexemplars des Titels ein."_s;
  return u"Bitte geben/scannen Sie jetzt nacheinander die Codes der brauchbaren "_s + m_KindName +
         u" ein."_s;
}

// Returns -1 when the operator cancels. Otherwise it returns a user id, a copy id for labels, or
// for catalogue cards the book id of the scanned copy, with 0 when no copy is found.
int32_t VMCardPrintDlg::ScanNextUsable() {
  const QString done = u"Brechen Sie ab, wenn Sie fertig sind."_s;
  if (m_Kind == CardKind::UserCards) {
    VMUserPromptDlg prompt(
        u"Bitte den Code des nächsten brauchbaren Ausweises scannen/eingeben. "_s + done, true,
        this);
    return prompt.DoModal() == IDOK ? prompt.FoundID() : -1;
  }
  const QString text =
      m_Kind == CardKind::Labels
          ? u"Bitte den Code des nächsten brauchbaren Etiketts scannen/eingeben. "_s
          : u"Bitte den Code eines Medienexemplars des Titels der nächsten brauchbaren Karteikarte "
            u"scannen/eingeben. "_s;
  VMMediaCodeDlg prompt(text + done, true, CodeEntryMode::Staff, this);
  if (prompt.DoModal() != IDOK) return -1;
  const int32_t copy = prompt.FoundID();
  if (m_Kind == CardKind::Labels) return copy;
  // A catalogue card stands for its title; a copy not found matches no card printed.
  return FindCopy(copy) ? m_pInvs->GetBookID() : 0;
}

void VMCardPrintDlg::RemoveConfirmedEntries(const std::vector<int32_t>& confirmed,
                                            int32_t printed) {
  // Only the entries printed (the first ones of the list) leave it.
  int32_t limit = std::min(printed, m_lstReplacements->count());
  for (const int32_t record : confirmed) {
    for (int32_t row = limit - 1; row >= 0; --row) {
      if (m_lstReplacements->item(row)->data(Qt::UserRole).toLongLong() != record) continue;
      delete m_lstReplacements->takeItem(row);
      --limit;
      break;
    }
  }
}

void VMCardPrintDlg::OnPrint() {
  // Layouts whose cards do not fit the sheet print nothing.
  if (!m_pJob->CheckCardsFit()) return;
  const int32_t count = m_Count.JobsNow();
  if (count <= 0) {
    CardPrintBeep();
    return;
  }
  if (!PrintQuestions::ConfirmLayout(m_cmbLayouts->currentText(), this)) return;
  if (!PrintQuestions::ConfirmPrintableArea(*m_pJob, this)) return;

  const bool inAdvance = InAdvance() && !m_ReplacementMode;
  int32_t firstCode = 0;
  if (inAdvance) {
    // Read from the stored row: another workstation may have used codes since the opening.
    try {
      // A negative stored counter starts the codes at 0.
      firstCode = std::max(g_pConfig->ReadCounter(ConfigCounter::NextMCode), 0);
    } catch (const DbException& error) {
      ErrorGuard::ShowDbError(error);
      return;
    }
  }
  std::vector<int32_t> records;
  const std::vector<JobScriptEntry> script = WriteScript(count, firstCode, records);
  {
    // The guard and both confirmations live through printing and every question; the flag is
    // cleared at the closing brace.
    const CardPrintNextCardCopy nextCopy(m_ReplacementMode && m_Kind == CardKind::UserCards);
    PendingCardConfirmation pending(g_pDatabase, m_LayoutID, records);
    // Before printing: it reads the card copy digit the new cards will carry.
    ReplacementConfirmation replacements(g_pDatabase, m_Kind,
                                         m_ReplacementMode ? records : std::vector<int32_t>{});
    if (PrintScript(script, count)) {
      bool asking = true;
      // The question repeats when the scan instruction is cancelled, since "Abbruch" returns 1.
      while (asking) {
        asking = false;
        switch (AskUsable(count)) {
          case Usable::All:
            if (m_ReplacementMode) {
              replacements.ConfirmAll();
            } else if (inAdvance) {
              try {
                // The counter rises past the printed codes only when all labels are usable. For
                // example, first code 500 and 235 labels give 735. With none usable, the next run
                // starts at the same code.
                g_pConfig->RaiseCounter(ConfigCounter::NextMCode, firstCode + count);
              } catch (const DbException& error) {
                ErrorGuard::ShowDbError(error);
              }
            } else {
              pending.ConfirmAll();
            }
            break;
          case Usable::NotAll: {
            VMMessageDlg instruction(ScanInstruction(), u"Abbruch"_s, u"OK"_s, QString(), this);
            if (instruction.DoModal() != 2) {
              asking = true;
              break;
            }
            // Scanning goes on until the prompt is cancelled (-1). A pending record that cannot be
            // confirmed beeps, including a catalogue card's 0 for a copy that was not found.
            for (int32_t record = ScanNextUsable(); record >= 0; record = ScanNextUsable()) {
              if (m_ReplacementMode)
                replacements.ConfirmScanned(record);
              else if (!pending.ConfirmScanned(record))
                CardPrintBeep();
            }
            break;
          }
          case Usable::None:
            break;
        }
      }
      // Only confirmed replacements leave the list; the others stay for another run.
      if (m_ReplacementMode) RemoveConfirmedEntries(replacements.Confirmed(), count);
    }
  }
  // The start goes back to the first cell, and the job counts are read again for the next run.
  ResetStart();
  if (m_ReplacementMode)
    m_Count.SetJobs(m_lstReplacements->count());
  else
    SelectPendingJobs();
  ShowFields();
}
