/*
 * Runs the staff media search over five criterion rows, each pairing a chosen field with a
 * criterion text. The rows, the keyword pick and the and/or choice are built into a title
 * condition and a copy condition. The title condition finds books, and the result list is filled
 * from them with one row per title or one row per copy, capped by the configured maximum. The
 * found counts are kept in step as rows are rewritten or deleted. Marked rows drive editing,
 * deleting and printing, and the rows' chosen fields are read from and written back to the
 * configuration record.
 */
#include "catalogue/VMMediaSearchDlg.h"

#include "catalogue/MediaListScript.h"
#include "catalogue/MediaSearchCondition.h"
#include "catalogue/MediaSearchDeletes.h"
#include "catalogue/MediaSearchListFill.h"
#include "catalogue/TitleEntryRuns.h"
#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "common/TextHelpers.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/RecordSet.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"
#include "data/tables/Keywords.h"
#include "platform/Platform.h"
#include "print/ListPrintRun.h"
#include "ui/PickTree.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMEnterEdit.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMTransparentButton.h"
#include "ui/VMValueDlg.h"
#include "ui/WaitCursor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kMediaSearchHelpId = 2;
constexpr int kMediaSearchTemplate = 131;
// The pick tree: fields checked when they lose the focus, each keyword taken adds to those
// chosen, the keyword choice shown as paths.
constexpr uint32_t kMediaSearchPickOptions =
    EntryFields::kValidate | EntryFields::kKeepKeywords | EntryFields::kShowPaths;
// The kinds the row edits are registered with before the stored fields are known.
constexpr std::array<int16_t, VMMediaSearchDlg::kRows> kFirstRowKinds = {3, 11, 14, 38, 39};
// Rows start 50 template units down and stand 15 apart, so row 2's combo and edit sit at y = 50 +
// 2 * 15 = 80.
constexpr int kRowTop = 50;
constexpr int kRowStep = 15;

// The configured cap on listed items, or 0 when no configuration set is loaded; with 0, any title
// search that finds something is cut to nothing listed.
int32_t MaxListedItems() {
  return g_pConfigSet != nullptr ? g_pConfigSet->m_Misc_BBaseMaxItems : 0;
}

} // namespace

// Builds only the controls, in template coordinates; the tables are opened, the edits adopted and
// the stored row fields read later, in OnInitDialog.
VMMediaSearchDlg::VMMediaSearchDlg(QWidget* parent)
    : VMDialog(kMediaSearchHelpId, kMediaSearchTemplate, parent) {
  SetTemplateSize(520, 360);
  // -1 marks a row that has no field; the rows keep it until OnInitDialog reads the stored fields.
  m_nRowField.fill(-1);
  // Adds a static text under the given id at the given place.
  const auto label = [this](int id, const QString& text, const QRect& rect) {
    auto* stc = new VMColorStatic(this);
    stc->setText(text);
    AddControl(id, stc, rect);
  };

  label(298, u"Suchfeld-Auswahl:"_s, QRect(10, 38, 104, 10));
  label(301, u"Kriterien-Eingabe:"_s, QRect(118, 38, 132, 10));
  for (int row = 0; row < kRows; ++row) {
    const int y = kRowTop + row * kRowStep;
    auto* combo = new QComboBox(this);
    combo->setMaxVisibleItems(20);
    AddControl(kFieldCombos[static_cast<size_t>(row)], combo, QRect(10, y, 104, 12));
    m_cmbFields[static_cast<size_t>(row)] = combo;
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(100);
    AddControl(kCriterionEdits[static_cast<size_t>(row)], edit, QRect(118, y, 132, 12));
    m_edtCriteria[static_cast<size_t>(row)] = edit;
  }
  label(kKeywordLabel, u"Schlagwörter:"_s, QRect(10, 128, 100, 10));
  m_edtKeywords = new VMEnterEdit(this);
  m_edtKeywords->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_edtKeywords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edtKeywords->setTabChangesFocus(true);
  AddControl(kKeywordEdit, m_edtKeywords, QRect(10, 139, 240, 24));

  m_treePick = new PickTree(this);
  m_treePick->setHeaderHidden(true);
  AddControl(kPickTree, m_treePick, QRect(258, 38, 150, 125));

  label(428, u"Verknüpfung:"_s, QRect(416, 38, 94, 10));
  m_rdoAnd = new VMTransparentButton(u"Und"_s, this);
  AddControl(kAndRadio, m_rdoAnd, QRect(416, 50, 40, 11));
  m_rdoOr = new VMTransparentButton(u"Oder"_s, this);
  AddControl(kOrRadio, m_rdoOr, QRect(460, 50, 48, 11));
  label(458, u"Listenmodus:"_s, QRect(416, 66, 94, 10));
  m_rdoTitles = new VMTransparentButton(u"Titel"_s, this);
  AddControl(kTitlesRadio, m_rdoTitles, QRect(416, 78, 40, 11));
  m_rdoCopies = new VMTransparentButton(u"Exemplare"_s, this);
  AddControl(kCopiesRadio, m_rdoCopies, QRect(460, 78, 50, 11));
  // Two groups of siblings: each pair excludes only its partner.
  auto* conjunction = new QButtonGroup(this);
  conjunction->addButton(m_rdoAnd);
  conjunction->addButton(m_rdoOr);
  auto* mode = new QButtonGroup(this);
  mode->addButton(m_rdoTitles);
  mode->addButton(m_rdoCopies);

  AddButton(kSearchButton, u"&Suchen"_s, QRect(416, 96, 94, 15));
  AddButton(kFindByNumberButton, u"Nr. ... &anzeigen.."_s, QRect(416, 116, 94, 15));
  AddButton(kListFieldsButton, u"Listen&felder.."_s, QRect(416, 136, 94, 15));

  m_lstResults = new ResultList(this);
  m_lstResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lstResults->setSelectionBehavior(QAbstractItemView::SelectRows);
  AddControl(kList, m_lstResults, QRect(10, 169, 500, 118));

  label(289, u"Titel / Exemplare:"_s, QRect(10, 293, 66, 10));
  auto* totals = new VMColorEdit(this);
  totals->setReadOnly(true);
  totals->setFocusPolicy(Qt::NoFocus);
  AddControl(kTotalsEdit, totals, QRect(78, 291, 70, 12));
  label(292, u"Gefunden:"_s, QRect(160, 293, 40, 10));
  auto* found = new VMColorEdit(this);
  found->setReadOnly(true);
  found->setFocusPolicy(Qt::NoFocus);
  AddControl(kFoundEdit, found, QRect(202, 291, 70, 12));

  AddButton(kEditTitleButton, u"&Titeldaten editieren.."_s, QRect(10, 309, 112, 15));
  AddButton(kEditCopiesButton, u"&Exemplardaten editieren.."_s, QRect(128, 309, 112, 15));
  AddButton(kDeleteButton, u"Titel &löschen"_s, QRect(246, 309, 80, 15));
  AddButton(kPrintButton, u"Liste &drucken.."_s, QRect(332, 309, 80, 15));
  AddButton(kNewTitleButton, u"&neuer Titel.."_s, QRect(10, 334, 90, 15));
  AddButton(IDCANCEL, u"Ende"_s, QRect(450, 334, 63, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(450, 10, 63, 15));
  m_MoveButtons[0] = {kNewTitleButton, 1, 2, 1};

  // Refilling the combos in FillFieldCombos also fires this signal; m_bFilling keeps those changes
  // from being taken as a user's choice of field.
  for (QComboBox* combo : m_cmbFields)
    connect(combo, &QComboBox::currentIndexChanged, this, GuardedSlot([this] {
              if (!m_bFilling) OnFieldChoice();
            }));
}

VMMediaSearchDlg::~VMMediaSearchDlg() = default;

// --- Opening and closing ------------------------------------------------------------------------

bool VMMediaSearchDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();

  // Opens every table that the search, the row edits, the deletes and the list printing use,
  // before any edit is adopted below.
  NewBooks(false);
  NewMedia(false);
  NewKeyTree(false);
  NewKeywords(false);
  NewLocTree(false);
  NewLocations(false);
  NewInvs(false);
  NewPrint(false);
  NewLayouts(false);
  NewElements(false);
  NewCardSetLayouts(false);
  NewCardSets(false);
  NewAddress(false);

  SetPickList(m_treePick, kMediaSearchPickOptions);
  // The row edits are first registered with fixed kinds, because the stored fields are not known
  // yet; RegisterRow registers each row again once m_nRowField is filled.
  for (int row = 0; row < kRows; ++row)
    AdoptTavEdit(m_edtCriteria[static_cast<size_t>(row)], kFirstRowKinds[static_cast<size_t>(row)],
                 0);
  AdoptTavEdit(m_edtKeywords, kKeywordKind, 0);

  LoadModeColumns();
  CheckCardSets();

  // The stored setting is a comma list with one field number per row. A missing or empty part
  // leaves that row at -1: "3,11" gives rows 0 and 1 fields 3 and 11, and rows 2 to 4 get -1.
  QStringList parts;
  SplitString(g_pConfigSet->m_Misc_BBaseSearchFields, &parts, u",", ListColumns::kListFields,
              false);
  for (int row = 0; row < kRows; ++row) {
    const QString part = parts.value(row);
    m_nRowField[static_cast<size_t>(row)] = part.isEmpty() ? int16_t(-1) : StrToShort(part);
  }
  FillFieldCombos();
  for (int row = 0; row < kRows; ++row)
    RegisterRow(row);

  m_rdoAnd->setChecked(true);
  m_rdoTitles->setChecked(true);
  // With keywords switched off in the settings, the keyword label and edit are hidden and only the
  // rows and the pick tree remain.
  if (!g_pConfigSet->m_Book_Keywords) {
    GetDlgItem(kKeywordLabel)->hide();
    m_edtKeywords->hide();
  }
  UpdateCounts();
  UpdateData(false);
  m_edtCriteria[0]->setFocus(Qt::OtherFocusReason);
  // No keyword stays chosen from an earlier use, so the first search is not narrowed by one.
  m_pKeywords->ClearSelection();
  return true;
}

// Offers each search field that is in use, in the order of the search field list, with the field
// number as the item data, so a row's choice maps back to its field.
void VMMediaSearchDlg::FillFieldCombos() {
  m_bFilling = true;
  for (int row = 0; row < kRows; ++row) {
    QComboBox* combo = m_cmbFields[static_cast<size_t>(row)];
    combo->clear();
    for (const int16_t field : MediaSearchCondition::kSearchFields) {
      if (!FieldInUse[static_cast<size_t>(field)]) continue;
      combo->addItem(FieldDisplayNames[static_cast<size_t>(field)], int(field));
    }
    // A stored field that is not offered keeps its number but shows no entry.
    combo->setCurrentIndex(combo->findData(int(m_nRowField[static_cast<size_t>(row)])));
  }
  m_bFilling = false;
}

// Registers the row's edit again with the kind and options that suit its field, so that the check
// and the value read in OnSearch follow the field the row now has.
void VMMediaSearchDlg::RegisterRow(int row) {
  const int16_t field = m_nRowField[static_cast<size_t>(row)];
  AdoptTavEdit(static_cast<int16_t>(row), MediaSearchCondition::EditKind(field),
               MediaSearchCondition::EditOptions(field));
}

// Copies mode loads the column set marked as the variant, and titles mode loads the plain one.
void VMMediaSearchDlg::LoadModeColumns() {
  LoadListColumns(m_lstResults, m_nListMode == kCopiesMode ? ListColumns::kVariant : 0);
}

// Only the display direction is handled: both count fields are read-only, so nothing is saved back
// from them.
void VMMediaSearchDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate) return;
  qobject_cast<QLineEdit*>(GetDlgItem(kTotalsEdit))->setText(m_strTotals);
  qobject_cast<QLineEdit*>(GetDlgItem(kFoundEdit))->setText(m_strFound);
}

// Saves the column layout and the row fields before ending, so the next opening finds both again.
void VMMediaSearchDlg::OnCancel() {
  SaveListColumns();
  StoreRowFields();
  EndDialog(IDCANCEL);
}

// Writes every row's field, -1 included, each followed by a comma: fields 3, 11, -1, 38 and 39
// give "3,11,-1,38,39,". A failed write is shown and the edit cancelled, and the dialog still
// closes.
void VMMediaSearchDlg::StoreRowFields() {
  QString fields;
  for (const int16_t field : m_nRowField)
    fields += QString::number(field) + u',';
  try {
    g_pConfig->Edit();
    g_pConfigSet->m_Misc_BBaseSearchFields = fields;
    g_pConfig->Update();
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    g_pConfig->CancelUpdate();
  }
}

bool VMMediaSearchDlg::OnCommand(int id) {
  switch (id) {
    case kSearchButton:
      OnSearch();
      return true;
    case kFindByNumberButton:
      OnFindByNumber();
      return true;
    case kListFieldsButton:
      OnListFields();
      return true;
    case kPrintButton:
      OnPrintList();
      return true;
    case kTitlesRadio:
      OnTitlesMode();
      return true;
    case kCopiesRadio:
      OnCopiesMode();
      return true;
    case kEditTitleButton:
      OnEditTitle();
      return true;
    case kEditCopiesButton:
      OnEditCopies();
      return true;
    case kDeleteButton:
      OnDelete();
      return true;
    case kNewTitleButton:
      OnNewTitle();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// --- Rows, modes and columns --------------------------------------------------------------------

void VMMediaSearchDlg::OnFieldChoice() {
  for (int row = 0; row < kRows; ++row) {
    const QComboBox* combo = m_cmbFields[static_cast<size_t>(row)];
    if (combo->currentIndex() < 0) continue;
    const auto field = static_cast<int16_t>(combo->currentData().toInt());
    if (field == m_nRowField[static_cast<size_t>(row)]) continue;
    m_nRowField[static_cast<size_t>(row)] = field;
    RegisterRow(row);
    m_edtCriteria[static_cast<size_t>(row)]->setFocus(Qt::OtherFocusReason);
    return;
  }
}

// Saves the current columns before the mode changes, then loads the new mode's columns and renames
// the delete button. A list that had rows is searched again, because its rows and ids belong to
// the old mode.
void VMMediaSearchDlg::SetMode(ListMode mode) {
  if (mode == m_nListMode) return;
  const bool hadRows = m_lstResults->Model()->RowCount() > 0;
  SaveListColumns();
  m_nListMode = mode;
  LoadModeColumns();
  qobject_cast<QPushButton*>(GetDlgItem(kDeleteButton))
      ->setText(mode == kTitlesMode ? u"Titel &löschen"_s : u"Exemplar &löschen"_s);
  if (hadRows) OnSearch();
}

void VMMediaSearchDlg::OnTitlesMode() { SetMode(kTitlesMode); }

void VMMediaSearchDlg::OnCopiesMode() { SetMode(kCopiesMode); }

// The list is emptied before the columns change, because its cells follow the old columns; it is
// refilled only if it had rows.
void VMMediaSearchDlg::OnListFields() {
  const bool hadRows = m_lstResults->Model()->RowCount() > 0;
  m_lstResults->Model()->Clear();
  ChooseListColumns();
  if (hadRows) OnSearch();
}

// --- Rows of the list ---------------------------------------------------------------------------

MediaSearchListFill VMMediaSearchDlg::Fill() {
  std::vector<int16_t> shownFields;
  for (const int16_t field : m_nColOrder) {
    if (field < 0) break;
    if (m_bColShown[static_cast<size_t>(field)]) shownFields.push_back(field);
  }
  return MediaSearchListFill(*m_pBooks, *m_pInvs, m_pMedia, m_pAddress, m_pLocations, m_copyCounts,
                             m_strCopyCondition, std::move(shownFields));
}

// Appends the current record's row when row is negative and otherwise rewrites that row's cells.
// In titles mode the title's found copies are counted again first.
void VMMediaSearchDlg::AddListRow(int row) {
  MediaSearchListFill fill = Fill();
  int32_t foundOfTitle = 0;
  if (m_nListMode == kTitlesMode) {
    const int32_t bookId = m_pBooks->GetBookID();
    foundOfTitle = fill.ReloadTitle();
    // A rewritten row replaces its title's share of the found copies.
    m_lFoundCopies += foundOfTitle - m_foundOfTitle.value(bookId, 0);
    m_foundOfTitle.insert(bookId, foundOfTitle);
  }
  const QStringList cells = fill.Cells(foundOfTitle);
  const int32_t id = m_nListMode == kCopiesMode ? m_pInvs->GetInvID() : m_pBooks->GetBookID();
  ResultListModel* model = m_lstResults->Model();
  if (row < 0) {
    row = model->AddRow(id, cells);
  } else {
    for (int column = 0; column < cells.size(); ++column)
      model->SetItemText(row, column, cells[column]);
  }
  // The rewritten row is unmarked before the list is sorted. EditSelected always restarts at the
  // first marked row, so this moves it on.
  Unmark(row);
  SortListByColumn(0);
}

// Titles mode lists count titles and records each one's found copies. Copies mode lists copies up
// to the configured maximum; when CopyRows reports a cut, the notice shows the count it left in
// m_lFoundCopies.
void VMMediaSearchDlg::ListTitles(int32_t count) {
  WaitCursor wait;
  // Clears the per-title copy counts so that nothing from the previous search carries over into
  // the new rows.
  m_copyCounts.Clear();
  MediaSearchListFill fill = Fill();
  std::vector<ResultListModel::Row> rows;
  if (m_nListMode == kTitlesMode) {
    rows = fill.TitleRows(count, m_foundOfTitle, m_lFoundCopies);
  } else if (fill.CopyRows(count, MaxListedItems(), m_lFoundCopies, rows)) {
    // The busy cursor ends before the notice, so the box is not shown under it.
    wait.End();
    VMMessageDlg::ShowNotice(u"Es wurden mehr als "_s + QString::number(m_lFoundCopies) +
                                 u" Medienexemplare gefunden. Die restlichen werden nicht "
                                 u"angezeigt."_s,
                             this);
  }
  m_lstResults->Model()->AddRows(std::move(rows));
  SortListByColumn(0);
}

// The totals come from the whole book table, while the found counts are the ones the search, the
// edits and the deletes keep. Both are only formatted here; UpdateData(false) shows them.
void VMMediaSearchDlg::UpdateCounts() {
  m_lTotalTitles = m_pBooks->Count();
  m_lTotalCopies = m_pBooks->GetExemplars(0);
  m_strTotals = QString::number(m_lTotalTitles) + u" / "_s + QString::number(m_lTotalCopies);
  m_strFound = QString::number(m_lFoundTitles) + u" / "_s + QString::number(m_lFoundCopies);
}

// --- Marked rows --------------------------------------------------------------------------------

int VMMediaSearchDlg::FirstMarkedRow(int from) const {
  const QItemSelectionModel* selection = m_lstResults->selectionModel();
  for (int row = std::max(0, from); row < m_lstResults->Model()->RowCount(); ++row) {
    if (selection->isRowSelected(row, QModelIndex())) return row;
  }
  return -1;
}

bool VMMediaSearchDlg::HasMarkedRows() const { return FirstMarkedRow(0) >= 0; }

void VMMediaSearchDlg::Unmark(int row) {
  const QModelIndex index = m_lstResults->Model()->index(row, 0);
  m_lstResults->selectionModel()->select(index,
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// The item data is the title's BookID in titles mode and the copy's InvID in copies mode, as the
// rows were filled.
int32_t VMMediaSearchDlg::RowId(int row) const {
  return static_cast<int32_t>(m_lstResults->Model()->ItemData(row));
}

// --- Searching ----------------------------------------------------------------------------------

void VMMediaSearchDlg::OnSearch() {
  if (!UpdateData(true)) return;
  if (m_rdoOr->isChecked())
    SetConjunctionOr();
  else
    SetConjunctionAnd();

  ValidateField();
  // Every row's values are read from its text now: a value checked earlier never outlives the
  // text it came from.
  std::array<MediaSearchRow, kRows> rows;
  for (int row = 0; row < kRows; ++row) {
    const auto slot = static_cast<size_t>(row);
    // Each slot is reset first, so a row without a field, or one whose check sets nothing, adds no
    // value to the condition.
    m_nEditValue[slot] = -1;
    m_nNumFrom[slot] = -1;
    m_nNumTo[slot] = -1;
    m_dtValue[slot] = m_dtFrom[slot] = m_dtTo[slot] = OleDate::MakeNull();
    m_cyValue[slot] = m_cyFrom[slot] = m_cyTo[slot] = Currency::MakeNull();
    if (m_nRowField[slot] >= 0) ValidateField(static_cast<int16_t>(row));
    MediaSearchRow& r = rows[slot];
    r.field = m_nRowField[slot];
    r.text = m_edtCriteria[slot]->text();
    r.value = m_nEditValue[slot];
    r.numFrom = m_nNumFrom[slot];
    r.numTo = m_nNumTo[slot];
    r.date = m_dtValue[slot];
    r.dateFrom = m_dtFrom[slot];
    r.dateTo = m_dtTo[slot];
    r.amount = m_cyValue[slot];
    r.amountFrom = m_cyFrom[slot];
    r.amountTo = m_cyTo[slot];
  }
  const MediaSearchConditions conditions = MediaSearchCondition::Build(rows);
  // The copy condition is kept for listing, editing and printing copies until the next search
  // replaces it.
  m_strCopyCondition = conditions.copy;

  WaitCursor wait;
  m_lstResults->Model()->Clear();
  m_foundOfTitle.clear();
  m_lFoundTitles = 0;
  m_lFoundCopies = 0;
  // A negative result from Find counts as nothing found.
  int32_t found = std::max(
      0, m_pBooks->Find(conditions.title, 2, m_pKeywords->GetIdList(), !conditions.copy.isEmpty()));
  const int32_t maximum = MaxListedItems();
  // Only titles mode is cut here; copies mode is cut copy by copy in ListTitles. For example, 1200
  // found with a maximum of 500 gives a notice saying 1200, and 500 titles are listed.
  if (m_nListMode == kTitlesMode && found > maximum) {
    wait.End();
    VMMessageDlg::ShowNotice(u"Es wurden "_s + QString::number(found) +
                                 u" Medientitel gefunden. Angezeigt werden "_s +
                                 QString::number(maximum) + u"."_s,
                             this);
    found = maximum;
    wait.Begin();
  }
  m_lFoundTitles = found;
  ListTitles(found);
  wait.End();
  UpdateCounts();
  UpdateData(false);
}

// Looks up a single number instead of the row criteria. The chosen entry's position minus one
// gives the number kind, so the order of the offered list must match MediaSearchCondition::Number.
void VMMediaSearchDlg::OnFindByNumber() {
  VMValueDlg prompt(
      u"Bitte einen Wert eingeben und auswählen, wonach gesucht werden soll:"_s,
      {u"Mediencode"_s, u"ISBN"_s, u"Inventar-Nr"_s, u"Signatur"_s, u"Rechnungs-Nr"_s, QString()},
      this);
  if (prompt.DoModal() != IDOK) return;
  const QString value = prompt.Value().trimmed();
  // The and/or choice is not read here; AND is set whatever the radio shows.
  SetConjunctionAnd();
  const auto kind = static_cast<MediaSearchCondition::Number>(prompt.Choice() - 1);

  QString copyCondition;
  int32_t found = 0;
  if (kind == MediaSearchCondition::Number::MediaCode) {
    m_pInvs->SelectAll();
    const int32_t invId = m_pInvs->FindMCode(value);
    // An unknown code returns at once, so the list, the counts and the copy condition of the
    // previous search stay as they were.
    if (invId < 0) {
      VMMessageDlg::ShowNotice(u"Es gibt kein Medium mit diesem Code !"_s, this);
      return;
    }
    // A media code gives one copy: the copy condition narrows the listing to it, and found is 1
    // only when that copy's title can be selected.
    copyCondition = MediaSearchCondition::ForCopy(invId);
    found = m_pBooks->SelectByID(m_pInvs->GetBookID()) ? 1 : 0;
  } else {
    const MediaSearchConditions conditions = MediaSearchCondition::ForNumber(kind, value);
    copyCondition = conditions.copy;
    found = std::max(0, m_pBooks->Find(conditions.title, 2, QString(), !copyCondition.isEmpty()));
  }
  const int32_t maximum = MaxListedItems();
  // Unlike in OnSearch, the cap applies in both modes here.
  if (found > maximum) {
    VMMessageDlg::ShowNotice(u"Es wurden "_s + QString::number(found) +
                                 u" Medientitel gefunden. Angezeigt werden "_s +
                                 QString::number(maximum) + u"."_s,
                             this);
    found = maximum;
  }
  m_strCopyCondition = copyCondition;
  m_lFoundTitles = found;
  m_lFoundCopies = 0;
  m_foundOfTitle.clear();
  m_lstResults->Model()->Clear();
  if (found == 0) {
    VMMessageDlg::ShowNotice(u"Keine Medientitel gefunden !"_s, this);
  } else {
    ListTitles(found);
  }
  UpdateCounts();
  UpdateData(false);
}

// --- Deleting -----------------------------------------------------------------------------------

int32_t VMMediaSearchDlg::LentAmongMarked() {
  QStringList ids;
  for (int row = FirstMarkedRow(0); row >= 0; row = FirstMarkedRow(row + 1))
    ids.append(QString::number(RowId(row)));
  return std::max(0, m_pInvs->Find(u" AND InvsTab.InvID IN ("_s + ids.join(u',') +
                                       u") AND InvsTab.InvID IN (SELECT InvID FROM LendsTab)"_s,
                                   -1, QString()));
}

// Counts the marked rows and asks once for all of them; in copies mode the question also warns how
// many of them are still lent. It then deletes row by row and refreshes the counts.
void VMMediaSearchDlg::OnDelete() {
  if (!UpdateData(true)) return;
  int marked = 0;
  for (int row = FirstMarkedRow(0); row >= 0; row = FirstMarkedRow(row + 1))
    ++marked;
  if (marked == 0) {
    // With nothing marked, a beep is the only answer.
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const bool copies = m_nListMode == kCopiesMode;
  QString question = u"Wollen Sie wirklich "_s + QString::number(marked) +
                     (copies ? u" Medienexemplare"_s : u" Medientitel"_s) + u" löschen ?"_s;
  if (copies) {
    if (const int32_t lent = LentAmongMarked(); lent > 0)
      question += u" "_s + QString::number(lent) +
                  u" Exemplar(e) davon sind noch an Benutzer ausgeliehen. Die Ausleihen würden "
                  u"durch die Löschung der Exemplare ebenfalls gelöscht !"_s;
  }
  VMMessageDlg box(question, u"Nein"_s, u"Ja"_s, QString(), this);
  // Only a result of 2 goes on; any other answer leaves the list and the tables as they were.
  if (box.DoModal() != 2) return;

  // A row that stays (skipped, or its delete failed) is passed over: the next is looked for
  // below it.
  for (int row = FirstMarkedRow(0); row >= 0;) {
    const bool removed = copies ? DeleteCopyRow(row) : DeleteTitleRow(row);
    // For example, with rows 2 and 5 marked: once row 2 is removed, the scan starts at 2 again,
    // where the old row 5 now stands as 4; if row 2 stays, it starts at 3.
    row = FirstMarkedRow(removed ? row : row + 1);
  }
  UpdateCounts();
  UpdateData(false);
}

// A new helper for each call, bound to this dialog and to the book and copy tables.
MediaSearchDeletes VMMediaSearchDlg::Deletes() {
  return MediaSearchDeletes(*this, *m_pBooks, *m_pInvs, this);
}

// On success, subtracts the title's found copies, drops its per-title count and its row, and
// lowers the found titles. Returning false leaves the row and the counts alone, so the delete loop
// passes it over.
bool VMMediaSearchDlg::DeleteTitleRow(int row) {
  WaitCursor wait;
  const int32_t bookId = RowId(row);
  int32_t titleCopies = 0;
  if (!Deletes().DeleteTitle(bookId, wait, titleCopies)) return false;
  m_lFoundCopies -= titleCopies;
  m_foundOfTitle.remove(bookId);
  m_lstResults->Model()->RemoveRow(row);
  --m_lFoundTitles;
  return true;
}

// Kept leaves everything in place. Gone removes only the row and changes no counts. Otherwise the
// found copies drop by one, and the found titles drop by one too when DeleteEmptiedTitle reports
// that it deleted the copy's title.
bool VMMediaSearchDlg::DeleteCopyRow(int row) {
  WaitCursor wait;
  MediaSearchDeletes deletes = Deletes();
  int32_t bookId = 0;
  const MediaSearchDeletes::CopyDelete deleted = deletes.DeleteCopy(RowId(row), bookId);
  if (deleted == MediaSearchDeletes::CopyDelete::Kept) return false;
  // A copy deleted meanwhile (with its title) is only taken off the list.
  m_lstResults->Model()->RemoveRow(row);
  if (deleted == MediaSearchDeletes::CopyDelete::Gone) return true;
  --m_lFoundCopies;
  if (deletes.DeleteEmptiedTitle(bookId, wait)) --m_lFoundTitles;
  return true;
}

// --- New titles and editing ---------------------------------------------------------------------

void VMMediaSearchDlg::CancelOpenTitle() {
  if (m_pBooks->GetSet()->GetEditMode() != RecordSet::EditMode::None) m_pBooks->CancelUpdate();
}

// The dialog hides and buffers the keyword selection while titles are entered, and restores both
// afterwards, also after a database error, which is shown once the open title is cancelled. The
// totals are then recounted.
void VMMediaSearchDlg::OnNewTitle() {
  if (!UpdateData(true)) return;
  ShowWindow(SW_HIDE);
  m_pKeywords->BufferSelection(true);
  try {
    TitleEntryRuns::EnterNewTitles(*this);
  } catch (const DbException& error) {
    CancelOpenTitle();
    ErrorGuard::ShowDbError(error);
  }
  m_pKeywords->BufferSelection(false);
  ShowWindow(SW_SHOW);
  UpdateCounts();
  UpdateData(false);
}

// Edits the marked rows one at a time, always from the first one still marked. The loop relies on
// every turn unmarking a row, either directly or through AddListRow.
void VMMediaSearchDlg::EditSelected(bool startWithCopies) {
  if (!UpdateData(true)) return;
  if (FirstMarkedRow(0) < 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  ShowWindow(SW_HIDE);
  m_pKeywords->BufferSelection(true);
  const auto start = startWithCopies ? TitleEntryRuns::Start::Copies : TitleEntryRuns::Start::Title;
  try {
    for (int row = FirstMarkedRow(0); row >= 0; row = FirstMarkedRow(0)) {
      int32_t bookId = RowId(row);
      // In copies mode the row id is an InvID, so the copy is looked up again to reach its title's
      // BookID.
      if (m_nListMode == kCopiesMode) {
        // A copy deleted while an earlier row was edited is passed over.
        if (m_pInvs->Find(MediaSearchCondition::ForCopy(bookId), -1, QString()) != 1) {
          Unmark(row);
          continue;
        }
        bookId = m_pInvs->GetBookID();
      }
      TitleEntryRuns::EditTitleAndCopies(*this, bookId, start, false, m_strCopyCondition);
      // In titles mode the edited title's row is rewritten with fresh counts; FindItemData's -1
      // for a missing row makes AddListRow append instead. If the title can no longer be selected,
      // only the mark goes.
      if (m_nListMode == kTitlesMode && m_pBooks->SelectByID(bookId)) {
        AddListRow(m_lstResults->Model()->FindItemData(bookId));
      } else {
        Unmark(row);
      }
    }
  } catch (const DbException& error) {
    CancelOpenTitle();
    ErrorGuard::ShowDbError(error);
  }
  m_pKeywords->BufferSelection(false);
  ShowWindow(SW_SHOW);
  // Copies mode is searched again instead, because edits can change which copies match, and its
  // rows are not rewritten one by one.
  if (m_nListMode == kCopiesMode) OnSearch();
}

// --- Printing the list --------------------------------------------------------------------------

int16_t VMMediaSearchDlg::PrintListKind() const {
  return m_nListMode == kCopiesMode ? MediaListScript::kCopyListKind
                                    : MediaListScript::kTitleListKind;
}

// Returns the ids of all rows, or of only the marked ones, in list order: BookIDs or InvIDs, as in
// RowId.
std::vector<int32_t> VMMediaSearchDlg::RowsToPrint(bool markedOnly) const {
  std::vector<int32_t> ids;
  const QItemSelectionModel* selection = m_lstResults->selectionModel();
  for (int row = 0; row < m_lstResults->Model()->RowCount(); ++row) {
    if (!markedOnly || selection->isRowSelected(row, QModelIndex())) ids.push_back(RowId(row));
  }
  return ids;
}

// Writes the print script for the chosen ids with the kept copy condition; step is passed on so
// that the progress run opened in OnPrintList advances while the script is written.
std::vector<JobScriptEntry> VMMediaSearchDlg::PrintScript(bool markedOnly, bool detailList,
                                                          const QString& detailOrder,
                                                          const std::function<void()>& step) {
  return MediaListScript::Write(m_nListMode == kCopiesMode, RowsToPrint(markedOnly), *m_pInvs,
                                m_strCopyCondition, detailList, detailOrder, step);
}

// An empty list only beeps. Otherwise the run offers the choice of marked rows only when some rows
// are marked. The progress range is the number of rows to be printed, and the script is added
// before printing.
void VMMediaSearchDlg::OnPrintList() {
  if (m_lstResults->Model()->RowCount() == 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  ListPrintRun run(PrintListKind(), HasMarkedRows(), -1, QString(), this);
  if (!run.Start()) return;
  const bool markedOnly = !run.AllEntries();
  run.OpenProgress(static_cast<int64_t>(RowsToPrint(markedOnly).size()));
  run.Append(
      PrintScript(markedOnly, run.HasDetailList(), run.DetailOrder(), [&run] { run.Step(); }));
  run.Print();
}
