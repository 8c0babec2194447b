/*
 * Searches users by name, class, group, update-date range, status and three tri-state properties,
 * lists the hits and runs actions on the listed or marked users. OnInitDialog opens the owner's
 * tables, loads the column layout, fills the date and group combos and runs a first search. Each
 * search reads the controls into a UserSearchCriteria and lets UserSearch::Find position the hits
 * in m_pUsers. It then adds one row per hit with SetListRow, keyed by UserID. Editing, deleting,
 * printing and exporting all work from those row ids, and after each change ShowValues shows the
 * counters m_lUserCount and m_lFound.
 */
#include "lending/VMUserResearchDlg.h"

#include "common/Conversions.h"
#include "common/OleDate.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/TableBase.h"
#include "data/tables/Abstracts.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Groups.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"
#include "lending/ClassAgeing.h"
#include "lending/UserEntryRuns.h"
#include "lending/UserExport.h"
#include "lending/UserListScript.h"
#include "lending/UserSearch.h"
#include "lending/VMRenameDlg.h"
#include "lending/VMUserExportDlg.h"
#include "platform/Platform.h"
#include "print/ListPrintRun.h"
#include "services/CodeEntry.h"
#include "ui/ModalRunner.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMColorStatic.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace Qt::StringLiterals;

// Static, so the question about many update dates comes up at most once per program run, whichever
// dialog instance asks it.
bool VMUserResearchDlg::s_bManyUpdatesAsked = false;

namespace {

constexpr uint16_t kUserResearchHelpId = 35;
constexpr int kUserResearchTemplate = 133;
// Gives every user the same Actualized value, so all users afterwards share one update date.
const QString kUserResearchEqualize = u"UPDATE UsersTab SET Actualized = DateValue('1.1.2000')"_s;

// Places a label from dialog units without a control id. A label that must be reached later, like
// the class label, goes through AddControl instead.
VMColorStatic* AddUserResearchLabel(QWidget* parent, const QString& text, const QRect& rect) {
  auto* label = new VMColorStatic(parent);
  label->setText(text);
  label->setGeometry(VMDialog::DialogUnitsToPixels(rect));
  return label;
}

// The list cell of a user field for the current user.
QString UserCellText(int field, const Users& users) {
  // Any field number without a case gives an empty cell, so a shown column for such a field stays
  // blank.
  switch (field) {
    case 70:
      return users.GetSurname();
    case 71:
      return users.GetName();
    case 72:
      return users.GetIdentifier();
    case 98:
      return FormatUserCode(users, false);
    case 73:
      return users.GetSex();
    case 74:
      return users.GetBirthdayText();
    case 75:
      return users.GetStreet();
    case 76:
      return users.GetCity();
    case 77:
      return users.GetTelephone();
    case 78:
      return users.GetGroup();
    case 79:
      return users.GetComments();
    case 80:
      return users.GetVariable1();
    case 81:
      return users.GetVariable2();
    case 82:
      return users.GetStatusName();
    case 83:
      return users.GetPermissionText();
    case 84:
      return users.GetTeacherText();
    case 85:
      return CurrencyToStr(users.GetAccount(), false);
    case 87:
      return users.GetActualizedText();
    default:
      return {};
  }
}

// 1 ticked, 0 not ticked, 2 the third state ("either").
int16_t UserResearchTriState(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::Unchecked:
      return 0;
    default:
      return 2;
  }
}

} // namespace

// Only controls that are read later are members. The status radios other than "Alle" are created
// inline and reached afterwards through GetDlgItem by their ids.
VMUserResearchDlg::VMUserResearchDlg(QWidget* parent)
    : VMDialog(kUserResearchHelpId, kUserResearchTemplate, parent), m_edtSurname(new QLineEdit),
      m_edtName(new QLineEdit), m_edtClass(new QLineEdit), m_cmbGroup(new QComboBox),
      m_cmbFrom(new QComboBox), m_cmbTo(new QComboBox), m_radAll(new QRadioButton(u"Alle"_s)),
      m_radAnd(new QRadioButton(u"Und-verknüpft"_s)),
      m_radOr(new QRadioButton(u"Oder-verknüpft"_s)),
      m_chkTeacher(new QCheckBox(u"Gruppenleiter"_s)),
      m_chkPermission(new QCheckBox(u"Ausleihberecht."_s)),
      m_chkLoans(new QCheckBox(u"hat Ausleihen"_s)), m_edtUserCount(new QLineEdit),
      m_edtFound(new QLineEdit), m_lstUsers(new ResultList) {
  SetTemplateSize(520, 330);
  // Created in the order the operator goes through them (the tab order).
  AddUserResearchLabel(this, u"Name:"_s, QRect(12, 40, 44, 10));
  m_edtSurname->setMaxLength(50);
  AddControl(kSurnameEdit, m_edtSurname, QRect(58, 38, 110, 12));
  AddUserResearchLabel(this, u"Vorname:"_s, QRect(12, 55, 44, 10));
  m_edtName->setMaxLength(50);
  AddControl(kNameEdit, m_edtName, QRect(58, 53, 110, 12));
  auto* classLabel = new VMColorStatic;
  classLabel->setText(u"Klasse:"_s);
  AddControl(kClassLabel, classLabel, QRect(12, 70, 44, 10));
  m_edtClass->setMaxLength(50);
  AddControl(kClassEdit, m_edtClass, QRect(58, 68, 110, 12));
  AddUserResearchLabel(this, u"Gruppe:"_s, QRect(12, 85, 44, 10));
  AddControl(kGroupCombo, m_cmbGroup, QRect(58, 83, 110, 14));
  AddUserResearchLabel(this, u"Aktualisierung:"_s, QRect(12, 102, 60, 10));
  AddControl(kFromCombo, m_cmbFrom, QRect(74, 100, 70, 14));
  AddControl(kToCombo, m_cmbTo, QRect(148, 100, 70, 14));

  AddUserResearchLabel(this, u"Status:"_s, QRect(186, 38, 60, 10));
  AddControl(kAllRadio, m_radAll, QRect(186, 49, 76, 11));
  AddControl(kReaderRadio, new QRadioButton(u"Leser"_s), QRect(186, 60, 76, 11));
  AddControl(kLenderRadio, new QRadioButton(u"Verleiher"_s), QRect(186, 71, 76, 11));
  AddControl(kAdministratorRadio, new QRadioButton(u"Systembetreuer"_s), QRect(186, 82, 76, 11));

  AddUserResearchLabel(this, u"Eigenschaften:"_s, QRect(270, 38, 70, 10));
  // All three boxes become tri-state so each can mean yes, no or don't care; OnInitDialog starts
  // them in the middle state.
  for (QCheckBox* box : {m_chkTeacher, m_chkPermission, m_chkLoans})
    box->setTristate(true);
  AddControl(kTeacherCheck, m_chkTeacher, QRect(270, 49, 76, 11));
  AddControl(kPermissionCheck, m_chkPermission, QRect(270, 60, 76, 11));
  AddControl(kLoansCheck, m_chkLoans, QRect(270, 71, 76, 11));

  // The joins stand in a group of their own, apart from the status radios.
  auto* joins = new QWidget(this);
  // The container is sized in dialog units, and the two radios split its pixel height in half,
  // with the And radio on top.
  joins->setGeometry(DialogUnitsToPixels(QRect(354, 38, 80, 24)));
  m_radAnd->setParent(joins);
  m_radOr->setParent(joins);
  m_radAnd->setGeometry(0, 0, joins->width(), joins->height() / 2);
  m_radOr->setGeometry(0, joins->height() / 2, joins->width(), joins->height() / 2);
  // RegisterControl gives the two radios ids even though they are children of the container rather
  // than placed by AddControl.
  RegisterControl(kAndRadio, m_radAnd);
  RegisterControl(kOrRadio, m_radOr);
  AddButton(kSearchButton, u"&Suchen"_s, QRect(354, 68, 80, 15))->setDefault(true);

  AddUserResearchLabel(this, u"Benutzer:"_s, QRect(440, 40, 36, 10));
  m_edtUserCount->setReadOnly(true);
  AddControl(kUserCountEdit, m_edtUserCount, QRect(476, 38, 34, 12));
  AddUserResearchLabel(this, u"Gefunden:"_s, QRect(440, 55, 36, 10));
  m_edtFound->setReadOnly(true);
  AddControl(kFoundEdit, m_edtFound, QRect(476, 53, 34, 12));

  m_lstUsers->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddControl(kList, m_lstUsers, QRect(12, 120, 498, 150));

  AddButton(kEditButton, u"&Benutzerdaten editieren.."_s, QRect(12, 274, 100, 14));
  AddButton(kDeleteButton, u"Benutzer &löschen"_s, QRect(116, 274, 76, 14));
  AddButton(kShowByCodeButton, u"Nr. ... &anzeigen.."_s, QRect(196, 274, 70, 14));
  AddButton(kListFieldsButton, u"Listen&felder.."_s, QRect(270, 274, 60, 14));
  AddButton(kEqualizeButton, u"Akt. gleichsetzen"_s, QRect(334, 274, 66, 14));
  // This button sits beside the date combos in the upper area, not in the button row at the
  // bottom.
  AddButton(kAgeClassesButton, u"Klassen altern.."_s, QRect(334, 100, 66, 14));
  AddButton(kExportButton, u"Exportieren.."_s, QRect(404, 274, 60, 14));

  AddButton(kNewUserButton, u"&neuer Benutzer.."_s, QRect(12, 306, 90, 15));
  AddButton(kPrintButton, u"Liste &drucken.."_s, QRect(106, 306, 90, 15));
  AddButton(IDCANCEL, u"Ende"_s, QRect(454, 306, 56, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(454, 10, 56, 15));

  // When a radio turns on, its value goes into m_nStatus, which ReadCriteria passes on; the on
  // test ignores the signal of the radio turning off. The administrator radio maps to 4.
  const std::array<std::pair<int, int16_t>, 4> statusRadios{
      {{kAllRadio, 0}, {kReaderRadio, 1}, {kLenderRadio, 2}, {kAdministratorRadio, 4}}};
  for (const auto& [id, status] : statusRadios) {
    // GetDlgItem must find these ids, so this loop has to come after the AddControl calls above.
    auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(id));
    connect(radio, &QRadioButton::toggled, this, [this, status = status](bool on) {
      if (on) m_nStatus = status;
    });
  }
}

bool VMUserResearchDlg::OnInitDialog() {
  m_MoveButtons[0] = {kNewUserButton, 1, 2, 1};
  m_MoveButtons[1] = {kPrintButton, 2, 2, 1};
  m_MoveButtons[2] = {-1, 0, 0, 0};
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  // The table objects must exist before the counts, combos and first search below use them.
  NewUsers(false);
  NewGroups(false);
  NewLends(false);
  NewAbstracts(false);
  NewPrint(false);
  NewLayouts(false);
  NewElements(false);
  LoadListColumns(m_lstUsers, 0);

  // The middle state leaves the property unfiltered; UserResearchTriState reads it as 2.
  for (QCheckBox* box : {m_chkTeacher, m_chkPermission, m_chkLoans})
    box->setCheckState(Qt::PartiallyChecked);
  m_radAll->setChecked(true);
  m_radAnd->setChecked(true);
  m_lUserCount = m_pUsers->Count();
  ShowValues();
  // Without the class option configured, the class edit and its label are hidden. The label was
  // added through AddControl so it can be fetched here by id.
  if (!g_pConfigSet->m_User_Group) {
    m_edtClass->hide();
    GetDlgItem(kClassLabel)->hide();
  }

  // The question comes before FillUpdateLists, so equalizing shrinks the date combos at once.
  // Answer 2 is the second button, "gleichsetzen".
  const int32_t dates = m_pUsers->GetUpdates();
  if (!s_bManyUpdatesAsked && dates >= kManyUpdateDates) {
    s_bManyUpdatesAsked = true;
    VMMessageDlg question(
        u"Es existieren "_s + QString::number(dates) +
            u" verschiedene Aktualisierungsdaten in den Benutzerdatensätzen. Soll das "
            u"Aktualisierungsdatum aller Benutzer gleichgesetzt werden, um den Dialog "
            u"'Benutzer-Recherche' zu beschleunigen oder benötigen Sie die Daten noch ? (Im "
            u"Zweifelsfall lassen Sie die Aktualisierungsdaten gleichsetzen.)"_s,
        u"beibehalten"_s, u"gleichsetzen"_s, QString(), this);
    if (question.DoModal() == 2) EqualizeUpdateDates();
  }
  FillUpdateLists();
  FillGroupList();
  CollectCardSetLayouts(kUserCards, -1);
  // A first search with the default criteria fills the list on opening: all statuses, unfiltered
  // properties, all groups and the full date range.
  OnSearch();
  m_edtSurname->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMUserResearchDlg::OnCommand(int id) {
  switch (id) {
    case kSearchButton:
      OnSearch();
      return true;
    case kShowByCodeButton:
      OnShowByCode();
      return true;
    case kListFieldsButton:
      OnListFields();
      return true;
    case kPrintButton:
      OnPrintList();
      return true;
    case kEqualizeButton:
      OnEqualizeUpdates();
      return true;
    case kAgeClassesButton:
      OnAgeClasses();
      return true;
    case kExportButton:
      OnExport();
      return true;
    case kEditButton:
      OnEdit();
      return true;
    case kDeleteButton:
      OnDelete();
      return true;
    case kNewUserButton:
      OnNewUser();
      return true;
    case IDOK:
      // Enter searches.
      OnSearch();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// Saves the column layout before the dialog closes through IDCANCEL, the "Ende" button.
void VMUserResearchDlg::OnCancel() {
  SaveListColumns();
  VMDialog::OnCancel();
}

void VMUserResearchDlg::ShowValues() {
  m_edtUserCount->setText(QString::number(m_lUserCount));
  m_edtFound->setText(QString::number(m_lFound));
}

// Copies the controls into the criteria without touching the database, so OnSearch can read them
// before it clears the list.
UserSearchCriteria VMUserResearchDlg::ReadCriteria() const {
  UserSearchCriteria criteria;
  criteria.surname = m_edtSurname->text();
  criteria.firstName = m_edtName->text();
  criteria.className = m_edtClass->text();
  criteria.status = m_nStatus;
  criteria.teacher = UserResearchTriState(m_chkTeacher);
  criteria.permission = UserResearchTriState(m_chkPermission);
  criteria.loans = UserResearchTriState(m_chkLoans);
  // "(alle)" carries -1 as data, so both no selection and "(alle)" give groupId -1.
  criteria.groupId = m_cmbGroup->currentIndex() >= 0 ? m_cmbGroup->currentData().toInt() : -1;
  // "ab Anfang" and "bis Ende" carry no data, so toDate gives an invalid date and that bound stays
  // unset.
  const QDate from = m_cmbFrom->currentData().toDate();
  const QDate to = m_cmbTo->currentData().toDate();
  if (from.isValid()) criteria.from = OleDate(from);
  if (to.isValid()) criteria.to = OleDate(to);
  criteria.orJoined = m_radOr->isChecked();
  return criteria;
}

void VMUserResearchDlg::FillUpdateLists() {
  m_cmbFrom->clear();
  m_cmbTo->clear();
  // A negative count from GetUpdates counts as none, which leaves only the two open-ended items.
  const int32_t dates = std::max(m_pUsers->GetUpdates(), 0);
  m_cmbFrom->addItem(u"ab Anfang"_s);
  for (int32_t i = 0; i < dates; ++i) {
    m_pUsers->SetQueryPos(i);
    const OleDate date = m_pUsers->GetData().ToDate();
    if (!date.IsValid()) continue;
    const QString text = FormatDate(date);
    // Both combos get the same QDate as item data, and ReadCriteria reads it back. For example,
    // dates d1 and d2 give "ab Anfang", "ab d1", "ab d2" and "bis d1", "bis d2", "bis Ende"; a
    // date that is not valid is left out of both combos.
    m_cmbFrom->addItem(u"ab "_s + text, date.ToQDate());
    m_cmbTo->addItem(u"bis "_s + text, date.ToQDate());
  }
  m_cmbTo->addItem(u"bis Ende"_s);
  // The defaults cover the whole range: the first "from" item and the last "to" item.
  m_cmbFrom->setCurrentIndex(0);
  m_cmbTo->setCurrentIndex(m_cmbTo->count() - 1);
}

void VMUserResearchDlg::FillGroupList() {
  m_cmbGroup->clear();
  m_cmbGroup->addItem(u"(alle)"_s, -1);
  // Requery reloads the groups, so groups added or renamed since the last fill show up.
  m_pGroups->Requery();
  const int32_t groups = m_pGroups->GetCount();
  for (int32_t i = 0; i < groups; ++i) {
    m_pGroups->SetPos(i);
    m_cmbGroup->addItem(m_pGroups->GetName(), m_pGroups->GetGroupID());
  }
  // The list is sorted; "(alle)" stays first.
  m_cmbGroup->model()->sort(0);
  // "(alle)" is selected by its data rather than by index, which works wherever the sort puts it.
  m_cmbGroup->setCurrentIndex(m_cmbGroup->findData(-1));
}

// Builds the cells of the current m_pUsers record in m_nColOrder order, skipping hidden fields and
// stopping at the first negative entry. A negative row appends a new row keyed by UserID.
// Otherwise the cells of the existing row are overwritten and the row is deselected, so it drops
// out of MarkedUserIds.
void VMUserResearchDlg::SetListRow(int row) {
  QStringList cells;
  for (const int16_t field : m_nColOrder) {
    if (field < 0) break;
    if (m_bColShown[static_cast<size_t>(field)]) cells.append(UserCellText(field, *m_pUsers));
  }
  ResultListModel* model = m_lstUsers->Model();
  if (row < 0) {
    model->AddRow(m_pUsers->GetUserID(), cells);
    return;
  }
  for (int column = 0; column < cells.size(); ++column)
    model->SetItemText(row, column, cells[column]);
  m_lstUsers->selectionModel()->select(model->index(row, 0),
                                       QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// The criteria are read first. The list and the found count are then cleared and shown as 0 while
// the search runs under the wait cursor.
void VMUserResearchDlg::OnSearch() {
  const UserSearchCriteria criteria = ReadCriteria();
  WaitCursor wait;
  m_lstUsers->Model()->Clear();
  m_lFound = 0;
  ShowValues();
  // Find returns the hit count and leaves the hits reachable through SetPos by position.
  m_lFound = UserSearch::Find(*m_pUsers, criteria);
  const int32_t maximum = g_pConfigSet->m_Misc_UBaseMaxItems;
  // For example, 1500 hits with a maximum of 1000 give a notice, m_lFound becomes 1000 and only
  // positions 0 to 999 are listed.
  if (m_lFound > maximum) {
    VMMessageDlg::ShowNotice(u"Es wurden "_s + QString::number(m_lFound) +
                                 u" Benutzer gefunden, es werden davon aber nur "_s +
                                 QString::number(maximum) + u" angezeigt."_s,
                             this);
    m_lFound = maximum;
  }
  ShowValues();
  for (int32_t position = 0; position < m_lFound; ++position) {
    m_pUsers->SetPos(position);
    SetListRow(-1);
  }
  // The list stands sorted ascending by its first column.
  if (m_lstUsers->Model()->ColumnCount() > 0) SortListByColumn(0);
}

// Shows only the user whose card code is typed. The code must start with kUserCodePrefix; the rest
// is parsed as a number, and SelectByCode makes that user current. A missing prefix only beeps, -1
// means no such user, and -2 means an invalid card.
void VMUserResearchDlg::OnShowByCode() {
  VMInputDlg input(u"Bitte Benutzercode eingeben."_s, QString(), 20, this);
  if (input.DoModal() != IDOK) return;
  const QString text = input.Value().trimmed();
  if (!text.startsWith(kUserCodePrefix)) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const int32_t found = m_pUsers->SelectByCode(StrToLong(text.mid(kUserCodePrefix.size())));
  if (found == -1) {
    VMMessageDlg::ShowNotice(u"Es gibt keinen Benutzer mit diesem Code !"_s, this);
    return;
  }
  if (found == -2) {
    VMMessageDlg::ShowNotice(u"Dieser Benutzerausweis ist ungültig !"_s, this);
    return;
  }
  // On success the list holds only that user and the found count is 1.
  m_lstUsers->Model()->Clear();
  SetListRow(-1);
  m_lFound = 1;
  ShowValues();
}

// The list is emptied because its rows were built for the old column set; the next search refills
// it with the new columns.
void VMUserResearchDlg::OnListFields() {
  m_lstUsers->Model()->Clear();
  m_lFound = 0;
  ShowValues();
  ChooseListColumns();
}

// The statement runs through ErrorGuard::Run, and its bool result is returned.
bool VMUserResearchDlg::EqualizeUpdateDates() {
  return ErrorGuard::Run(false, [&] { g_pDatabase->Execute(kUserResearchEqualize); });
}

void VMUserResearchDlg::OnEqualizeUpdates() {
  VMMessageDlg question(u"Wollen Sie das Aktualisierungsdatum von allen Benutzern gleichsetzen ?"_s,
                        u"Nein"_s, u"Ja"_s, QString(), this);
  // Answer 1 is the first button, "Nein". Listed rows and the date combos would still show the old
  // dates, so the list is cleared and the combos are rebuilt after the update.
  if (question.DoModal() == 1) return;
  m_lstUsers->Model()->Clear();
  m_lFound = 0;
  ShowValues();
  EqualizeUpdateDates();
  FillUpdateLists();
}

void VMUserResearchDlg::OnAgeClasses() {
  // The dialog hides while the rename dialog runs and is shown again only if it was visible
  // before.
  const bool shown = ShowWindow(SW_HIDE);
  // An unfiltered query whose GetGroups entries supply the names offered for renaming, one per
  // query position.
  TableBase query(QString(), g_pDatabase);
  const int32_t count = std::max(query.GetGroups(), 0);
  QStringList oldNames;
  for (int32_t i = 0; i < count; ++i) {
    query.SetQueryPos(i);
    oldNames.append(query.GetData().ToText());
  }
  QStringList newNames;
  VMRenameDlg rename(oldNames, newNames, VMRenameDlg::kClasses, this);
  // Names change only on IDOK, with the parallel old and new lists passed to ClassAgeing::Rename;
  // the group combo is refilled either way.
  if (rename.DoModal() == IDOK) ClassAgeing::Rename(*g_pDatabase, oldNames, newNames);
  FillGroupList();
  if (shown) ShowWindow(SW_SHOW);
}

// With an empty list there is nothing to print, so it only beeps. The run is told whether any rows
// are marked, and AllEntries then picks either every listed user in row order or only the marked
// ones.
void VMUserResearchDlg::OnPrintList() {
  const ResultListModel* rows = m_lstUsers->Model();
  if (rows->RowCount() == 0) {
    Platform::Instance().MessageBeep(MB_OK);
    return;
  }
  const QList<int32_t> marked = MarkedUserIds();
  ListPrintRun run(UserListScript::kLayoutKind, !marked.isEmpty(), UserListScript::kSubtype,
                   QString(), this);
  if (!run.Start()) return;
  QList<int32_t> printed;
  if (run.AllEntries()) {
    for (int row = 0; row < rows->RowCount(); ++row)
      printed.append(static_cast<int32_t>(rows->ItemData(row)));
  } else {
    printed = marked;
  }
  // The progress display is sized to the number of users printed and advanced through the Step
  // callback the script writer calls.
  run.OpenProgress(printed.size());
  run.Append(UserListScript::Write(printed, [&run] { run.Step(); }));
  run.Print();
}

QList<int32_t> VMUserResearchDlg::MarkedUserIds() const {
  // selectedRows follows the order of selection, so the rows are sorted to make the ids run from
  // top to bottom. For example, marking row 5 and then row 2 yields the ids of rows 2 and 5.
  QModelIndexList rows = m_lstUsers->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QList<int32_t> ids;
  for (const QModelIndex& index : rows)
    ids.append(static_cast<int32_t>(m_lstUsers->Model()->ItemData(index.row())));
  return ids;
}

void VMUserResearchDlg::OnEdit() {
  const QList<int32_t> ids = MarkedUserIds();
  if (ids.isEmpty()) {
    Platform::Instance().MessageBeep(MB_OK);
    return;
  }
  // After each user is edited, the callback finds that user's row by UserID and rewrites it from
  // the current record; a user with no row is left alone.
  UserEntryRuns::EditUsers(*this, ids, [&](qsizetype index) {
    const int row = m_lstUsers->Model()->FindItemData(ids[index]);
    if (row >= 0) SetListRow(row);
  });
  FillGroupList();
}

// After new users are entered, the total, the date combos and the group combo are refreshed, while
// the result list is kept as it is.
void VMUserResearchDlg::OnNewUser() {
  UserEntryRuns::EnterNewUsers(*this);
  m_lUserCount = m_pUsers->Count();
  ShowValues();
  FillUpdateLists();
  FillGroupList();
}

// Expects m_pUsers to stand on this user, since the name and status come from the current record.
// It refuses with a notice while the user has lends of either kind, still leads a group or has
// abstracts, and it first asks before deleting an administrator. The checks stop at the first
// refusal.
bool VMUserResearchDlg::MayDeleteUser(int32_t userId) {
  const QString name = u"Der Benutzer '"_s + m_pUsers->GetDisplayName(false) + u"' "_s;
  if (m_pUsers->GetStatus() == ROLE_ADMIN) {
    VMMessageDlg question(name + u"hat Systembetreuer-Status. Wollen Sie ihn wirklich löschen ?"_s,
                          u"Nein"_s, u"Ja, löschen"_s, QString(), this);
    if (question.DoModal() == 1) return false;
  }
  // Two lend queries with different selectors separate lends made singly from lends within groups,
  // and each gets its own notice.
  m_pLends->SelectLends(userId, -3, -1, -1, QString());
  if (m_pLends->GetCount() > 0) {
    VMMessageDlg::ShowNotice(name + u"hat (durch Einzelausleihe) noch Medien ausgeliehen und kann "
                                    u"deshalb nicht gelöscht werden !"_s,
                             this);
    return false;
  }
  m_pLends->SelectLends(userId, -1, -1, -1, QString());
  if (m_pLends->GetCount() > 0) {
    VMMessageDlg::ShowNotice(name + u"hat (innerhalb von Gruppen) noch Medien ausgeliehen und kann "
                                    u"deshalb nicht gelöscht werden !"_s,
                             this);
    return false;
  }
  // The group found by FindUser is the one whose name GetName puts into the notice.
  if (m_pGroups->FindUser(userId)) {
    VMMessageDlg::ShowNotice(name + u"ist noch Leiter der Gruppe '"_s + m_pGroups->GetName() +
                                 u"'. Bevor er gelöscht werden kann, muss die Gruppe einen "
                                 u"anderen Leiter zugewiesen bekommen oder ebenfalls gelöscht "
                                 u"werden."_s,
                             this);
    return false;
  }
  if (m_pAbstracts->FindUser(userId)) {
    VMMessageDlg::ShowNotice(name + u"hat Abstracts zu Medientiteln eingegeben, welche akzeptiert "
                                    u"oder gelöscht werden müssen bevor der Benutzer gelöscht "
                                    u"werden kann !"_s,
                             this);
    return false;
  }
  return true;
}

// Asks once for all marked users, then checks and deletes each user separately. A user that cannot
// be selected, is refused or fails to delete is skipped and keeps its row.
void VMUserResearchDlg::OnDelete() {
  const QList<int32_t> ids = MarkedUserIds();
  if (ids.isEmpty()) {
    Platform::Instance().MessageBeep(MB_OK);
    return;
  }
  VMMessageDlg question(u"Wollen Sie wirklich "_s + QString::number(ids.size()) +
                            u" Benutzer löschen ?"_s,
                        u"Nein"_s, u"Ja"_s, QString(), this);
  if (question.DoModal() == 1) return;
  {
    WaitCursor wait;
    for (const int32_t userId : ids) {
      if (!m_pUsers->SelectByID(userId) || !MayDeleteUser(userId)) continue;
      // The user and the user's pending cards go together or stay together.
      const bool deleted = AtomicWrite::Run(*g_pDatabase, [&] {
        DeletePrintOrders(userId);
        return m_pUsers->Delete();
      });
      if (!deleted) continue;
      const int row = m_lstUsers->Model()->FindItemData(userId);
      if (row >= 0) m_lstUsers->Model()->RemoveRow(row);
      --m_lFound;
    }
  }
  // The date and group combos and the total are rebuilt once after the whole batch, not once per
  // user.
  FillUpdateLists();
  FillGroupList();
  m_lUserCount = m_pUsers->Count();
  ShowValues();
}

// The scope dialog is told whether rows and marks exist, so it can disable an empty scope; an
// empty path means the save dialog was cancelled.
void VMUserResearchDlg::OnExport() {
  const QList<int32_t> marked = MarkedUserIds();
  ResultListModel* model = m_lstUsers->Model();
  VMUserExportDlg choice(model->RowCount() > 0, !marked.isEmpty(), this);
  if (choice.DoModal() != IDOK) return;
  const QString path = ModalRunner::Instance().GetSaveFileName(
      this, u"Speichern unter:"_s, QString(), u"SQLite-Datenbank (*.db)"_s, u"db"_s);
  if (path.isEmpty()) return;

  QList<int32_t> ids;
  const QList<int32_t>* chosen = nullptr;
  // AllInList collects every listed UserID in row order, Marked uses the marked ids, and All
  // leaves the pointer null.
  if (choice.GetScope() == VMUserExportDlg::Scope::AllInList) {
    for (int row = 0; row < model->RowCount(); ++row)
      ids.append(static_cast<int32_t>(model->ItemData(row)));
    chosen = &ids;
  } else if (choice.GetScope() == VMUserExportDlg::Scope::Marked) {
    chosen = &marked;
  }
  // A single notice reports whether UserExport::Write succeeded.
  const bool written = UserExport::Write(path, choice.Choice(), *m_pUsers, chosen);
  VMMessageDlg::ShowNotice(written ? u"Benutzerdaten wurden erfolgreich exportiert."_s
                                   : u"Es ist ein Fehler beim Exportieren aufgetreten."_s,
                           this);
}
