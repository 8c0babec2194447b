/*
 * Runs the user import: the operator picks a source file, the dialog works out its kind, asks for
 * the layout first if it is a text file, opens it through m_opener and previews the records of one
 * table. Import schemas come from m_pImports, plus a "(neu)" entry, and are edited one target
 * field at a time; each entry's rule and update flag are copied back into m_Schema only when
 * OnFieldChange runs. That is why saving, copying and testing all call it first. Test builds a
 * UserImportCheck that fills the rule list and enables "Importieren" only when it passes, and any
 * later change to the source, schema or rules disables it again through EnableImport(false).
 * Import then feeds the selected rows to UserImportRun.
 */
#include "import/VMUserImportDlg.h"

#include "common/ProgressDisplay.h"
#include "common/TextHelpers.h"
#include "data/engine/CCrack.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Imports.h"
#include "import/ImportSourceError.h"
#include "import/SourceTable.h"
#include "import/UserImportRun.h"
#include "import/VMTextImportDlg.h"
#include "net/ServerUi.h"
#include "platform/Platform.h"
#include "ui/CollatedChoices.h"
#include "ui/DataExchange.h"
#include "ui/ModalRunner.h"
#include "ui/VMColorStatic.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelection>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Combo data of the "(neu)" entry. m_lCurrentSchema holds it while no stored schema is loaded, and
// the save, copy, rename and delete paths test for it.
constexpr int kUserImportNewSchema = -1;
const QString kUserImportNewName = u"(neu)"_s;
const QString kUserImportNameExists =
    u"Es existiert bereits ein Importschema mit dieser Bezeichnung !"_s;

VMColorStatic* UserImportLabel(const QString& text) {
  auto* label = new VMColorStatic;
  label->setText(text);
  return label;
}

// Flat, row-wise lists with no columns until header labels are set. The last section is not
// stretched, so the widths from UserImportColumnWidth hold as set.
QTreeWidget* UserImportList(QAbstractItemView::SelectionMode mode) {
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(mode);
  list->setColumnCount(0);
  list->header()->setStretchLastSection(false);
  return list;
}

// A column as wide as its widest cell, at least 40 and at most 200 pixels, but never narrower than
// its heading, plus the border room.
int UserImportColumnWidth(const QTreeWidget& list, int column, int widestCell) {
  // Example: a widest cell of 250 and a heading of 60 give max(200, 60) + 12 = 212; OnInitDialog
  // passes 0, so a 30-pixel heading gives max(40, 30) + 12 = 52.
  const int heading =
      list.header()->fontMetrics().horizontalAdvance(list.headerItem()->text(column));
  return std::max(std::clamp(widestCell, 40, 200), heading) + 12;
}

} // namespace

// The order matters: SourceKindOf compares the chosen filter with entries 2 and 3 to tell dBase
// from FoxPro, since both use *.dbf.
const QStringList& VMUserImportDlg::FileFilters() {
  // The file chooser reads the patterns of a filter separated by blanks.
  static const QStringList filters = {u"MS-Access (*.mdb)"_s,
                                      u"Textdateien (*.txt *.asc *.csv *.tab)"_s,
                                      u"dBase (*.dbf)"_s, u"FoxPro (*.dbf)"_s, u"Paradox (*.db)"_s};
  return filters;
}

// Places every control at its template position and wires its signals. The display fields are
// read-only, as DoDataExchange only writes them.
VMUserImportDlg::VMUserImportDlg(QWidget* parent, SourceOpener opener)
    : VMDialog(16, 159, parent), m_opener(std::move(opener)), m_edtFileName(new QLineEdit),
      m_cmbTable(new QComboBox), m_edtRecordCount(new QLineEdit),
      m_lstSource(UserImportList(QAbstractItemView::SingleSelection)), m_cmbSchema(new QComboBox),
      m_cmbField(new QComboBox), m_edtType(new QLineEdit),
      m_chkUpdate(new QCheckBox(u"Aktualis.:"_s)), m_edtRule(new QLineEdit),
      m_lstRules(UserImportList(QAbstractItemView::ExtendedSelection)) {
  // A missing opener is replaced by one that builds an ImportSource directly, so OnChooseSource
  // can always call m_opener.
  if (!m_opener)
    m_opener = [](const QString& path, ImportSourceKind kind) {
      return std::make_unique<ImportSource>(path, kind);
    };
  SetTemplateSize(520, 332);
  AddControl(289, UserImportLabel(u"Datei:"_s), QRect(12, 40, 30, 10));
  m_edtFileName->setReadOnly(true);
  AddControl(kFileNameEdit, m_edtFileName, QRect(46, 38, 140, 12));
  AddButton(kChooseButton, u"aus&wählen"_s, QRect(190, 37, 50, 14));
  AddControl(292, UserImportLabel(u"Tabelle:"_s), QRect(252, 40, 32, 10));
  AddControl(kTableCombo, m_cmbTable, QRect(286, 38, 130, 14));
  AddControl(296, UserImportLabel(u"Einträge:"_s), QRect(424, 40, 36, 10));
  m_edtRecordCount->setReadOnly(true);
  AddControl(kRecordCountEdit, m_edtRecordCount, QRect(462, 38, 46, 12));
  AddControl(kSourceList, m_lstSource, QRect(12, 56, 496, 92));
  AddControl(298, UserImportLabel(u"Schema:"_s), QRect(12, 158, 32, 10));
  AddControl(kSchemaCombo, m_cmbSchema, QRect(46, 156, 150, 14));
  AddButton(kSaveButton, u"&sichern"_s, QRect(202, 155, 44, 14));
  AddButton(kRenameButton, u"&umben."_s, QRect(250, 155, 44, 14));
  AddButton(kCopyButton, u"&kopieren"_s, QRect(298, 155, 44, 14));
  AddButton(kDeleteButton, u"&löschen"_s, QRect(346, 155, 44, 14));
  AddControl(301, UserImportLabel(u"Feld:"_s), QRect(12, 177, 32, 10));
  AddControl(kFieldCombo, m_cmbField, QRect(46, 175, 110, 14));
  AddControl(428, UserImportLabel(u"Typ:"_s), QRect(166, 177, 20, 10));
  m_edtType->setReadOnly(true);
  AddControl(kTypeEdit, m_edtType, QRect(188, 175, 100, 12));
  // Right-to-left puts the box after its "Aktualis.:" text.
  m_chkUpdate->setLayoutDirection(Qt::RightToLeft);
  AddControl(kUpdateCheck, m_chkUpdate, QRect(300, 176, 56, 11));
  AddControl(458, UserImportLabel(u"Vorschrift:"_s), QRect(12, 196, 40, 10));
  AddControl(kRuleEdit, m_edtRule, QRect(54, 194, 454, 12));
  AddControl(kRuleList, m_lstRules, QRect(12, 212, 496, 84));
  AddControl(464, UserImportLabel(u"Auswahl:"_s), QRect(12, 308, 34, 10));
  AddButton(kAllButton, u"&alle"_s, QRect(48, 306, 40, 14));
  AddButton(kNoneButton, u"k&eine"_s, QRect(92, 306, 40, 14));
  AddButton(kInverseButton, u"in&vers"_s, QRect(136, 306, 40, 14));
  AddButton(kCriterionButton, u"K&riterium"_s, QRect(180, 306, 44, 14));
  AddButton(kTestButton, u"&Test"_s, QRect(248, 306, 44, 14));
  AddButton(IDOK, u"&Importieren"_s, QRect(300, 306, 56, 14));
  AddButton(IDCANCEL, u"Ende"_s, QRect(450, 306, 50, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(450, 7, 50, 15));

  // A click on a rule-list heading picks that field for editing: column i shows entry i, matching
  // the field combo's data.
  m_lstRules->header()->setSectionsClickable(true);
  connect(m_lstRules->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { OnRuleColumnClick(column); });
  connect(m_cmbTable, &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnTableChange(); }));
  connect(m_cmbSchema, &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnSchemaChange(); }));
  connect(m_cmbField, &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnFieldChange(); }));
  // Only the operator's own edits count as a change: text the dialog puts in does not.
  connect(m_edtRule, &QLineEdit::textEdited, this, [this] { OnRuleChange(); });
  // clicked comes only from the operator, not from DoDataExchange setting the box. It marks the
  // schema as changed but leaves Import enabled, and OnImport reads the flag again.
  connect(m_chkUpdate, &QCheckBox::clicked, this, [this] { m_bSchemaChanged = true; });
}

VMUserImportDlg::~VMUserImportDlg() = default;

bool VMUserImportDlg::OnInitDialog() {
  // "&Importieren" stays where the template places it.
  m_bNoOKPlace = true;
  VMDialog::OnInitDialog();
  NewImports(false);
  NewLayouts(false);
  NewElements(false);
  NewPrint(false);
  // Cleared after the setup above, so the OnSchemaChange call below loads the defaults without
  // asking to save.
  m_bSchemaChanged = false;

  // Each heading reads "label [type]". The columns first get widths from their headings alone,
  // since no rows exist yet.
  m_Targets = UserImportCheck::Targets();
  QStringList headings;
  for (const UserImportTarget& target : m_Targets)
    headings.append(target.label + u" ["_s + CCrack::FieldTypeName(target.type) + u"]"_s);
  m_lstRules->setHeaderLabels(headings);
  for (int i = 0; i < kUserImportEntries; ++i)
    m_lstRules->header()->resizeSection(i, UserImportColumnWidth(*m_lstRules, i, 0));

  {
    // Quiet filling keeps OnFieldChange from copying an empty rule into m_Schema before any schema
    // is loaded.
    const QSignalBlocker quiet(m_cmbField);
    for (int i = 0; i < kUserImportEntries; ++i)
      m_cmbField->addItem(m_Targets[size_t(i)].label, i);
    m_cmbField->setCurrentIndex(0);
  }
  // Matches index 0 set above, so the first OnFieldChange writes back to the entry that is
  // actually shown.
  m_nCurrentEntry = 0;

  {
    const QSignalBlocker quiet(m_cmbSchema);
    // Walks the import rows by position and adds each name with its id as combo data; "(neu)" is
    // added last with kUserImportNewSchema.
    m_pImports->SelectType(0);
    for (int32_t i = 0; i < m_pImports->GetCount(); ++i) {
      m_pImports->SetPos(i);
      CollatedChoices::AddToCombo(*m_cmbSchema, m_pImports->GetName(), m_pImports->GetImportID());
    }
    CollatedChoices::AddToCombo(*m_cmbSchema, kUserImportNewName, kUserImportNewSchema);
  }
  // The quiet select plus the explicit call loads the defaults exactly once.
  SelectSchemaQuietly(SchemaComboIndex(kUserImportNewSchema));
  OnSchemaChange();

  // No source yet: the table combo and Import stay off until OnChooseSource opens a file.
  m_cmbTable->setEnabled(false);
  EnableImport(false);
  CollectCardSetLayouts(kUserCards, -1);
  CenterOnDesktop();
  GetDlgItem(kChooseButton)->setFocus(Qt::OtherFocusReason);
  return true;
}

// File name, record count and type only flow to the controls; the rule and the update box flow
// both ways, and INT_MAX sets no length limit on the rule.
void VMUserImportDlg::DoDataExchange(bool saveAndValidate) {
  const DataExchange dx(saveAndValidate);
  if (!saveAndValidate) {
    m_edtFileName->setText(m_strFileName);
    m_edtRecordCount->setText(QString::number(m_lRecordCount));
    m_edtType->setText(m_strType);
  }
  dx.Text(m_edtRule, m_strRule, INT_MAX);
  dx.Check(m_chkUpdate, m_bUpdateFlag);
}

bool VMUserImportDlg::OnCommand(int id) {
  switch (id) {
    case kChooseButton:
      OnChooseSource();
      return true;
    case kSaveButton:
      OnSaveSchema();
      return true;
    case kRenameButton:
      OnRenameSchema();
      return true;
    case kCopyButton:
      OnCopySchema();
      return true;
    case kDeleteButton:
      OnDeleteSchema();
      return true;
    case kTestButton:
      OnTest();
      return true;
    case kAllButton:
      OnSelectAll();
      return true;
    case kNoneButton:
      OnSelectNone();
      return true;
    case kInverseButton:
      OnSelectInverse();
      return true;
    case kCriterionButton:
      OnSelectByCriterion();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// "Importieren" imports without closing; only Cancel ends the dialog.
void VMUserImportDlg::OnOK() { OnImport(); }

// The source and its table are released before the dialog ends.
void VMUserImportDlg::OnCancel() {
  // Unsaved rule changes go without a question.
  ResetSource();
  EndDialog(IDCANCEL);
}

// --- Source and preview ---------------------------------------------------------------------

bool VMUserImportDlg::SourceKindOf(const QString& path, const QString& filter,
                                   ImportSourceKind& kind) {
  // The suffix is compared in upper case, so "kunden.Csv" counts as Text. A .dbf file chosen under
  // any filter other than dBase or FoxPro returns false and leaves kind untouched.
  const QString extension = QFileInfo(path).suffix().toUpper();
  if (extension == u"MDB"_s)
    kind = ImportSourceKind::Access;
  else if (QStringList{u"TXT"_s, u"ASC"_s, u"CSV"_s, u"TAB"_s}.contains(extension))
    kind = ImportSourceKind::Text;
  else if (extension == u"DBF"_s && filter == FileFilters()[2])
    kind = ImportSourceKind::DBase;
  else if (extension == u"DBF"_s && filter == FileFilters()[3])
    kind = ImportSourceKind::FoxPro;
  else if (extension == u"DB"_s)
    kind = ImportSourceKind::Paradox;
  else
    return false;
  return true;
}

// The chosen file replaces any open source. Text files pass through VMTextImportDlg, Access files
// fill the table combo, and every other kind attaches its first table at once.
void VMUserImportDlg::OnChooseSource() {
  QString filter;
  // The chooser opens at the source the file field shows, if any.
  const QString path = ModalRunner::Instance().GetOpenFileName(
      this, QString(), m_strSourcePath, FileFilters().join(u";;"_s), &filter);
  // An empty path means the chooser was cancelled: the open source and schema stay as they were.
  if (path.isEmpty()) return;
  EnableImport(false);
  ResetSource();
  // Saves the rule being typed into m_strRule before the schema may be reset.
  UpdateData(true);
  // With unsaved rule edits the loaded schema stays, so the edits survive a change of file;
  // otherwise the defaults of "(neu)" are loaded.
  if (!m_bSchemaChanged) {
    SelectSchemaQuietly(SchemaComboIndex(kUserImportNewSchema));
    OnSchemaChange();
  }
  const QFileInfo file(path);
  m_strFileName = file.fileName();
  m_strSourcePath = path;
  ImportSourceKind kind = ImportSourceKind::Text;
  if (!SourceKindOf(path, filter, kind)) {
    FailSource(ImportSourceError(path, u"kein lesbares Dateiformat"_s).Text());
    return;
  }
  // The layout dialog writes the file's schema.ini section before the opener reads the file.
  // Cancelling it drops the source and clears the file field.
  if (kind == ImportSourceKind::Text) {
    VMTextImportDlg format(file.absolutePath(), m_strFileName, this);
    if (format.DoModal() != IDOK) {
      ResetSource();
      UpdateData(false);
      return;
    }
  }
  try {
    m_pSource = m_opener(path, kind);
  } catch (const ImportSourceError& error) {
    FailSource(error.Text());
    return;
  }
  // value(0) yields an empty name if the source lists no table, and AttachTable then receives that
  // empty name.
  if (kind != ImportSourceKind::Access) {
    AttachTable(m_pSource->Tables().value(0));
    return;
  }
  if (m_pSource->Tables().isEmpty()) {
    VMMessageDlg::ShowNotice(u"In dieser Datenbank sind keine Tabellen enthalten !"_s, this);
    ResetSource();
    UpdateData(false);
    return;
  }
  {
    // Filled quietly; the single explicit OnTableChange below then attaches the first table.
    const QSignalBlocker quiet(m_cmbTable);
    for (const QString& table : m_pSource->Tables())
      CollatedChoices::AddToCombo(*m_cmbTable, table, table);
    m_cmbTable->setCurrentIndex(0);
  }
  m_cmbTable->setEnabled(true);
  OnTableChange();
}

void VMUserImportDlg::OnTableChange() {
  // Returns early with no open source or an emptied combo.
  if (!m_pSource || m_cmbTable->currentIndex() < 0) return;
  EnableImport(false);
  DetachSourceTable();
  UpdateData(true);
  UpdateData(false);
  AttachTable(m_cmbTable->currentData().toString());
}

// Opens the table and limits the preview to kUserImportColumns columns. A table without columns
// resets the whole source. Opening errors go to FailSource, and the return value reports success.
bool VMUserImportDlg::AttachTable(const QString& table) {
  try {
    m_pAppendedTab = m_pSource->OpenTable(table);
    const size_t columns = m_pAppendedTab->Columns().size();
    if (columns == 0) {
      VMMessageDlg::ShowNotice(u"Diese Tabelle enthält keine Spalten !"_s, this);
      ResetSource();
      UpdateData(false);
      return false;
    }
    if (columns > size_t(kUserImportColumns))
      VMMessageDlg::ShowNotice(u"Diese Tabelle enthält "_s + QString::number(columns) +
                                   u" Spalten. Es werden nur die ersten "_s +
                                   QString::number(kUserImportColumns) + u" Spalten angezeigt."_s,
                               this);
    m_nSourceColumns = int16_t(std::min(columns, size_t(kUserImportColumns)));
    FillSourcePreview();
    return true;
  } catch (const ImportSourceError& error) {
    FailSource(error.Text());
    return false;
  }
}

// Shows the headings "X<n>: name [type]" and the first kPreviewRows records. Each row keeps its
// record index under Qt::UserRole, and each column is sized from its widest cell text.
void VMUserImportDlg::FillSourcePreview() {
  CloseSourceRecords();
  UpdateData(true);
  m_lRecordCount = m_pAppendedTab->RecordCount();
  if (m_lRecordCount == 0)
    VMMessageDlg::ShowNotice(u"Diese Tabelle enthält keine Datensätze !"_s, this);
  const std::vector<SourceColumn>& columns = m_pAppendedTab->Columns();
  QStringList headings;
  for (int n = 0; n < m_nSourceColumns; ++n) {
    const SourceColumn& column = columns[size_t(n)];
    headings.append(u"X"_s + QString::number(n) + u": "_s + column.name + u" ["_s +
                    CCrack::FieldTypeName(column.type) + u"]"_s);
  }
  m_lstSource->setHeaderLabels(headings);
  {
    const ServerUi::WaitCursor wait;
    const QFontMetrics metrics = m_lstSource->fontMetrics();
    std::vector<int> widest(size_t(m_nSourceColumns), 0);
    QList<QTreeWidgetItem*> rows;
    // Stops at whichever is smaller, the record count or kPreviewRows.
    for (int32_t r = 0; r < m_lRecordCount && r < kPreviewRows; ++r) {
      const std::vector<DbValue> values = m_pAppendedTab->Record(r);
      QStringList cells;
      for (int n = 0; n < m_nSourceColumns; ++n) {
        cells.append(CCrack::VariantText(values.at(size_t(n)), true));
        widest[size_t(n)] = std::max(widest[size_t(n)], metrics.horizontalAdvance(cells.back()));
      }
      auto* row = new QTreeWidgetItem(cells);
      row->setData(0, Qt::UserRole, r);
      rows.append(row);
    }
    // Added in one call instead of one row at a time.
    m_lstSource->addTopLevelItems(rows);
    for (int n = 0; n < m_nSourceColumns; ++n)
      m_lstSource->header()->resizeSection(
          n, UserImportColumnWidth(*m_lstSource, n, widest[size_t(n)]));
  }
  // The notice appears only when records are cut off from the preview.
  if (m_lRecordCount > kPreviewRows)
    VMMessageDlg::ShowNotice(
        u"Es werden nur die ersten 100 der enthaltenen Datensätze angezeigt."_s, this);
  UpdateData(false);
}

// Only zeroes the count; the table itself stays attached.
void VMUserImportDlg::CloseSourceRecords() { m_lRecordCount = 0; }

// Does not touch m_lRecordCount, so callers that change the source also call CloseSourceRecords or
// read the count again.
void VMUserImportDlg::DetachSourceTable() {
  m_pAppendedTab.reset();
  m_nSourceColumns = 0;
  m_lstSource->clear();
  m_lstSource->setColumnCount(0);
}

// The table is released before the source it was opened from. The rule list is cleared because its
// rows are test results for the old source. The cleared fields reach the controls only when the
// caller runs UpdateData(false).
void VMUserImportDlg::ResetSource() {
  CloseSourceRecords();
  DetachSourceTable();
  m_pSource.reset();
  {
    const QSignalBlocker quiet(m_cmbTable);
    m_cmbTable->clear();
  }
  m_lstRules->clear();
  m_strFileName.clear();
  m_strSourcePath.clear();
  m_cmbTable->setEnabled(false);
}

// Shows the error, drops the source and refreshes the fields.
void VMUserImportDlg::FailSource(const QString& text) {
  ErrorGuard::ShowMessage(text);
  ResetSource();
  UpdateData(false);
}

// --- Schemas and the rule editor ------------------------------------------------------------

void VMUserImportDlg::OnFieldChange() {
  UpdateData(true);
  m_Schema.rules[size_t(m_nCurrentEntry)] = m_strRule;
  m_Schema.update[size_t(m_nCurrentEntry)] = m_bUpdateFlag;
  m_nCurrentEntry = int16_t(m_cmbField->currentData().toInt());
  ShowEntry();
  m_edtRule->setFocus(Qt::OtherFocusReason);
  // Puts the cursor at the end of the rule text.
  m_edtRule->end(false);
}

void VMUserImportDlg::ShowEntry() {
  const UserImportTarget& target = m_Targets[size_t(m_nCurrentEntry)];
  m_strType = CCrack::FieldTypeName(target.type);
  // Example: a text target of size 30 shows as "<type name> (30 Zeichen)".
  if (target.type == DaoText) m_strType += u" ("_s + QString::number(target.size) + u" Zeichen)"_s;
  // Criterion, surname, first name and identifier identify the user: never updated.
  m_chkUpdate->setEnabled(m_nCurrentEntry > 3);
  m_strRule = m_Schema.rules[size_t(m_nCurrentEntry)];
  m_bUpdateFlag = m_Schema.update[size_t(m_nCurrentEntry)];
  UpdateData(false);
}

void VMUserImportDlg::OnRuleColumnClick(int column) {
  // findData gives -1 for a column with no field entry, and nothing changes then.
  const int index = m_cmbField->findData(column);
  if (index < 0) return;
  {
    // Blocked so that the explicit OnFieldChange below runs only once for this click.
    const QSignalBlocker quiet(m_cmbField);
    m_cmbField->setCurrentIndex(index);
  }
  OnFieldChange();
}

void VMUserImportDlg::OnRuleChange() {
  m_bSchemaChanged = true;
  EnableImport(false); // a changed rule needs a new test
}

// Returns -1 when no entry has that id; selecting -1 leaves the combo with no current item.
int VMUserImportDlg::SchemaComboIndex(int32_t importId) const {
  return m_cmbSchema->findData(importId);
}

void VMUserImportDlg::SelectSchemaQuietly(int index) {
  const QSignalBlocker quiet(m_cmbSchema);
  m_cmbSchema->setCurrentIndex(index);
}

// Loads the picked schema into m_Schema, first offering to save unsaved edits. The answers 1, 2
// and 3 are the buttons "Abbrechen", "Nein" and "Ja" in that order.
void VMUserImportDlg::OnSchemaChange() {
  if (m_bSchemaChanged) {
    // The pick by its id: saving may add and remove entries of the list.
    const int32_t picked = m_cmbSchema->currentData().toInt();
    VMMessageDlg question(u"Wollen Sie Ihre letzten Änderungen am aktuellen Importschema "
                          u"speichern bevor Sie ein neues aufrufen ?"_s,
                          u"Abbrechen"_s, u"Nein"_s, u"Ja"_s, this);
    const int answer = question.DoModal();
    // Cancel puts the combo back on the loaded schema, which keeps its unsaved edits.
    if (answer == 1) {
      SelectSchemaQuietly(SchemaComboIndex(m_lCurrentSchema));
      return;
    }
    if (answer == 3) {
      // Saving "(neu)" selects the new schema, which is then loaded; otherwise, and after a
      // cancelled name prompt, the pick is loaded. A failed write keeps the unsaved rules.
      const bool wasNew = m_lCurrentSchema == kUserImportNewSchema;
      const SchemaSave saved = OnSaveSchema();
      if (saved == SchemaSave::Failed) {
        SelectSchemaQuietly(SchemaComboIndex(m_lCurrentSchema));
        return;
      }
      if (saved == SchemaSave::Cancelled || !wasNew) SelectSchemaQuietly(SchemaComboIndex(picked));
    }
  }
  // The old test results belong to the old rules, so Import is disabled and the rule list is
  // cleared.
  EnableImport(false);
  m_lCurrentSchema = m_cmbSchema->currentData().toInt();
  if (m_lCurrentSchema == kUserImportNewSchema)
    m_Schema = UserImportSchema::Defaults();
  else if (m_pImports->FindID(m_lCurrentSchema))
    m_Schema = UserImportSchema::FromScheme(m_pImports->GetScheme());
  m_lstRules->clear();
  ShowEntry();
}

// Asks until the operator enters a valid name or cancels; an empty result means cancelled. A name
// equal to unchanged, such as the current name when renaming, is accepted even though it exists.
QString VMUserImportDlg::AskNewSchemaName(const QString& prompt, const QString& initial,
                                          const QString& unchanged) {
  for (;;) {
    VMInputDlg input(prompt, initial, 30, this);
    if (input.DoModal() != IDOK) return {};
    QString name = input.Value();
    if (!CheckDesignation(name, 30, false, kQuoteCharacters, kQuoteCharactersName, {})) continue;
    if (!unchanged.isEmpty() && name == unchanged) return name;
    // Unlike the check above, this one shows its notice here before asking again.
    if (m_pImports->FindName(name)) {
      VMMessageDlg::ShowNotice(kUserImportNameExists, this);
      continue;
    }
    return name;
  }
}

// Flushes the rule being edited, then writes the whole schema: in place for a stored schema, or
// under a name the operator gives for "(neu)". Returns Saved, Failed or Cancelled for
// OnSchemaChange to act on.
VMUserImportDlg::SchemaSave VMUserImportDlg::OnSaveSchema() {
  OnFieldChange();
  const QString scheme = m_Schema.ToScheme();
  if (m_lCurrentSchema != kUserImportNewSchema) {
    if (m_pImports->FindID(m_lCurrentSchema)) {
      // A refused write (its error shown) leaves the rules unsaved.
      if (!ErrorGuard::Succeeded([&] { m_pImports->Edit(m_pImports->GetName(), scheme); }))
        return SchemaSave::Failed;
      m_bSchemaChanged = false;
      return SchemaSave::Saved;
    }
    // Another workstation deleted the schema meanwhile: it is stored anew under its name, so
    // the edits are not lost.
    const int32_t gone = m_lCurrentSchema;
    // The combo text still holds the deleted schema's name. StoreNewSchema moves m_lCurrentSchema
    // to the new id, so the old entry is removed by the id saved in gone.
    if (!StoreNewSchema(m_cmbSchema->itemText(SchemaComboIndex(gone)), scheme))
      return SchemaSave::Failed;
    {
      const QSignalBlocker quiet(m_cmbSchema);
      m_cmbSchema->removeItem(SchemaComboIndex(gone));
    }
    SelectSchemaQuietly(SchemaComboIndex(m_lCurrentSchema));
    return SchemaSave::Saved;
  }
  const QString name =
      AskNewSchemaName(u"Geben Sie eine Bezeichnung für das neue Importschema ein:"_s, QString());
  if (name.isEmpty()) return SchemaSave::Cancelled;
  return StoreNewSchema(name, scheme) ? SchemaSave::Saved : SchemaSave::Failed;
}

// Add shows its own errors, so success is confirmed by finding the name again; that search also
// leaves the cursor on the new row for GetImportID. The new entry is then selected quietly and the
// changed flag cleared.
bool VMUserImportDlg::StoreNewSchema(const QString& name, const QString& scheme) {
  m_pImports->Add(name, scheme);
  if (!m_pImports->FindName(name)) return false; // the engine's refusal was shown
  m_lCurrentSchema = m_pImports->GetImportID();
  int index = 0;
  {
    const QSignalBlocker quiet(m_cmbSchema);
    index = CollatedChoices::AddToCombo(*m_cmbSchema, name, m_lCurrentSchema);
  }
  SelectSchemaQuietly(index);
  m_bSchemaChanged = false;
  return true;
}

// Stores the dialog's current rules, unsaved edits included, under a new name. The loaded schema
// stays selected and keeps its changed flag. The closing FindID puts the import cursor back on the
// loaded schema after Add and FindName moved it.
void VMUserImportDlg::OnCopySchema() {
  if (m_lCurrentSchema == kUserImportNewSchema) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  OnFieldChange();
  const QString scheme = m_Schema.ToScheme();
  const QString name = AskNewSchemaName(
      u"Geben Sie eine Bezeichnung für die Kopie des Importschemas ein:"_s, QString());
  if (name.isEmpty()) return;
  m_pImports->Add(name, scheme);
  if (m_pImports->FindName(name)) {
    const QSignalBlocker quiet(m_cmbSchema);
    CollatedChoices::AddToCombo(*m_cmbSchema, name, m_pImports->GetImportID());
  }
  m_pImports->FindID(m_lCurrentSchema);
}

void VMUserImportDlg::OnRenameSchema() {
  if (m_lCurrentSchema == kUserImportNewSchema || !m_pImports->FindID(m_lCurrentSchema)) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // Renames the stored schema and re-adds its combo entry so it takes its place under the new
  // name.
  const QString old = m_pImports->GetName();
  const QString name =
      AskNewSchemaName(u"Geben Sie eine neue Bezeichnung für das Importschema ein:"_s, old, old);
  if (name.isEmpty() || name == old) return;
  // The stored rules stay; unsaved changes in the dialog are not written.
  if (!m_pImports->FindID(m_lCurrentSchema)) return;
  m_pImports->Edit(name, m_pImports->GetScheme());
  // Only a name that reads back as written updates the combo.
  if (!m_pImports->FindID(m_lCurrentSchema) || m_pImports->GetName() != name) return;
  const QSignalBlocker quiet(m_cmbSchema);
  m_cmbSchema->removeItem(SchemaComboIndex(m_lCurrentSchema));
  m_cmbSchema->setCurrentIndex(CollatedChoices::AddToCombo(*m_cmbSchema, name, m_lCurrentSchema));
}

void VMUserImportDlg::OnDeleteSchema() {
  if (m_lCurrentSchema == kUserImportNewSchema || !m_pImports->FindID(m_lCurrentSchema)) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  VMMessageDlg question(u"Wollen Sie das Importschema '"_s + m_pImports->GetName() +
                            u"' wirklich löschen ?"_s,
                        u"Nein"_s, u"Ja"_s, QString(), this);
  // 2 is the second button, "Ja".
  if (question.DoModal() != 2) return;
  // A refused delete (its error shown) keeps the schema loaded.
  if (!m_pImports->FindID(m_lCurrentSchema) || !m_pImports->Delete()) return;
  {
    const QSignalBlocker quiet(m_cmbSchema);
    m_cmbSchema->removeItem(SchemaComboIndex(m_lCurrentSchema));
  }
  // Cleared first so that OnSchemaChange loads the "(neu)" defaults without asking to save the
  // deleted schema.
  m_bSchemaChanged = false;
  m_lCurrentSchema = kUserImportNewSchema;
  SelectSchemaQuietly(SchemaComboIndex(kUserImportNewSchema));
  OnSchemaChange();
}

// --- Test, selection and import -------------------------------------------------------------

void VMUserImportDlg::EnableImport(bool enable) {
  // Disabling also drops a passed test; enabling leaves m_bTestPassed for OnTest to set.
  if (!enable) m_bTestPassed = false;
  GetDlgItem(IDOK)->setEnabled(enable);
}

// Checks the attached table against the current rules and shows one result row per checked record.
// Each row stores 1 under Qt::UserRole if its criterion holds, which OnSelectByCriterion reads.
// The messages are shown after the wait cursor ends, and Import is enabled only on a pass.
void VMUserImportDlg::OnTest() {
  OnFieldChange();
  m_lstRules->clear();
  // Without a table or records there is nothing to check: beep and return.
  if (!m_pAppendedTab || m_lRecordCount == 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  m_bTestPassed = false;
  std::unique_ptr<UserImportCheck> check;
  {
    const ServerUi::WaitCursor wait;
    try {
      check = std::make_unique<UserImportCheck>(*m_pAppendedTab, m_Schema, m_Targets);
    } catch (const ImportSourceError& error) {
      ErrorGuard::ShowMessage(error.Text());
      EnableImport(false);
      return;
    }
    const QFontMetrics metrics = m_lstRules->fontMetrics();
    std::array<int, kUserImportEntries> widest{};
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(check->Rows().size()));
    for (const UserImportCheck::Row& result : check->Rows()) {
      QStringList cells;
      for (size_t i = 0; i < size_t(kUserImportEntries); ++i) {
        cells.append(result.cells[i]);
        widest[i] = std::max(widest[i], metrics.horizontalAdvance(result.cells[i]));
      }
      auto* row = new QTreeWidgetItem(cells);
      row->setData(0, Qt::UserRole, result.criterion ? 1 : 0);
      rows.append(row);
    }
    m_lstRules->addTopLevelItems(rows);
    for (int i = 0; i < kUserImportEntries; ++i)
      m_lstRules->header()->resizeSection(i,
                                          UserImportColumnWidth(*m_lstRules, i, widest[size_t(i)]));
  }
  for (const QString& message : check->Messages())
    VMMessageDlg::ShowNotice(message, this);
  EnableImport(check->Passed());
  // Set after EnableImport, since enabling does not set the flag itself.
  m_bTestPassed = check->Passed();
}

void VMUserImportDlg::OnSelectAll() { m_lstRules->selectAll(); }

void VMUserImportDlg::OnSelectNone() { m_lstRules->clearSelection(); }

// Toggling every row in one range inverts the selection; an empty list is left alone.
void VMUserImportDlg::OnSelectInverse() {
  const int rows = m_lstRules->topLevelItemCount();
  if (rows == 0) return;
  QAbstractItemModel* model = m_lstRules->model();
  const QItemSelection all(model->index(0, 0), model->index(rows - 1, 0));
  m_lstRules->selectionModel()->select(all,
                                       QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void VMUserImportDlg::OnSelectByCriterion() {
  QItemSelection marked;
  QAbstractItemModel* model = m_lstRules->model();
  for (int r = 0; r < m_lstRules->topLevelItemCount(); ++r)
    if (m_lstRules->topLevelItem(r)->data(0, Qt::UserRole).toInt() >= 1)
      marked.select(model->index(r, 0), model->index(r, 0));
  // Replaces the selection; with no marked rows the selection is simply cleared.
  m_lstRules->selectionModel()->select(marked, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
}

// Runs only after a passed test. It treats each selected rule-list row number as a record index,
// so rows beyond m_lRecordCount are ignored.
void VMUserImportDlg::OnImport() {
  if (!m_bTestPassed || !m_pAppendedTab) return;
  if (!m_lstRules->selectionModel()->hasSelection()) {
    VMMessageDlg question(u"Sie haben keine Datensätze markiert. Wollen Sie alle Datensätze "
                          u"importieren ?"_s,
                          u"Nein"_s, u"Ja"_s, QString(), this);
    // Declining ends the import; "Ja" selects every row.
    if (question.DoModal() != 2) return;
    OnSelectAll();
  }
  VMMessageDlg question(u"Wollen Sie unbekannte Benutzer zur Datenbank hinzufügen oder nur die "
                        u"bereits vorhandenen aktualisieren ?"_s,
                        u"Abbruch"_s, u"unbekannte hinzufügen"_s, u"nur aktualisieren"_s, this);
  const int answer = question.DoModal();
  // 2 adds unknown users and 3 only updates existing ones; "Abbruch" or closing the question stops
  // the import.
  if (answer != 2 && answer != 3) return;
  // A click on "Aktualis.:" since the test counts for the entry shown.
  UpdateData(true);
  m_Schema.update[size_t(m_nCurrentEntry)] = m_bUpdateFlag;

  std::vector<bool> selected(size_t(m_lRecordCount), false);
  for (const QModelIndex& row : m_lstRules->selectionModel()->selectedRows())
    if (row.row() < m_lRecordCount) selected[size_t(row.row())] = true;
  std::optional<UserImportCounts> counts;
  {
    // The progress display lives only for the run and closes before the result notice.
    ProgressDisplay progress(u"Benutzerdaten werden eingelesen.."_s, m_lRecordCount);
    UserImportRun run(*g_pDatabase, *m_pAppendedTab, m_Schema);
    // Each imported user id is passed to AddPrintOrders, and each record steps the progress bar.
    counts = run.Run(
        selected, answer == 3, [this](int32_t userId) { AddPrintOrders(userId); },
        [&progress] { progress.Step(); });
  }
  // With no counts returned, no summary is shown.
  if (counts)
    VMMessageDlg::ShowNotice(u"Es wurden "_s + QString::number(counts->added) +
                                 u" Benutzer hinzugefügt und "_s +
                                 QString::number(counts->updated) + u" Benutzer aktualisiert."_s,
                             this);
}
