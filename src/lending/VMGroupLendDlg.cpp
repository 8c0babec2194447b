/*
 * Runs the group lending desk. The operator picks a group, sees its participants, the titles the
 * group has lent and those returned since a date, and lends, extends, takes back or prints for a
 * title. OnGroupChanged loads the participants and RefreshLists refills both title lists through
 * GroupTitleLists. Selecting a loan or return row marks the participants holding or returning that
 * title via MarkHolders. Lending, extending and taking back go through GroupLending over a
 * LendingService on the dialog's own tables, and printing goes through ListPrintRun and
 * GroupLendScript. m_bFilling is set around changes the dialog makes itself so the connected slots
 * ignore them, and m_lTitle is the title an action works on, -1 for none.
 */
#include "lending/VMGroupLendDlg.h"

#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "data/engine/Database.h"
#include "data/lending/LendingService.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/GroupUsers.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "lending/GroupDueDatePrompt.h"
#include "lending/GroupLendScript.h"
#include "lending/GroupLending.h"
#include "lending/GroupTitleLists.h"
#include "lending/LendingButtonRow.h"
#include "lending/LendingPrompts.h"
#include "lending/LoanRowCells.h"
#include "lending/VMGroupsDlg.h"
#include "platform/Platform.h"
#include "print/ListPrintRun.h"
#include "services/CodeEntry.h"
#include "ui/CollatedChoices.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMColorStatic.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGroupLendTemplate = 149;
constexpr uint16_t kGroupLendHelpID = 13;
// Item data of the "(keine)" combo entry and m_lGroup's value while no group is chosen; the
// actions test m_lGroup < 0.
constexpr int32_t kGroupLendNoGroup = -1;
// User and group selectors of the loan and return selections.
constexpr int32_t kGroupLendAnyUser = -1;
// Books::GetExemplars: copies lent to a group.
constexpr int16_t kGroupLendCopiesOfGroup = 1;
// Name of the location that TakeBackCopy compares a returned copy's location with before showing
// the quick-capture note.
const QString kGroupLendQuickLocation = u"Schnellerfassung"_s;
const QString kGroupLendHolderPrompt =
    u"Bitte scannen sie das Medienexemplar, von dem Sie sich den Ausleiher anzeigen lassen "
    u"möchten oder geben Sie den Mediencode von Hand ein:"_s;

VMColorStatic* GroupLendLabel(const QString& text) {
  auto* label = new VMColorStatic;
  label->setText(text);
  return label;
}

// Read-only because the leader and the two counts are only ever written by DoDataExchange.
QLineEdit* GroupLendReadOnlyEdit() {
  auto* edit = new QLineEdit;
  edit->setReadOnly(true);
  return edit;
}

// Every question here asks with the answer that stops or leaves things as they are first; Escape
// gives it.
int GroupLendAsk(const QString& text, const QString& first, const QString& second,
                 QWidget* parent) {
  VMMessageDlg ask(text, first, second, QString(), parent);
  // Escape answers 1, the first button, and every caller goes on only on 2.
  ask.AnswerEscapeWith(1);
  return ask.DoModal();
}

// The rows of a list the operator has selected, in list order.
std::vector<int> GroupLendSelectedRows(const ResultList& list) {
  // selectedRows gives one index per fully selected row, in no set order. Sorting puts them in
  // list order, so front() is the topmost marked row.
  std::vector<int> rows;
  for (const QModelIndex& index : list.selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

} // namespace

VMGroupLendDlg::VMGroupLendDlg(QWidget* parent)
    : LoanActionsDialog(kGroupLendHelpID, kGroupLendTemplate, parent), m_cmbGroups(new QComboBox),
      m_edtLeader(GroupLendReadOnlyEdit()), m_edtParticipants(GroupLendReadOnlyEdit()),
      m_edtMarked(GroupLendReadOnlyEdit()), m_lstParticipants(new ResultList),
      m_lstLoans(new ResultList), m_lstReturns(new ResultList),
      m_stcReturnsHeading(new VMColorStatic) {
  SetTemplateSize(520, 336);
  // The way back to the search stands in the button row.
  m_bNoCancelPlace = true;
  AddControl(-1, GroupLendLabel(u"Gruppe auswählen:"_s), QRect(12, 40, 100, 10));
  AddControl(kGroupCombo, m_cmbGroups, QRect(12, 51, 236, 14));
  AddControl(-1, GroupLendLabel(u"Leiter:"_s), QRect(12, 72, 40, 10));
  AddControl(kLeaderEdit, m_edtLeader, QRect(56, 70, 192, 13));
  AddControl(-1, GroupLendLabel(u"Teilnehmer:"_s), QRect(12, 89, 44, 10));
  AddControl(kParticipantCountEdit, m_edtParticipants, QRect(56, 87, 40, 13));
  AddControl(-1, GroupLendLabel(u"Markiert:"_s), QRect(112, 89, 40, 10));
  AddControl(kMarkedCountEdit, m_edtMarked, QRect(156, 87, 40, 13));
  AddControl(-1, GroupLendLabel(u"Ausleiher:"_s), QRect(12, 106, 100, 10));
  // Extended selection lets the operator mark several participants; a lend serves the marked ones
  // (ParticipantIds(true)).
  m_lstParticipants->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddControl(kParticipantsList, m_lstParticipants, QRect(12, 118, 236, 178));

  AddControl(-1, GroupLendLabel(u"Aktion wählen:"_s), QRect(262, 40, 100, 10));
  AddButton(kLendButton, u"&Ausleihen"_s, QRect(262, 51, 120, 15));
  AddButton(kExtendButton, u"&Verlängern"_s, QRect(388, 51, 120, 15));
  AddButton(kTakeBackButton, u"&Zurücknehmen"_s, QRect(262, 69, 120, 15));
  AddButton(kBorrowerInfoButton, u"&Info über Ausleiher"_s, QRect(388, 69, 120, 15));

  AddControl(-1, GroupLendLabel(u"Ausleihen:"_s), QRect(262, 95, 60, 10));
  AddButton(kListFieldsButton, u"Listen&felder.."_s, QRect(262, 106, 76, 14));
  AddButton(kDistributionListButton, u"Verteilliste dr&ucken.."_s, QRect(342, 106, 86, 14));
  AddButton(kLoanReceiptButton, u"Quittung &drucken.."_s, QRect(432, 106, 76, 14));
  AddControl(kLoansList, m_lstLoans, QRect(262, 123, 246, 72));
  AddControl(kReturnsHeading, m_stcReturnsHeading, QRect(262, 202, 120, 10));
  AddButton(kReturnsSinceButton, u"R&ückgaben seit.."_s, QRect(352, 212, 76, 14));
  AddButton(kReturnReceiptButton, u"&Quittung drucken.."_s, QRect(432, 212, 76, 14));
  AddControl(kReturnsList, m_lstReturns, QRect(262, 229, 246, 67));

  // The shared lending button row; its move-button table becomes m_MoveButtons.
  m_MoveButtons = LendingButtonRow::Add(*this, &VMGroupLendDlg::AddButton,
                                        {kSingleLendingButton, kSystemAdminButton, kGroupsButton});
  // Copies are scanned into the code prompts the actions open, each the prompt's only field.
  TakesCodes(nullptr);

  // The dialog's own table objects; the groups dialog borrows them.
  OpenTables(true);
  // Created after OpenTables because the service is built from references to the opened tables;
  // GroupLending in turn uses the service.
  m_service = std::make_unique<LendingService>(*g_pDatabase, *m_pLends, *m_pInvs, *m_pUsers,
                                               *m_pReturns, *m_pGroups);
  m_lending = std::make_unique<GroupLending>(*m_service, *m_pLends, *m_pInvs);
  // The title lists are filled with the columns that m_nColOrder and m_bColShown describe.
  m_titleLists = std::make_unique<GroupTitleLists>(Tables(), *m_lstLoans, *m_lstReturns,
                                                   LoanRowCells(m_nColOrder, m_bColShown));

  // Every slot below is skipped while m_bFilling is set, so the dialog's own combo and selection
  // changes do not run the handlers a second time.
  connect(m_cmbGroups, &QComboBox::currentIndexChanged, this, GuardedSlot([this] {
            if (!m_bFilling) OnGroupChanged();
          }));
  connect(m_lstParticipants->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          GuardedSlot([this] {
            if (!m_bFilling) OnParticipantsChanged();
          }));
  connect(m_lstLoans->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          GuardedSlot([this] {
            if (!m_bFilling) OnLoanSelected();
          }));
  connect(m_lstReturns->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          GuardedSlot([this] {
            if (!m_bFilling) OnReturnSelected();
          }));
}

// Defined here, where the types held by the unique_ptr members are complete.
VMGroupLendDlg::~VMGroupLendDlg() = default;

// Loads the saved columns of the two title lists, sets up the participant columns and fills the
// combo with "(keine)" chosen, so no group is active at start.
bool VMGroupLendDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  LoadListColumns(m_lstLoans, 0, m_lstReturns);
  // The identifier column is as wide as its heading.
  m_lstParticipants->SetColumns(
      {FieldDisplayNames[70], FieldDisplayNames[71], FieldDisplayNames[72], FieldDisplayNames[66]},
      {100, 90, 64, 80});
  FillGroupCombo();
  // Without admin rights the system administration and group management buttons are hidden. The
  // single lending button follows the configuration.
  if (!g_bAdminRights) {
    GetDlgItem(kSystemAdminButton)->hide();
    GetDlgItem(kGroupsButton)->hide();
  }
  GetDlgItem(kSingleLendingButton)->setEnabled(g_pConfigSet->m_Run_SingleLends);
  // Returns are listed from today until OnReturnsSince sets another date.
  m_dtReturnsSince = GetToday(false);
  UpdateData(false);
  m_cmbGroups->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMGroupLendDlg::DoDataExchange(bool saveAndValidate) {
  // When saving, nothing is read: every field shown is read-only.
  if (saveAndValidate) return;
  m_edtLeader->setText(m_strLeader);
  m_edtParticipants->setText(QString::number(m_lParticipants));
  m_edtMarked->setText(QString::number(m_nMarked));
  ShowReturnsHeading();
}

void VMGroupLendDlg::ShowReturnsHeading() {
  m_stcReturnsHeading->setText(LendingPrompts::ReturnsHeading(m_dtReturnsSince));
}

// --- Groups and lists ---------------------------------------------------------------------------

void VMGroupLendDlg::FillGroupCombo() {
  // Keeps the index changes of clear and addItem from reaching OnGroupChanged.
  m_bFilling = true;
  m_cmbGroups->clear();
  m_cmbGroups->addItem(u"(keine)"_s, kGroupLendNoGroup);
  m_pGroups->Requery();
  const int32_t count = m_pGroups->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    m_pGroups->SetPos(i);
    // AddToCombo places each group by name. "(keine)" is added first but need not stay first, so
    // it is found again by its item data.
    CollatedChoices::AddToCombo(*m_cmbGroups, m_pGroups->GetName(), m_pGroups->GetGroupID());
  }
  m_cmbGroups->setCurrentIndex(m_cmbGroups->findData(kGroupLendNoGroup));
  m_bFilling = false;
}

// Selects "(keine)" without running OnGroupChanged.
void VMGroupLendDlg::ChooseNoGroup() {
  m_bFilling = true;
  m_cmbGroups->setCurrentIndex(m_cmbGroups->findData(kGroupLendNoGroup));
  m_bFilling = false;
}

// Drops the group, title and counts and empties the participant and loan lists. The returns list
// is left as it is.
void VMGroupLendDlg::ClearGroup() {
  m_lGroup = kGroupLendNoGroup;
  m_strLeader.clear();
  m_lTitle = -1;
  m_nMarked = 0;
  m_lParticipants = 0;
  m_bFilling = true;
  m_lstParticipants->Model()->Clear();
  m_lstLoans->Model()->Clear();
  m_bFilling = false;
}

void VMGroupLendDlg::OnGroupChanged() {
  const int index = m_cmbGroups->currentIndex();
  // A cleared combo gives -1.
  if (index < 0) return;
  m_lGroup = m_cmbGroups->itemData(index).toInt();
  if (m_lGroup == kGroupLendNoGroup) {
    // The returns list keeps its rows until the next group is chosen.
    ClearGroup();
    UpdateData(false);
    return;
  }
  m_strLeader.clear();
  // The leader is the group's user looked up in Users. If either lookup fails, the field stays
  // empty.
  if (m_pGroups->FindID(m_lGroup) && m_pUsers->SelectByID(m_pGroups->GetUserID()))
    m_strLeader = m_pUsers->GetDisplayName(true);
  const int32_t members = m_pGroupUsers->SelectGroup(m_lGroup);
  // A negative SelectGroup result counts as no participants.
  m_lParticipants = std::max(members, 0);
  if (m_lParticipants == 0) {
    VMMessageDlg::ShowNotice(
        u"Diese Gruppe hat keine Teilnehmer! Bitte weisen Sie der Gruppe im Dialog "
        u"'Benutzergruppen' Teilnehmer zu, bevor Sie Ausleihungen tätigen."_s,
        this);
    // Back to "(keine)" by its item data: a group named "!Lesekreis" sorts before it.
    ChooseNoGroup();
    ClearGroup();
    UpdateData(false);
    return;
  }
  m_nMarked = 0;
  std::vector<ResultListModel::Row> rows;
  for (int32_t i = 0; i < m_lParticipants; ++i) {
    m_pGroupUsers->SetPos(i);
    const int32_t userId = m_pGroupUsers->GetUserID();
    // Participants no longer in the Users table are passed over, so the list can have fewer rows
    // than m_lParticipants.
    if (!m_pUsers->SelectByID(userId)) continue;
    rows.push_back(
        {userId, {m_pUsers->GetSurname(), m_pUsers->GetName(), m_pUsers->GetIdentifier(), {}}});
  }
  m_bFilling = true;
  m_lstParticipants->Model()->Clear();
  m_lstParticipants->Model()->AddRows(std::move(rows));
  // Participants are listed by surname, the first column.
  m_lstParticipants->Model()->SortByColumn(0, ColumnSortKind::Text);
  m_bFilling = false;
  // Each newly chosen group lists its returns from today again.
  m_dtReturnsSince = GetToday(false);
  UpdateData(false);
  RefreshLists();
}

void VMGroupLendDlg::OnParticipantsChanged() {
  // The number of participants the operator has marked by hand.
  m_nMarked = static_cast<int16_t>(m_lstParticipants->selectionModel()->selectedRows().size());
  UpdateData(false);
}

void VMGroupLendDlg::RefreshLists() {
  // Nothing to show without a group.
  if (m_lGroup < 0) return;
  m_lTitle = -1;
  m_nMarked = 0;
  UpdateData(false);
  // Clearing before and after the fill leaves no participant marked and no copy code shown for a
  // title that is no longer chosen.
  MarkHolders({});

  m_bFilling = true;
  // Both lists keep their rows sorted by their first column.
  m_titleLists->Fill(m_lGroup, m_dtReturnsSince, SortKindOfField(ColumnField(0)));
  m_bFilling = false;
  MarkHolders({});
}

// Writes each holder's copy code into column 3 and selects exactly the holder rows; every other
// row gets an empty code. A user with several pairs shows the first one found. Example: holders
// {(12, 305)} makes the row of user 12 show 305 formatted as a media code, and that row alone is
// selected.
void VMGroupLendDlg::MarkHolders(const std::vector<std::pair<int32_t, int32_t>>& holders) {
  m_bFilling = true;
  ResultListModel* model = m_lstParticipants->Model();
  QItemSelection marked;
  for (int row = 0; row < model->RowCount(); ++row) {
    const auto userId = static_cast<int32_t>(model->ItemData(row));
    const auto holder = std::find_if(holders.begin(), holders.end(),
                                     [userId](const auto& h) { return h.first == userId; });
    if (holder == holders.end()) {
      model->SetItemText(row, 3, QString());
      continue;
    }
    model->SetItemText(row, 3, FormatNumber(holder->second, CODE_MEDIA, false));
    marked.select(model->index(row, 0), model->index(row, model->ColumnCount() - 1));
  }
  // ClearAndSelect drops any marks the operator made. m_bFilling keeps OnParticipantsChanged out,
  // so the count is taken right afterwards.
  m_lstParticipants->selectionModel()->select(marked, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
  m_bFilling = false;
  m_nMarked = static_cast<int16_t>(m_lstParticipants->selectionModel()->selectedRows().size());
  UpdateData(false);
}

void VMGroupLendDlg::OnLoanSelected() {
  m_lTitle = -1;
  // The topmost selected loan row names the title.
  const std::vector<int> rows = GroupLendSelectedRows(*m_lstLoans);
  if (rows.empty()) return;
  // Cleared before m_lTitle is set, because the returns slot this starts sets m_lTitle to -1.
  m_lstReturns->clearSelection();
  m_lTitle = static_cast<int32_t>(m_lstLoans->Model()->ItemData(rows.front()));
  m_pBooks->SelectByID(m_lTitle);
  // Every user's loans of this title in this group, so all its holders are marked.
  m_pLends->SelectLends(kGroupLendAnyUser, m_lGroup, m_lTitle, -1, QString());
  std::vector<std::pair<int32_t, int32_t>> holders;
  for (int32_t i = 0; i < m_pLends->GetCount(); ++i) {
    m_pLends->SetPos(i);
    holders.emplace_back(m_pLends->GetUserID(), m_pLends->GetInvID());
  }
  MarkHolders(holders);
}

void VMGroupLendDlg::OnReturnSelected() {
  m_lTitle = -1;
  const std::vector<int> rows = GroupLendSelectedRows(*m_lstReturns);
  if (rows.empty()) return;
  m_lstLoans->clearSelection();
  // The topmost selected return row names the title; the loans selection is cleared so only one
  // list chooses the title.
  const auto bookId = static_cast<int32_t>(m_lstReturns->Model()->ItemData(rows.front()));
  m_pBooks->SelectByID(bookId);
  // Returns of the title in this group since the returns date, so the participants who gave it
  // back are marked with their copies.
  m_pReturns->SelectReturns(kGroupLendAnyUser, m_lGroup, bookId, FormatDate(m_dtReturnsSince, 0),
                            QString());
  std::vector<std::pair<int32_t, int32_t>> returners;
  for (int32_t i = 0; i < m_pReturns->GetCount(); ++i) {
    m_pReturns->SetPos(i);
    returners.emplace_back(m_pReturns->GetUserID(), m_pReturns->GetInvID());
  }
  MarkHolders(returners);
  // No action works on a title chosen from the returns list.
  m_lTitle = -1;
}

void VMGroupLendDlg::OnReturnsSince() {
  // The lists change only when the operator confirmed a date.
  if (!LendingPrompts::AskReturnsSince(m_dtReturnsSince, this)) return;
  UpdateData(false);
  RefreshLists();
}

void VMGroupLendDlg::OnListFields() {
  // The loans list is emptied before the column choice and refilled with the new columns by
  // RefreshLists.
  m_lstLoans->Model()->Clear();
  ChooseListColumns();
  RefreshLists();
}

// Group management may rename or delete the current group, so the group is dropped and the combo
// rebuilt afterwards.
void VMGroupLendDlg::OnGroups() {
  ShowWindow(SW_HIDE);
  VMGroupsDlg groups(this);
  groups.DoModal();
  ClearGroup();
  FillGroupCombo();
  UpdateData(false);
  ShowWindow(SW_SHOW);
}

// The marked participants in list order, or every row when markedOnly is false.
std::vector<int32_t> VMGroupLendDlg::ParticipantIds(bool markedOnly) const {
  std::vector<int32_t> ids;
  const ResultListModel* model = m_lstParticipants->Model();
  if (markedOnly) {
    for (const int row : GroupLendSelectedRows(*m_lstParticipants))
      ids.push_back(static_cast<int32_t>(model->ItemData(row)));
  } else {
    for (int row = 0; row < model->RowCount(); ++row)
      ids.push_back(static_cast<int32_t>(model->ItemData(row)));
  }
  return ids;
}

bool VMGroupLendDlg::SelectCopy(int32_t invId) {
  // Positions m_pInvs on the copy; true only when Find reports at least one row.
  return m_pInvs->Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) > 0;
}

// --- Lending ------------------------------------------------------------------------------------

void VMGroupLendDlg::ClearQuickCapture() {
  // The quick-capture flags TitleToLend and OnLend set; cleared so the next scan starts fresh.
  g_bQuickEntryDone = false;
  g_bQuickEntrySameTitle = false;
}

// Puts back the title chosen before the lend began, so a cancelled lend keeps the operator's loans
// list choice.
void VMGroupLendDlg::GiveUpLending(int32_t notedTitle) {
  m_lTitle = notedTitle;
  ClearQuickCapture();
}

std::optional<int32_t> VMGroupLendDlg::TitleToLend() {
  // A title chosen in the loans list is lent again without a scan.
  if (m_lTitle >= 0) return m_lTitle;
  const std::optional<int32_t> sample = LendingPrompts::ScanCopy(
      u"Bitte scannen Sie ein beliebiges Exemplar von denen, die ausgeliehen werden sollen oder "
      u"geben Sie den Mediencode von Hand ein:"_s,
      CodeEntryMode::StaffWithQuickEntry, this);
  if (!sample) return std::nullopt;
  // A finished quick capture not yet tied to a title means the scanned copy was captured new, so
  // the operator is warned.
  if (g_bQuickEntryDone && !g_bQuickEntrySameTitle) {
    VMMessageDlg::ShowNotice(
        u"Beachten Sie bitte: Während des weiteren Ausleihvorganges wird davon ausgegangen, daß "
        u"alle weiteren eingegebenen/eingescannten, noch nicht erfaßten Medienexemplare zu "
        u"demselben Medientitel gehören."_s,
        this);
  }
  // The copy may have been captured just now.
  if (!SelectCopy(*sample)) return std::nullopt;
  m_lTitle = m_pInvs->GetBookID();
  return m_lTitle;
}

void VMGroupLendDlg::OnLend() {
  if (!UpdateData(true)) return;
  if (m_lGroup < 0) {
    VMMessageDlg::ShowNotice(u"Sie müssen zuerst eine Gruppe auswählen."_s, this);
    return;
  }
  ClearQuickCapture();
  // Kept so that any way of giving up restores the chosen title.
  const int32_t notedTitle = m_lTitle;
  const std::optional<int32_t> title = TitleToLend();
  if (!title) {
    GiveUpLending(notedTitle);
    return;
  }
  const int32_t bookId = *title;
  m_pBooks->SelectByID(bookId);
  // From here on a pre-printed code no copy carries is captured as a copy of this title.
  g_lLastQuickEntryTitle = bookId;
  g_strLastQuickTitle = m_pBooks->GetTitle();
  g_strLastQuickSubtitle = m_pBooks->GetSubtitle();
  g_bQuickEntrySameTitle = true;

  // GetExemplars counts the title's copies lent to this group. Equal to the participant count
  // means every participant has one, e.g. 12 participants and 12 copies out.
  if (m_pBooks->GetExemplars(kGroupLendCopiesOfGroup, m_lGroup) == m_lParticipants) {
    VMMessageDlg::ShowNotice(
        u"Alle Teilnehmer dieser Gruppe haben diesen Medientitel bereits ausgeliehen."_s, this);
    GiveUpLending(notedTitle);
    return;
  }
  // The marked participants are served. With none marked, all of them are served after a
  // confirmation.
  std::vector<int32_t> toServe = ParticipantIds(true);
  if (toServe.empty()) {
    if (GroupLendAsk(u"Sie haben keine Gruppenteilnehmer ausgewählt. Soll der Medientitel an "
                     u"alle Gruppenteilnehmer ausgeliehen werden ?"_s,
                     u"Abbruch"_s, u"Ja"_s, this) != 2) {
      GiveUpLending(notedTitle);
      return;
    }
    toServe = ParticipantIds(false);
  }
  // A due date the group already has for the title is reused; the operator is asked only when
  // there is none.
  std::optional<OleDate> due = m_lending->GroupDue(m_lGroup, bookId);
  if (!due) due = AskDueDate();
  if (!due) {
    GiveUpLending(notedTitle);
    return;
  }

  int32_t lent = 0;
  int32_t held = 0;
  // Held tells whether the participant already has the title. None leads to scanning a copy, and a
  // stop in ServeParticipant ends the loop, leaving later participants unserved.
  for (const int32_t userId : toServe) {
    m_pUsers->SelectByID(userId);
    const QString name = m_pUsers->GetDisplayName(false);
    int32_t heldInvId = -1;
    const GroupLending::HeldLoan loan = m_lending->Held(userId, bookId, m_lGroup, *due, heldInvId);
    if (loan == GroupLending::HeldLoan::None) {
      if (!ServeParticipant(userId, bookId, *due, lent)) break;
      continue;
    }
    // Counts every participant who already had the title, whichever due date applied.
    ++held;
    if (loan == GroupLending::HeldLoan::DueEarlier) {
      VMMessageDlg::ShowNotice(u"Der Gruppenteilnehmer '"_s + name +
                                   u"' hat den Medientitel bereits ausgeliehen und müßte es früher "
                                   u"abgeben als in dieser Gruppe. Die Ausleihe wird deswegen auf "
                                   u"diese Gruppe umgeschrieben."_s,
                               this);
      // heldInvId, filled by Held, names the copy whose loan is moved into this group with the
      // group's due date.
      m_lending->MoveIntoGroup(heldInvId, m_lGroup, *due);
    } else if (loan == GroupLending::HeldLoan::DueLaterOrSame) {
      VMMessageDlg::ShowNotice(u"Der Gruppenteilnehmer '"_s + name +
                                   u"' hat den Medientitel bereits ausgeliehen und darf es später "
                                   u"abgeben als in dieser Gruppe."_s,
                               this);
    }
  }

  bool printList = false;
  if (lent > 0) {
    printList = GroupLendAsk(QString::number(lent) +
                                 u" Gruppenteilnehmer müssen den Medientitel ausgehändigt "
                                 u"bekommen. Möchten Sie jetzt eine Verteilliste drucken ?"_s,
                             u"Nein"_s, u"Ja, drucken"_s, this) == 2;
  }
  // Only when every participant taken up held the title, e.g. 3 marked and 3 held.
  if (static_cast<int32_t>(toServe.size()) == held) {
    VMMessageDlg::ShowNotice(
        u"Alle angewählten Gruppenteilnehmer haben den Medientitel bereits ausgeliehen."_s, this);
  }
  UpdateData(false);
  RefreshLists();
  if (printList) {
    // After the refresh the lent title's row is selected, which also runs OnLoanSelected and marks
    // its holders, so the list prints for that row. Without the row nothing is printed.
    const int row = m_lstLoans->Model()->FindItemData(bookId);
    if (row >= 0) {
      m_lstLoans->selectionModel()->select(m_lstLoans->Model()->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
      Print(GroupLendScript::kDistributionList);
    }
  }
  // The lend is over: no title stays chosen and quick capture is reset.
  m_lTitle = -1;
  ClearQuickCapture();
}

// Prompts until a usable copy is scanned for this participant. The result is false only when the
// operator stops the whole lending; lent grows only when the loan was written.
bool VMGroupLendDlg::ServeParticipant(int32_t userId, int32_t bookId, const OleDate& due,
                                      int32_t& lent) {
  const QString prompt = u"Bitte scannen Sie das Exemplar für den Gruppenteilnehmer '"_s +
                         m_pUsers->GetDisplayName(false) + u"'..."_s;
  for (;;) {
    const std::optional<int32_t> scanned =
        LendingPrompts::ScanCopy(prompt, CodeEntryMode::StaffWithQuickEntry, this);
    // A cancelled scan asks whether to stop or to scan again.
    if (!scanned) {
      if (GroupLendAsk(u"Ausleihe abbrechen oder fortsetzen ?"_s, u"Abbrechen"_s, u"Fortsetzen"_s,
                       this) != 2)
        return false;
      continue;
    }
    const int32_t invId = *scanned;
    // A copy of another title is refused and the scan repeats.
    GroupLending::CopyCheck check = m_lending->CheckCopy(invId, bookId, false);
    if (check == GroupLending::CopyCheck::OtherTitle) {
      VMMessageDlg::ShowNotice(
          u"Dieses Exemplar gehört nicht zu dem auszuleihenden Medientitel ! Bitte nehmen Sie "
          u"ein anderes Exemplar und wiederholen Sie die Eingabe."_s,
          this);
      continue;
    }
    if (check == GroupLending::CopyCheck::NotLendable) {
      if (GroupLendAsk(u"Dieses Exemplar ist nicht ausleihbar ! Wollen Sie das ignorieren oder "
                       u"ein anderes Exemplar nehmen ?"_s,
                       u"anderes Exemplar"_s, u"Ignorieren"_s, this) != 2)
        continue;
      // After the operator ignores the block, the copy is checked again with the flag set, and
      // that second result decides.
      check = m_lending->CheckCopy(invId, bookId, true);
    }
    if (check == GroupLending::CopyCheck::StillLent) {
      VMMessageDlg::ShowNotice(u"Achtung: Dieses Exemplar ist noch als ausgeliehen vermerkt ! "
                               u"Bitte nehmen Sie ein anderes Exemplar und wiederholen Sie die "
                               u"Eingabe."_s,
                               this);
      continue;
    }
    // A failed write has shown its error; the lending goes on with the next participant.
    if (m_lending->Lend(userId, invId, m_lGroup, due)) {
      // An audible confirmation for each loan written.
      Platform::Instance().MessageBeep(MB_ICONASTERISK);
      ++lent;
    }
    return true;
  }
}

std::optional<OleDate> VMGroupLendDlg::AskDueDate() {
  // An empty result when the operator cancels, which callers take as stopping.
  return AskGroupDueDate(u"Geben Sie das Abgabedatum ein:"_s, this);
}

// --- Extending, taking back, borrower info ------------------------------------------------------

void VMGroupLendDlg::OnExtend() {
  if (!UpdateData(true)) return;
  // Both a group and a title chosen in the loans list are needed.
  if (m_lTitle < 0 || m_lGroup < 0) {
    VMMessageDlg::ShowNotice(u"Sie müssen eine Gruppe und einen Medientitel auswählen."_s, this);
    return;
  }
  m_pBooks->SelectByID(m_lTitle);
  // At least one copy of the title must be lent to the group.
  if (m_pBooks->GetExemplars(kGroupLendCopiesOfGroup, m_lGroup) <= 0) {
    VMMessageDlg::ShowNotice(u"Diese Gruppe hat diesen Medientitel nicht ausgeliehen."_s, this);
    return;
  }
  const std::optional<OleDate> due = AskDueDate();
  if (!due) return;
  // Every participant in the list is passed, whatever is marked.
  m_lending->ExtendGroup(ParticipantIds(false), m_lGroup, m_lTitle, *due);
  m_lTitle = -1;
  UpdateData(false);
  RefreshLists();
}

void VMGroupLendDlg::OnReturn() {
  // Without a group the operator must confirm, since no loan can then be recognised as another
  // group's.
  if (m_lGroup < 0 &&
      GroupLendAsk(u"Sie haben keine Gruppe ausgewählt. Es kann deshalb keine Nachricht angezeigt "
                   u"werden, wenn Medien zurückgenommen werden, die nicht zu der ausgewählten "
                   u"Gruppe gehören."_s,
                   u"Abbruch"_s, u"OK"_s, this) != 2)
    return;
  // Shared by every scan of this run, so "keine Meldung mehr" silences the quick-capture note
  // until the run ends.
  bool quickCaptureNote = true;
  for (;;) {
    const std::optional<int32_t> returned =
        LendingPrompts::ScanCopy(u"Bitte scannen Sie das nächste zurückgegebene Medienexemplar."_s,
                                 CodeEntryMode::Staff, this);
    // Scanning goes on until the prompt is cancelled.
    if (!returned) break;
    TakeBackCopy(*returned, quickCaptureNote);
  }
  m_lTitle = -1;
  UpdateData(false);
  RefreshLists();
}

void VMGroupLendDlg::TakeBackCopy(int32_t invId, bool& quickCaptureNote) {
  // The loan the questions are about; another desk may take it back while they wait.
  int32_t lendId = -1;
  // CheckReturn classifies the copy's loan and fills lendId. A copy that is not lent stops here, a
  // single loan or another group's loan needs a yes, and Free goes ahead without a question.
  switch (m_lending->CheckReturn(invId, m_lGroup, lendId)) {
    case GroupLending::ReturnCheck::NotLent:
      VMMessageDlg::ShowNotice(u"Dieses Medienexemplar ist zur Zeit von niemandem ausgeliehen."_s,
                               this);
      return;
    case GroupLending::ReturnCheck::SingleLoan:
      if (GroupLendAsk(u"Dieses Medienexemplar gehört zu einer Einzelausleihe ! Soll die Ausleihe "
                       u"trotzdem ausgetragen werden ?"_s,
                       u"Nein"_s, u"Ja"_s, this) != 2)
        return;
      break;
    case GroupLending::ReturnCheck::OtherGroup:
      if (GroupLendAsk(u"Dieses Medienexemplar wurde innerhalb einer anderen Gruppe ausgeliehen ! "
                       u"Soll die Ausleihe trotzdem ausgetragen werden ?"_s,
                       u"Nein"_s, u"Ja"_s, this) != 2)
        return;
      break;
    case GroupLending::ReturnCheck::Free:
      break;
  }
  // Nothing more after a failed take-back or once the note has been silenced.
  if (!m_lending->TakeBack(invId, lendId) || !quickCaptureNote) return;
  // The note appears only when the quick-capture location exists and the copy stands there. The
  // second answer turns it off for the rest of the run.
  if (m_pLocations->FindName(kGroupLendQuickLocation) && SelectCopy(invId) &&
      m_pInvs->GetLocationID() == m_pLocations->GetLocationID() &&
      GroupLendAsk(u"Beachten Sie bitte: Dieses Medienexemplar wurde bei der Ausleihe "
                   u"schnellerfaßt. Es ist zweckmäßig, es jetzt nicht sofort zurück zu stellen, "
                   u"sondern beiseite zu legen, um die Exemplardaten und ggf. die Titeldaten "
                   u"demnächst zu vervollständigen."_s,
                   u"OK"_s, u"keine Meldung mehr"_s, this) == 2)
    quickCaptureNote = false;
}

// Shows who holds a scanned copy. A single loan names the user; a group loan switches the dialog
// to that group and selects the title in its loans list.
void VMGroupLendDlg::OnBorrowerInfo() {
  const std::optional<int32_t> scanned =
      LendingPrompts::ScanCopy(kGroupLendHolderPrompt, CodeEntryMode::Staff, this);
  if (!scanned) return;
  const int32_t invId = *scanned;
  // Searches all loans, not only this group's, so any lent copy is found.
  m_pLends->SelectAllLends();
  if (!m_pLends->FindInv(invId)) {
    VMMessageDlg::ShowNotice(u"Das Medienexemplar ist zur Zeit von niemandem ausgeliehen."_s, this);
    return;
  }
  const int32_t groupId = m_pLends->GetGroupID();
  // A negative group id marks a single loan.
  if (groupId < 0) {
    m_pUsers->SelectByID(m_pLends->GetUserID());
    VMMessageDlg::ShowNotice(u"Das Medienexemplar ist von dem Benutzer '"_s +
                                 m_pUsers->GetDisplayName(false) +
                                 u"' in einer Einzelausleihe ausgeliehen."_s,
                             this);
    return;
  }
  // The group by its id: another group's name may begin with the same letters.
  const int entry = m_cmbGroups->findData(groupId);
  if (entry < 0) return;
  // Set under m_bFilling so the slot stays out, then OnGroupChanged runs once directly.
  m_bFilling = true;
  m_cmbGroups->setCurrentIndex(entry);
  m_bFilling = false;
  OnGroupChanged();
  // A group without participants falls back to "(keine)", leaving nothing to select.
  if (m_lGroup != groupId) return;
  if (!SelectCopy(invId)) return;
  const int row = m_lstLoans->Model()->FindItemData(m_pInvs->GetBookID());
  if (row < 0) return;
  // Selecting the row runs OnLoanSelected, which marks the holders, the scanned copy's borrower
  // among them.
  m_lstLoans->selectionModel()->select(m_lstLoans->Model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
}

// --- Printing -----------------------------------------------------------------------------------

void VMGroupLendDlg::PrintReceipt(bool returnReceipt) {
  // The return receipt prints from the returns list, the loan receipt from the loans list.
  Print(returnReceipt ? GroupLendScript::kReturnReceipt : GroupLendScript::kLoanReceipt);
}

void VMGroupLendDlg::Print(int16_t kind) {
  // The return receipt prints from the returns list; every other kind prints from the loans list.
  const ResultList* list = kind == GroupLendScript::kReturnReceipt ? m_lstReturns : m_lstLoans;
  const ResultListModel* rows = list->Model();
  // Beeps and stops without a group, without rows in that list or without participants.
  if (m_lGroup < 0 || rows->RowCount() == 0 || m_lstParticipants->Model()->RowCount() == 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const std::vector<int> marked = GroupLendSelectedRows(*list);
  // The run is told whether rows are marked; its AllEntries answer then chooses between every row
  // and the marked ones.
  ListPrintRun run(GroupLendScript::kLayoutKind, !marked.empty(), kind, QString(), this);
  if (!run.Start()) return;
  std::vector<int32_t> bookIds;
  if (run.AllEntries()) {
    for (int row = 0; row < rows->RowCount(); ++row)
      bookIds.push_back(static_cast<int32_t>(rows->ItemData(row)));
  } else {
    for (const int row : marked)
      bookIds.push_back(static_cast<int32_t>(rows->ItemData(row)));
  }
  // One progress step per title printed.
  run.OpenProgress(static_cast<int64_t>(bookIds.size()));
  // Tables of its own: the dialog's stay on the rows its lists show.
  Lends lends(g_pDatabase);
  Returns returns(g_pDatabase);
  run.Append(GroupLendScript::Write(
      static_cast<GroupLendScript::Kind>(kind), m_lGroup, bookIds, run.HasDetailList(),
      run.DetailOrder(), FormatDate(m_dtReturnsSince, 0), lends, returns, [&run] { run.Step(); }));
  run.Print();
}

// --- Commands -----------------------------------------------------------------------------------

bool VMGroupLendDlg::OnCommand(int id) {
  // Handles this dialog's own three buttons; every other id goes to LoanActionsDialog.
  switch (id) {
    case kDistributionListButton:
      Print(GroupLendScript::kDistributionList);
      return true;
    case kGroupsButton:
      OnGroups();
      return true;
    case kBorrowerInfoButton:
      OnBorrowerInfo();
      return true;
    default:
      return LoanActionsDialog::OnCommand(id);
  }
}
