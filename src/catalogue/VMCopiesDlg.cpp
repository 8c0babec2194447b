/*
 * Lists the copies of the current title and edits them in a panel beside the list. In browse mode
 * the list shows either all copies of the title or those matching the condition passed in, and a
 * selected row fills the panel with its values. New, Copy and Edit set the mode in m_model, and
 * EnablePanel swaps the list controls for the input controls. OnOK hands the field texts to the
 * model, runs the checks and questions in m_steps against m_rules, gathers the copies and passes a
 * CopiesWriter::Plan to m_writer. On success the list is read again and the panel returns to
 * browse. The global g_bMultiEdit is kept in step with the model's multi-edit flag through
 * SetMultiEdit, and the destructor clears it.
 */
#include "catalogue/VMCopiesDlg.h"

#include "catalogue/CopiesDialogLink.h"
#include "catalogue/CopiesWriter.h"
#include "catalogue/CopyCellTexts.h"
#include "catalogue/CopyPanelGathering.h"
#include "catalogue/CopyPanelRules.h"
#include "catalogue/CopyPanelTexts.h"
#include "catalogue/StoredCopyMethods.h"
#include "catalogue/TitleTexts.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/ReadSnapshot.h"
#include "data/engine/RecordSet.h"
#include "data/engine/Transaction.h"
#include "data/tables/Books.h"
#include "data/tables/CardSets.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Locations.h"
#include "data/tables/Text.h"
#include "platform/Platform.h"
#include "services/QuickEntry.h"
#include "services/RecentValues.h"
#include "ui/DialogFonts.h"
#include "ui/PickTree.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kCopiesHelpId = 18;
constexpr int kCopiesTemplate = 170;
// 780 pixels: the dialog lies whole on an 800 x 600 screen, frame included.
constexpr int kCopiesWidth = 520;
constexpr int kCopiesHeight = 350;
// The pick-list options of the panel: recent values, validation, comments as a list, the
// location tree starting at its root with paths, card sets with their layouts, new entries.
constexpr uint32_t kCopiesPickListOptions = 0x4C4B;

// The fields that follow the editing flag (besides "ausleihbar" and the dismissal fields).
constexpr std::array<int, 14> kEditableFields{
    CopiesDialogIds::kMarkEdit,      CopiesDialogIds::kAcquisitionEdit,
    CopiesDialogIds::kDealerEdit,    CopiesDialogIds::kBillNumberEdit,
    CopiesDialogIds::kBillDateEdit,  CopiesDialogIds::kPriceEdit,
    CopiesDialogIds::kPricePaidEdit, CopiesDialogIds::kTaxEdit,
    CopiesDialogIds::kOwnerEdit,     CopiesDialogIds::kLocationEdit,
    CopiesDialogIds::kStatusEdit,    CopiesDialogIds::kVariable1Edit,
    CopiesDialogIds::kVariable2Edit, CopiesDialogIds::kCommentsEdit};

// The panel fields "&Abbruch" and New mode empty.
constexpr std::array<int, 25> kClearedFields{
    CopiesDialogIds::kCountEdit,          CopiesDialogIds::kInvNumberText,
    CopiesDialogIds::kMarkEdit,           CopiesDialogIds::kAcquisitionEdit,
    CopiesDialogIds::kDealerEdit,         CopiesDialogIds::kBillNumberEdit,
    CopiesDialogIds::kBillDateEdit,       CopiesDialogIds::kPriceEdit,
    CopiesDialogIds::kPricePaidEdit,      CopiesDialogIds::kTaxEdit,
    CopiesDialogIds::kOwnerEdit,          CopiesDialogIds::kLocationEdit,
    CopiesDialogIds::kVariable1Edit,      CopiesDialogIds::kVariable2Edit,
    CopiesDialogIds::kCommentsEdit,       CopiesDialogIds::kCatalogizedEdit,
    CopiesDialogIds::kLendableEdit,       CopiesDialogIds::kStatusEdit,
    CopiesDialogIds::kDismissionEdit,     CopiesDialogIds::kRecipientEdit,
    CopiesDialogIds::kDismissionDateEdit, CopiesDialogIds::kProceedsEdit,
    CopiesDialogIds::kMCodeEdit,          CopiesDialogIds::kLabelSetEdit,
    CopiesDialogIds::kCardSetEdit};

// The inventory-number and shelf-mark parts that the modes empty.
constexpr std::array<int, 5> kCodePartFields{
    CopiesDialogIds::kInvYearEdit, CopiesDialogIds::kInvNumberEdit,
    CopiesDialogIds::kMarkPrefixEdit, CopiesDialogIds::kMarkCounterEdit,
    CopiesDialogIds::kMarkPostfixEdit};

const QString kModeTitleNew = u"Exemplar(e) hinzufügen"_s;
const QString kModeTextNew =
    u"Geben Sie die gewünschten Werte in die Eingabefelder ein. Klicken Sie auf OK, um das/die "
    u"Exemplar(e) zur Datenbank hinzuzufügen. Klicken Sie auf Abbruch, um den Vorgang "
    u"abzubrechen."_s;
const QString kModeTitleCopy = u"Exemplardaten kopieren"_s;
const QString kModeTextCopy =
    u"In den Eingabefeldern befinden sich die Werte des als Kopiervorlage ausgewählten "
    u"Exemplars. Wenn gewünscht, können Sie diese Werte jetzt anpassen. Klicken Sie auf OK, um "
    u"das/die Exemplar(e) zur Datenbank hinzuzufügen. Klicken Sie auf Abbruch, um den Vorgang "
    u"abzubrechen."_s;
const QString kModeTitleEdit = u"Exemplardaten editieren"_s;
const QString kModeTextEdit =
    u"Ändern Sie die Werte in die Eingabefeldern wie gewünscht. Klicken Sie auf OK, um die "
    u"Änderungen zu speichern. Klicken Sie auf Abbruch, um den Vorgang abzubrechen."_s;

} // namespace

// m_layout receives the dialog's AddControl and AddButton, and m_fields reaches controls by id
// through GetDlgItem. The connects below call GetDlgItem and CopyList right away, so they depend
// on the controls existing once the initializers have run.
VMCopiesDlg::VMCopiesDlg(const QString& copyCondition, bool noCardSetReprint, bool startNew,
                         QWidget* parent)
    : VMDialog(kCopiesHelpId, kCopiesTemplate, parent), m_strCopyCondition(copyCondition),
      m_bNoCardSetReprint(noCardSetReprint), m_bStartNew(startNew), m_model(*g_pConfigSet),
      m_layout(*this, &VMCopiesDlg::AddControl, &VMCopiesDlg::AddButton),
      m_fields(*this, [this](int id) { return GetDlgItem(id); }) {
  SetTemplateSize(kCopiesWidth, kCopiesHeight);
  m_bNoOKPlace = true;
  m_MoveButtons[0] = {kTitleDataButton, 1, 2, 1};

  // A selection change shows the topmost selected copy in the panel. The list is hidden while the
  // panel is being edited.
  connect(CopyList()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          GuardedSlot([this] { ShowSelectedCopy(); }));
  const auto edit = [this](int id) { return qobject_cast<QLineEdit*>(GetDlgItem(id)); };
  // textEdited fires only on user input and not on setText, so OnCountChange writing the trimmed
  // text back starts no second call.
  connect(edit(kCountEdit), &QLineEdit::textEdited, this, [this] { OnCountChange(); });
  // Installed before the entry fields' own filter, so the status rule runs after their check.
  for (const int id :
       {kCountEdit, kStatusEdit, kLabelSetEdit, kCardSetEdit, kInvNumberText, kInvYearEdit,
        kInvNumberEdit, kMarkEdit, kMarkPrefixEdit, kMarkCounterEdit, kMarkPostfixEdit, kMCodeEdit})
    GetDlgItem(id)->installEventFilter(this);
  // The previews follow every change of the generator fields.
  for (const int id : {kInvYearEdit, kInvNumberEdit})
    connect(edit(id), &QLineEdit::textChanged, this,
            [this] { m_numbering.ShowInvNumberPreview(); });
  for (const int id : {kMarkPrefixEdit, kMarkCounterEdit, kMarkPostfixEdit})
    connect(edit(id), &QLineEdit::textChanged, this, [this] { m_numbering.ShowMarkPreview(); });
  connect(edit(kMCodeEdit), &QLineEdit::textChanged, this,
          [this] { m_numbering.ShowMCodePreview(); });
}

// Clears the global flag on every way out, including EndDialog with kTitleDataButton and the early
// end in OnInitDialog, neither of which calls SetMultiEdit(false).
VMCopiesDlg::~VMCopiesDlg() { g_bMultiEdit = false; }

// Registers the factory that opens this dialog over owner with no copy condition, with card-set
// reprint allowed and in New mode. The factory returns the DoModal result.
void VMCopiesDlg::InstallAsNewCopiesDialog() {
  CopiesDialogLink::InstallNewCopies([](VMDialog& owner) {
    VMCopiesDlg copies(QString(), false, true, &owner);
    return copies.DoModal();
  });
}

// Sets the model flag and the global flag together. Going through this method keeps them from
// drifting apart.
void VMCopiesDlg::SetMultiEdit(bool on) {
  m_model.SetMultiEdit(on);
  g_bMultiEdit = on;
}

bool VMCopiesDlg::OnInitDialog() {
  const ConfigRecords& config = *g_pConfigSet;
  // A negative counter means no automatic inventory number can be given. The dialog ends with
  // IDCANCEL before the base init runs and before any table object is opened.
  if (config.m_Misc_NextAutoInvNumber < 0) {
    VMMessageDlg message(QuickEntryFailureText(QuickEntryFailure::NoInventoryNumber), u"OK"_s,
                         QString(), QString(), this);
    message.DoModal();
    EndDialog(IDCANCEL);
    return true;
  }
  VMDialog::OnInitDialog();
  CenterOnDesktop();

  NewBooks(true);
  NewInvs(true);
  NewLocTree(true);
  NewLocations(true);
  NewAddress(true);
  NewPrint(false);
  NewLayouts(false);
  NewElements(false);
  NewCardSetLayouts(false);
  NewCardSets(false);
  NewLends(false);
  CheckCardSets();
  // These helpers take the table objects opened just above, so they cannot be built in the
  // constructor. Every later handler that uses them depends on this order.
  m_rules = std::make_unique<CopyPanelRules>(m_pInvs->GetDatabase(), config);
  m_texts = std::make_unique<CopyPanelTexts>(*m_pInvs, m_pAddress, m_pLocations);
  m_writer = std::make_unique<CopiesWriter>(*this, *m_pInvs, *m_pLends);

  // The read-only title text is built from the title record that m_pBooks currently holds.
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kTitleText))->setPlainText(CopiesTitleText(*m_pBooks));
  // The hint field stays hidden until a mode other than browse shows it.
  GetDlgItem(kHintField)->hide();
  m_layout.ModeTitle()->setFont(DialogFonts::WithCellHeight(u"Arial"_s, 22));

  ClearEditRegistry();
  SetPickList(m_layout.Tree(), kCopiesPickListOptions);
  LoadListColumns(CopyList(), 0);
  GetDlgItem(kInvNumberText)->setEnabled(config.m_Misc_CatOldInv);
  GetDlgItem(kCatalogizedEdit)->setEnabled(false);
  m_fields.RegisterSwitchedOn(m_model, m_bNoCardSetReprint);

  // Starts in browse: the list controls are visible, the input controls are hidden and the panel
  // fields are disabled.
  EnablePanel(false, false, true);
  // Without a condition only All is offered. Found is disabled and its counter shows 0.
  if (m_strCopyCondition.isEmpty()) {
    m_layout.AllRadio()->setChecked(true);
    m_layout.FoundRadio()->setEnabled(false);
    m_fields.SetText(kFoundCount, u"0"_s);
    ShowAllCopies();
    m_layout.AllRadio()->setFocus(Qt::OtherFocusReason);
  } else {
    // Showing all copies counts them; the found ones are counted here.
    CountCopies();
    m_layout.FoundRadio()->setChecked(true);
    ShowFoundCopies();
    m_layout.FoundRadio()->setFocus(Qt::OtherFocusReason);
  }
  // The stored method choices go into the model before OnNewCopy, so a dialog that starts in New
  // mode already uses them.
  StoredCopyMethods::Load(m_model);
  // Set by the factory in InstallAsNewCopiesDialog, so the dialog opens directly into New mode.
  if (m_bStartNew) OnNewCopy();
  return false;
}

// Status 0, 1 and 2 fill kOrderedCount, kInStockCount and kDeletedCount in that order, and their
// sum goes to kAllCount. A negative answer counts as 0, so answers of 2, -1 and 3 show as 2, 0 and
// 3 with a total of 5.
void VMCopiesDlg::CountCopies() {
  // Counted by the engine: the copy selection stays as it is, and no keys are read.
  int32_t total = 0;
  for (const int status : {0, 1, 2}) {
    const int32_t count = std::max(0, m_pBooks->GetExemplars(static_cast<int16_t>(4 + status)));
    total += count;
    m_fields.SetText(
        std::array{kOrderedCount, kInStockCount, kDeletedCount}[static_cast<size_t>(status)],
        QString::number(count));
  }
  m_fields.SetText(kAllCount, QString::number(total));
}

// The cells follow m_nColOrder and m_bColShown. The count only decides whether the selection is
// read at all; the loop runs over the rows the statement actually returns.
void VMCopiesDlg::FillList(int32_t count) {
  std::vector<ResultListModel::Row> rows;
  // A negative count (no selection) reserves nothing.
  rows.reserve(static_cast<size_t>(std::max(0, count)));
  // The selection's rows come in one statement; each in turn becomes the copies object's record,
  // whose accessors give the cells.
  ErrorGuard::Run(false, [&] {
    // The list is still cleared below, so a count of zero or less leaves it empty.
    if (count <= 0) return;
    RecordSet copies(m_pInvs->GetDatabase());
    copies.OpenReadOnly(m_pInvs->GetSelectionSQL());
    CopyCellTexts texts(m_pAddress, m_pLocations);
    // The loop uses the record set's own count, not the count passed in. Rows read before an error
    // stay in rows and are still shown.
    for (int32_t position = 0; position < copies.GetRecordCount(); ++position) {
      copies.SetAbsolutePosition(position);
      m_pInvs->TakeJoinedRow(copies);
      QStringList cells;
      // m_nColOrder lists field numbers in column order and ends at its first negative entry. Only
      // fields marked in m_bColShown get a cell.
      for (const int16_t field : m_nColOrder) {
        if (field < 0) break;
        if (m_bColShown[static_cast<size_t>(field)]) cells.append(texts.Text(field, *m_pInvs));
      }
      // The InvID becomes the row's item data, and SelectedCopies reads it back from there.
      rows.push_back({m_pInvs->GetInvID(), std::move(cells)});
    }
  });
  // Each record goes on top of the rows before it: the last record stands first.
  std::reverse(rows.begin(), rows.end());
  CopyList()->Model()->Clear();
  CopyList()->Model()->AddRows(std::move(rows));
}

// WaitCursor, HeldErrors and ReadSnapshot live until the method ends. The counters and the rows
// therefore come from one state of the database, and any error shows after the read.
void VMCopiesDlg::ShowAllCopies() {
  const WaitCursor wait;
  // The counters and the list in one read; an error is shown once the read has ended.
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*m_pInvs->GetDatabase());
  CountCopies();
  // Makes the title's copies the selection of m_pInvs, and FillList reads that selection's SQL.
  const int32_t count = m_pInvs->SelectBook(m_pBooks->GetBookID());
  // Overwrites the total that CountCopies just wrote with the number of rows in the selection.
  m_fields.SetText(kAllCount, QString::number(std::max(0, count)));
  FillList(count);
}

void VMCopiesDlg::ShowFoundCopies() {
  const WaitCursor wait;
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*m_pInvs->GetDatabase());
  // Same pattern as ShowAllCopies, but the selection is narrowed by m_strCopyCondition and only
  // the Found counter changes.
  const int32_t count = m_pInvs->Find(m_strCopyCondition, m_pBooks->GetBookID(), QString());
  m_fields.SetText(kFoundCount, QString::number(std::max(0, count)));
  FillList(count);
}

// Reads again whichever view the radios show. Deleting, writing and changing the columns all
// refresh through this method.
void VMCopiesDlg::ShowChosenCopies() {
  if (m_layout.FoundRadio()->isChecked()) {
    ShowFoundCopies();
  } else {
    ShowAllCopies();
  }
}

// selectedRows does not come in row order, so the rows are sorted. The ids then run top to bottom,
// and front() is the topmost selected copy. Without a selection the result is empty.
std::vector<int32_t> VMCopiesDlg::SelectedCopies() const {
  QModelIndexList rows = CopyList()->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<int32_t> copies;
  copies.reserve(static_cast<size_t>(rows.size()));
  for (const QModelIndex& row : rows)
    copies.push_back(static_cast<int32_t>(CopyList()->Model()->ItemData(row.row())));
  return copies;
}

// editing swaps two groups. Mode texts, hint, tree, second OK and cancel input show only while
// editing; list, list buttons, radios and counters show only while browsing.
void VMCopiesDlg::EnablePanel(bool editing, bool dismissalEditable, bool lendableEditable) {
  const ConfigRecords& config = *g_pConfigSet;
  for (const int id : {kModeTitle, kModeText, kHintField, kPickTree, kSecondOK, kCancelInputButton})
    GetDlgItem(id)->setVisible(editing);
  if (!editing) qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))->clear();
  for (const int id : {kCopyList, kNewButton, kCopyButton, kEditButton, kDeleteButton,
                       kListFieldsButton, kAllRadio, kFoundRadio, kAllCount, kFoundCount,
                       kOrderedCount, kInStockCount, kDeletedCount})
    GetDlgItem(id)->setVisible(!editing);
  // The counter labels sit at the control's id plus kLabelOffset. The ordered counter has a second
  // label at twice the offset.
  for (const int id :
       {kOrderedCount + kLabelOffset, kOrderedCount + 2 * kLabelOffset,
        kInStockCount + kLabelOffset, kDeletedCount + kLabelOffset, kAllRadio + kLabelOffset})
    GetDlgItem(id)->setVisible(!editing);
  // While editing, the dialog cannot be closed or left for the title data. Input ends only through
  // the second OK or cancel input.
  GetDlgItem(IDCANCEL)->setEnabled(!editing);
  GetDlgItem(kTitleDataButton)->setEnabled(!editing);

  const int16_t mode = m_model.Mode();
  // Browse shows the stored inventory number as text and hides the generator parts. The mark field
  // shows only when config.m_Inv_Mark is set.
  if (mode == kBrowse) {
    for (const int id : {kCountEdit, kCatalogizedEdit, kMCodeEdit, kLabelSetEdit, kCardSetEdit})
      m_fields.Show(id, false);
    GetDlgItem(kInvNumberText)->show();
    for (const int id : {kInvYearEdit, kInvNumberEdit, kInvSlash, kMarkPrefixEdit, kMarkCounterEdit,
                         kMarkPostfixEdit})
      GetDlgItem(id)->hide();
    GetDlgItem(kMarkEdit)->setVisible(config.m_Inv_Mark);
  } else {
    // In Edit mode the count is the selection size and the catalogued date is kept, so both fields
    // are hidden.
    m_fields.Show(kCountEdit, mode != kEdit);
    m_fields.Show(kCatalogizedEdit, mode != kEdit);
    m_fields.Show(kMCodeEdit, m_model.MCodeOptionOn());
    m_fields.Show(kLabelSetEdit, m_model.UsesLabelSet());
    m_fields.Show(kCardSetEdit, m_model.UsesCardSet());
  }

  // Without config.m_Misc_CatOldInv the field keeps the disabled state set in OnInitDialog.
  if (config.m_Misc_CatOldInv) GetDlgItem(kInvNumberText)->setEnabled(editing);
  for (const int id : kEditableFields)
    GetDlgItem(id)->setEnabled(editing);
  GetDlgItem(kCountEdit)->setEnabled(editing);
  GetDlgItem(kMCodeEdit)->setEnabled(editing);
  GetDlgItem(kLabelSetEdit)->setEnabled(editing);
  // Without a card set in use the field's enabled state is left unchanged.
  if (m_model.UsesCardSet()) GetDlgItem(kCardSetEdit)->setEnabled(editing);
  // Leaving editing always disables lendable and the dismissal fields. When editing, they are
  // enabled only if flagged; otherwise they keep the disabled state from browse.
  if (lendableEditable || !editing) GetDlgItem(kLendableEdit)->setEnabled(editing);
  if (dismissalEditable || !editing) {
    for (const int id : kDismissalFields)
      GetDlgItem(id)->setEnabled(editing);
  }
}

// An empty map leaves the panel unchanged. Otherwise every field is set first and all are
// validated once at the end.
void VMCopiesDlg::ShowTexts(const QHash<int, QString>& texts) {
  if (texts.isEmpty()) return;
  for (auto text = texts.cbegin(); text != texts.cend(); ++text)
    m_fields.SetText(text.key(), text.value());
  m_fields.ValidateAll();
}

// Only the topmost selected copy is shown, even when several rows are selected. With no selection
// nothing changes.
void VMCopiesDlg::ShowSelectedCopy() {
  const std::vector<int32_t> copies = SelectedCopies();
  if (!copies.empty()) ShowTexts(m_texts->OfCopy(copies.front()));
}

void VMCopiesDlg::PresetCardSets() {
  if (!g_pConfigSet->m_Misc_UseCardSets) return;
  // New copies get the labels of card set 1 unless another is chosen (type 0: the label sets); no
  // catalogue-card reprint.
  if (m_model.UsesLabelSet()) {
    m_pCardSets->SelectType(0);
    // The slot holds 1 even when card set 1 does not exist; the text is then empty.
    m_fields.SetText(kLabelSetEdit, m_pCardSets->FindID(1) ? m_pCardSets->GetName() : QString());
    m_fields.SetSlotValue(kLabelSetEdit, 1);
  }
  if (m_model.UsesCardSet()) m_fields.SetSlotValue(kCardSetEdit, -1);
}

// The mode is set first because PresetCardSets, EnablePanel and the numbering read it from the
// model.
void VMCopiesDlg::OnNewCopy() {
  m_model.SetMode(kNew);
  for (const int id : kCodePartFields)
    m_fields.SetText(id, QString());
  m_layout.ModeTitle()->setText(kModeTitleNew);
  m_layout.ModeText()->setText(kModeTextNew);
  for (const int id : kClearedFields)
    m_fields.SetText(id, QString());
  m_fields.SetText(kCountEdit, u"1"_s);
  // Drops the model's earlier count, so the OnCountChange below takes "1" afresh and the numbering
  // follows if the model reports a switch.
  m_model.ForgetCount();
  m_fields.SetText(kCatalogizedEdit, FormatDate(GetToday(false)));
  PresetCardSets();
  // Only the texts were cleared above, so the values behind these fields are reset as well.
  for (const int id : {kAcquisitionEdit, kDealerEdit, kOwnerEdit, kLocationEdit, kLendableEdit,
                       kStatusEdit, kDismissionEdit, kRecipientEdit, kBillDateEdit,
                       kDismissionDateEdit, kPriceEdit, kPricePaidEdit, kProceedsEdit})
    m_fields.ResetSlot(id);
  EnablePanel(true, false, true);
  OnCountChange();
  m_steps.SetFirstFocus(false);
}

// A template must be exactly one copy. No selection or several rows only beep.
void VMCopiesDlg::OnCopyCopy() {
  if (SelectedCopies().size() != 1) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  m_model.SetMode(kCopy);
  for (const int id : kCodePartFields)
    m_fields.SetText(id, QString());
  // Unlike New, the template's values stay in the fields. Only the date, count, sets and codes are
  // replaced afterwards.
  ShowSelectedCopy();
  m_fields.SetText(kCatalogizedEdit, FormatDate(GetToday(false)));
  m_layout.ModeTitle()->setText(kModeTitleCopy);
  m_layout.ModeText()->setText(kModeTextCopy);
  m_fields.SetText(kCountEdit, u"1"_s);
  m_model.ForgetCount();
  // Both set texts are emptied first. PresetCardSets then puts card set 1 back as the label set
  // when the model uses label sets.
  m_fields.SetText(kLabelSetEdit, QString());
  m_fields.SetText(kCardSetEdit, QString());
  PresetCardSets();
  // New copies never take over the template's codes.
  m_fields.SetText(kMCodeEdit, QString());
  m_fields.SetText(kInvYearEdit, QString());
  m_fields.SetText(kInvNumberEdit, QString());
  m_fields.SetText(kInvNumberText, QString());
  EnablePanel(true, false, true);
  OnCountChange();
  m_steps.SetFirstFocus(false);
}

void VMCopiesDlg::OnEditCopy() {
  const std::vector<int32_t> copies = SelectedCopies();
  if (copies.empty()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  bool dismissalEditable = false;
  bool lendableEditable = true;
  // For a single copy, status 2 is the status counted as deleted in CountCopies. Only a deleted
  // copy gets editable dismissal fields, and then lendable stays locked.
  if (copies.size() == 1) {
    m_model.SetMode(kEdit);
    ShowSelectedCopy();
    m_model.SetMethod(CopyMethodChoices::InvNumber, 1);
    const bool deleted = m_pInvs->GetStatus() == 2;
    dismissalEditable = deleted;
    lendableEditable = !deleted;
  } else {
    VMMessageDlg question(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\nWenn "
        u"ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        u"Nein"_s, u"Ja"_s, QString(), this);
    // Only 2 ("Ja") goes on. The mode has not been set yet, so a refusal leaves browse untouched.
    if (question.DoModal() != 2) return;
    m_model.SetMode(kEdit);
    const WaitCursor wait;
    // Multi edit is switched on before OfCopies, which receives the model.
    SetMultiEdit(true);
    const CopyPanelTexts::Shared shared = m_texts->OfCopies(copies, m_model);
    dismissalEditable = shared.anyDeleted;
    lendableEditable = shared.anyOther;
    // The first copy's texts stand for the shared values; "*" where the copies differ.
    ShowTexts(shared.texts);
    for (const int id : shared.differing)
      m_fields.SetText(id, g_strMixedValues);
    // The mark and media-code texts may be the mixed-values marker. The model derives the methods
    // all copies share from them.
    m_model.TakeSharedMethods(m_fields.Text(kMarkEdit), m_fields.Text(kMCodeEdit));
  }
  // In Edit mode the count field is hidden, but it carries the number of selected copies into the
  // model through OnCountChange below.
  m_fields.SetText(kCountEdit, QString::number(copies.size()));
  m_model.ForgetCount();
  for (const int id : kCodePartFields)
    m_fields.SetText(id, QString());
  // One copy is stored with the year and number in these fields (method 1): they start as its own.
  if (copies.size() == 1 && m_pInvs->FindID(copies.front())) {
    m_fields.SetText(kInvYearEdit, QString::number(m_pInvs->GetInvYear()));
    m_fields.SetText(kInvNumberEdit, QString::number(m_pInvs->GetInvNumber()));
  }
  m_layout.ModeTitle()->setText(kModeTitleEdit);
  m_layout.ModeText()->setText(kModeTextEdit);
  // With card sets in use, nothing is reprinted unless a set is chosen during the edit, as the
  // label-set hint tells staff.
  if (g_pConfigSet->m_Misc_UseCardSets) {
    m_fields.ResetSlot(kLabelSetEdit);
    m_fields.ResetSlot(kCardSetEdit);
  }
  EnablePanel(true, dismissalEditable, lendableEditable);
  OnCountChange();
  m_steps.SetFirstFocus(true);
}

void VMCopiesDlg::OnDeleteCopies() {
  const std::vector<int32_t> copies = SelectedCopies();
  if (copies.empty()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // Counts selected copies that still have a loan. Three selected with one lent gives "3
  // Exemplar(e)" followed by the note about 1 lent copy.
  const auto lent = std::count_if(copies.begin(), copies.end(),
                                  [this](int32_t invId) { return m_pLends->FindInv(invId); });
  QString text =
      u"Wollen Sie wirklich "_s + QString::number(copies.size()) + u" Exemplar(e) löschen ?"_s;
  if (lent > 0)
    text += u" "_s + QString::number(lent) +
            u" Exemplar(e) davon sind noch an Benutzer ausgeliehen. Die Ausleihen würden durch "
            u"die Löschung der Exemplare ebenfalls gelöscht !"_s;
  VMMessageDlg question(text, u"Abbruch"_s, u"Ja, löschen"_s, QString(), this);
  if (question.DoModal() != 2) return;

  // The label orders of every label layout, whatever its count.
  CollectCardSetLayouts(kLabels, kAllCountLayouts);
  {
    const WaitCursor wait;
    for (const int32_t invId : copies) {
      // A copy goes with its label orders or keeps them (its loans go with it by the relation);
      // a failed copy shows its message after the rollback and the next one goes on.
      ErrorGuard::HeldErrors held;
      ErrorGuard::Run(false, [&] {
        Transaction transaction(*m_pInvs->GetDatabase());
        // A copy already gone, or one that fails to delete, returns without Commit and its print
        // orders are left alone.
        if (!m_pInvs->FindID(invId) || !m_pInvs->Delete()) return;
        DeletePrintOrders(invId);
        if (held.IsEmpty()) transaction.Commit();
      });
      held.ShowFirst();
    }
  }
  // Runs after all copies: the list shows what is stored now, and the panel is reset to browse.
  ShowChosenCopies();
  OnCancelInput();
}

// A typed " 3 " is written back as "3". The numbering follows only when the model reports that the
// count switched.
void VMCopiesDlg::OnCountChange() {
  const QString text = m_fields.Text(kCountEdit).trimmed();
  m_fields.SetText(kCountEdit, text);
  if (m_model.TakeCount(text) == CopiesPanelModel::CountChange::Switched) m_numbering.FollowCount();
}

void VMCopiesDlg::OnCountFocus() {
  // No code kind is active in the count field, so a pick-list choice now passes -1 to PickMethod.
  m_nActiveKind = -1;
  m_layout.Tree()->clear();
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))
      ->setPlainText(u"Hinweise zur Eingabe von 'Anzahl':\r\n\r\nGeben Sie die Anzahl der "
                     u"einzutragenden Exemplare ein, im Bereich von 1 bis 1000."_s);
}

// On leaving, the field shows the count the model holds, whatever text was typed.
void VMCopiesDlg::OnCountKillFocus() {
  m_fields.SetText(kCountEdit, QString::number(m_model.Count()));
}

// In Edit mode a sentence is added: choose a label set only to reprint.
void VMCopiesDlg::OnLabelSetFocus() {
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))
      ->setPlainText(
          u"Hinweise zur Eingabe von 'Etiketten-Set':\r\n\r\n"_s +
          (m_model.Mode() == kEdit
               ? u"Wählen Sie nur dann ein Etiketten-Set aus, wenn Sie die Etiketten "
                 u"für das/die Exemplar(e) neu ausdrucken möchten. "_s
               : QString()) +
          u"Durch Anklicken oder abgekürztes Eingeben aus der Liste auswählen. Wenn Sie in der "
          u"Liste auf ein Pluszeichen klicken, wird angezeigt, wie viele Etiketten von welchem "
          u"Layout zu dem Etiketten-Set gehören."_s);
}

void VMCopiesDlg::OnCardSetFocus() {
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))
      ->setPlainText(
          u"Hinweise zur Eingabe von 'Karteikarten-Set':\r\n\r\nWählen Sie nur dann ein "
          u"Karteikarten-Set aus, wenn Sie die Karteikarten für den Medientitel neu ausdrucken "
          u"möchten. Durch Anklicken oder abgekürztes Eingeben aus der Liste auswählen. Wenn Sie "
          u"in der Liste auf ein Pluszeichen klicken, wird angezeigt, wie viele Karteikarten von "
          u"welchem Layout zu dem Karteikarten-Set gehören."_s);
}

// The code-part fields are not cleared here; browse hides them, and each mode empties them on
// entry.
void VMCopiesDlg::OnCancelInput() {
  for (const int id : kClearedFields)
    m_fields.SetText(id, QString());
  m_layout.Tree()->clear();
  m_model.SetMode(kBrowse);
  SetMultiEdit(false);
  EnablePanel(false, false, true);
  GetDlgItem(kNewButton)->setFocus(Qt::OtherFocusReason);
}

// Returns kTitleDataButton as the dialog's result instead of IDOK or IDCANCEL.
void VMCopiesDlg::OnTitleData() { EndDialog(kTitleDataButton); }

// The old rows follow the old columns, so the list is emptied before the choice and read again
// after it.
void VMCopiesDlg::OnListFields() {
  CopyList()->Model()->Clear();
  ChooseListColumns();
  ShowChosenCopies();
}

bool VMCopiesDlg::OnCommand(int id) {
  switch (id) {
    case kNewButton:
      OnNewCopy();
      return true;
    case kCopyButton:
      OnCopyCopy();
      return true;
    case kEditButton:
      OnEditCopy();
      return true;
    case kDeleteButton:
      OnDeleteCopies();
      return true;
    case kListFieldsButton:
      OnListFields();
      return true;
    case kCancelInputButton:
      OnCancelInput();
      return true;
    case kTitleDataButton:
      OnTitleData();
      return true;
    case kAllRadio:
      ShowAllCopies();
      return true;
    case kFoundRadio:
      ShowFoundCopies();
      return true;
    case kSecondOK:
      OnOK();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// Leaves multi edit, keeps the column choice and ends with IDCANCEL.
void VMCopiesDlg::OnCancel() {
  SetMultiEdit(false);
  SaveListColumns();
  EndDialog(IDCANCEL);
}

bool VMCopiesDlg::FilterEvent(QObject* watched, QEvent* event) {
  const bool in = event->type() == QEvent::FocusIn;
  // Only focus changes are handled here. Every other event, and every focus change after handling,
  // goes to the base filter.
  if (!in && event->type() != QEvent::FocusOut) return VMDialog::FilterEvent(watched, event);
  const int id = GetDlgCtrlID(qobject_cast<QWidget*>(watched));
  if (id == kCountEdit) {
    in ? OnCountFocus() : OnCountKillFocus();
  } else if (id == kLabelSetEdit && in) {
    OnLabelSetFocus();
  } else if (id == kCardSetEdit && in) {
    OnCardSetFocus();
  } else if (id == kStatusEdit && !in && m_model.Mode() != kBrowse) {
    QWidget* focus = QApplication::focusWidget();
    // The id of the control that gets the focus, or none, lets the status rule tell where the
    // operator moved.
    m_steps.OnStatusKillFocus(focus != nullptr ? std::optional(GetDlgCtrlID(focus)) : std::nullopt);
  } else if (m_model.Mode() != kBrowse) {
    if (in) {
      // A field that is not a code field leaves m_nActiveKind at the last code kind focused.
      if (const auto kind = m_numbering.OnCodeFieldFocus(id)) m_nActiveKind = *kind;
    } else if (id == kInvNumberText) {
      // Leaving one of the three code fields normalizes its text by that field's method.
      m_numbering.Normalize(CopyMethodChoices::InvNumber);
    } else if (id == kMarkEdit) {
      m_numbering.Normalize(CopyMethodChoices::Mark);
    } else if (id == kMCodeEdit) {
      m_numbering.Normalize(CopyMethodChoices::MCode);
    }
  }
  return VMDialog::FilterEvent(watched, event);
}

// The choice applies to the code field focused last. After the count field took the focus, the
// kind is -1.
void VMCopiesDlg::OnCustomPickListChoice(uint32_t choice) {
  m_numbering.PickMethod(m_nActiveKind, choice);
}

// --- Storing ------------------------------------------------------------------------------------

void VMCopiesDlg::OnOK() {
  // Nothing is stored in browse.
  if (m_model.Mode() == kBrowse) return;
  // The generator's prefix and postfix keep their blanks.
  for (const int id : {kInvYearEdit, kInvNumberEdit, kMarkEdit, kMarkCounterEdit, kBillNumberEdit,
                       kCommentsEdit, kVariable1Edit, kVariable2Edit, kMCodeEdit})
    m_fields.SetText(id, m_fields.Text(id).trimmed());

  std::vector<EditedCopy> edited;
  // Of the copies selected for an edit, those another workstation deleted meanwhile.
  int selected = 0;
  int deletedElsewhere = 0;
  // Each selected copy is read again, and its current year, number, mark and media code go into
  // edited. With 4 selected and 1 deleted meanwhile, 3 are edited and the notice tells 1 of 4.
  if (m_model.Mode() == kEdit) {
    const std::vector<int32_t> selection = SelectedCopies();
    selected = static_cast<int>(selection.size());
    for (const int32_t invId : selection) {
      if (m_pInvs->FindID(invId))
        edited.push_back({invId, m_pInvs->GetInvYear(), m_pInvs->GetInvNumber(), m_pInvs->GetMark(),
                          m_pInvs->GetMCode()});
      else
        ++deletedElsewhere;
    }
    if (edited.empty()) {
      // An empty selection stores nothing and keeps the panel open.
      if (deletedElsewhere == 0) return;
      // Nothing is left to store: the list shows what stands now.
      ShowChosenCopies();
      OnCancelInput();
      m_steps.TellDeletedElsewhere(deletedElsewhere, selected);
      return;
    }
  }
  // The checks and the gathering read the model, so the field texts must reach it first.
  m_fields.HandOver(m_model);
  const int32_t bookId = m_pBooks->GetBookID();
  bool deleteLoans = false;
  // May set deleteLoans. A false result keeps the panel with its values and mode.
  if (!m_steps.CheckPanel(*m_rules, *m_pLends, edited, bookId, deleteLoans)) return;
  std::vector<GatheredCopy> copies = CopyPanelGathering::GatherCopies(m_model, edited);
  if (!m_steps.AskPerCopy(*m_rules, edited, bookId, copies)) return;

  const ConfigRecords& config = *g_pConfigSet;
  CopiesWriter::Plan plan;
  plan.newCopies = m_model.Mode() != kEdit;
  // In Edit mode, editedIds[k] is the id of edited[k], matched to gathered copy k in the same
  // order.
  for (size_t k = 0; !plan.newCopies && k < copies.size(); ++k)
    plan.editedIds.push_back(edited[k].invId);
  plan.deleteLoans = deleteLoans;
  plan.writeMark = config.m_Inv_Mark;
  plan.writeMCode = m_model.MCodeOptionOn();
  // A value of -1 means no set when the model does not use one.
  plan.labelSet = m_model.UsesLabelSet() ? m_model.Value(kLabelSetEdit) : -1;
  plan.cardSet = m_model.UsesCardSet() ? m_model.Value(kCardSetEdit) : -1;
  plan.bookId = bookId;
  // The questions come before the write: no message waits while the transaction is open.
  if (plan.newCopies) {
    // For new copies, labels are queued unless cards are printed in advance. With card sets in
    // use, they are queued only when a label set is chosen, so UseCardSets on with labelSet -1
    // queues none.
    plan.queueLabels =
        !config.m_Misc_CardsInAdvance && (!config.m_Misc_UseCardSets || plan.labelSet >= 0);
  } else {
    bool reprint = false;
    // The reprint question is asked only when no label set is chosen, reprint is allowed, card
    // sets are off and cards are not printed in advance.
    if (plan.labelSet < 0 && !m_bNoCardSetReprint && !config.m_Misc_UseCardSets &&
        !config.m_Misc_CardsInAdvance) {
      VMMessageDlg question(
          m_model.MultiEdit()
              ? u"Wollen Sie die Etiketten für diese Medienexemplare neu ausdrucken ?"_s
              : u"Wollen Sie das Etikett für dieses Medienexemplar neu ausdrucken ?"_s,
          u"Nein"_s, u"Ja"_s, QString(), this);
      reprint = question.DoModal() == 2;
    }
    plan.queueLabels = !config.m_Misc_CardsInAdvance && (plan.labelSet >= 0 || reprint);
  }
  // With card sets, a chosen set queues the cards without asking. Without card sets, the cards are
  // offered only while g_bCatalogueCardsPrintable is set.
  if (!m_bNoCardSetReprint &&
      (config.m_Misc_UseCardSets ? plan.cardSet >= 0 : g_bCatalogueCardsPrintable)) {
    if (plan.cardSet >= 0) {
      plan.queueCards = true;
    } else {
      VMMessageDlg question(
          u"Wollen Sie die Karteikarte(n) für diesen Medientitel neu ausdrucken ?"_s, u"Nein"_s,
          u"Ja"_s, QString(), this);
      plan.queueCards = question.DoModal() == 2;
    }
  }

  // Copies stand at the location "Standorte" while locations are not entered.
  const int32_t defaultLocation = !config.m_Inv_Location && m_pLocations->FindName(u"Standorte"_s)
                                      ? m_pLocations->GetLocationID()
                                      : -1;
  bool written = false;
  {
    const WaitCursor wait;
    // The callback stores the fields common to every copy into the record being written. The wait
    // cursor ends before any notice below.
    written = m_writer->Write(plan, copies, [this, bookId, defaultLocation](Invs& invs) {
      CopyPanelGathering::StoreCommonFields(m_model, invs, bookId, defaultLocation);
    });
  }
  if (!written) {
    // Nothing was stored: the dialog keeps its mode and values.
    if (m_writer->LastFailure() == CopiesWriter::Failure::NoInvNumbers) {
      // The settings row, read again after the rollback, tells why the counter gave none: it is
      // not fixed yet, or it would pass the largest number.
      VMMessageDlg::ShowNotice(
          QuickEntryFailureText(config.m_Misc_NextAutoInvNumber < 0
                                    ? QuickEntryFailure::NoInventoryNumber
                                    : QuickEntryFailure::InventoryNumbersUsedUp),
          this);
    } else if (m_writer->LastFailure() == CopiesWriter::Failure::NoMCodes) {
      VMMessageDlg::ShowNotice(u"Es können keine weiteren TAVIK-eigenen Mediencodes vergeben "
                               u"werden. Prüfen Sie den nächsten Mediencode in den "
                               u"Grundeinstellungen !"_s,
                               this);
    }
    return;
  }

  // Recent values are updated only when the text table exists.
  if (g_pText != nullptr) UpdateRecentValues(*g_pText, CopyPanelGathering::RecentValues(m_model));
  SetMultiEdit(false);
  // The methods used are remembered in the model and then stored, so the next dialog's
  // StoredCopyMethods::Load starts with them.
  m_model.RememberMethods();
  StoredCopyMethods::Store(m_model);
  ShowChosenCopies();
  OnCancelInput();
  // The others were stored; the list shows what stands now.
  deletedElsewhere += static_cast<int>(m_writer->DeletedElsewhere().size());
  if (deletedElsewhere > 0) m_steps.TellDeletedElsewhere(deletedElsewhere, selected);
}
