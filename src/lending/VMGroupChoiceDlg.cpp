/*
 * Runs the dialog that books one loan to a group. FillList runs two queries for the groups the
 * user takes part in and the groups holding a loan of the title, reads every group from m_pGroups,
 * and lists them sorted by those two marks. OnGroups opens group management and refills the list.
 * OnOK reads the selected row's group id, takes the due date from the group's existing loan of the
 * title or asks for one, and adds the user to the group on request. Only then does it store group
 * and date and end with IDOK. The constructor's NewGroups, NewLends and NewGroupUsers calls
 * precede OnInitDialog, whose FillList reads m_pGroups.
 */
#include "lending/VMGroupChoiceDlg.h"

#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "common/TextHelpers.h"
#include "data/engine/Database.h"
#include "data/engine/TableBase.h"
#include "data/tables/GroupUsers.h"
#include "data/tables/Groups.h"
#include "data/tables/Lends.h"
#include "lending/GroupDueDatePrompt.h"
#include "lending/NameCollation.h"
#include "lending/VMGroupsDlg.h"
#include "platform/Platform.h"
#include "ui/VMColorStatic.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Each item keeps its group id in column 0 under this role, so OnOK reads the id and never matches
// on the shown name.
constexpr int kGroupIdRole = Qt::UserRole;
constexpr int kGroupNameField = 129;

// One list row before sorting: the group's name and id, whether the user is a participant (member)
// and whether the title is lent in the group (lent).
struct GroupChoiceRow {
  QString name;
  int32_t groupId;
  bool member;
  bool lent;

  // Sort weight with member counting 2 and lent 1: both marks give 3, member only 2, lent only 1,
  // neither 0.
  int Weight() const { return (member ? 2 : 0) + (lent ? 1 : 0); }
};

// The ids of the query's rows ("Data"); none when the query failed (its message was shown).
std::vector<int32_t> QueryIds(Database* db, const QString& sql) {
  // An unnamed table object used only to run the query. OpenQuery's result serves as the row
  // count, so a count of zero or less leaves ids empty.
  TableBase query(QString(), db);
  const int32_t count = query.OpenQuery(sql, false);
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < count; ++i) {
    query.SetQueryPos(i);
    // The row's "Data" column, read at the position set just above.
    ids.push_back(query.GetDataLong());
  }
  return ids;
}

bool HoldsId(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Shows a message with one or two answer buttons and returns DoModal's result; OnOK takes 2 as the
// second caption's answer.
int AskGroupChoice(const QString& text, const QString& caption1, const QString& caption2,
                   QWidget* parent) {
  VMMessageDlg message(text, caption1, caption2, QString(), parent);
  return message.DoModal();
}

} // namespace

// Cancel is both the default button and the Enter command, so Enter alone never books a loan. OK
// has its own id, kSecondOK, routed in OnCommand.
VMGroupChoiceDlg::VMGroupChoiceDlg(int32_t userId, int32_t bookId, QWidget* parent)
    : VMDialog(48, 205, parent), m_lUser(userId), m_lBook(bookId), m_lstGroups(new QTreeWidget) {
  SetTemplateSize(310, 236);
  auto* hint = new VMColorStatic;
  hint->setText(u"Wählen Sie die Gruppe aus, zu der die Ausleihe zugeordnet werden soll:"_s);
  AddControl(kHint, hint, QRect(10, 38, 290, 10));
  m_lstGroups->setRootIsDecorated(false);
  m_lstGroups->setSelectionMode(QAbstractItemView::SingleSelection);
  m_lstGroups->setHeaderLabels({FieldDisplayNames[kGroupNameField], u"Benutzer ist Teilnehmer"_s,
                                u"Teilnehmer mit Medium"_s});
  m_lstGroups->setColumnWidth(0, 170);
  m_lstGroups->setColumnWidth(kMemberColumn, 125);
  m_lstGroups->setColumnWidth(kLentColumn, 125);
  AddControl(kList, m_lstGroups, QRect(10, 50, 290, 110));
  auto* memberLegend = new VMColorStatic;
  memberLegend->setText(u"Gruppen, in denen der ausgewählte Benutzer bereits Teilnehmer ist:"_s);
  AddControl(kMemberLegend, memberLegend, QRect(10, 164, 290, 10));
  auto* lentLegend = new VMColorStatic;
  lentLegend->setText(
      u"Gruppen, in denen andere Teilnehmer das Medium bereits ausgeliehen haben:"_s);
  AddControl(kLentLegend, lentLegend, QRect(10, 176, 290, 10));
  QPushButton* groups = AddButton(kGroupsButton, u"&Benutzergruppen.."_s, QRect(10, 212, 80, 15));
  // Group management can delete and rename groups: only for administrators.
  groups->setVisible(g_bAdminRights);
  AddButton(kSecondOK, u"OK"_s, QRect(180, 212, 56, 15));
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(244, 212, 56, 15))->setDefault(true);
  AddButton(kHelpButton, u"Hilfe"_s, QRect(244, 10, 56, 15));
  m_MoveButtons[0] = {kGroupsButton, 1, 2, 1};
  m_MoveButtons[1] = {-1, 0, 0, 0};
  m_nEnterCommand = IDCANCEL;
  m_bNoMinimizeButton = true;
  NewGroups(true);
  NewLends(true);
  NewGroupUsers(true);
}

// The list is filled after the base class has set the dialog up and centred it.
bool VMGroupChoiceDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  FillList();
  return true;
}

// Only the dialog's own OK id and the groups button are handled here; every other id, Cancel and
// Help included, goes to VMDialog.
bool VMGroupChoiceDlg::OnCommand(int id) {
  switch (id) {
    case kSecondOK:
      OnOK();
      return true;
    case kGroupsButton:
      OnGroups();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// The two id lists are read before the groups. The lent query reaches the title through
// InvsTab.BookID, so a loan of any copy of the title marks the group.
void VMGroupChoiceDlg::FillList() {
  const std::vector<int32_t> memberOf =
      QueryIds(g_pDatabase, u"SELECT GroupsTab.GroupID AS Data FROM GroupsTab, GroupUsersTab WHERE "
                            u"GroupsTab.GroupID=GroupUsersTab.GroupID AND GroupUsersTab.UserID="_s +
                                QString::number(m_lUser));
  const std::vector<int32_t> lentIn = QueryIds(
      g_pDatabase,
      u"SELECT DISTINCT GroupsTab.GroupID AS Data FROM GroupsTab, LendsTab, InvsTab WHERE "
      u"GroupsTab.GroupID=LendsTab.GroupID AND LendsTab.InvID=InvsTab.InvID AND InvsTab.BookID="_s +
          QString::number(m_lBook));

  std::vector<GroupChoiceRow> rows;
  // Requeried so that groups added or renamed in group management (OnGroups) appear.
  m_pGroups->Requery();
  const int32_t count = m_pGroups->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    m_pGroups->SetPos(i);
    const int32_t groupId = m_pGroups->GetGroupID();
    rows.push_back(
        {m_pGroups->GetName(), groupId, HoldsId(memberOf, groupId), HoldsId(lentIn, groupId)});
  }
  // Highest weight first; rows of equal weight in the database's order of names.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    // Example: A (lent only, 1), B (member only, 2) and C (both, 3) are listed C, B, A.
    if (a.Weight() != b.Weight()) return a.Weight() > b.Weight();
    return CollateNames(a.name, b.name) < 0;
  });

  // Cleared first so FillList can run again after OnGroups without doubling rows.
  m_lstGroups->clear();
  for (const GroupChoiceRow& row : rows) {
    auto* item = new QTreeWidgetItem(
        m_lstGroups, {row.name, row.member ? u"Ja"_s : QString(), row.lent ? u"Ja"_s : QString()});
    item->setData(0, kGroupIdRole, row.groupId);
  }
  // The first row, the highest weight, is preselected so OK works at once. With no groups nothing
  // is selected, and OK then asks for a choice.
  if (m_lstGroups->topLevelItemCount() > 0) {
    m_lstGroups->setCurrentItem(m_lstGroups->topLevelItem(0));
    m_lstGroups->topLevelItem(0)->setSelected(true);
  }
  m_lstGroups->setFocus(Qt::OtherFocusReason);
}

// The dialog is hidden while group management runs and then refilled, since groups may have been
// added, renamed or deleted. It is shown again only when ShowWindow reported true.
void VMGroupChoiceDlg::OnGroups() {
  const bool shown = ShowWindow(SW_HIDE);
  VMGroupsDlg groups(this);
  groups.DoModal();
  FillList();
  if (shown) ShowWindow(SW_SHOW);
}

void VMGroupChoiceDlg::OnOK() {
  const QList<QTreeWidgetItem*> selected = m_lstGroups->selectedItems();
  if (selected.isEmpty()) {
    AskGroupChoice(u"Bitte wählen Sie eine Gruppe aus oder brechen Sie den Vorgang ab."_s, u"OK"_s,
                   QString(), this);
    return;
  }
  // Single selection, so the first selected item is the only one.
  const QTreeWidgetItem* row = selected.front();
  const int32_t groupId = row->data(0, kGroupIdRole).toInt();
  std::optional<OleDate> due;
  // The lent column reads "Ja" only for groups where the title is lent. Only then can a due date
  // be taken from an existing loan.
  if (!row->text(kLentColumn).isEmpty()) {
    // The loan is due with the group's other loans of the title, even when that day has passed.
    m_pLends->SelectLends(-1, groupId, m_lBook, -1, QString());
    // The first loan's return date is used. Without any loan found, the operator is asked below.
    if (m_pLends->GetCount() > 0) {
      m_pLends->SetPos(0);
      due = m_pLends->GetReturn();
    }
  }
  if (!due) {
    due = AskDueDate();
    if (!due) return;
  }
  // An empty member column means the user is not a participant yet. Any answer other than the
  // second one, "Hinzufügen", keeps the dialog open with nothing stored.
  if (row->text(kMemberColumn).isEmpty()) {
    if (AskGroupChoice(u"Der Benutzer ist noch kein Teilnehmer der ausgewählten Gruppe. Soll er "
                       u"jetzt hinzugefügt werden ?"_s,
                       u"Abbruch"_s, u"Hinzufügen"_s, this) != 2)
      return;
    // A membership that could not be stored (message shown) leaves the choice open.
    if (m_pGroupUsers->SelectGroup(groupId) < 0 || !m_pGroupUsers->AddUser(m_lUser)) return;
  }
  // Group and date are set only on this path, so GetGroup and GetDueDate mean something only after
  // IDOK.
  m_lGroup = groupId;
  m_dtDue = *due;
  EndDialog(IDOK);
}

// An empty result, when the operator cancels, makes OnOK return and leaves the dialog open.
std::optional<OleDate> VMGroupChoiceDlg::AskDueDate() {
  return AskGroupDueDate(u"Es hat noch kein anderer Teilnehmer der Gruppe das Medium ausgeliehen. "
                         u"Geben Sie deswegen bitte das Abgabedatum ein:"_s,
                         this);
}
