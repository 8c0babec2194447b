/*
 * Lets staff build and change lending groups. A template combo offers every group plus each class,
 * a target combo offers the groups alone, and the list under each combo shows the chosen entry's
 * members. FillGroupLists rebuilds both combos, keeps their choices by GroupID or class name, and
 * then refills the member lists through OnTemplateChanged and OnTargetChanged. The buttons add,
 * remove or regroup marked members, enter users one by one, and create, edit, delete or rename
 * groups. All of this goes through the shared table objects m_pGroups, m_pGroupUsers, m_pUsers and
 * m_pLends, whose current row several methods read after positioning it. Deleting, regrouping and
 * renaming run inside AtomicWrite::Run, while adding or entering members stores each membership on
 * its own.
 */
#include "lending/VMGroupsDlg.h"

#include "catalogue/VMUserPromptDlg.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/TableBase.h"
#include "data/tables/GroupUsers.h"
#include "data/tables/Groups.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"
#include "lending/NameCollation.h"
#include "lending/UserEntryRuns.h"
#include "lending/VMRenameDlg.h"
#include "lending/VMUserGroupDlg.h"
#include "platform/Platform.h"
#include "ui/DialogFonts.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Item data of the template combo: whether the entry is a class, and the GroupID or class name.
constexpr int kEntryIsClassRole = Qt::UserRole;
constexpr int kEntryKeyRole = Qt::UserRole + 1;
// Member list items keep their UserID under this role; it shares its value with kEntryIsClassRole,
// which does not clash because that role is only set on combo items.
constexpr int kMemberIdRole = Qt::UserRole;

// Group names are padded with blanks toward this pixel width in the combo text, so the leader in
// parentheses starts at about the same place; kMaxPaddingBlanks caps the blanks added.
constexpr int kGroupNameWidth = 100;
constexpr int kMaxPaddingBlanks = 41;
// Class entries carry this prefix in their text only; their key stays the bare class name, while
// sorting compares the prefixed text.
const QString kClassPrefix = u"(Klasse) "_s;

// A member entry sorted in the database's order of names.
class GroupMemberItem : public QListWidgetItem {
public:
  using QListWidgetItem::QListWidgetItem;

  // QListWidget calls this when sorting is enabled, so member lists follow CollateNames rather
  // than plain string comparison; a negative result puts this entry first.
  bool operator<(const QListWidgetItem& other) const override {
    return CollateNames(text(), other.text()) < 0;
  }
};

// One combo entry gathered before sorting; key holds the GroupID as int for a group or the class
// name for a class, matching what CurrentTemplate reads back.
struct GroupComboEntry {
  QString text;
  bool isClass;
  QVariant key;
};

// A stable sort keeps entries whose texts collate as equal in the order they were read.
void SortComboEntries(std::vector<GroupComboEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return CollateNames(a.text, b.text) < 0; });
}

} // namespace

// Lays out two halves on a 460 by 300 template: the left half is the template side with add,
// regroup and ageing buttons, the right half the group being changed with remove, enter, new, edit
// and delete.
VMGroupsDlg::VMGroupsDlg(QWidget* parent)
    : VMDialog(14, 147, parent), m_stcTemplate(new VMColorStatic), m_stcTarget(new VMColorStatic),
      m_stcTemplateCount(new VMColorStatic), m_stcTargetCount(new VMColorStatic),
      m_cmbTemplate(new QComboBox), m_cmbTarget(new QComboBox), m_lstTemplate(new QListWidget),
      m_lstTarget(new QListWidget) {
  SetTemplateSize(460, 300);
  m_stcTemplate->setText(u"Gruppen-Vorlage:"_s);
  AddControl(kTemplateLabel, m_stcTemplate, QRect(12, 38, 120, 10));
  AddControl(kTemplateCombo, m_cmbTemplate, QRect(12, 50, 210, 14));
  m_lstTemplate->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lstTemplate->setSortingEnabled(true);
  AddControl(kTemplateList, m_lstTemplate, QRect(12, 68, 210, 138));
  m_stcTemplateCount->setText(u"Teilnehmer / markiert: "_s);
  AddControl(kTemplateCount, m_stcTemplateCount, QRect(12, 209, 210, 10));
  AddButton(kAddButton, u"markierte &hinzufügen >"_s, QRect(12, 224, 103, 14));
  AddButton(kRegroupButton, u"markierte &umgruppieren >"_s, QRect(119, 224, 103, 14));
  AddButton(kAgeGroupsButton, u"Gruppen &altern.."_s, QRect(12, 244, 103, 14));

  m_stcTarget->setText(u"zu verändernde Gruppe:"_s);
  AddControl(kTargetLabel, m_stcTarget, QRect(238, 38, 120, 10));
  AddControl(kTargetCombo, m_cmbTarget, QRect(238, 50, 210, 14));
  m_lstTarget->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lstTarget->setSortingEnabled(true);
  AddControl(kTargetList, m_lstTarget, QRect(238, 68, 210, 138));
  m_stcTargetCount->setText(u"Teilnehmer / markiert: "_s);
  AddControl(kTargetCount, m_stcTargetCount, QRect(238, 209, 210, 10));
  AddButton(kRemoveButton, u"markierte ent&fernen"_s, QRect(238, 224, 103, 14));
  AddButton(kEnterUsersButton, u"&Benutzer eingeben"_s, QRect(345, 224, 103, 14));
  AddButton(kNewGroupButton, u"&neue Gruppe.."_s, QRect(238, 244, 68, 14));
  AddButton(kEditGroupButton, u"Gruppe &editieren.."_s, QRect(309, 244, 68, 14));
  AddButton(kDeleteGroupButton, u"Gruppe &löschen"_s, QRect(380, 244, 68, 14));

  AddButton(kNewUsersButton, u"neue&r Benutzer.."_s, QRect(12, 276, 90, 15));
  AddButton(IDCANCEL, u"Ende"_s, QRect(392, 276, 56, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(392, 10, 56, 15));
  m_MoveButtons[0] = {kNewUsersButton, 1, 2, 1};
  m_MoveButtons[1] = {-1, 0, 0, 0};

  // The tables are set up before the connections below, since each connected handler reads them.
  NewGroups(true);
  NewGroupUsers(true);
  NewUsers(true);
  NewLends(true);

  // Only a combo change refills a member list; a change of marks merely updates the counts.
  connect(m_cmbTemplate, &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnTemplateChanged(); }));
  connect(m_cmbTarget, &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnTargetChanged(); }));
  connect(m_lstTemplate, &QListWidget::itemSelectionChanged, this,
          GuardedSlot([this] { OnTemplateMarked(); }));
  connect(m_lstTarget, &QListWidget::itemSelectionChanged, this,
          GuardedSlot([this] { OnTargetMarked(); }));
}

// Both combos are still empty here, so no earlier choice exists and the first fill leaves both
// combos without a current entry until staff choose one.
bool VMGroupsDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  FillGroupLists(QString());
  m_cmbTemplate->setFocus(Qt::OtherFocusReason);
  return true;
}

// Each of the dialog's own buttons is handled here; any other id, such as IDCANCEL or the help
// button, goes to VMDialog.
bool VMGroupsDlg::OnCommand(int id) {
  switch (id) {
    case kNewGroupButton:
      OnNewGroup();
      return true;
    case kEditGroupButton:
      OnEditGroup();
      return true;
    case kDeleteGroupButton:
      OnDeleteGroup();
      return true;
    case kAddButton:
      OnAddMarked();
      return true;
    case kRemoveButton:
      OnRemoveMarked();
      return true;
    case kRegroupButton:
      OnRegroupMarked();
      return true;
    case kEnterUsersButton:
      OnEnterUsers();
      return true;
    case kAgeGroupsButton:
      OnAgeGroups();
      return true;
    case kNewUsersButton:
      OnNewUsers();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// --- Lists -------------------------------------------------------------------------------------

VMGroupsDlg::TemplateChoice VMGroupsDlg::CurrentTemplate() const {
  // With no current entry, chosen stays false; otherwise exactly one of className or groupId is
  // filled, as kEntryIsClassRole says.
  TemplateChoice choice;
  const int index = m_cmbTemplate->currentIndex();
  if (index < 0) return choice;
  choice.chosen = true;
  choice.isClass = m_cmbTemplate->itemData(index, kEntryIsClassRole).toBool();
  if (choice.isClass)
    choice.className = m_cmbTemplate->itemData(index, kEntryKeyRole).toString();
  else
    choice.groupId = m_cmbTemplate->itemData(index, kEntryKeyRole).toInt();
  return choice;
}

int32_t VMGroupsDlg::CurrentTarget() const {
  // The target combo lists groups only, so the key is a GroupID; -1 stands for no choice and is
  // what every caller tests.
  const int index = m_cmbTarget->currentIndex();
  return index < 0 ? -1 : m_cmbTarget->itemData(index, kEntryKeyRole).toInt();
}

// Reads the current row of m_pGroups. Example: kGroupNameWidth 100, a name 58 pixels wide and a
// blank 4 pixels wide give missing 42 and lround(10.5) = 11 blanks; a name 100 pixels or wider
// gets none. If the leader's UserID is not found, the text ends in "(  )".
QString VMGroupsDlg::GroupEntryText(int spaceWidth) {
  const QString name = m_pGroups->GetName();
  const QFontMetrics metrics(DialogFonts::ControlFont());
  const int missing = kGroupNameWidth - metrics.horizontalAdvance(name);
  int blanks = 0;
  if (missing > 0 && spaceWidth > 0)
    blanks = std::min(kMaxPaddingBlanks,
                      static_cast<int>(std::lround(static_cast<double>(missing) / spaceWidth)));
  QString leader;
  if (m_pUsers->SelectByID(m_pGroups->GetUserID())) leader = m_pUsers->GetDisplayName(true);
  return name + QString(blanks, u' ') + u"   ( "_s + leader + u" )"_s;
}

void VMGroupsDlg::FillGroupLists(const QString& name) {
  // The blank width is measured once with the control font and passed to every GroupEntryText
  // call.
  const int spaceWidth = QFontMetrics(DialogFonts::ControlFont()).horizontalAdvance(u' ');
  // Choices are kept by key, not by index, because the entries are rebuilt and re-sorted.
  const TemplateChoice chosenTemplate = CurrentTemplate();
  int32_t chosenTarget = CurrentTarget();
  // After a new or edited group, the name passed in makes that group the target in place of the
  // previous one.
  if (!name.isEmpty() && m_pGroups->FindName(name)) chosenTarget = m_pGroups->GetGroupID();

  // The handlers run once at the end, not for every entry removed or added.
  const QSignalBlocker templateSignals(m_cmbTemplate);
  const QSignalBlocker targetSignals(m_cmbTarget);
  m_cmbTemplate->clear();
  m_cmbTarget->clear();
  m_lstTemplate->clear();
  m_lstTarget->clear();

  std::vector<GroupComboEntry> groups;
  // Requery comes first so the positions read below include a group just added, edited or deleted.
  m_pGroups->Requery();
  const int32_t count = m_pGroups->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    m_pGroups->SetPos(i);
    groups.push_back({GroupEntryText(spaceWidth), false, m_pGroups->GetGroupID()});
  }
  // Templates copy the group entries before sorting and then get the classes; the target combo
  // keeps groups only.
  std::vector<GroupComboEntry> templates = groups;
  // Each query position of this table yields one class name, read as text.
  TableBase classes(QString(), g_pDatabase);
  const int32_t classCount = classes.GetGroups();
  for (int32_t i = 0; i < classCount; ++i) {
    classes.SetQueryPos(i);
    const QString className = classes.GetData().ToText();
    templates.push_back({kClassPrefix + className, true, className});
  }
  SortComboEntries(groups);
  SortComboEntries(templates);

  // Stays -1 when the earlier template is gone, leaving the combo without a current entry.
  int templateIndex = -1;
  for (const GroupComboEntry& entry : templates) {
    m_cmbTemplate->addItem(entry.text);
    const int index = m_cmbTemplate->count() - 1;
    m_cmbTemplate->setItemData(index, entry.isClass, kEntryIsClassRole);
    m_cmbTemplate->setItemData(index, entry.key, kEntryKeyRole);
    // A group and a class match only when both kind and key agree, so a group with GroupID 5 is
    // never taken for a class named "5".
    const bool chosen = chosenTemplate.chosen && chosenTemplate.isClass == entry.isClass &&
                        (entry.isClass ? entry.key.toString() == chosenTemplate.className
                                       : entry.key.toInt() == chosenTemplate.groupId);
    if (chosen) templateIndex = index;
  }
  m_cmbTemplate->setCurrentIndex(templateIndex);
  int targetIndex = -1;
  for (const GroupComboEntry& entry : groups) {
    m_cmbTarget->addItem(entry.text);
    const int index = m_cmbTarget->count() - 1;
    m_cmbTarget->setItemData(index, false, kEntryIsClassRole);
    m_cmbTarget->setItemData(index, entry.key, kEntryKeyRole);
    if (entry.key.toInt() == chosenTarget) targetIndex = index;
  }
  m_cmbTarget->setCurrentIndex(targetIndex);

  // Called directly because the blockers are still in force; each refills its list once and
  // updates the counts.
  OnTemplateChanged();
  OnTargetChanged();
}

// Reads rows 0 to count - 1 of m_pUsers, which the caller's Find has just selected. Sorting is off
// while adding so items are not re-sorted one by one; the single sortItems at the end orders them
// by CollateNames.
void VMGroupsDlg::FillMembers(QListWidget* list, int32_t count) {
  list->setSortingEnabled(false);
  for (int32_t i = 0; i < count; ++i) {
    m_pUsers->SetPos(i);
    AddMemberEntry(list);
  }
  list->setSortingEnabled(true);
  list->sortItems();
}

void VMGroupsDlg::AddMemberEntry(QListWidget* list) {
  // Takes name and UserID from the current row of m_pUsers; the list takes ownership of the item.
  auto* item = new GroupMemberItem(m_pUsers->GetDisplayName(true));
  item->setData(kMemberIdRole, m_pUsers->GetUserID());
  list->addItem(item);
}

void VMGroupsDlg::OnTemplateChanged() {
  // The list is cleared first, so with no template chosen it stays empty.
  m_lstTemplate->clear();
  const TemplateChoice choice = CurrentTemplate();
  if (!choice.chosen) return;
  int32_t count = 0;
  if (choice.isClass) {
    // The class name goes into the statement as a literal of its own, apostrophes included, so
    // that a class such as "d'Art" lists its members; case and surrounding blanks are ignored.
    count = m_pUsers->Find(u" AND Trim(Group)="_s + SqlLiterals::Quote(choice.className.trimmed()),
                           2, -1);
  } else {
    // For a group, the GroupID goes as the third argument and no extra condition is added.
    count = m_pUsers->Find(QString(), 2, choice.groupId);
  }
  FillMembers(m_lstTemplate, count);
  ShowCounts(m_lstTemplate, m_stcTemplateCount, 10);
}

void VMGroupsDlg::OnTargetChanged() {
  // With no target the list is left as it is; FillGroupLists has already cleared it before calling
  // this.
  const int32_t target = CurrentTarget();
  if (target < 0) return;
  // Leaves m_pGroupUsers on the target's memberships; OnAddMarked, OnRemoveMarked and OnEnterUsers
  // select the group again themselves.
  m_pGroupUsers->SelectGroup(target);
  m_lstTarget->clear();
  FillMembers(m_lstTarget, m_pUsers->Find(QString(), 2, target));
  ShowCounts(m_lstTarget, m_stcTargetCount, 10);
}

// Marks only change the second number; the list is not refilled.
void VMGroupsDlg::OnTemplateMarked() { ShowCounts(m_lstTemplate, m_stcTemplateCount, 7); }

void VMGroupsDlg::OnTargetMarked() { ShowCounts(m_lstTarget, m_stcTargetCount, 7); }

// blanks sets the gap between caption and numbers: 12 members, 3 marked and 7 blanks give
// "Teilnehmer / markiert:       12 / 3".
void VMGroupsDlg::ShowCounts(QListWidget* list, VMColorStatic* label, int blanks) {
  label->setText(u"Teilnehmer / markiert:"_s + QString(blanks, u' ') +
                 QString::number(list->count()) + u" / "_s +
                 QString::number(list->selectedItems().size()));
}

void VMGroupsDlg::Notice(const QString& text) { VMMessageDlg::ShowNotice(text, this); }

// UserIDs of the entries MarkedEntriesOrAll returns, in list order; empty when staff cancel or the
// list has no entries.
QList<int32_t> VMGroupsDlg::MarkedOrAll(QListWidget* list, const QString& question,
                                        const QString& allCaption) {
  const QList<QListWidgetItem*> entries = MarkedEntriesOrAll(list, question, allCaption);
  QList<int32_t> ids;
  ids.reserve(entries.size());
  for (const QListWidgetItem* entry : entries)
    ids.append(entry->data(kMemberIdRole).toInt());
  return ids;
}

QList<QListWidgetItem*> VMGroupsDlg::MarkedEntriesOrAll(QListWidget* list, const QString& question,
                                                        const QString& allCaption) {
  // Every marked entry, in list order.
  QList<QListWidgetItem*> entries;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) entries.append(list->item(i));
  }
  if (!entries.isEmpty()) return entries;
  // Staff are asked only when nothing is marked; any result other than 2 ends with an empty list,
  // and an empty list also yields nothing after the answer 2.
  VMMessageDlg ask(question, u"Abbruch"_s, allCaption, QString(), this);
  if (ask.DoModal() != 2) return {};
  for (int i = 0; i < list->count(); ++i)
    entries.append(list->item(i));
  return entries;
}

// --- Groups ------------------------------------------------------------------------------------

void VMGroupsDlg::OnNewGroup() {
  // A refused Add leaves the lists as they are; otherwise the new group's name makes it the
  // current target.
  VMUserGroupDlg entry(QString(), -1, this);
  if (entry.DoModal() != IDOK) return;
  if (!m_pGroups->Add(entry.GetName(), entry.GetLeader())) return;
  FillGroupLists(entry.GetName());
}

void VMGroupsDlg::OnEditGroup() {
  const int32_t target = CurrentTarget();
  if (target < 0) {
    Notice(u"Wählen Sie zuerst die Gruppe aus, die Sie editieren möchten !"_s);
    return;
  }
  // The group is looked up again after the modal dialog, so the current row is the target's when
  // Edit runs.
  if (!m_pGroups->FindID(target)) return;
  VMUserGroupDlg entry(m_pGroups->GetName(), m_pGroups->GetUserID(), this);
  if (entry.DoModal() != IDOK) return;
  if (!m_pGroups->FindID(target) || !m_pGroups->Edit(entry.GetName(), entry.GetLeader())) return;
  FillGroupLists(entry.GetName());
}

void VMGroupsDlg::OnDeleteGroup() {
  const int32_t target = CurrentTarget();
  if (target < 0) {
    Notice(u"Wählen Sie zuerst die Gruppe aus, die Sie löschen wollen !"_s);
    return;
  }
  const int32_t members = m_pGroupUsers->SelectGroup(target);
  m_pLends->SelectLends(-1, target, -1, -1, QString());
  // A group without members is deleted without a question; with members, the question either warns
  // that loans become single loans or only mentions the members.
  if (members > 0) {
    const QString question =
        m_pLends->GetCount() > 0
            ? u"Es befinden sich noch Teilnehmer mit Ausleihen in dieser Gruppe. Wenn Sie die "
              u"Gruppe löschen, werden diese Gruppenausleihen in Einzelausleihen umgewandelt."_s
            : u"Es befinden sich noch Teilnehmer in dieser Gruppe. Wollen Sie sie trotzdem "
              u"löschen ?"_s;
    VMMessageDlg ask(question, u"Abbruch"_s, u"Löschen"_s, QString(), this);
    if (ask.DoModal() != 2) return;
  }
  // The loans become single loans and the group goes, or nothing changes.
  AtomicWrite::Run(*g_pDatabase, [&] {
    // The loans are selected again inside the write, so the loop edits them as they stand at that
    // moment.
    m_pLends->SelectLends(-1, target, -1, -1, QString());
    const int32_t loans = m_pLends->GetCount();
    for (int32_t i = 0; i < loans; ++i) {
      m_pLends->SetPos(i);
      // Each loan keeps its return date and gets -2 in place of the group; a failed edit or a
      // failed delete returns false and so ends the write.
      if (!m_pLends->Edit(m_pLends->GetReturn(), -2)) return false;
    }
    return m_pGroups->FindID(target) && m_pGroups->Delete();
  });
  // The deleted group is no longer found, so the target combo ends without a current entry.
  FillGroupLists(QString());
}

void VMGroupsDlg::OnAgeGroups() {
  // The dialog is hidden while the rename dialog is open, and shown again at the end only if
  // ShowWindow reported it visible before.
  const bool shown = ShowWindow(SW_HIDE);
  // The groups are renamed by id, so their order cannot shift between reading and renaming.
  m_pGroups->Requery();
  const int32_t count = m_pGroups->GetCount();
  QStringList oldNames;
  QList<int32_t> ids;
  QList<int32_t> leaders;
  for (int32_t i = 0; i < count; ++i) {
    m_pGroups->SetPos(i);
    oldNames.append(m_pGroups->GetName());
    ids.append(m_pGroups->GetGroupID());
    leaders.append(m_pGroups->GetUserID());
  }
  QStringList newNames;
  // The rename dialog fills newNames; the loops below take newNames[i] as the new name of ids[i],
  // keeping leaders[i].
  VMRenameDlg rename(oldNames, newNames, VMRenameDlg::kGroups, this);
  if (rename.DoModal() == IDOK) {
    // Names may hold no quote, so the temporary names meet no stored name; a new name may be
    // another group's former one, which the first pass has already given up.
    AtomicWrite::Run(*g_pDatabase, [&] {
      for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!m_pGroups->FindID(ids[i]) ||
            !m_pGroups->Edit(u"'"_s + QString::number(i) + u"ReNaMe"_s, leaders[i]))
          return false;
      }
      for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!m_pGroups->FindID(ids[i]) || !m_pGroups->Edit(newNames[i], leaders[i])) return false;
      }
      return true;
    });
    FillGroupLists(QString());
  }
  if (shown) ShowWindow(SW_SHOW);
}

// --- Participants ------------------------------------------------------------------------------

void VMGroupsDlg::OnAddMarked() {
  // Checks the template first, then the target; a class may serve as template here.
  const TemplateChoice choice = CurrentTemplate();
  if (!choice.chosen) {
    Notice(u"Bitte wählen Sie zuerst die Gruppe aus, aus der Sie Teilnehmer hinzufügen möchten "
           u"(die Gruppen-Vorlage) !"_s);
    return;
  }
  const int32_t target = CurrentTarget();
  if (target < 0) {
    Notice(u"Bitte wählen Sie zuerst die Gruppe aus, zu der Sie Teilnehmer hinzufügen möchten "
           u"(die zu verändernde Gruppe) !"_s);
    return;
  }
  const QList<QListWidgetItem*> entries = MarkedEntriesOrAll(
      m_lstTemplate,
      u"Sie haben keine Teilnehmer markiert. Möchten Sie alle Teilnehmer zu der Gruppe "
      u"hinzufügen ?"_s,
      u"Alle hinzufügen"_s);
  if (entries.isEmpty()) return;
  // The target's current members are collected so that users already in it are skipped without a
  // write.
  const int32_t count = m_pGroupUsers->SelectGroup(target);
  QSet<int32_t> members;
  for (int32_t i = 0; i < count; ++i) {
    m_pGroupUsers->SetPos(i);
    members.insert(m_pGroupUsers->GetUserID());
  }
  // Sorting is off during the adds, and one sortItems call then orders the new entries with the
  // old ones.
  m_lstTarget->setSortingEnabled(false);
  for (const QListWidgetItem* entry : entries) {
    const int32_t userId = entry->data(kMemberIdRole).toInt();
    if (members.contains(userId)) continue;
    // A membership that could not be stored (message shown) gets no entry.
    if (!m_pGroupUsers->AddUser(userId)) continue;
    members.insert(userId);
    // The entry reuses the template entry's text instead of reading the user again.
    auto* item = new GroupMemberItem(entry->text());
    item->setData(kMemberIdRole, userId);
    m_lstTarget->addItem(item);
  }
  m_lstTarget->setSortingEnabled(true);
  m_lstTarget->sortItems();
  ShowCounts(m_lstTarget, m_stcTargetCount, 7);
}

// Each user is checked on its own: one with loans in this group stays, and the others are removed
// one by one, not inside a single write.
void VMGroupsDlg::OnRemoveMarked() {
  const int32_t target = CurrentTarget();
  if (target < 0) {
    Notice(u"Bitte wählen Sie zuerst die Gruppe aus, aus der Sie Teilnehmer entfernen möchten (die "
           u"zu verändernde Gruppe) !"_s);
    return;
  }
  const QList<int32_t> ids = MarkedOrAll(
      m_lstTarget,
      u"Sie haben keine Teilnehmer markiert. Möchten Sie alle Teilnehmer aus der Gruppe "
      u"entfernen ?"_s,
      u"Alle entfernen"_s);
  if (ids.isEmpty()) return;
  // Selects the target's memberships so that FindUser and Delete below act within this group.
  m_pGroupUsers->SelectGroup(target);
  int refused = 0;
  for (const int32_t userId : ids) {
    m_pLends->SelectLends(userId, target, -1, -1, QString());
    if (m_pLends->GetCount() > 0) {
      ++refused;
      continue;
    }
    if (m_pGroupUsers->FindUser(userId)) m_pGroupUsers->Delete();
  }
  if (refused > 0) {
    Notice(QString::number(refused) +
           u" Benutzer haben noch Medien innerhalb dieser Gruppe ausgeliehen und können deshalb "
           u"nicht aus der Gruppe entfernt werden."_s);
  }
  // The list is read again from the database, so it shows exactly the members that remain.
  OnTargetChanged();
}

// Checks in order: a target, a template, that the template is a group, and that the two differ.
void VMGroupsDlg::OnRegroupMarked() {
  const int32_t target = CurrentTarget();
  if (target < 0) {
    Notice(u"Bitte wählen Sie zuerst die Gruppe aus, in die Sie Teilnehmer umgruppieren möchten "
           u"(die zu verändernde Gruppe) !"_s);
    return;
  }
  const TemplateChoice choice = CurrentTemplate();
  if (!choice.chosen) {
    Notice(u"Bitte wählen Sie zuerst die Gruppe aus, aus der Sie Teilnehmer umgruppieren möchten "
           u"(die Gruppen-Vorlage) !"_s);
    return;
  }
  if (choice.isClass) {
    Notice(u"Aus Klassen können Teilnehmer nicht umgruppiert werden !"_s);
    return;
  }
  if (choice.groupId == target) {
    Notice(u"Die Gruppen-Vorlage und die zu verändernde Gruppe müssen sich unterscheiden !"_s);
    return;
  }
  const QList<int32_t> ids = MarkedOrAll(
      m_lstTemplate,
      u"Sie haben keine Teilnehmer markiert. Möchten Sie alle Teilnehmer umgruppieren ?"_s,
      u"Alle umgruppieren"_s);
  if (ids.isEmpty()) return;
  // A second GroupUsers object holds the target's memberships, so m_pGroupUsers can stay on the
  // template group's.
  GroupUsers targetMembers(g_pDatabase);
  // The memberships and the group loans move together, or nothing moves.
  AtomicWrite::Run(*g_pDatabase, [&] {
    m_pGroupUsers->SelectGroup(choice.groupId);
    targetMembers.SelectGroup(target);
    for (const int32_t userId : ids) {
      if (m_pGroupUsers->FindUser(userId)) {
        // A user already in the target only loses the template membership; anyone else has that
        // membership moved to the target.
        const bool moved = targetMembers.FindUser(userId) ? m_pGroupUsers->Delete()
                                                          : m_pGroupUsers->MoveToGroup(target);
        if (!moved) return false;
      }
      // The user's loans in the template group go to the target group with their return dates
      // unchanged, whether or not a membership was found.
      m_pLends->SelectLends(userId, choice.groupId, -1, -1, QString());
      const int32_t loans = m_pLends->GetCount();
      for (int32_t i = 0; i < loans; ++i) {
        m_pLends->SetPos(i);
        if (!m_pLends->Edit(m_pLends->GetReturn(), target)) return false;
      }
    }
    return true;
  });
  // Both combos and both lists are rebuilt, so each group shows its new members.
  FillGroupLists(QString());
}

void VMGroupsDlg::OnEnterUsers() {
  const int32_t target = CurrentTarget();
  if (target < 0) {
    Notice(u"Bitte wählen Sie zuerst die Gruppe aus, deren Zusammensetzung Sie verändern "
           u"möchten !"_s);
    return;
  }
  m_pGroupUsers->SelectGroup(target);
  // Repeats until the prompt is cancelled; an unknown user or one already in the group is skipped
  // without a message.
  for (;;) {
    VMUserPromptDlg prompt(u"Geben/Scannen Sie den nächsten Benutzer ein, den Sie in die Gruppe "
                           u"einfügen möchten oder klicken Sie auf 'Abbruch'."_s,
                           true, this);
    if (prompt.DoModal() != IDOK) break;
    const int32_t userId = prompt.FoundID();
    if (!m_pUsers->SelectByID(userId) || m_pGroupUsers->FindUser(userId)) continue;
    // AddMemberEntry reads the row that SelectByID has just positioned m_pUsers on.
    if (m_pGroupUsers->AddUser(userId)) AddMemberEntry(m_lstTarget);
  }
  ShowCounts(m_lstTarget, m_stcTargetCount, 7);
}

void VMGroupsDlg::OnNewUsers() {
  // New users belong to no group yet: the lists stay as they are.
  UserEntryRuns::EnterNewUsers(*this);
}
