#include "catalogue/VMCopiesDlg.h"

#include "catalogue/CopiesDialogLayout.h"
#include "catalogue/CopiesDialogLink.h"
#include "catalogue/CopiesWriter.h"
#include "catalogue/CopyCellTexts.h"
#include "catalogue/CopyCommonFields.h"
#include "catalogue/CopyMethodMemory.h"
#include "catalogue/CopyPanelChecks.h"
#include "catalogue/CopyPanelFocus.h"
#include "catalogue/CopyPanelValues.h"
#include "catalogue/CopyValueChecks.h"
#include "catalogue/CopyValuesGathering.h"
#include "catalogue/TitleTexts.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"
#include "data/tables/Address.h"
#include "data/tables/Books.h"
#include "data/tables/CardSets.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Locations.h"
#include "platform/Platform.h"
#include "ui/DialogFonts.h"
#include "ui/PickTree.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kCopiesHelpId = 18;
constexpr int kCopiesTemplate = 170;
constexpr int kCopiesWidth = 560;
constexpr int kCopiesHeight = 350;
constexpr int kMaxCount = 1000;
// The pick-list options of the panel: recent values, validation, comments as a list, the
// location tree starting at its root with paths, card sets with their layouts, new entries.
constexpr uint32_t kCopiesPickListOptions = 0x4C4B;

// The wait cursor while the list fills or copies go.
class CopiesWaitCursor {
public:
  CopiesWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CopiesWaitCursor() { QApplication::restoreOverrideCursor(); }
  CopiesWaitCursor(const CopiesWaitCursor&) = delete;
  CopiesWaitCursor& operator=(const CopiesWaitCursor&) = delete;
};

// The fields that follow the editing flag (besides "ausleihbar" and the dismissal fields).
constexpr std::array<int, 14> kEditableFields{
    VMCopiesDlg::kMarkEdit,       VMCopiesDlg::kAcquisitionEdit, VMCopiesDlg::kDealerEdit,
    VMCopiesDlg::kBillNumberEdit, VMCopiesDlg::kBillDateEdit,    VMCopiesDlg::kPriceEdit,
    VMCopiesDlg::kPricePaidEdit,  VMCopiesDlg::kTaxEdit,         VMCopiesDlg::kOwnerEdit,
    VMCopiesDlg::kLocationEdit,   VMCopiesDlg::kStatusEdit,      VMCopiesDlg::kVariable1Edit,
    VMCopiesDlg::kVariable2Edit,  VMCopiesDlg::kCommentsEdit};

// The panel fields "&Abbruch" and New mode empty.
constexpr std::array<int, 25> kClearedFields{
    VMCopiesDlg::kCountEdit,       VMCopiesDlg::kInvNumberText, VMCopiesDlg::kMarkEdit,
    VMCopiesDlg::kAcquisitionEdit, VMCopiesDlg::kDealerEdit,    VMCopiesDlg::kBillNumberEdit,
    VMCopiesDlg::kBillDateEdit,    VMCopiesDlg::kPriceEdit,     VMCopiesDlg::kPricePaidEdit,
    VMCopiesDlg::kTaxEdit,         VMCopiesDlg::kOwnerEdit,     VMCopiesDlg::kLocationEdit,
    VMCopiesDlg::kVariable1Edit,   VMCopiesDlg::kVariable2Edit, VMCopiesDlg::kCommentsEdit,
    VMCopiesDlg::kCatalogizedEdit, VMCopiesDlg::kLendableEdit,  VMCopiesDlg::kStatusEdit,
    VMCopiesDlg::kDismissionEdit,  VMCopiesDlg::kRecipientEdit, VMCopiesDlg::kDismissionDateEdit,
    VMCopiesDlg::kProceedsEdit,    VMCopiesDlg::kMCodeEdit,     VMCopiesDlg::kLabelSetEdit,
    VMCopiesDlg::kCardSetEdit};

// The inventory-number and shelf-mark parts that the modes empty.
constexpr std::array<int, 5> kCodePartFields{
    VMCopiesDlg::kInvYearEdit, VMCopiesDlg::kInvNumberEdit, VMCopiesDlg::kMarkPrefixEdit,
    VMCopiesDlg::kMarkCounterEdit, VMCopiesDlg::kMarkPostfixEdit};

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

VMCopiesDlg::VMCopiesDlg(const QString& copyCondition, bool noCardSetReprint, bool startNew,
                         QWidget* parent)
    : VMDialog(kCopiesHelpId, kCopiesTemplate, parent), m_strCopyCondition(copyCondition),
      m_bNoCardSetReprint(noCardSetReprint), m_bStartNew(startNew) {
  SetTemplateSize(kCopiesWidth, kCopiesHeight);
  CopiesDialogLayout(*this).PlaceControls();

  connect(m_lstCopies->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ShowSelectedCopy(); });
  connect(Edit(kCountEdit), &QLineEdit::textEdited, this, [this] { OnCountChange(); });
  // Installed before the entry fields' own filter, so the status rule runs after their check.
  for (const int id :
       {kCountEdit, kStatusEdit, kLabelSetEdit, kCardSetEdit, kInvNumberText, kInvYearEdit,
        kInvNumberEdit, kMarkEdit, kMarkPrefixEdit, kMarkCounterEdit, kMarkPostfixEdit, kMCodeEdit})
    GetDlgItem(id)->installEventFilter(this);
  // The previews follow every change of the generator fields.
  for (const int id : {kInvYearEdit, kInvNumberEdit})
    connect(Edit(id), &QLineEdit::textChanged, this,
            [this] { m_numbering.ShowInvNumberPreview(); });
  for (const int id : {kMarkPrefixEdit, kMarkCounterEdit, kMarkPostfixEdit})
    connect(Edit(id), &QLineEdit::textChanged, this, [this] { m_numbering.ShowMarkPreview(); });
  connect(Edit(kMCodeEdit), &QLineEdit::textChanged, this,
          [this] { m_numbering.ShowMCodePreview(); });
}

VMCopiesDlg::~VMCopiesDlg() { g_bMultiEdit = false; }

void VMCopiesDlg::InstallAsNewCopiesDialog() {
  CopiesDialogLink::InstallNewCopies([](VMDialog& owner) {
    VMCopiesDlg copies(QString(), false, true, &owner);
    return copies.DoModal();
  });
}

QLineEdit* VMCopiesDlg::Edit(int id) const { return qobject_cast<QLineEdit*>(GetDlgItem(id)); }

QString VMCopiesDlg::FieldText(int id) const {
  if (auto* edit = Edit(id)) return edit->text();
  if (auto* text = qobject_cast<QPlainTextEdit*>(GetDlgItem(id))) return text->toPlainText();
  return QString();
}

void VMCopiesDlg::SetFieldText(int id, const QString& text) {
  if (auto* edit = Edit(id)) {
    const QSignalBlocker blocker(edit);
    edit->setText(text);
  }
}

void VMCopiesDlg::ShowField(int id, bool shown) {
  if (QWidget* edit = GetDlgItem(id)) edit->setVisible(shown);
  if (QWidget* stc = GetDlgItem(id + kLabelOffset)) stc->setVisible(shown);
}

int32_t VMCopiesDlg::SlotValue(int editId) const {
  const int16_t slot = SlotOfField(editId);
  return slot < 0 ? -1 : m_nEditValue[static_cast<size_t>(slot)];
}

OleDate VMCopiesDlg::SlotDate(int editId) const {
  const int16_t slot = SlotOfField(editId);
  return slot < 0 ? OleDate::MakeNull() : m_dtValue[static_cast<size_t>(slot)];
}

Currency VMCopiesDlg::SlotAmount(int editId) const {
  const int16_t slot = SlotOfField(editId);
  return slot < 0 ? Currency::MakeNull() : m_cyValue[static_cast<size_t>(slot)];
}

bool VMCopiesDlg::MCodeOptionOn() const {
  return g_pConfigSet->m_Misc_AuxInvCode || g_pConfigSet->m_Misc_CardsInAdvance;
}

bool VMCopiesDlg::OnInitDialog() {
  const ConfigRecords& config = *g_pConfigSet;
  if (config.m_Misc_NextAutoInvNumber < 0) {
    VMMessageDlg message(u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den "
                         u"Grundeinstellungen einen Wert für die erste automatische "
                         u"Inventarnummer eingeben !"_s,
                         u"OK"_s, QString(), QString(), this);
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
  m_pChecks = std::make_unique<CopyValueChecks>(m_pInvs->GetDatabase(), *g_pConfigSet);

  qobject_cast<QPlainTextEdit*>(GetDlgItem(kTitleText))->setPlainText(CopiesTitleText(*m_pBooks));
  GetDlgItem(kHintField)->hide();
  m_stcModeTitle->setFont(DialogFonts::WithCellHeight(u"Arial"_s, 22));

  ClearEditRegistry();
  SetPickList(m_treePick, kCopiesPickListOptions);
  LoadListColumns(m_lstCopies, 0);
  GetDlgItem(kInvNumberText)->setEnabled(config.m_Misc_CatOldInv);
  GetDlgItem(kCatalogizedEdit)->setEnabled(false);
  CopiesDialogLayout(*this).RegisterPanelFields();

  EnablePanel(false, false, true);
  if (m_strCopyCondition.isEmpty()) {
    m_radAll->setChecked(true);
    m_radFound->setEnabled(false);
    SetFieldText(kFoundCount, u"0"_s);
    ShowAllCopies();
    m_radAll->setFocus(Qt::OtherFocusReason);
  } else {
    // Showing all copies counts them; the found ones are counted here.
    CountCopies();
    m_radFound->setChecked(true);
    ShowFoundCopies();
    m_radFound->setFocus(Qt::OtherFocusReason);
  }
  CopyMethodMemory(*this).SetMethodDefaults();
  if (m_bStartNew) OnNewCopy();
  return false;
}

void VMCopiesDlg::CountCopies() {
  // Counted by the engine: the copy selection stays as it is, and no keys are read.
  int32_t total = 0;
  for (const int status : {0, 1, 2}) {
    const int32_t count = std::max(0, m_pBooks->GetExemplars(static_cast<int16_t>(4 + status)));
    total += count;
    SetFieldText(
        std::array{kOrderedCount, kInStockCount, kDeletedCount}[static_cast<size_t>(status)],
        QString::number(count));
  }
  SetFieldText(kAllCount, QString::number(total));
}

QStringList VMCopiesDlg::CopyRowTexts(CopyCellTexts& texts) {
  QStringList cells;
  for (const int16_t field : m_nColOrder) {
    if (field < 0) break;
    if (m_bColShown[static_cast<size_t>(field)]) cells.append(texts.Text(field, *m_pInvs));
  }
  return cells;
}

void VMCopiesDlg::FillList(int32_t count) {
  // Each record goes on top of the rows before it: the last record stands first.
  std::vector<ResultListModel::Row> rows(static_cast<size_t>(std::max(0, count)));
  CopyCellTexts names(m_pAddress, m_pLocations);
  for (int32_t position = 0; position < count; ++position) {
    m_pInvs->SetPos(position);
    rows[static_cast<size_t>(count - 1 - position)] = {m_pInvs->GetInvID(), CopyRowTexts(names)};
  }
  m_lstCopies->Model()->Clear();
  m_lstCopies->Model()->AddRows(std::move(rows));
}

void VMCopiesDlg::ShowAllCopies() {
  const CopiesWaitCursor wait;
  CountCopies();
  const int32_t count = m_pInvs->SelectBook(m_pBooks->GetBookID());
  SetFieldText(kAllCount, QString::number(std::max(0, count)));
  FillList(count);
}

void VMCopiesDlg::ShowFoundCopies() {
  const CopiesWaitCursor wait;
  const int32_t count = m_pInvs->Find(m_strCopyCondition, m_pBooks->GetBookID(), QString());
  SetFieldText(kFoundCount, QString::number(std::max(0, count)));
  FillList(count);
}

std::vector<int32_t> VMCopiesDlg::SelectedCopies() const {
  QModelIndexList rows = m_lstCopies->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<int32_t> copies;
  copies.reserve(static_cast<size_t>(rows.size()));
  for (const QModelIndex& row : rows)
    copies.push_back(static_cast<int32_t>(m_lstCopies->Model()->ItemData(row.row())));
  return copies;
}

void VMCopiesDlg::EnablePanel(bool editing, bool dismissalEditable, bool lendableEditable) {
  const ConfigRecords& config = *g_pConfigSet;
  for (const int id : {kModeTitle, kModeText, kHintField, kPickTree, kSecondOK, kCancelInputButton})
    GetDlgItem(id)->setVisible(editing);
  if (!editing) qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))->clear();
  for (const int id : {kCopyList, kNewButton, kCopyButton, kEditButton, kDeleteButton,
                       kListFieldsButton, kAllRadio, kFoundRadio, kAllCount, kFoundCount,
                       kOrderedCount, kInStockCount, kDeletedCount})
    GetDlgItem(id)->setVisible(!editing);
  for (const int id :
       {kOrderedCount + kLabelOffset, kOrderedCount + 2 * kLabelOffset,
        kInStockCount + kLabelOffset, kDeletedCount + kLabelOffset, kAllRadio + kLabelOffset})
    GetDlgItem(id)->setVisible(!editing);
  GetDlgItem(IDCANCEL)->setEnabled(!editing);
  GetDlgItem(kTitleDataButton)->setEnabled(!editing);

  if (m_nMode == kBrowse) {
    for (const int id : {kCountEdit, kCatalogizedEdit, kMCodeEdit, kLabelSetEdit, kCardSetEdit})
      ShowField(id, false);
    GetDlgItem(kInvNumberText)->show();
    for (const int id : {kInvYearEdit, kInvNumberEdit, kInvSlash, kMarkPrefixEdit, kMarkCounterEdit,
                         kMarkPostfixEdit})
      GetDlgItem(id)->hide();
    GetDlgItem(kMarkEdit)->setVisible(config.m_Inv_Mark);
  } else {
    ShowField(kCountEdit, m_nMode != kEdit);
    ShowField(kCatalogizedEdit, m_nMode != kEdit);
    ShowField(kMCodeEdit, MCodeOptionOn());
    ShowField(kLabelSetEdit, m_bUseLabelSet);
    ShowField(kCardSetEdit, m_bUseCardSet);
  }

  if (config.m_Misc_CatOldInv) GetDlgItem(kInvNumberText)->setEnabled(editing);
  for (const int id : kEditableFields)
    GetDlgItem(id)->setEnabled(editing);
  GetDlgItem(kCountEdit)->setEnabled(editing);
  GetDlgItem(kMCodeEdit)->setEnabled(editing);
  GetDlgItem(kLabelSetEdit)->setEnabled(editing);
  if (m_bUseCardSet) GetDlgItem(kCardSetEdit)->setEnabled(editing);
  if (lendableEditable || !editing) GetDlgItem(kLendableEdit)->setEnabled(editing);
  if (dismissalEditable || !editing) {
    for (const int id : kDismissalFields)
      GetDlgItem(id)->setEnabled(editing);
  }
}

void VMCopiesDlg::ShowSelectedCopy() { CopyPanelValues(*this).ShowSelectedCopy(); }

void VMCopiesDlg::ResetSlot(int editId) {
  const int16_t slot = SlotOfField(editId);
  if (slot < 0) return;
  m_nEditValue[static_cast<size_t>(slot)] = -1;
  m_dtValue[static_cast<size_t>(slot)] = OleDate::MakeNull();
  m_cyValue[static_cast<size_t>(slot)] = Currency::MakeNull();
}

void VMCopiesDlg::PresetCardSets() {
  if (!g_pConfigSet->m_Misc_UseCardSets) return;
  // New copies get the labels of card set 1 unless another is chosen (type 0: the label sets); no
  // catalogue-card reprint.
  if (m_bUseLabelSet) {
    m_pCardSets->SelectType(0);
    SetFieldText(kLabelSetEdit, m_pCardSets->FindID(1) ? m_pCardSets->GetName() : QString());
    m_nEditValue[static_cast<size_t>(SlotOfField(kLabelSetEdit))] = 1;
  }
  if (m_bUseCardSet) m_nEditValue[static_cast<size_t>(SlotOfField(kCardSetEdit))] = -1;
}

void VMCopiesDlg::OnNewCopy() {
  m_nMode = kNew;
  for (const int id : kCodePartFields)
    SetFieldText(id, QString());
  m_stcModeTitle->setText(kModeTitleNew);
  m_stcModeText->setText(kModeTextNew);
  for (const int id : kClearedFields)
    SetFieldText(id, QString());
  SetFieldText(kCountEdit, u"1"_s);
  m_nCount = -1;
  SetFieldText(kCatalogizedEdit, FormatDate(GetToday(false)));
  PresetCardSets();
  for (const int id : {kAcquisitionEdit, kDealerEdit, kOwnerEdit, kLocationEdit, kLendableEdit,
                       kStatusEdit, kDismissionEdit, kRecipientEdit, kBillDateEdit,
                       kDismissionDateEdit, kPriceEdit, kPricePaidEdit, kProceedsEdit})
    ResetSlot(id);
  EnablePanel(true, false, true);
  OnCountChange();
  CopyPanelFocus(*this).SetFirstFocus(false);
}

void VMCopiesDlg::OnCopyCopy() {
  if (SelectedCopies().size() != 1) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  m_nMode = kCopy;
  for (const int id : kCodePartFields)
    SetFieldText(id, QString());
  ShowSelectedCopy();
  SetFieldText(kCatalogizedEdit, FormatDate(GetToday(false)));
  m_stcModeTitle->setText(kModeTitleCopy);
  m_stcModeText->setText(kModeTextCopy);
  SetFieldText(kCountEdit, u"1"_s);
  m_nCount = -1;
  SetFieldText(kLabelSetEdit, QString());
  SetFieldText(kCardSetEdit, QString());
  PresetCardSets();
  // New copies never take over the template's codes.
  SetFieldText(kMCodeEdit, QString());
  SetFieldText(kInvYearEdit, QString());
  SetFieldText(kInvNumberEdit, QString());
  SetFieldText(kInvNumberText, QString());
  EnablePanel(true, false, true);
  OnCountChange();
  CopyPanelFocus(*this).SetFirstFocus(false);
}

void VMCopiesDlg::OnEditCopy() {
  const std::vector<int32_t> copies = SelectedCopies();
  if (copies.empty()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  bool dismissalEditable = false;
  bool lendableEditable = true;
  if (copies.size() == 1) {
    m_nMode = kEdit;
    ShowSelectedCopy();
    m_nInvNumMethod = 1;
    const bool deleted = m_pInvs->GetStatus() == 2;
    dismissalEditable = deleted;
    lendableEditable = !deleted;
  } else {
    VMMessageDlg question(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\nWenn "
        u"ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        u"Nein"_s, u"Ja"_s, QString(), this);
    if (question.DoModal() != 2) return;
    m_nMode = kEdit;
    const CopiesWaitCursor wait;
    g_bMultiEdit = true;
    CopyPanelValues(*this).ShowSharedValues(copies, dismissalEditable, lendableEditable);
  }
  SetFieldText(kCountEdit, QString::number(copies.size()));
  m_nCount = -1;
  for (const int id : kCodePartFields)
    SetFieldText(id, QString());
  // One copy is stored with the year and number in these fields (method 1): they start as its own.
  if (copies.size() == 1 && m_pInvs->FindID(copies.front())) {
    SetFieldText(kInvYearEdit, QString::number(m_pInvs->GetInvYear()));
    SetFieldText(kInvNumberEdit, QString::number(m_pInvs->GetInvNumber()));
  }
  m_stcModeTitle->setText(kModeTitleEdit);
  m_stcModeText->setText(kModeTextEdit);
  if (g_pConfigSet->m_Misc_UseCardSets) {
    ResetSlot(kLabelSetEdit);
    ResetSlot(kCardSetEdit);
  }
  EnablePanel(true, dismissalEditable, lendableEditable);
  OnCountChange();
  CopyPanelFocus(*this).SetFirstFocus(true);
}

void VMCopiesDlg::OnDeleteCopies() {
  const std::vector<int32_t> copies = SelectedCopies();
  if (copies.empty()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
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
    const CopiesWaitCursor wait;
    for (const int32_t invId : copies) {
      // A copy goes with its label orders or keeps them (its loans go with it by the relation);
      // a failed copy shows its message after the rollback and the next one goes on.
      ErrorGuard::HeldErrors held;
      ErrorGuard::Run(false, [&] {
        Transaction transaction(*m_pInvs->GetDatabase());
        if (!m_pInvs->FindID(invId) || !m_pInvs->Delete()) return;
        DeletePrintOrders(invId);
        if (held.IsEmpty()) transaction.Commit();
      });
      held.ShowFirst();
    }
  }
  if (m_radFound->isChecked()) {
    ShowFoundCopies();
  } else {
    ShowAllCopies();
  }
  OnCancelInput();
}

void VMCopiesDlg::OnCountChange() {
  const QString text = FieldText(kCountEdit).trimmed();
  SetFieldText(kCountEdit, text);
  const int16_t old = m_nCount;
  bool ok = false;
  const int number = text.toInt(&ok);
  // Only the plain decimal form: no leading zeros, nothing after the digits. Editing counts the
  // selected copies, however many they are.
  const int maxCount = m_nMode == kEdit ? std::numeric_limits<int16_t>::max() : kMaxCount;
  if (!ok || number < 1 || number > maxCount || QString::number(number) != text) return;
  m_nCount = static_cast<int16_t>(number);
  const bool several = m_nCount > 1;
  if (old != -1 && several == (old > 1)) return;
  const bool catOldInv = g_pConfigSet->m_Misc_CatOldInv;
  CopyMethodMemory(*this).SwitchForCount(old);
  // The fields follow the new situation quietly.
  const ConfigRecords& config = *g_pConfigSet;
  m_bBeepOnReset = false;
  m_numbering.NormalizeInvNumberField();
  if (config.m_Inv_Mark) m_numbering.NormalizeMarkField();
  if (MCodeOptionOn()) m_numbering.NormalizeMCodeField();
  m_bBeepOnReset = true;
  if (catOldInv) m_numbering.ShowInvNumberFields(false);
  if (config.m_Inv_Mark) m_numbering.ShowMarkFields(false);
}

void VMCopiesDlg::OnCountFocus() {
  m_nActiveKind = -1;
  m_treePick->clear();
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))
      ->setPlainText(u"Hinweise zur Eingabe von 'Anzahl':\r\n\r\nGeben Sie die Anzahl der "
                     u"einzutragenden Exemplare ein, im Bereich von 1 bis 1000."_s);
}

void VMCopiesDlg::OnCountKillFocus() { SetFieldText(kCountEdit, QString::number(m_nCount)); }

void VMCopiesDlg::OnLabelSetFocus() {
  qobject_cast<QPlainTextEdit*>(GetDlgItem(kHintField))
      ->setPlainText(
          u"Hinweise zur Eingabe von 'Etiketten-Set':\r\n\r\n"_s +
          (m_nMode == kEdit ? u"Wählen Sie nur dann ein Etiketten-Set aus, wenn Sie die Etiketten "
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

void VMCopiesDlg::OnCancelInput() {
  for (const int id : kClearedFields)
    SetFieldText(id, QString());
  m_treePick->clear();
  m_nMode = kBrowse;
  g_bMultiEdit = false;
  EnablePanel(false, false, true);
  GetDlgItem(kNewButton)->setFocus(Qt::OtherFocusReason);
}

void VMCopiesDlg::OnTitleData() { EndDialog(kTitleDataButton); }

void VMCopiesDlg::OnListFields() {
  m_lstCopies->Model()->Clear();
  ChooseListColumns();
  if (m_radFound->isChecked()) {
    ShowFoundCopies();
  } else {
    ShowAllCopies();
  }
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

void VMCopiesDlg::OnCancel() {
  g_bMultiEdit = false;
  SaveListColumns();
  EndDialog(IDCANCEL);
}

bool VMCopiesDlg::eventFilter(QObject* watched, QEvent* event) {
  const bool in = event->type() == QEvent::FocusIn;
  if (!in && event->type() != QEvent::FocusOut) return VMDialog::eventFilter(watched, event);
  const int id = GetDlgCtrlID(qobject_cast<QWidget*>(watched));
  if (id == kCountEdit) {
    in ? OnCountFocus() : OnCountKillFocus();
  } else if (id == kLabelSetEdit && in) {
    OnLabelSetFocus();
  } else if (id == kCardSetEdit && in) {
    OnCardSetFocus();
  } else if (id == kStatusEdit && !in && m_nMode != kBrowse) {
    CopyPanelFocus(*this).OnStatusKillFocus(QApplication::focusWidget());
  } else if (m_nMode != kBrowse) {
    if (in) {
      m_numbering.OnCodeFieldFocus(id);
    } else if (id == kInvNumberText) {
      m_numbering.NormalizeInvNumberField();
    } else if (id == kMarkEdit) {
      m_numbering.NormalizeMarkField();
    } else if (id == kMCodeEdit) {
      m_numbering.NormalizeMCodeField();
    }
  }
  return VMDialog::eventFilter(watched, event);
}

int16_t VMCopiesDlg::CheckInvNumber(const QString& year, const QString& number, int32_t copyId,
                                    const QString& oldNumber) {
  const CopyCheckResult result = m_pChecks->CheckInvNumber(year, number, copyId, oldNumber);
  if (!result.Accepted()) VMMessageDlg::ShowNotice(result.message, this);
  return result.code;
}

int16_t VMCopiesDlg::CheckMark(const QString& mark, int32_t copyId, int32_t titleId) {
  const CopyCheckResult result = m_pChecks->CheckMark(mark, copyId, titleId);
  if (!result.Accepted()) VMMessageDlg::ShowNotice(result.message, this);
  return result.code;
}

int16_t VMCopiesDlg::CheckMediaCodes(const QString& code, int32_t copyId) {
  const CopyCheckResult result = m_pChecks->CheckMediaCodes(code, copyId, m_nAuxCodeLength);
  if (!result.Accepted()) VMMessageDlg::ShowNotice(result.message, this);
  return result.code;
}
void VMCopiesDlg::OnCustomPickListChoice(uint32_t choice) { m_numbering.PickMethod(choice); }

// --- Storing ------------------------------------------------------------------------------------

void VMCopiesDlg::OnOK() {
  if (m_nMode == kBrowse) return;
  // The generator's prefix and postfix keep their blanks.
  for (const int id : {kInvYearEdit, kInvNumberEdit, kMarkEdit, kMarkCounterEdit, kBillNumberEdit,
                       kCommentsEdit, kVariable1Edit, kVariable2Edit, kMCodeEdit})
    SetFieldText(id, FieldText(id).trimmed());

  std::vector<EditedCopy> edited;
  if (m_nMode == kEdit) {
    for (const int32_t invId : SelectedCopies()) {
      if (m_pInvs->FindID(invId))
        edited.push_back({invId, m_pInvs->GetInvYear(), m_pInvs->GetInvNumber(), m_pInvs->GetMark(),
                          m_pInvs->GetMCode()});
    }
    if (edited.empty()) return;
  }
  bool deleteLoans = false;
  if (!CopyPanelChecks(*this).CheckPanel(edited, deleteLoans)) return;
  std::vector<GatheredCopy> copies;
  if (!CopyValuesGathering(*this).GatherCopies(edited, copies)) return;

  const ConfigRecords& config = *g_pConfigSet;
  CopiesWriter::Plan plan;
  plan.newCopies = m_nMode != kEdit;
  for (size_t k = 0; !plan.newCopies && k < copies.size(); ++k)
    plan.editedIds.push_back(edited[k].invId);
  plan.deleteLoans = deleteLoans;
  plan.writeMark = config.m_Inv_Mark;
  plan.writeMCode = MCodeOptionOn();
  plan.labelSet = m_bUseLabelSet ? SlotValue(kLabelSetEdit) : -1;
  plan.cardSet = m_bUseCardSet ? SlotValue(kCardSetEdit) : -1;
  plan.bookId = m_pBooks->GetBookID();
  // The questions come before the write: no message waits while the transaction is open.
  if (plan.newCopies) {
    plan.queueLabels =
        !config.m_Misc_CardsInAdvance && (!config.m_Misc_UseCardSets || plan.labelSet >= 0);
  } else {
    bool reprint = false;
    if (plan.labelSet < 0 && !m_bNoCardSetReprint && !config.m_Misc_UseCardSets &&
        !config.m_Misc_CardsInAdvance) {
      VMMessageDlg question(
          g_bMultiEdit ? u"Wollen Sie die Etiketten für diese Medienexemplare neu ausdrucken ?"_s
                       : u"Wollen Sie das Etikett für dieses Medienexemplar neu ausdrucken ?"_s,
          u"Nein"_s, u"Ja"_s, QString(), this);
      reprint = question.DoModal() == 2;
    }
    plan.queueLabels = !config.m_Misc_CardsInAdvance && (plan.labelSet >= 0 || reprint);
  }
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
  CopiesWriter writer(*this, *m_pInvs, *m_pLends);
  bool written = false;
  {
    const CopiesWaitCursor wait;
    written = writer.Write(plan, copies, [this, defaultLocation](Invs& invs) {
      CopyCommonFields(*this).StoreCommonFields(invs, defaultLocation);
    });
  }
  if (!written) {
    // Nothing was stored: the dialog keeps its mode and values.
    if (writer.LastFailure() == CopiesWriter::Failure::NoInvNumbers) {
      VMMessageDlg::ShowNotice(u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den "
                               u"Grundeinstellungen einen Wert für die erste automatische "
                               u"Inventarnummer eingeben !"_s,
                               this);
    } else if (writer.LastFailure() == CopiesWriter::Failure::NoMCodes) {
      VMMessageDlg::ShowNotice(u"Es können keine weiteren TAVIK-eigenen Mediencodes vergeben "
                               u"werden. Prüfen Sie den nächsten Mediencode in den "
                               u"Grundeinstellungen !"_s,
                               this);
    }
    return;
  }

  CopyCommonFields(*this).UpdateRecentValues();
  g_bMultiEdit = false;
  CopyMethodMemory(*this).RememberMethods();
  if (m_radFound->isChecked()) {
    ShowFoundCopies();
  } else {
    ShowAllCopies();
  }
  OnCancelInput();
}
