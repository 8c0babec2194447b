/*
 * Runs the layout editor: the user picks a form kind and a layout, edits element positions, texts,
 * list columns and fonts, watches the preview and prints a test sheet. The constructor places and
 * connects the controls. OnInitDialog sizes the panels and the preview, then creates the layouts,
 * print and job objects and hands them to the layout choice and the element list. Edits go through
 * TakeOverFields to validate, StoreProperties to copy fields into the job's element, and
 * RepaintPreview. m_Modified marks unsaved changes, which AskToSaveChanges offers to save before
 * the layout or form kind changes.
 */
#include "print/VMLayoutDlg.h"

#include "platform/Platform.h"
#include "print/ElementFontChoice.h"
#include "print/LayoutEditorFields.h"
#include "print/LayoutElement.h"
#include "print/LayoutFieldLists.h"
#include "print/PrintJob.h"
#include "print/VMLayoutImportDlg.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// The spinners of the position fields, by coordinate.
constexpr int kLayoutDlgPositionSpinners[] = {VMLayoutDlg::kX1Spin, VMLayoutDlg::kY1Spin,
                                              VMLayoutDlg::kX2Spin, VMLayoutDlg::kY2Spin};

} // namespace

// The position and column helpers get callbacks that send their spin requests to Spin with the
// matching spinner id, so that the fields are validated before stepping.
VMLayoutDlg::VMLayoutDlg(QWidget* parent)
    : VMDialog(12, 164, parent), m_metricsSource(&PrinterMetrics::Of), m_choice(*this),
      m_position([this](ElementPositionFields::Coordinate coordinate, int delta) {
        // The Coordinate value indexes the array, and Spin recovers it from the position in that
        // same array, so the array must stay in X1, Y1, X2, Y2 order.
        Spin(kLayoutDlgPositionSpinners[coordinate], delta);
      }),
      m_columnFormat([this](ColumnFormatList::Spinner spinner, int delta) {
        Spin(spinner == ColumnFormatList::Width ? kWidthSpin : kGapSpin, delta);
      }),
      m_btnZoom(new QToolButton), m_edtFormat(LayoutEditorFields::ReadOnlyField()) {
  SetTemplateSize(526, 322);
  // Without an installed printer the PDF file stands in, so the editor still opens.
  m_printer.SetUpDefault();

  // The layout column.
  AddControl(289, LayoutEditorFields::Label(u"Formulartyp:"_s), QRect(12, 39, 96, 8));
  AddControl(kFormKindCombo, m_choice.FormKinds(), QRect(12, 47, 96, 14));
  AddControl(292, LayoutEditorFields::Label(u"Layout:"_s), QRect(12, 66, 96, 8));
  AddControl(kLayoutCombo, m_choice.LayoutList(), QRect(12, 74, 96, 14));
  AddControl(294, m_choice.SubtypeLabel(), QRect(12, 93, 27, 8));
  AddControl(kSubtypeCombo, m_choice.Subtypes(), QRect(40, 91, 68, 14));
  AddButton(kSaveButton, u"&sichern"_s, QRect(12, 109, 46, 13));
  AddButton(kCopyButton, u"&kopieren"_s, QRect(62, 109, 46, 13));
  AddButton(kRenameButton, u"&umben."_s, QRect(12, 123, 46, 13));
  AddButton(kDeleteButton, u"&löschen"_s, QRect(62, 123, 46, 13));
  AddButton(kPrinterButton, u"&Drucker.."_s, QRect(12, 142, 46, 13));
  AddButton(kTestPrintButton, u"&Testdr&uck.."_s, QRect(62, 142, 46, 13));
  AddButton(kImportButton, u"importieren.."_s, QRect(8, 300, 56, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(204, 7, 40, 14));
  AddButton(IDCANCEL, u"Ende"_s, QRect(204, 300, 40, 14));
  m_btnZoom->setCheckable(false);
  m_btnZoom->setArrowType(Qt::UpArrow);
  m_btnZoom->setFocusPolicy(Qt::NoFocus);
  RegisterControl(kZoomButton, m_btnZoom);
  // OnInitDialog moves this button into the top strip at the panel's right edge.
  m_btnZoom->setParent(this);

  // The elements and their properties.
  using Coordinate = ElementPositionFields::Coordinate;
  AddControl(296, LayoutEditorFields::Label(u"Layoutelemente:"_s), QRect(116, 39, 82, 8));
  AddControl(kElementList, m_elements.Widget(), QRect(116, 47, 82, 108));
  AddControl(298, LayoutEditorFields::Label(u"einfügen:"_s), QRect(204, 39, 40, 8));
  AddButton(kAddTextButton, u"&Textfeld"_s, QRect(204, 47, 40, 13));
  AddButton(kAddLineButton, u"L&inie"_s, QRect(204, 61, 40, 13));
  AddButton(kAddRectangleButton, u"&Rechteck"_s, QRect(204, 75, 40, 13));
  AddButton(kAddListButton, u"List&e"_s, QRect(204, 90, 40, 13));
  AddButton(kDeleteElementButton, u"l&öschen"_s, QRect(204, 142, 40, 13));
  AddControl(kFirstCaption, m_position.Caption(0), QRect(12, 181, 104, 10));
  AddControl(kX1Edit, m_position.Edit(Coordinate::X1), QRect(118, 180, 30, 11));
  AddControl(kX1Spin, m_position.Spinner(Coordinate::X1), QRect(149, 180, 22, 11));
  AddControl(kY1Edit, m_position.Edit(Coordinate::Y1), QRect(182, 180, 30, 11));
  AddControl(kY1Spin, m_position.Spinner(Coordinate::Y1), QRect(213, 180, 22, 11));
  AddControl(kSecondCaption, m_position.Caption(1), QRect(12, 193, 104, 10));
  AddControl(kX2Edit, m_position.Edit(Coordinate::X2), QRect(118, 192, 30, 11));
  AddControl(kX2Spin, m_position.Spinner(Coordinate::X2), QRect(149, 192, 22, 11));
  AddControl(kY2Edit, m_position.Edit(Coordinate::Y2), QRect(182, 192, 30, 11));
  AddControl(kY2Spin, m_position.Spinner(Coordinate::Y2), QRect(213, 192, 22, 11));
  AddControl(kDescription, m_position.Description(), QRect(12, 205, 188, 10));
  AddButton(kChangeButton, u"&ändern.."_s, QRect(204, 203, 40, 13));
  AddControl(kFormatCaption, m_edtFormat, QRect(12, 218, 188, 9));
  // The format lists and the text end above the footer panel.
  AddControl(kTextFieldList, m_textFormat.FieldList(), QRect(12, 227, 75, 58));
  AddControl(kTextEdit, m_textFormat.TextEdit(), QRect(93, 227, 151, 58));
  AddControl(kListFieldList, m_columnFormat.ListFields(), QRect(12, 227, 110, 58));
  AddControl(kDetailFieldList, m_columnFormat.DetailFields(), QRect(12, 227, 110, 58));
  AddControl(kShowCheck, m_columnFormat.ShowCheck(), QRect(128, 228, 60, 10));
  AddControl(kHeadingLabel, m_columnFormat.HeadingLabel(), QRect(129, 242, 20, 8));
  AddControl(kHeadingEdit, m_columnFormat.HeadingEdit(), QRect(150, 240, 94, 12));
  AddControl(kWidthLabel, m_columnFormat.WidthLabel(), QRect(130, 265, 50, 8));
  AddControl(kWidthEdit, m_columnFormat.WidthEdit(), QRect(182, 263, 30, 11));
  AddControl(kWidthSpin, m_columnFormat.WidthSpinner(), QRect(213, 263, 22, 11));
  AddControl(kGapLabel, m_columnFormat.GapLabel(), QRect(130, 276, 50, 8));
  AddControl(kGapEdit, m_columnFormat.GapEdit(), QRect(182, 275, 30, 11));
  AddControl(kGapSpin, m_columnFormat.GapSpinner(), QRect(213, 275, 22, 11));

  connect(m_choice.FormKinds(), &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnFormKindChanged(); }));
  connect(m_choice.LayoutList(), &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnLayoutChanged(); }));
  // A subtype change only marks the layout as changed.
  connect(m_choice.Subtypes(), &QComboBox::currentIndexChanged, this,
          [this] { m_Modified = true; });
  connect(m_elements.Widget(), &QListWidget::currentRowChanged, this,
          [this] { OnElementChanged(); });
  // Picking a field in the placeholder list inserts it at once.
  connect(m_textFormat.FieldList(), &QListWidget::currentRowChanged, this,
          [this] { OnInsertPlaceholder(); });
  for (QListWidget* box : {m_columnFormat.ListFields(), m_columnFormat.DetailFields()})
    connect(box, &QListWidget::currentRowChanged, this, [this] { OnColumnChanged(); });
  // Every keystroke in these edits goes to OnPropertyChanged, which stores the value once it
  // validates.
  for (QLineEdit* edit :
       {m_position.Edit(Coordinate::X1), m_position.Edit(Coordinate::Y1),
        m_position.Edit(Coordinate::X2), m_position.Edit(Coordinate::Y2),
        m_columnFormat.HeadingEdit(), m_columnFormat.WidthEdit(), m_columnFormat.GapEdit()})
    connect(edit, &QLineEdit::textChanged, this, [this] { OnPropertyChanged(); });
  connect(m_textFormat.TextEdit(), &QPlainTextEdit::textChanged, this,
          [this] { OnPropertyChanged(); });
  connect(m_columnFormat.ShowCheck(), &QCheckBox::toggled, this, [this] { OnPropertyChanged(); });
}

VMLayoutDlg::~VMLayoutDlg() = default;

bool VMLayoutDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  // Help and "Ende" end where "&ändern.." ends; the panels 10 pixels further; the preview takes
  // the rest of the client area.
  const int right = GetDlgItem(kChangeButton)->geometry().right();
  for (const int id : {int(kHelpButton), int(IDCANCEL)}) {
    QWidget* button = GetDlgItem(id);
    button->move(right - button->width() + 1, button->y());
  }
  QWidget* import = GetDlgItem(kImportButton);
  import->move(import->x(), GetDlgItem(IDCANCEL)->y());
  for (auto& panel : m_rcPanels)
    for (WinRect& rect : panel)
      if (!rect.IsNull()) rect.right = right + 10;
  m_preview.SetRect(QRect(QPoint(right + 20, 7), QPoint(width() - 8, height() - 8)));
  // Both buttons are 16 pixels wide: with right at 400, minimize covers 384 to 399 and zoom covers
  // 400 to 415.
  if (m_btnMinimize) m_btnMinimize->setGeometry(right + 10 - 26, 1, 16, 14);
  m_btnZoom->setGeometry(right + 10 - 10, 1, 16, 14);
  CenterOnDesktop();

  // SetUpPrinter creates m_pJob on its first call, so it must come before Attach, which
  // dereferences the job.
  NewLayouts(false);
  NewPrint(false);
  ShowFields(-1);
  SetUpPrinter();
  m_choice.Attach(*m_pLayouts, *m_pPrint, *m_pJob);
  m_elements.Attach(*m_pJob);

  // Cleared so that loading the first form kind does not ask to save.
  m_Modified = false;
  m_choice.FillFormKinds();
  OnFormKindChanged();
  m_choice.FormKinds()->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMLayoutDlg::OnCommand(int id) {
  switch (id) {
    case kSaveButton:
      OnSaveLayout();
      return true;
    case kCopyButton:
      OnCopyLayout();
      return true;
    case kRenameButton:
      OnRenameLayout();
      return true;
    case kDeleteButton:
      OnDeleteLayout();
      return true;
    case kImportButton:
      OnImportLayouts();
      return true;
    case kPrinterButton:
      OnPrinter();
      return true;
    case kTestPrintButton:
      OnTestPrint();
      return true;
    case kZoomButton:
      OnZoom();
      return true;
    case kAddTextButton:
      // A new text box at 10, 10 mm, 30 mm wide and one line high, in Arial.
      AddElement(kTextElement, {10.0, 10.0, 30.0, 1.0, u"Text"_s, u"Arial"_s, 100, 0});
      return true;
    case kAddLineButton:
      AddElement(kLineElement, {20.0, 20.0, 40.0, 20.0, {}, {}, 0, 0});
      return true;
    case kAddRectangleButton:
      AddElement(kRectangleElement, {0.0, 0.0, 30.0, 30.0, {}, {}, 0, 0});
      return true;
    case kAddListButton:
      OnAddList();
      return true;
    case kDeleteElementButton:
      OnDeleteElement();
      return true;
    case kChangeButton:
      OnChangeFont();
      return true;
    default:
      // Everything else, including IDCANCEL, goes to the base dialog.
      return VMDialog::OnCommand(id);
  }
}

void VMLayoutDlg::OnCancel() {
  // Unsaved changes are offered for saving before the dialog closes.
  AskToSaveChanges();
  VMDialog::OnCancel();
}

// --- Layouts ----------------------------------------------------------------------------------

void VMLayoutDlg::OnFormKindChanged() {
  AskToSaveChanges();
  // When TakeFormKind returns false, the current form kind and its layout stay as they are.
  if (!m_choice.TakeFormKind()) return;
  // The element list forgets its elements before the job's elements change, here and in AddElement
  // and OnDeleteElement.
  m_elements.Forget();
  m_pJob->ResetLayout();
  m_elements.Clear();
  // The blockers keep the refilled lists from calling OnInsertPlaceholder or OnColumnChanged while
  // the lists are rebuilt.
  const QSignalBlocker quietTexts(m_textFormat.FieldList());
  const QSignalBlocker quietList(m_columnFormat.ListFields());
  const QSignalBlocker quietDetail(m_columnFormat.DetailFields());
  m_textFormat.Fill(FormKind());
  m_columnFormat.Fill(FormKind());
  // Set before MeasurePrinter, which passes the placeholders to the job.
  m_KnownPlaceholders = LayoutFieldLists::KnownPlaceholders(FormKind());
  MeasurePrinter();
  // The list is filled with the new-layout entry chosen, and OnLayoutChanged is then called
  // directly to load it.
  m_choice.FillLayouts(LayoutChoice::kNewLayout);
  OnLayoutChanged();
}

void VMLayoutDlg::OnLayoutChanged() {
  // Saving the changes of a new layout adds it to the list: the layout chosen is kept apart.
  const QVariant chosen = m_choice.Chosen();
  AskToSaveChanges();
  m_choice.ChooseAgain(chosen);
  m_elements.Forget();
  // A new document layout starts with its list.
  if (m_choice.LoadChosen() && FormKind() >= kFirstDocumentForm) {
    OnAddList();
    // The list added automatically does not count as an unsaved change.
    m_Modified = false;
  }
  // The page follows the orientation of the layout just loaded.
  SetUpPrinter();
  SelectElement(0);
}

void VMLayoutDlg::AskToSaveChanges() {
  if (!m_Modified) return;
  VMMessageDlg question(
      u"Achtung: Sollen die am aktuellen Layout vorgenommenen Änderungen gesichert werden ?"_s,
      u"Verwerfen"_s, u"Sichern"_s, QString(), this);
  // A result of 2 is the second button, "Sichern".
  if (question.DoModal() == 2) OnSaveLayout();
  // The flag is cleared on either answer, so a discarded change is not asked about again.
  m_Modified = false;
}

void VMLayoutDlg::OnSaveLayout() {
  // The layout stays marked as modified when validation or saving fails.
  if (TakeOverFields(false) && m_choice.Save()) m_Modified = false;
}

void VMLayoutDlg::OnCopyLayout() {
  if (TakeOverFields(false)) m_choice.Copy();
}

void VMLayoutDlg::OnRenameLayout() {
  if (!TakeOverFields(false)) return;
  // A layout with an id below 0 cannot be renamed; the dialog beeps instead.
  if (m_choice.LayoutID() < 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // The layout is saved first so that its current changes go with it under the new name.
  OnSaveLayout();
  m_choice.Rename();
}

void VMLayoutDlg::OnDeleteLayout() {
  if (!TakeOverFields(false) || !m_choice.Delete()) return;
  // The flag is cleared first so that reloading the form kind does not offer to save the deleted
  // layout.
  m_Modified = false;
  OnFormKindChanged();
}

void VMLayoutDlg::OnImportLayouts() {
  AskToSaveChanges();
  // The editor is hidden while the import dialog runs, and the form kind's layouts are reloaded
  // afterwards.
  ShowWindow(SW_HIDE);
  {
    VMLayoutImportDlg import(nullptr);
    import.DoModal();
  }
  ShowWindow(SW_SHOW);
  OnFormKindChanged();
}

// --- Elements ---------------------------------------------------------------------------------

void VMLayoutDlg::SelectElement(int position) {
  m_elements.Fill(position);
  OnElementChanged();
}

void VMLayoutDlg::OnElementChanged() {
  if (LayoutElement* previous = SelectedElement()) {
    const int16_t kind = previous->Kind();
    // The previous element's fields must validate before the selection moves. If they do not, the
    // list row goes back and the message shown names the field.
    if (!TakeOverFields(false)) {
      m_elements.KeepSelectedRow();
      return;
    }
    StoreProperties(kind);
    // The element list shows the stored text for the text element that was left.
    if (kind == kTextElement) m_elements.ShowSelectedText(previous->Values().text);
  }
  // With no row selected, every property field is hidden.
  if (!m_elements.SelectCurrentRow()) {
    ShowFields(-1);
    return;
  }
  // The column state is reset before the new element's properties are loaded.
  m_columnFormat.Reset();
  ShowProperties(SelectedElement()->Kind());
  RepaintPreview();
}

void VMLayoutDlg::ShowFields(int16_t kind) {
  const bool font = kind == kTextElement || kind == kListElement || kind == kDetailListElement;
  m_position.ShowFor(kind, FormKind());
  // For the paper element, the "&ändern.." button toggles the orientation instead of choosing a
  // font.
  GetDlgItem(kChangeButton)->setVisible(font || kind == kPaperElement);
  m_edtFormat->setVisible(font);
  m_textFormat.ShowFor(kind);
  m_columnFormat.ShowFor(kind);
}

void VMLayoutDlg::StoreProperties(int16_t kind) {
  LayoutElement* element = SelectedElement();
  if (!element) return;
  const bool list = kind == kListElement || kind == kDetailListElement;
  if (list && !m_columnFormat.IsLoaded()) return;
  // Starting from the stored values keeps the values of fields that are not shown.
  ElementValues values = m_pJob->GetElement(element);
  // When the position fields refuse, nothing is stored at all.
  if (!m_position.StoreInto(kind, FormKind(), values)) return;
  if (kind == kTextElement) values.text = m_textFormat.Text();
  if (list) {
    m_columnFormat.StoreCurrent();
    values.text = m_columnFormat.Text();
  }
  m_pJob->SetElement(element, values);
}

void VMLayoutDlg::ShowProperties(int16_t kind) {
  LayoutElement* element = SelectedElement();
  if (!element) return;
  const ElementValues values = m_pJob->GetElement(element);
  // m_filling makes OnPropertyChanged ignore the textChanged signals these setters emit, which
  // would otherwise mark the layout modified and store half-filled values.
  m_filling = true;
  ShowFields(kind);
  m_position.Show(kind, FormKind(), values);
  m_edtFormat->clear();
  if (kind == kTextElement) {
    m_edtFormat->setText(u"Textformat:"_s);
    m_textFormat.Show(values.text);
  } else if (kind == kListElement || kind == kDetailListElement) {
    m_edtFormat->setText(u"Spaltenformat:"_s);
    m_columnFormat.Load(kind, FormKind(), values);
  }
  m_filling = false;
}

void VMLayoutDlg::ShowColumn(int slot) {
  // The flag is saved and restored, not just cleared, because this can be called while
  // ShowProperties is already filling.
  const bool filling = m_filling;
  m_filling = true;
  m_columnFormat.ShowColumn(slot);
  m_filling = filling;
}

bool VMLayoutDlg::TakeOverFields(bool quiet) {
  LayoutElement* element = SelectedElement();
  if (!element) return true;
  const int16_t kind = element->Kind();
  const bool list = kind == kListElement || kind == kDetailListElement;
  std::optional<LayoutEditorFields::Refusal> refusal = m_position.Check();
  // Columns are checked only when the position passes, so at most one refusal is reported. With
  // quiet, the refusal only returns false.
  if (!refusal && list) refusal = m_columnFormat.Check();
  if (refusal) {
    if (!quiet) {
      VMMessageDlg::ShowNotice(refusal->message, this);
      refusal->field->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  m_position.TakeOver();
  if (list) m_columnFormat.TakeOver();
  return true;
}

void VMLayoutDlg::OnPropertyChanged() {
  // Typing passes through values that are no number yet: they are taken over once they are one,
  // and refused with a message only when an action needs them.
  if (m_filling || !SelectedElement() || !TakeOverFields(true)) return;
  m_Modified = true;
  StoreProperties(SelectedElement()->Kind());
  RepaintPreview();
}

void VMLayoutDlg::Spin(int spinnerId, int delta) {
  LayoutElement* element = SelectedElement();
  if (!element || !TakeOverFields(false)) return;
  // Width and gap step the column format; every other id is looked up among the position spinners.
  if (spinnerId == kWidthSpin || spinnerId == kGapSpin) {
    m_columnFormat.Step(spinnerId == kWidthSpin ? ColumnFormatList::Width : ColumnFormatList::Gap,
                        delta);
    return;
  }
  const auto* spinner = std::find(std::begin(kLayoutDlgPositionSpinners),
                                  std::end(kLayoutDlgPositionSpinners), spinnerId);
  if (spinner == std::end(kLayoutDlgPositionSpinners)) return;
  m_position.Step(
      static_cast<ElementPositionFields::Coordinate>(spinner - kLayoutDlgPositionSpinners), delta,
      element->Kind());
}

void VMLayoutDlg::OnInsertPlaceholder() {
  if (m_textFormat.HasChosenField() && TakeOverFields(false)) m_textFormat.InsertChosenField();
}

void VMLayoutDlg::OnColumnChanged() {
  QListWidget* box = m_columnFormat.ShownList();
  const int row = box->currentRow();
  // Clearing or refilling a list reports row -1, which is ignored.
  if (row < 0) return;
  if (!TakeOverFields(false)) {
    // Putting the row back to the current column is blocked so that this handler is not entered
    // again.
    const QSignalBlocker quiet(box);
    box->setCurrentRow(m_columnFormat.CurrentColumn());
    return;
  }
  // The shown column is stored before the chosen column, read from the item's UserRole, is shown.
  m_columnFormat.StoreCurrent();
  ShowColumn(box->item(row)->data(Qt::UserRole).toInt());
}

void VMLayoutDlg::AddElement(int16_t kind, const ElementValues& values) {
  // The selected element keeps what its fields hold before the list positions move.
  if (SelectedElement()) {
    if (!TakeOverFields(false)) return;
    StoreProperties(SelectedElement()->Kind());
  }
  m_elements.Forget();
  m_Modified = true;
  const LayoutElement* added = m_pJob->AddElement(kind, values);
  // When the added element's position is not found, the first element is selected.
  SelectElement(std::max(0, m_elements.PositionOf(added)));
}

void VMLayoutDlg::OnAddList() {
  const auto refuse = [] { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); };
  const int16_t formKind = FormKind();
  // Label and user card layouts take no list; the dialog beeps.
  if (formKind == kLabelForm || formKind == kUserCardForm) return refuse();
  const bool hasDetail = m_pJob->FindFirstOfKind(kDetailListElement) != nullptr;
  const bool hasList = m_pJob->FindFirstOfKind(kListElement) != nullptr;
  const bool oneListOnly =
      formKind == 1 || formKind == 4 || formKind == 5 || formKind == 7 || formKind == 10;
  // The first press adds a list and the second adds a detail list, except on the form kinds above,
  // which allow one list only; a third press beeps.
  if (hasDetail || (hasList && oneListOnly)) return refuse();
  AddElement(hasList ? kDetailListElement : kListElement,
             {10.0, 10.0, 30.0, 1.0, {}, u"Arial"_s, 100, LayoutEditorFields::kInColumns});
}

void VMLayoutDlg::OnDeleteElement() {
  LayoutElement* element = SelectedElement();
  if (!element || !m_pJob->RemoveElement(element)) return;
  m_Modified = true;
  // The element before the removed one is selected, or the first element when the removed one was
  // first.
  const int previous = std::max(0, m_elements.SelectedPosition() - 1);
  m_elements.Forget();
  SelectElement(previous);
}

void VMLayoutDlg::OnChangeFont() {
  LayoutElement* element = SelectedElement();
  if (!element || !TakeOverFields(false)) return;
  const int16_t kind = element->Kind();
  if (kind == kPaperElement) {
    m_Modified = true;
    ElementValues values = m_pJob->GetElement(element);
    values.flags ^= LayoutEditorFields::kLandscape;
    // The landscape flag is toggled and the two paper values are swapped, so 210 by 297 becomes
    // 297 by 210; SetUpPrinter then turns the page to match.
    std::swap(values.x1, values.y1);
    m_pJob->SetElement(element, values);
    ShowProperties(kind);
    SetUpPrinter();
    return;
  }
  if (kind != kTextElement && kind != kListElement && kind != kDetailListElement) return;
  // The current text or columns are stored first, so the font dialog starts from what the fields
  // show.
  StoreProperties(kind);
  ElementValues values = m_pJob->GetElement(element);
  // When the font dialog is cancelled, nothing changes.
  if (!ElementFontChoice::Ask(values, this)) return;
  m_Modified = true;
  m_pJob->SetElement(element, values);
  ShowProperties(kind);
  RepaintPreview();
}

// --- Preview and printer ----------------------------------------------------------------------

std::vector<JobScriptEntry> VMLayoutDlg::SampleScript() const {
  return m_preview.SampleScript(FormKind());
}

void VMLayoutDlg::SetUpPrinter() {
  // A4 in the orientation of the paper loaded last (portrait before the first layout).
  if (m_pJob)
    m_printer.SetPage(m_pJob->GetPaperWidth(), m_pJob->GetPaperHeight());
  else
    m_printer.SetPage(210.0, 297.0);
  // A change of orientation changes the printer's metrics, so an existing job is measured again;
  // the first call creates the job.
  if (m_pJob)
    MeasurePrinter();
  else
    m_pJob =
        std::make_unique<PrintJob>(FormKind(), m_preview.Rect(),
                                   m_metricsSource(m_printer.Printer()), m_KnownPlaceholders, true);
  RepaintPreview();
}

void VMLayoutDlg::MeasurePrinter() {
  m_pJob->InitPrinter(FormKind(), m_preview.Rect(), m_metricsSource(m_printer.Printer()),
                      m_KnownPlaceholders, true);
}

void VMLayoutDlg::OnPrinter() {
  m_printer.Choose(this);
  // A new printer can have other borders and another resolution, so the page and the job are set
  // up again.
  SetUpPrinter();
}

void VMLayoutDlg::OnTestPrint() {
  if (LayoutElement* outside = m_pJob->FindElementOutsidePrintable()) {
    // The outside element is selected so that it is drawn red while the question is asked; only
    // "Ja", result 2, goes on to print.
    if (const int position = m_elements.PositionOf(outside); position >= 0) SelectElement(position);
    VMMessageDlg ask(u"Das rot gezeichnete Element liegt teilweise oder ganz im nicht "
                     u"bedruckbaren Bereich. Wollen Sie trotzdem drucken ?"_s,
                     u"Nein"_s, u"Ja"_s, QString(), this);
    if (ask.DoModal() != 2) return;
  }
  m_preview.NoteTestPrint(FormKind(), *m_pJob);
  // A new layout has no name yet: the file is named after its form kind.
  const QString printed = m_choice.LayoutID() == LayoutChoice::kNewLayout
                              ? m_choice.FormKinds()->currentText()
                              : m_choice.LayoutList()->currentText();
  // A cancelled file prompt prints nothing.
  if (!m_printer.ReadyToPrint(this, printed)) return;
  m_pJob->Print(SampleScript(), nullptr, 0, m_printer.Surface());
  // Finish ends each test print's output at once, so a PDF target writes its file now and the next
  // test print asks for a file again.
  m_printer.Finish();
  RepaintPreview();
}

void VMLayoutDlg::OnZoom() {
  m_preview.Zoom(*this, *GetDlgItem(kHelpButton));
  m_btnZoom->setArrowType(m_preview.IsEnlarged() ? Qt::DownArrow : Qt::UpArrow);
  // Zooming changes the preview rectangle, so the job is measured again for the new size.
  MeasurePrinter();
  UpdateClient();
}

void VMLayoutDlg::RepaintPreview() { UpdateClient(m_preview.Rect()); }

void VMLayoutDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  LayoutElement* selected = SelectedElement();
  // The preview shows nothing while no element is selected or no job exists.
  if (!selected || !m_pJob) return;
  m_preview.Paint(painter, *m_pJob, selected, FormKind());
}
