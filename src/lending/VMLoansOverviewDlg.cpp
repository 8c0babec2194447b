/*
 * Builds and runs the loans overview: the constructor lays out the category combo box, weeks spin,
 * loans list, count fields and buttons, and OnInitDialog fills the combo box from the
 * configuration flags or, without group lending, fixes single loans and shows the show button.
 * Choosing a category or pressing show clears the list and walks the lazily created LoansOverview,
 * gathering one row per loan through AddLoanRow and putting them in reversed through ShowRows
 * together with the counts. OnBorrowerInfo finds a scanned copy's open loan and lists every loan
 * of its borrower. Both printouts go through PrintRows, which hands a started ListPrintRun all
 * rows or only the selected ones.
 */
#include "lending/VMLoansOverviewDlg.h"

#include "platform/Platform.h"

#include "common/Conversions.h"
#include "common/ProgressDisplay.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Lends.h"
#include "lending/LendingButtonRow.h"
#include "lending/LendingPrompts.h"
#include "lending/LoanPrintScripts.h"
#include "lending/LoanRowCells.h"
#include "print/ListPrintRun.h"
#include "ui/ResultList.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kLoansOverviewHelpId = 20;
constexpr int kLoansOverviewTemplate = 153;

// The weeks number is chosen with the arrows only.
class LoansOverviewWeeksSpin : public QSpinBox {
public:
  LoansOverviewWeeksSpin() {
    lineEdit()->setReadOnly(true);
    // The value starts at 0, the value OnBorrowerInfo sets it back to before listing a borrower's
    // loans.
    setRange(0, LoansOverview::kMaxWeeks);
  }
};

// The category travels as the combo item's data, so OnCategoryChange reads the category back and
// not the item's index.
struct LoanCategoryEntry {
  int16_t category;
  QString text;
};

// The array order is the combo order; entry 0, with kNoLoanCategory, is the one ResetSelection
// selects by index. The two single-loan entries are left out when single lending is off, so combo
// indexes need not match array indexes.
const LoanCategoryEntry kLoanCategoryEntries[] = {
    {kNoLoanCategory, u"bitte auswählen.."_s},
    {kSingleLoans, u"Einzelausleihen"_s},
    {kSingleAndGroupLoans, u"Einzel- und Gruppenausleihen"_s},
    {kGroupLoans, u"Gruppenausleihen"_s},
    {kGroupSummary, u"Gruppenausleihen zusammengefaßt"_s},
};

// Each call makes a new edit, so the borrowers and media counts are separate widgets.
QLineEdit* LoansOverviewCountEdit() {
  auto* edit = new QLineEdit;
  edit->setReadOnly(true);
  edit->setAlignment(Qt::AlignRight);
  return edit;
}

} // namespace

VMLoansOverviewDlg::VMLoansOverviewDlg(QWidget* parent)
    : LendingDialog(kLoansOverviewHelpId, kLoansOverviewTemplate, parent),
      m_stcCategory(new VMColorStatic), m_cmbCategory(new QComboBox),
      m_spnWeeks(new LoansOverviewWeeksSpin), m_lstLoans(new ResultList(this)),
      m_edtBorrowers(LoansOverviewCountEdit()), m_edtMedia(LoansOverviewCountEdit()) {
  SetTemplateSize(520, 330);
  m_stcCategory->setText(u"Anzuzeigende Ausleihen auswählen:"_s);
  AddControl(kCategoryLabel, m_stcCategory, QRect(10, 44, 126, 10));
  AddControl(kCategoryCombo, m_cmbCategory, QRect(138, 42, 160, 13));
  auto* weeksLabel = new VMColorStatic;
  weeksLabel->setText(u"Nur Ausleihen anzeigen, die seit Wochen überfällig sind"_s);
  AddControl(kWeeksLabel, weeksLabel, QRect(10, 62, 200, 10));
  AddControl(kWeeksSpin, m_spnWeeks, QRect(212, 60, 36, 13));
  m_lstLoans->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lstLoans->setSelectionBehavior(QAbstractItemView::SelectRows);
  AddControl(kList, m_lstLoans, QRect(10, 80, 500, 190));
  auto* borrowersLabel = new VMColorStatic;
  borrowersLabel->setText(u"Benutzer / Gruppen:"_s);
  AddControl(kBorrowersLabel, borrowersLabel, QRect(10, 276, 72, 10));
  AddControl(kBorrowersCount, m_edtBorrowers, QRect(84, 274, 40, 12));
  auto* mediaLabel = new VMColorStatic;
  mediaLabel->setText(u"Medien:"_s);
  AddControl(kMediaLabel, mediaLabel, QRect(136, 276, 32, 10));
  AddControl(kMediaCount, m_edtMedia, QRect(170, 274, 40, 12));
  AddButton(kBorrowerInfoButton, u"&Info über Ausleiher"_s, QRect(10, 306, 90, 15));
  AddButton(kListFieldsButton, u"Listen&felder.."_s, QRect(105, 306, 70, 15));
  // Hidden until OnInitDialog finds group lending off; with group lending, choosing a category
  // takes the place of this button.
  AddButton(kShowButton, u"&Anzeigen"_s, QRect(180, 306, 70, 15))->setVisible(false);
  // The printouts stand on the counts' line, at the right.
  AddButton(kPrintButton, u"Liste &drucken.."_s, QRect(340, 272, 82, 15));
  // The click reaches OnCommand as kPrintRemindersCommand, which leads to OnPrintReminders.
  AddCommandButton(kRemindersButton, kPrintRemindersCommand, u"&Mahnungen drucken.."_s,
                   QRect(425, 272, 85, 15));
  AddButton(IDCANCEL, u"Ende"_s, QRect(450, 306, 60, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(450, 10, 60, 15));
  m_MoveButtons =
      LendingButtonRow::Placed({kBorrowerInfoButton, kListFieldsButton, kShowButton}, false);

  // activated fires only on the operator's choice, not on setCurrentIndex, so ResetSelection calls
  // OnCategoryChange itself.
  connect(m_cmbCategory, &QComboBox::activated, this, GuardedSlot([this] { OnCategoryChange(); }));
  // valueChanged also fires when code sets the value, which is why OnBorrowerInfo blocks the
  // spin's signals while it sets 0.
  connect(m_spnWeeks, &QSpinBox::valueChanged, this, GuardedSlot([this] { OnWeeksSpin(); }));
}

VMLoansOverviewDlg::~VMLoansOverviewDlg() = default;

// Created on first use with the dialog's tables, after OnInitDialog has opened them with
// OpenTables.
LoansOverview& VMLoansOverviewDlg::Overview() {
  if (!m_pOverview) m_pOverview = std::make_unique<LoansOverview>(Tables());
  return *m_pOverview;
}

bool VMLoansOverviewDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  OpenTables(false);
  LoadListColumns(m_lstLoans, 0);

  // With group lending off, the combo box and its label are hidden and the category is fixed to
  // single loans; the show button then starts the list.
  m_bGroupLends = g_pConfigSet->m_Run_GroupLends;
  m_bSingleLends = g_pConfigSet->m_Run_SingleLends;
  if (m_bGroupLends) {
    for (const LoanCategoryEntry& entry : kLoanCategoryEntries) {
      const bool single = entry.category == kSingleLoans || entry.category == kSingleAndGroupLoans;
      if (single && !m_bSingleLends) continue;
      m_cmbCategory->addItem(entry.text, entry.category);
    }
    m_cmbCategory->setCurrentIndex(0);
    // No category yet, so nothing is listed until the operator picks one.
    m_nCategory = kNoLoanCategory;
    m_cmbCategory->setFocus(Qt::OtherFocusReason);
  } else {
    m_cmbCategory->setVisible(false);
    m_stcCategory->setVisible(false);
    GetDlgItem(kShowButton)->setVisible(true);
    m_nCategory = kSingleLoans;
    GetDlgItem(kShowButton)->setFocus(Qt::OtherFocusReason);
  }
  m_edtBorrowers->setText(u"0"_s);
  m_edtMedia->setText(u"0"_s);
  // Reminders can be printed only when the configuration enables them.
  GetDlgItem(kRemindersButton)->setEnabled(g_pConfigSet->m_Run_Reminders);
  return true;
}

bool VMLoansOverviewDlg::OnCommand(int id) {
  switch (id) {
    case kShowButton:
      OnShow();
      return true;
    case kPrintButton:
      OnPrintList();
      return true;
    case kPrintRemindersCommand:
      OnPrintReminders();
      return true;
    case kBorrowerInfoButton:
      OnBorrowerInfo();
      return true;
    default:
      return LendingDialog::OnCommand(id);
  }
}

// The old category is still in m_nCategory while the columns are compared, so it is assigned last.
// Example: single to group keeps the loaded columns; group to summary loads kVariant; summary to
// single loads setup 0 again.
void VMLoansOverviewDlg::SwitchCategory(int16_t category) {
  SaveListColumns();
  m_lstLoans->Model()->Clear();
  // The summary by group has a column setup of its own.
  if ((category == kGroupSummary) != (m_nCategory == kGroupSummary))
    LoadListColumns(m_lstLoans, category == kGroupSummary ? kVariant : 0);
  m_nCategory = category;
}

void VMLoansOverviewDlg::OnCategoryChange() {
  // For the "bitte auswählen.." entry the list stays empty and nothing is walked.
  SwitchCategory(static_cast<int16_t>(m_cmbCategory->currentData().toInt()));
  if (m_nCategory != kNoLoanCategory) OnShow();
}

void VMLoansOverviewDlg::OnWeeksSpin() {
  // Any change of weeks drops the shown list: the operator must choose or show again so that the
  // rows match the new weeks.
  m_nWeeks = static_cast<int16_t>(m_spnWeeks->value());
  ResetSelection();
}

void VMLoansOverviewDlg::ResetSelection() {
  if (m_bGroupLends) {
    m_cmbCategory->setCurrentIndex(0);
    // Needed because setCurrentIndex does not emit activated.
    OnCategoryChange();
  } else {
    SaveListColumns();
    m_lstLoans->Model()->Clear();
  }
}

void VMLoansOverviewDlg::OnListFields() {
  ChooseListColumns();
  // The list is built again as by choosing the category in the combo box, which saves the
  // column setup; without group lending for single loans, after saving it here.
  if (m_bGroupLends) {
    OnCategoryChange();
    return;
  }
  SaveListColumns();
  m_nCategory = kSingleLoans;
  OnShow();
}

void VMLoansOverviewDlg::AddLoanRow(std::vector<ResultListModel::Row>& rows) {
  // Cells come in the chosen column order and shown flags, each field's text taken from the
  // records the walk stands on.
  QStringList cells = LoanRowCells(m_nColOrder, m_bColShown).Row([this](int16_t field) {
    return Overview().CellText(field);
  });
  // The row's item data is the current loan's LendID, which RowLendIDs and SelectedLendIDs read
  // back for printing.
  rows.push_back({m_pLends->GetLendID(), std::move(cells)});
}

void VMLoansOverviewDlg::ShowRows(std::vector<ResultListModel::Row> rows,
                                  const LoanOverviewCounts& counts) {
  // Each row went in at the top: the list shows the walk backwards until it is sorted.
  std::reverse(rows.begin(), rows.end());
  m_lstLoans->Model()->AddRows(std::move(rows));
  // Counts come from the walk, not from the row count: the borrowers count is a number of
  // borrowers, not of loans.
  m_edtBorrowers->setText(QString::number(counts.borrowers));
  m_edtMedia->setText(QString::number(counts.media));
}

void VMLoansOverviewDlg::OnShow() {
  const WaitCursor wait;
  // Counts and list are reset first, so a walk that finds nothing leaves an empty list showing 0
  // and 0.
  m_edtBorrowers->setText(u"0"_s);
  m_edtMedia->setText(u"0"_s);
  m_lstLoans->Model()->Clear();
  std::vector<ResultListModel::Row> rows;
  const LoanOverviewCounts counts =
      Overview().Walk(m_nCategory, m_nWeeks, [this, &rows] { AddLoanRow(rows); });
  ShowRows(std::move(rows), counts);
}

void VMLoansOverviewDlg::OnBorrowerInfo() {
  const std::optional<int32_t> scanned = LendingPrompts::ScanCopy(
      u"Bitte den Mediencode des Exemplars eingeben oder einscannen, von dem Sie sich den "
      u"Ausleihstatus anzeigen lassen möchten:"_s,
      CodeEntryMode::Staff, this);
  // A cancelled prompt leaves the list and the settings as they were.
  if (!scanned) return;
  const int32_t invId = *scanned;

  m_edtBorrowers->setText(u"0"_s);
  m_edtMedia->setText(u"0"_s);
  {
    // Blocking stops setValue(0) from calling OnWeeksSpin; m_nWeeks and ResetSelection are then
    // done once here.
    const QSignalBlocker quiet(m_spnWeeks);
    m_spnWeeks->setValue(0);
  }
  m_nWeeks = 0;
  ResetSelection();

  // The lend records are reselected in full before FindInv looks for the copy.
  m_pLends->SelectAllLends();
  if (!m_pLends->FindInv(invId)) {
    VMMessageDlg::ShowNotice(u"Dieses Medienexemplar ist zur Zeit an niemanden ausgeliehen."_s,
                             this);
    return;
  }
  // A group id of 0 or more marks a group loan; a negative one a single loan.
  const bool groupLoan = m_pLends->GetGroupID() >= 0;
  if (!groupLoan && !m_bSingleLends) {
    VMMessageDlg::ShowNotice(
        u"Dieses Medienexemplar wurde durch die Einzelausleihe ausgeliehen. Sie haben die "
        u"Einzelausleihe in den Grundeinstellungen deaktiviert. Sie müssen sie zunächst wieder "
        u"aktivieren, bevor Sie sich den Ausleihstatus dieses Medienexemplars anzeigen lassen "
        u"können."_s,
        this);
    return;
  }
  if (groupLoan && !m_bGroupLends) {
    VMMessageDlg::ShowNotice(
        u"Dieses Medienexemplar wurde innerhalb einer Benutzergruppe ausgeliehen. Sie haben die "
        u"Gruppenausleihe in den Grundeinstellungen deaktiviert. Sie müssen sie zunächst wieder "
        u"aktivieren, bevor Sie sich den Ausleihstatus dieses Medienexemplars anzeigen lassen "
        u"können."_s,
        this);
    return;
  }
  // The combo box keeps showing "bitte auswählen..": the rows are the borrower's.
  m_nCategory = m_bGroupLends ? kSingleAndGroupLoans : kSingleLoans;
  const WaitCursor wait;
  std::vector<ResultListModel::Row> rows;
  const LoanOverviewCounts counts =
      Overview().WalkBorrower(m_pLends->GetUserID(), [this, &rows] { AddLoanRow(rows); });
  ShowRows(std::move(rows), counts);
}

// Rows are tested in list order, so the ids keep the list order whatever order the rows were
// clicked in.
std::vector<int32_t> VMLoansOverviewDlg::SelectedLendIDs() const {
  const ResultListModel* model = m_lstLoans->Model();
  const QItemSelectionModel* selection = m_lstLoans->selectionModel();
  std::vector<int32_t> ids;
  for (int row = 0; row < model->RowCount(); ++row) {
    if (selection->isRowSelected(row, QModelIndex()))
      ids.push_back(static_cast<int32_t>(model->ItemData(row)));
  }
  return ids;
}

void VMLoansOverviewDlg::PrintRows(
    LoanPrintSetup (*setupFor)(int16_t category, bool rowsSelected),
    const std::function<void(ListPrintRun& run, const std::vector<int32_t>& lendIds)>& print) {
  const std::vector<int32_t> rows = RowLendIDs();
  // An empty list only beeps; no print setup is offered.
  if (rows.empty()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const std::vector<int32_t> selected = SelectedLendIDs();
  // setupFor learns only whether a selection exists; the run itself then says whether all entries
  // or only the selected ones go out.
  const LoanPrintSetup setup = setupFor(m_nCategory, !selected.empty());
  ListPrintRun run(setup.layoutKind, setup.rowsSelected, setup.subtype, setup.heading, this);
  if (!run.Start()) return;
  print(run, run.AllEntries() ? rows : selected);
}

void VMLoansOverviewDlg::OnPrintList() {
  PrintRows(LoanListPrintSetup, [this](ListPrintRun& run, const std::vector<int32_t>& printed) {
    // The progress runs over the loans to be printed; the script writer steps it once per call of
    // its callback.
    run.OpenProgress(static_cast<int64_t>(printed.size()));
    run.Append(WriteLoanListScript(Tables(), m_nCategory, printed, m_nWeeks, run.HasDetailList(),
                                   run.DetailOrder(), [&run] { run.Step(); }));
    run.Print();
  });
}

void VMLoansOverviewDlg::OnPrintReminders() {
  PrintRows(ReminderPrintSetup, [this](ListPrintRun& run, const std::vector<int32_t>& printed) {
    PrintReminders(run, printed);
  });
}

// One document per addressee: the writer gathers the addressees from the chosen loans, and an
// addressee for whom Write gives nothing is skipped.
void VMLoansOverviewDlg::PrintReminders(ListPrintRun& run, const std::vector<int32_t>& lendIds) {
  ReminderScriptWriter writer(*m_pLends, *m_pBooks, m_nCategory, lendIds);
  const std::vector<int32_t>& addressees = writer.Addressees();
  ProgressDisplay progress(u"Mahnungen werden gedruckt.."_s, static_cast<int>(addressees.size()));
  for (const int32_t addressee : addressees) {
    progress.Step();
    const std::optional<std::vector<JobScriptEntry>> script = writer.Write(addressee);
    if (!script) continue;
    run.Append(*script);
    // A cancelled file prompt prints nothing: the run ends as if never started.
    if (!run.PrintDocument(false)) return;
  }
  // Reached only when no document was cancelled; then today's date is stored as the last reminder
  // run.
  run.Release();
  MarkRemindersPrinted();
  progress.Close();
  if (writer.WithoutReminder() > 0) {
    const QString count = QString::number(writer.WithoutReminder());
    const QString total = QString::number(addressees.size());
    // Example: 2 of 5 chosen borrowers had nothing overdue, so the text reads "Für 2 der 5
    // ausgewählten Benutzer"; for the group summary it speaks of groups.
    const QString text =
        m_nCategory == kGroupSummary
            ? u"Für "_s + count + u" der "_s + total +
                  u" ausgewählten Gruppen wurde keine Mahnung gedruckt, da sie keine "
                  u"überfälligen Medien ausgeliehen hat/haben."_s
            : u"Für "_s + count + u" der "_s + total +
                  u" ausgewählten Benutzer wurde keine Mahnung gedruckt, da er/sie keine "
                  u"überfälligen Medien ausgeliehen hat/haben."_s;
    VMMessageDlg::ShowNotice(text, this);
  }
}

void VMLoansOverviewDlg::MarkRemindersPrinted() {
  try {
    // The info record is put into edit mode, given today's date and written back in one step.
    g_pInfo->Edit();
    g_pInfoSet->m_Last_RemindersPrinted = GetToday(false);
    g_pInfo->Update();
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    // The edit is cancelled so the record does not stay in edit mode; the reminders already
    // printed stay printed.
    g_pInfoSet->CancelUpdate();
  }
}

std::vector<int32_t> VMLoansOverviewDlg::RowLendIDs() const {
  const ResultListModel* model = m_lstLoans->Model();
  std::vector<int32_t> ids;
  // Reserved for one id per row, as every row is taken.
  ids.reserve(static_cast<size_t>(model->RowCount()));
  for (int row = 0; row < model->RowCount(); ++row)
    ids.push_back(static_cast<int32_t>(model->ItemData(row)));
  return ids;
}
