/*
 * Runs the list-print dialog and then the printing it sets up. DoModal first loads the form kind's
 * layouts into the combo box and sets up the printer, and only then shows the window. Each layout
 * the operator picks is loaded into the job, and the layout decides which sort fields are offered
 * and whether the title and info fields can be edited. "Drucken" stores the entries, checks them
 * and allocates the script arrays. The caller then fills m_Script and m_Texts through WriteGroup
 * and WriteText and prints with PrintScript. GrowScript keeps both arrays at m_ScriptCapacity, and
 * ReleaseJob resets all three along with the job and printer.
 */
#include "print/VMPrintListDlg.h"

#include "common/CodeTables.h"
#include "common/FieldDictionary.h"
#include "common/ProgressDisplay.h"
#include "data/engine/JetText.h"
#include "data/tables/Layouts.h"
#include "platform/Platform.h"
#include "print/DetailSortFields.h"
#include "print/ListTexts.h"
#include "print/PrintJob.h"
#include "print/PrintQuestions.h"
#include "ui/DataExchange.h"
#include "ui/SpinArrows.h"
#include "ui/VMColorStatic.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMTransparentButton.h"

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The constructor and OnHelp both use this id, so the help page always belongs to this dialog.
constexpr uint16_t kPrintListHelpId = 21;
constexpr int kPrintListTemplate = 162;
// Title and info fields show this, disabled, when the loaded layout has no placeholder for them.
const QString kPrintListNotAvailable = u"(nicht verfügbar)"_s;

} // namespace

// Every widget is placed at a fixed rectangle in dialog units. Each label sits in the left column
// at about the same top as the control of its row.
VMPrintListDlg::VMPrintListDlg(int16_t formKind, bool markedAvailable, int16_t subtype,
                               const QString& heading, QWidget* parent)
    : VMDialog(kPrintListHelpId, kPrintListTemplate, parent), m_Subtype(subtype),
      m_Heading(heading), m_MarkedAvailable(markedAvailable), m_FormKind(formKind),
      m_btnAll(new VMTransparentButton(u"alle"_s)),
      m_btnMarked(new VMTransparentButton(u"markierte"_s)), m_cmbLayouts(new QComboBox),
      m_lstSortFields(new QListWidget), m_edtTitle(new QLineEdit), m_edtInfo(new QLineEdit),
      m_edtCopies(new QLineEdit), m_edtPrinter(new QLineEdit) {
  SetTemplateSize(300, 240);
  const std::pair<const char16_t*, int> labels[] = {{u"zu druckende Einträge:", 42},
                                                    {u"Layout:", 60},
                                                    {u"Detaillisten-Sortierung:", 78},
                                                    {u"Listentitel:", 144},
                                                    {u"Infotext:", 160},
                                                    {u"Kopien:", 176},
                                                    {u"Drucker:", 192}};
  for (const auto& [text, top] : labels) {
    auto* label = new VMColorStatic(this);
    label->setText(QString::fromUtf16(text));
    label->setGeometry(DialogUnitsToPixels(QRect(12, top, 86, 10)));
  }
  AddControl(kAllButton, m_btnAll, QRect(100, 41, 40, 11));
  AddControl(kMarkedButton, m_btnMarked, QRect(145, 41, 60, 11));
  AddControl(kLayoutList, m_cmbLayouts, QRect(100, 58, 188, 13));
  AddControl(kSortList, m_lstSortFields, QRect(100, 76, 174, 60));
  // The spin arrows report only a direction; OnMoveSortField turns it into a move of one row.
  m_spnSort = NewSpinArrows([this](int delta) { OnMoveSortField(delta); });
  AddControl(kSortSpin, m_spnSort, QRect(276, 76, 12, 24));
  AddControl(kTitleEdit, m_edtTitle, QRect(100, 142, 188, 12));
  AddControl(kInfoEdit, m_edtInfo, QRect(100, 158, 188, 12));
  AddControl(kCopiesEdit, m_edtCopies, QRect(100, 174, 30, 12));
  AddControl(kPrinterEdit, m_edtPrinter, QRect(100, 190, 188, 12));
  m_edtPrinter->setReadOnly(true);
  AddButton(kSetupButton, u"&Einstellungen.."_s, QRect(10, 220, 60, 14));
  AddButton(kPrintButton, u"Drucken"_s, QRect(170, 220, 50, 14))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(234, 220, 50, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(234, 10, 50, 14));
  m_MoveButtons[0] = {kSetupButton, 1, 2, 2};
  m_nEnterCommand = kPrintButton;
  // QComboBox emits activated only for the operator's choice, not for setCurrentIndex, so
  // FindLayouts does not trigger a reload; OnInitDialog calls OnLayoutChanged itself for the first
  // entry.
  connect(m_cmbLayouts, &QComboBox::activated, this, GuardedSlot([this] { OnLayoutChanged(); }));
}

VMPrintListDlg::~VMPrintListDlg() = default;

// The layouts are checked before the printer so that no printer set-up runs for a list that cannot
// be printed. Either failure gives IDCANCEL without showing the window.
int VMPrintListDlg::DoModal() {
  if (!FindLayouts()) return IDCANCEL;
  if (!PrintQuestions::SetUpPrinter(m_Printer, parentWidget())) return IDCANCEL;
  return VMDialog::DoModal();
}

// Every layout of the selected form kind and subtype is read as a name and ID pair. The combo box
// keeps the ID as item data, and OnLayoutChanged reads it back.
bool VMPrintListDlg::FindLayouts() {
  NewLayouts(false);
  m_pLayouts->SelectForm(m_FormKind, m_Subtype);
  const int32_t count = m_pLayouts->GetCount();
  if (count <= 0) {
    VMMessageDlg::ShowNotice(u"Es gibt kein Layout zum Drucken dieser Liste. Erstellen Sie eines "
                             u"im Dialog 'Drucklayouts'."_s,
                             parentWidget());
    return false;
  }
  std::vector<std::pair<QString, int32_t>> layouts;
  for (int32_t position = 0; position < count; ++position) {
    m_pLayouts->SetPos(position);
    layouts.emplace_back(m_pLayouts->GetName(), m_pLayouts->GetLayoutID());
  }
  // Sorted by name as the database sorts texts.
  std::stable_sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) {
    // Both names are converted to UTF-8 afresh for every comparison, because JetText::Compare
    // works on byte ranges.
    const QByteArray first = a.first.toUtf8();
    const QByteArray second = b.first.toUtf8();
    return JetText::Compare(first.constData(), static_cast<size_t>(first.size()),
                            second.constData(), static_cast<size_t>(second.size())) < 0;
  });
  m_cmbLayouts->clear();
  for (const auto& [name, id] : layouts)
    m_cmbLayouts->addItem(name, id);
  // Index 0 always exists here, because a count of zero or less returned earlier.
  m_cmbLayouts->setCurrentIndex(0);
  return true;
}

bool VMPrintListDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  // With marked entries available they are preselected; otherwise "markierte" cannot be chosen and
  // "alle" is checked.
  if (m_MarkedAvailable) {
    m_btnMarked->setChecked(true);
  } else {
    m_btnMarked->setEnabled(false);
    m_btnAll->setChecked(true);
  }
  // Builds "#name#name#…#": every variable name is enclosed by '#' on both sides, e.g. names A and
  // B give "#A#B#".
  m_KnownPlaceholders = u"#"_s;
  for (const QStringView name : FieldVariableNames)
    m_KnownPlaceholders += name.toString() + u'#';
  m_PreviewRect = QRect(QPoint(380, 115), QPoint(665, 500));
  // This runs without the set-up window and before OnLayoutChanged, so the printer name and the
  // job's fit exist before the first layout loads.
  ChoosePrinter(false);
  OnLayoutChanged();
  m_cmbLayouts->setFocus(Qt::OtherFocusReason);
  return true;
}

// With show the operator picks the printer first. In every case the job is fitted to the printer
// for the form kind, the preview rectangle and the known placeholders, and the printer name field
// is refreshed.
void VMPrintListDlg::ChoosePrinter(bool show) {
  if (show) m_Printer.Choose(this);
  m_Printer.FitJob(m_pJob, m_FormKind, m_PreviewRect, m_KnownPlaceholders);
  m_PrinterName = m_Printer.Name();
  ShowFields();
}

void VMPrintListDlg::OnLayoutChanged() {
  // -2 means no layout is loaded. It stays so when nothing is selected, the ID is negative or
  // FindID fails, and the job then stays reset.
  m_LayoutID = -2;
  m_pJob->ResetLayout();
  if (m_cmbLayouts->currentIndex() >= 0) {
    const auto id = static_cast<int32_t>(m_cmbLayouts->currentData().toLongLong());
    if (id >= 0 && m_pLayouts->FindID(id)) {
      m_LayoutID = id;
      m_pJob->LoadLayout(id, m_pLayouts->GetSubtypeID());
      // The printer is fitted again because the loaded layout can change the page orientation.
      ChoosePrinter(false);
    }
  }

  // Only the first detail-list element supplies the sortable columns. Each item keeps its field
  // number in Qt::UserRole, which OnPrint reads back in the order shown.
  m_lstSortFields->clear();
  const LayoutElement* detail = m_pJob->FindFirstOfKind(kDetailListElement);
  if (detail) {
    for (const int16_t field : SortableDetailColumns(m_pJob->GetElement(detail).text)) {
      auto* item = new QListWidgetItem(FieldDisplayNames[static_cast<size_t>(field)]);
      item->setData(Qt::UserRole, field);
      m_lstSortFields->addItem(item);
    }
  } else {
    m_lstSortFields->addItem(u"(keine Detailliste)"_s);
  }
  // Without a detail list, the placeholder line stays visible but cannot be selected or moved.
  m_lstSortFields->setEnabled(detail != nullptr);
  m_spnSort->setEnabled(detail != nullptr);

  // Both fields start disabled and "not available". Each text element that contains a placeholder
  // then enables its field: [%TITEL] gets the heading-based title, and [%INFOTEXT] starts empty.
  m_ListTitle = kPrintListNotAvailable;
  m_InfoText = kPrintListNotAvailable;
  m_edtTitle->setEnabled(false);
  m_edtInfo->setEnabled(false);
  for (int16_t i = 0; i < m_pJob->GetElementCount(); ++i) {
    int16_t kind = 0;
    const ElementValues& values = m_pJob->GetElement(m_pJob->GetElementAt(i), &kind);
    if (kind != kTextElement) continue;
    if (values.text.contains(u"[%TITEL]"_s)) {
      m_edtTitle->setEnabled(true);
      m_ListTitle = TitleFromHeading();
    }
    if (values.text.contains(u"[%INFOTEXT]"_s)) {
      m_edtInfo->setEnabled(true);
      m_InfoText.clear();
    }
  }
  ShowFields();
}

QString VMPrintListDlg::TitleFromHeading() {
  // An empty heading takes the first layout's name for good.
  if (m_Heading.isEmpty()) m_Heading = m_cmbLayouts->currentText();
  // E.g. heading "Standard Mahnung" returns KindName(), while "Rückgabeliste" is returned as it
  // stands.
  if (!m_Heading.startsWith(u"Standard"_s)) return m_Heading;
  return KindName();
}

// For form kinds 5 and 6 the name comes from the loaded layout's subtype; other kinds are named by
// the form kind itself.
QString VMPrintListDlg::KindName() const {
  if (m_FormKind == 5 || m_FormKind == 6)
    return CodeText(LetterKindNames, m_pLayouts->GetSubtypeID());
  return CodeText(LayoutKindNames, m_FormKind);
}

QString VMPrintListDlg::DocumentName() const {
  // A title made only of blanks counts as none, as does any title while its field is disabled.
  return m_edtTitle->isEnabled() && !m_ListTitle.trimmed().isEmpty() ? m_ListTitle : KindName();
}

// Any delta of zero or less moves up one row, any positive delta down one. E.g. row 0 with delta
// -1 gives target -1 and a beep.
void VMPrintListDlg::OnMoveSortField(int delta) {
  const int row = m_lstSortFields->currentRow();
  const int target = delta <= 0 ? row - 1 : row + 1;
  // row < 0 is tested first, because currentItem() is null without a current row.
  if (row < 0 || !m_lstSortFields->currentItem()->isSelected() || target < 0 ||
      target >= m_lstSortFields->count()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  QListWidgetItem* item = m_lstSortFields->takeItem(row);
  m_lstSortFields->insertItem(target, item);
  // Making the moved item current again lets repeated clicks carry it further.
  m_lstSortFields->setCurrentItem(item);
}

bool VMPrintListDlg::OnCommand(int id) {
  switch (id) {
    case kSetupButton:
      ChoosePrinter(true);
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

// Saving reads back only the title and info text; the copy count is checked separately by
// TakeCopies, and the printer field is only for display.
void VMPrintListDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate) {
    m_ListTitle = m_edtTitle->text();
    m_InfoText = m_edtInfo->text();
    return;
  }
  m_edtTitle->setText(m_ListTitle);
  m_edtInfo->setText(m_InfoText);
  m_edtCopies->setText(QString::number(m_Copies));
  m_edtPrinter->setText(m_PrinterName);
}

void VMPrintListDlg::ShowFields() { UpdateData(false); }

bool VMPrintListDlg::TakeCopies() {
  try {
    // Number throws DataExchangeFailure for text outside 1..kMostCopies. The failure becomes false
    // so that OnPrint leaves the dialog open.
    DataExchange(true).Number(m_edtCopies, m_Copies, 1, kMostCopies);
    return true;
  } catch (const DataExchangeFailure&) {
    return false;
  }
}

// The checks run in order, and each one can stop the print with the dialog left open: copies,
// layout confirmation, printable area. The global title and info text are set before the area
// check.
void VMPrintListDlg::OnPrint() {
  UpdateData(true);
  if (!TakeCopies()) return;
  if (!PrintQuestions::ConfirmLayout(m_cmbLayouts->currentText(), this)) return;
  g_ListTitle = m_ListTitle;
  g_ListInfoText = m_InfoText;
  if (!PrintQuestions::ConfirmPrintableArea(*m_pJob, this)) return;
  m_ScriptCapacity = kFirstScriptCapacity;
  // Every entry starts as {kOpEnd, -1}, so any index not written yet ends the script.
  m_Script.assign(static_cast<size_t>(m_ScriptCapacity), JobScriptEntry{kOpEnd, -1});
  m_Texts.clear();
  // Only pick lists get a text array from the start; for other kinds WriteText sizes it when first
  // used.
  if (m_FormKind == kPickListForm) m_Texts.resize(m_ScriptCapacity);
  m_AllEntries = m_btnAll->isChecked();
  m_HasDetailList = m_pJob->FindFirstOfKind(kDetailListElement) != nullptr;
  m_DetailOrder.clear();
  if (m_HasDetailList) {
    std::vector<int16_t> fields;
    for (int row = 0; row < m_lstSortFields->count(); ++row)
      fields.push_back(
          static_cast<int16_t>(m_lstSortFields->item(row)->data(Qt::UserRole).toInt()));
    // The field numbers are taken in the order the operator arranged the list.
    m_DetailOrder = DetailOrderClause(fields);
  }
  EndDialog(IDOK);
}

void VMPrintListDlg::OnHelp() {
  // The dialog is hidden while the modal help runs and shown again when the help closes.
  ShowWindow(SW_HIDE);
  VMHelpDlg help(kPrintListHelpId, this);
  help.DoModal();
  ShowWindow(SW_SHOW);
}

void VMPrintListDlg::OnCancel() {
  // Releasing before IDCANCEL means a cancelled dialog holds neither the job nor the printer's
  // file.
  ReleaseJob();
  EndDialog(IDCANCEL);
}

void VMPrintListDlg::GrowScript() {
  // Arrays let go of start again at their first size.
  m_ScriptCapacity = m_ScriptCapacity > 0 ? 2 * m_ScriptCapacity : kFirstScriptCapacity;
  // Places not written yet end the script.
  m_Script.resize(static_cast<size_t>(m_ScriptCapacity), JobScriptEntry{kOpEnd, -1});
  // An empty text array stays empty, so list kinds that never write texts do not allocate them.
  if (!m_Texts.isEmpty()) m_Texts.resize(m_ScriptCapacity);
}

// E.g. capacity 10,000, position 9,995 and a group of 5: 9,995 + 5 + 1 > 10,000, so the arrays
// grow to 20,000. The 64-bit sum cannot overflow.
int32_t VMPrintListDlg::WriteGroup(int32_t position, std::span<const JobScriptEntry> group) {
  const auto size = static_cast<int64_t>(group.size());
  // The group and the closing 20 must fit.
  while (int64_t{position} + size + 1 > m_ScriptCapacity)
    GrowScript();
  std::copy(group.begin(), group.end(), m_Script.begin() + position);
  // The returned index is where the next group is written.
  return static_cast<int32_t>(position + size);
}

void VMPrintListDlg::WriteText(int32_t index, const QString& text) {
  // The index must lie below the capacity, e.g. index 10,000 at capacity 10,000 grows the arrays
  // to 20,000.
  while (index >= m_ScriptCapacity)
    GrowScript();
  // The texts are as long as the other arrays (pick lists have them from the start).
  if (m_Texts.size() < m_ScriptCapacity) m_Texts.resize(m_ScriptCapacity);
  m_Texts[index] = text;
}

bool VMPrintListDlg::PrintScript(int32_t length, bool release) {
  // A cancel stays in m_bPrintCancelled, so later calls for further documents fail at once without
  // asking again. A released job also counts as not ready.
  const bool ready = !m_bPrintCancelled && m_pJob && m_Printer.ReadyToPrint(this, DocumentName());
  if (!ready) {
    m_bPrintCancelled = true;
  } else {
    std::unique_ptr<ProgressDisplay> progress;
    if (length > 0) {
      const QString text = m_Copies == 1
                               ? u"Liste wird gedruckt.."_s
                               : QString::number(m_Copies) + u" Listen werden gedruckt.."_s;
      // The step count is computed in 64 bits and capped at the int32 maximum, e.g. length 500 and
      // 3 copies give 1,500 steps.
      const int64_t steps = int64_t{length} * m_Copies;
      progress = std::make_unique<ProgressDisplay>(
          text, static_cast<int>(std::min<int64_t>(steps, std::numeric_limits<int32_t>::max())));
    }
    std::function<void()> step;
    // step stays empty when there is no progress window. Each copy prints the whole script from
    // index 0.
    if (progress) step = [&progress] { progress->Step(); };
    // A failed copy has been shown by the job; the next copies still print.
    for (int16_t copy = 0; copy < m_Copies; ++copy)
      m_pJob->Print(m_Script, &m_Texts, 0, m_Printer.Surface(), step);
  }
  // The job is released whether or not printing happened.
  if (release) ReleaseJob();
  return ready;
}

void VMPrintListDlg::ReleaseJob() {
  // A capacity of 0 makes the next GrowScript start again at kFirstScriptCapacity. After the reset
  // m_pJob is null, so PrintScript reports not ready.
  m_Script = {};
  m_Texts = {};
  m_ScriptCapacity = 0;
  m_pJob.reset();
  m_Printer.Finish();
}

// The names come out in the combo box's order, i.e. as FindLayouts sorted them.
QStringList VMPrintListDlg::LayoutNames() const {
  QStringList names;
  for (int i = 0; i < m_cmbLayouts->count(); ++i)
    names.append(m_cmbLayouts->itemText(i));
  return names;
}

QStringList VMPrintListDlg::SortFieldLabels() const {
  QStringList labels;
  for (int row = 0; row < m_lstSortFields->count(); ++row)
    labels.append(m_lstSortFields->item(row)->text());
  return labels;
}
