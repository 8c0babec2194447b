#include "print/VMLayoutDlg.h"

#include "common/CodeTables.h"
#include "common/FieldDictionary.h"
#include "common/TextHelpers.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/tables/Layouts.h"
#include "data/tables/Print.h"
#include "platform/Platform.h"
#include "print/Code39Face.h"
#include "print/Code39Painter.h"
#include "print/ElementFont.h"
#include "print/LayoutElement.h"
#include "print/LayoutFieldLists.h"
#include "print/LayoutSampleScript.h"
#include "print/PrintJob.h"
#include "print/VMLayoutImportDlg.h"
#include "ui/CollatedChoices.h"
#include "ui/DataExchange.h"
#include "ui/ModalRunner.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double kEditorLowest = 0.0;
constexpr double kEditorHighest = 500.0;
constexpr double kEditorNarrowestColumn = 5.0;
constexpr int kEditorMostPerCopy = 10;
constexpr int32_t kEditorNewLayout = -1;
constexpr int32_t kEditorNoLayout = -2;
// Flag bits of the elements the editor sets.
constexpr int32_t kEditorBold = 1;
constexpr int32_t kEditorItalic = 2;
constexpr int32_t kEditorUnderline = 4;
constexpr int32_t kEditorLandscape = 8;
constexpr int32_t kEditorInColumns = 16;
constexpr int32_t kEditorInLines = 32;
constexpr int32_t kEditorAsBlock = 64;

// The framework's range message, for a value outside 0 to 500 or no number at all.
QString EditorRangeMessage() {
  return DataExchange::RealRangeMessage(kEditorLowest, kEditorHighest);
}

QString EditorNumberText(double value) {
  return QString::number(value, 'g', 10).replace(u'.', u',');
}

// "," and "." both mark the decimals; false for anything but a number from 0 to 500.
bool EditorParseNumber(const QString& text, double& value) {
  bool ok = false;
  const double parsed = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
  if (!ok || !std::isfinite(parsed) || parsed < kEditorLowest || parsed > kEditorHighest)
    return false;
  value = parsed;
  return true;
}

// The two arrows of a horizontal spinner.
QWidget* EditorSpinArrows(const std::function<void(int)>& step) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const int delta : {-1, 1}) {
    auto* arrow = new QToolButton(box);
    arrow->setArrowType(delta < 0 ? Qt::LeftArrow : Qt::RightArrow);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    QObject::connect(arrow, &QToolButton::clicked, box, [step, delta] { step(delta); });
    row->addWidget(arrow);
  }
  return box;
}

VMColorStatic* EditorLabel(const QString& text) {
  auto* label = new VMColorStatic;
  label->setText(text);
  return label;
}

QLineEdit* EditorReadOnlyField() {
  auto* field = new VMColorEdit;
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  field->setFrame(false);
  return field;
}

} // namespace

VMLayoutDlg::VMLayoutDlg(QWidget* parent)
    : VMDialog(12, 164, parent), m_metricsSource(&PrinterMetrics::Of), m_cmbFormKind(new QComboBox),
      m_cmbLayout(new QComboBox), m_cmbSubtype(new QComboBox),
      m_stcSubtype(EditorLabel(u"Subtyp:"_s)), m_btnZoom(new QToolButton),
      m_lstElements(new QListWidget), m_edtCaption1(EditorReadOnlyField()),
      m_edtCaption2(EditorReadOnlyField()), m_edtX1(new QLineEdit), m_edtY1(new QLineEdit),
      m_edtX2(new QLineEdit), m_edtY2(new QLineEdit),
      m_spnX1(EditorSpinArrows([this](int d) { Spin(kX1Spin, d); })),
      m_spnY1(EditorSpinArrows([this](int d) { Spin(kY1Spin, d); })),
      m_spnX2(EditorSpinArrows([this](int d) { Spin(kX2Spin, d); })),
      m_spnY2(EditorSpinArrows([this](int d) { Spin(kY2Spin, d); })),
      m_edtDescription(EditorReadOnlyField()), m_edtFormat(EditorReadOnlyField()),
      m_lstTextFields(new QListWidget), m_edtText(new QPlainTextEdit),
      m_lstListFields(new QListWidget), m_lstDetailFields(new QListWidget),
      m_chkShow(new QCheckBox(u"Anzeigen:"_s)), m_stcHeading(EditorLabel(u"Titel:"_s)),
      m_edtHeading(new QLineEdit), m_stcWidth(EditorLabel(u"Breite (mm):"_s)),
      m_edtWidth(new QLineEdit),
      m_spnWidth(EditorSpinArrows([this](int d) { Spin(kWidthSpin, d); })),
      m_stcGap(EditorLabel(u"Abstand (mm):"_s)), m_edtGap(new QLineEdit),
      m_spnGap(EditorSpinArrows([this](int d) { Spin(kGapSpin, d); })) {
  SetTemplateSize(526, 322);
  // Without an installed printer the PDF file stands in, so the editor still opens.
  m_printer.SetUpDefault();

  // The layout column.
  AddControl(289, EditorLabel(u"Formulartyp:"_s), QRect(12, 39, 96, 8));
  AddControl(kFormKindCombo, m_cmbFormKind, QRect(12, 47, 96, 14));
  AddControl(292, EditorLabel(u"Layout:"_s), QRect(12, 66, 96, 8));
  AddControl(kLayoutCombo, m_cmbLayout, QRect(12, 74, 96, 14));
  AddControl(294, m_stcSubtype, QRect(12, 93, 27, 8));
  AddControl(kSubtypeCombo, m_cmbSubtype, QRect(40, 91, 68, 14));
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
  m_btnZoom->setParent(this);

  // The elements and their properties.
  AddControl(296, EditorLabel(u"Layoutelemente:"_s), QRect(116, 39, 82, 8));
  AddControl(kElementList, m_lstElements, QRect(116, 47, 82, 108));
  AddControl(298, EditorLabel(u"einfügen:"_s), QRect(204, 39, 40, 8));
  AddButton(kAddTextButton, u"&Textfeld"_s, QRect(204, 47, 40, 13));
  AddButton(kAddLineButton, u"L&inie"_s, QRect(204, 61, 40, 13));
  AddButton(kAddRectangleButton, u"&Rechteck"_s, QRect(204, 75, 40, 13));
  AddButton(kAddListButton, u"List&e"_s, QRect(204, 90, 40, 13));
  AddButton(kDeleteElementButton, u"l&öschen"_s, QRect(204, 142, 40, 13));
  AddControl(kFirstCaption, m_edtCaption1, QRect(12, 181, 104, 10));
  AddControl(kX1Edit, m_edtX1, QRect(118, 180, 30, 11));
  AddControl(kX1Spin, m_spnX1, QRect(149, 180, 22, 11));
  AddControl(kY1Edit, m_edtY1, QRect(182, 180, 30, 11));
  AddControl(kY1Spin, m_spnY1, QRect(213, 180, 22, 11));
  AddControl(kSecondCaption, m_edtCaption2, QRect(12, 193, 104, 10));
  AddControl(kX2Edit, m_edtX2, QRect(118, 192, 30, 11));
  AddControl(kX2Spin, m_spnX2, QRect(149, 192, 22, 11));
  AddControl(kY2Edit, m_edtY2, QRect(182, 192, 30, 11));
  AddControl(kY2Spin, m_spnY2, QRect(213, 192, 22, 11));
  AddControl(kDescription, m_edtDescription, QRect(12, 205, 188, 10));
  AddButton(kChangeButton, u"&ändern.."_s, QRect(204, 203, 40, 13));
  AddControl(kFormatCaption, m_edtFormat, QRect(12, 218, 188, 9));
  // The format lists and the text end above the footer panel.
  AddControl(kTextFieldList, m_lstTextFields, QRect(12, 227, 75, 58));
  m_edtText->setTabChangesFocus(true);
  AddControl(kTextEdit, m_edtText, QRect(93, 227, 151, 58));
  AddControl(kListFieldList, m_lstListFields, QRect(12, 227, 110, 58));
  AddControl(kDetailFieldList, m_lstDetailFields, QRect(12, 227, 110, 58));
  AddControl(kShowCheck, m_chkShow, QRect(128, 228, 60, 10));
  AddControl(kHeadingLabel, m_stcHeading, QRect(129, 242, 20, 8));
  AddControl(kHeadingEdit, m_edtHeading, QRect(150, 240, 94, 12));
  AddControl(kWidthLabel, m_stcWidth, QRect(130, 265, 50, 8));
  AddControl(kWidthEdit, m_edtWidth, QRect(182, 263, 30, 11));
  AddControl(kWidthSpin, m_spnWidth, QRect(213, 263, 22, 11));
  AddControl(kGapLabel, m_stcGap, QRect(130, 276, 50, 8));
  AddControl(kGapEdit, m_edtGap, QRect(182, 275, 30, 11));
  AddControl(kGapSpin, m_spnGap, QRect(213, 275, 22, 11));

  connect(m_cmbFormKind, &QComboBox::currentIndexChanged, this, [this] { OnFormKindChanged(); });
  connect(m_cmbLayout, &QComboBox::currentIndexChanged, this, [this] { OnLayoutChanged(); });
  connect(m_cmbSubtype, &QComboBox::currentIndexChanged, this, [this] { OnSubtypeChanged(); });
  connect(m_lstElements, &QListWidget::currentRowChanged, this, [this] { OnElementChanged(); });
  connect(m_lstTextFields, &QListWidget::currentRowChanged, this,
          [this] { OnInsertPlaceholder(); });
  connect(m_lstListFields, &QListWidget::currentRowChanged, this, [this] { OnColumnChanged(); });
  connect(m_lstDetailFields, &QListWidget::currentRowChanged, this, [this] { OnColumnChanged(); });
  for (QLineEdit* edit : {m_edtX1, m_edtY1, m_edtX2, m_edtY2, m_edtHeading, m_edtWidth, m_edtGap})
    connect(edit, &QLineEdit::textChanged, this, [this] { OnPropertyChanged(); });
  connect(m_edtText, &QPlainTextEdit::textChanged, this, [this] { OnPropertyChanged(); });
  connect(m_chkShow, &QCheckBox::toggled, this, [this] { OnPropertyChanged(); });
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
  m_PreviewRect = QRect(QPoint(right + 20, 7), QPoint(width() - 8, height() - 8));
  if (m_btnMinimize) m_btnMinimize->setGeometry(right + 10 - 26, 1, 16, 14);
  m_btnZoom->setGeometry(right + 10 - 10, 1, 16, 14);
  CenterOnDesktop();

  NewLayouts(false);
  NewPrint(false);
  ShowFields(-1);
  SetUpPrinter();

  m_Modified = false;
  {
    const QSignalBlocker quiet(m_cmbFormKind);
    for (int16_t kind = 0; kind < static_cast<int16_t>(std::size(LayoutKindNames)); ++kind)
      CollatedChoices::AddToCombo(*m_cmbFormKind, LayoutKindNames[kind].toString(), kind);
    m_cmbFormKind->setCurrentIndex(0);
  }
  OnFormKindChanged();
  m_cmbFormKind->setFocus(Qt::OtherFocusReason);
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
      return VMDialog::OnCommand(id);
  }
}

void VMLayoutDlg::OnCancel() {
  AskToSaveChanges();
  VMDialog::OnCancel();
}

// --- Layouts ----------------------------------------------------------------------------------

void VMLayoutDlg::BuildFieldLists() {
  m_lstTextFields->clear();
  m_lstListFields->clear();
  m_lstDetailFields->clear();
  m_textFields = LayoutFieldLists::TextFields(m_FormKind);
  m_KnownPlaceholders = LayoutFieldLists::KnownPlaceholders(m_FormKind);
  for (const int field : m_textFields) {
    auto* item = new QListWidgetItem(LayoutFieldLists::EntryText(field));
    item->setData(Qt::UserRole, field);
    m_lstTextFields->addItem(item);
  }
  const auto fill = [](QListWidget& box, const std::vector<int>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
      auto* item = new QListWidgetItem(LayoutFieldLists::EntryText(fields[i]));
      item->setData(Qt::UserRole, static_cast<int>(i));
      box.addItem(item);
    }
  };
  fill(*m_lstListFields, LayoutFieldLists::ListFields(m_FormKind));
  fill(*m_lstDetailFields, LayoutFieldLists::DetailFields(m_FormKind));
}

void VMLayoutDlg::OnFormKindChanged() {
  AskToSaveChanges();
  if (m_cmbFormKind->currentIndex() < 0) return;
  m_FormKind = static_cast<int16_t>(m_cmbFormKind->currentData().toInt());
  m_SelectedElement = -1;
  m_pJob->ResetLayout();
  {
    const QSignalBlocker quietElements(m_lstElements);
    m_lstElements->clear();
  }
  const QSignalBlocker quietTexts(m_lstTextFields);
  const QSignalBlocker quietList(m_lstListFields);
  const QSignalBlocker quietDetail(m_lstDetailFields);
  BuildFieldLists();
  {
    const QSignalBlocker quietSubtype(m_cmbSubtype);
    m_cmbSubtype->clear();
    const bool letters = m_FormKind == 5 || m_FormKind == 6;
    if (letters) {
      for (const int letter : {0, 1, 2})
        m_cmbSubtype->addItem(LetterKindNames[letter].toString(), letter);
      if (m_FormKind == 6) m_cmbSubtype->addItem(LetterKindNames[5].toString(), 5);
    }
    m_cmbSubtype->setEnabled(letters);
    m_stcSubtype->setEnabled(letters);
  }
  m_pJob->InitPrinter(m_FormKind, m_PreviewRect, m_metricsSource(m_printer.Printer()),
                      m_KnownPlaceholders, true);
  FillLayoutList(kEditorNewLayout);
  OnLayoutChanged();
}

void VMLayoutDlg::FillLayoutList(int32_t chosenId) {
  const QSignalBlocker quiet(m_cmbLayout);
  m_cmbLayout->clear();
  CollatedChoices::AddToCombo(*m_cmbLayout, u"(neu)"_s, kEditorNewLayout);
  m_pLayouts->SelectForm(m_FormKind, -1);
  for (int32_t i = 0; i < m_pLayouts->GetCount(); ++i) {
    m_pLayouts->SetPos(i);
    CollatedChoices::AddToCombo(*m_cmbLayout, m_pLayouts->GetName(), m_pLayouts->GetLayoutID());
  }
  m_cmbLayout->setCurrentIndex(std::max(0, m_cmbLayout->findData(chosenId)));
}

void VMLayoutDlg::OnLayoutChanged() {
  // Saving the changes of a new layout adds it to the list: the layout chosen is kept apart.
  const QVariant chosen = m_cmbLayout->currentData();
  AskToSaveChanges();
  {
    const QSignalBlocker quiet(m_cmbLayout);
    m_cmbLayout->setCurrentIndex(m_cmbLayout->findData(chosen));
  }
  m_LayoutID = kEditorNoLayout;
  m_SelectedElement = -1;
  m_pJob->ResetLayout();
  if (m_cmbLayout->currentIndex() >= 0) {
    m_LayoutID = m_cmbLayout->currentData().toInt();
    if (m_LayoutID >= 0) {
      if (m_pLayouts->FindID(m_LayoutID)) {
        const int16_t subtype = m_pLayouts->GetSubtypeID();
        m_pJob->LoadLayout(m_LayoutID, subtype);
        if (m_FormKind == 5 || m_FormKind == 6) ChooseSubtypeOf(subtype);
      }
    } else {
      if (m_FormKind >= kFirstDocumentForm) {
        OnAddList();
        m_Modified = false;
      }
      if (m_FormKind == 5 || m_FormKind == 6) ChooseSubtypeOf(0);
    }
  }
  SetUpPrinter();
  SelectElement(0);
}

void VMLayoutDlg::ChooseSubtypeOf(int16_t subtype) {
  if (subtype < 0 || subtype >= static_cast<int16_t>(std::size(LetterKindNames))) return;
  const QSignalBlocker quiet(m_cmbSubtype);
  for (int i = 0; i < m_cmbSubtype->count(); ++i) {
    if (m_cmbSubtype->itemText(i).startsWith(LetterKindNames[subtype])) {
      m_cmbSubtype->setCurrentIndex(i);
      return;
    }
  }
}

void VMLayoutDlg::OnSubtypeChanged() { m_Modified = true; }

void VMLayoutDlg::AskToSaveChanges() {
  if (!m_Modified) return;
  VMMessageDlg question(
      u"Achtung: Sollen die am aktuellen Layout vorgenommenen Änderungen gesichert werden ?"_s,
      u"Verwerfen"_s, u"Sichern"_s, QString(), this);
  if (question.DoModal() == 2) OnSaveLayout();
  m_Modified = false;
}

bool VMLayoutDlg::BelowLayoutLimit() {
  if (m_pLayouts->Count() < kMaxLayouts) return true;
  VMMessageDlg::ShowNotice(
      u"Es werden maximal "_s + QString::number(kMaxLayouts) + u" Layouts unterstützt."_s, this);
  return false;
}

QString VMLayoutDlg::AskNewName(const QString& prompt) {
  for (;;) {
    VMInputDlg input(prompt, QString(), kMaxNameLength, this);
    if (input.DoModal() != IDOK) return {};
    QString name = input.Value();
    if (!CheckDesignation(name, kMaxNameLength, false, kQuoteCharacters, kQuoteCharactersName, {}))
      continue;
    m_pLayouts->SelectForm(m_FormKind, -1);
    if (m_pLayouts->FindName(name)) {
      VMMessageDlg::ShowNotice(u"Es existiert bereits ein Layout mit dieser Bezeichnung !"_s, this);
      continue;
    }
    return name;
  }
}

int16_t VMLayoutDlg::WorkOutSubtype() const {
  if (m_FormKind == 5 || m_FormKind == 6)
    return static_cast<int16_t>(m_cmbSubtype->currentData().toInt());
  if (m_FormKind != kLabelForm) return 0;
  QStringList texts;
  for (int16_t i = 0; i < m_pJob->GetElementCount(); ++i) {
    int16_t kind = 0;
    const ElementValues& values = m_pJob->GetElement(m_pJob->GetElementAt(i), &kind);
    if (kind == kTextElement) texts << values.text;
  }
  return LayoutFieldLists::LabelSubtype(texts);
}

void VMLayoutDlg::OnSaveLayout() {
  if (!TakeOverFields(false)) return;
  if (m_LayoutID == kEditorNoLayout) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  QString name;
  if (m_LayoutID == kEditorNewLayout) {
    if (!BelowLayoutLimit()) return;
    name = AskNewName(u"Bitte geben Sie die Bezeichnung für das neue Layout ein:"_s);
    if (name.isEmpty()) return;
  }
  const int16_t subtype = WorkOutSubtype();
  int32_t id = m_LayoutID;
  // A new layout's row, the elements and the subtype are written together; an error is shown
  // after the rollback.
  const bool saved = AtomicWrite::Run(*g_pDatabase, [&] {
    if (id == kEditorNewLayout) id = m_pLayouts->Add(name, subtype);
    if (id < 0 || m_pJob->SaveLayout(id) < 0) return false;
    if (m_pLayouts->FindID(id)) m_pLayouts->Edit(m_pLayouts->GetName(), subtype);
    return true;
  });
  if (!saved) return;
  if (m_LayoutID == kEditorNewLayout) {
    m_LayoutID = id;
    const QSignalBlocker quiet(m_cmbLayout);
    m_cmbLayout->setCurrentIndex(CollatedChoices::AddToCombo(*m_cmbLayout, name, id));
  }
  m_Modified = false;
}

void VMLayoutDlg::OnCopyLayout() {
  if (!TakeOverFields(false)) return;
  if (m_LayoutID < 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (!BelowLayoutLimit()) return;
  const QString name =
      AskNewName(u"Bitte geben Sie die Bezeichnung für die Kopie dieses Layouts ein:"_s);
  if (name.isEmpty()) return;
  // The copy gets the subtype saving works out, so a copied reminder stays a reminder. Its row
  // and its elements are written together: no named copy without elements.
  int32_t id = -1;
  const bool copied = AtomicWrite::Run(*g_pDatabase, [&] {
    id = m_pLayouts->Add(name, WorkOutSubtype());
    return id >= 0 && m_pJob->SaveLayout(id) >= 0;
  });
  if (copied) {
    const QSignalBlocker quiet(m_cmbLayout);
    const int32_t current = m_LayoutID;
    CollatedChoices::AddToCombo(*m_cmbLayout, name, id);
    m_cmbLayout->setCurrentIndex(m_cmbLayout->findData(current));
  }
  m_pLayouts->FindID(m_LayoutID);
}

void VMLayoutDlg::OnRenameLayout() {
  if (!TakeOverFields(false)) return;
  if (m_LayoutID < 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  OnSaveLayout();
  if (!m_pLayouts->FindID(m_LayoutID)) return;
  const QString current = m_pLayouts->GetName();
  QString name;
  for (;;) {
    VMInputDlg input(u"Bitte geben Sie die neue Bezeichnung für das Layout ein:"_s, current,
                     kMaxNameLength, this);
    if (input.DoModal() != IDOK) return;
    name = input.Value();
    if (!CheckDesignation(name, kMaxNameLength, false, kQuoteCharacters, kQuoteCharactersName, {}))
      continue;
    if (name == current) return;
    m_pLayouts->SelectForm(m_FormKind, -1);
    // The layout itself, found under its name in other case, is no clash.
    if (m_pLayouts->FindName(name) && m_pLayouts->GetLayoutID() != m_LayoutID) {
      VMMessageDlg::ShowNotice(u"Dieser Name existiert bereits !"_s, this);
      continue;
    }
    break;
  }
  if (!m_pLayouts->FindID(m_LayoutID)) return;
  m_pLayouts->Edit(name, m_pLayouts->GetSubtypeID());
  const QSignalBlocker quiet(m_cmbLayout);
  m_cmbLayout->removeItem(m_cmbLayout->currentIndex());
  m_cmbLayout->setCurrentIndex(CollatedChoices::AddToCombo(*m_cmbLayout, name, m_LayoutID));
}

void VMLayoutDlg::OnDeleteLayout() {
  if (!TakeOverFields(false)) return;
  if (m_LayoutID < 0 || !m_pLayouts->FindID(m_LayoutID)) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  QString question =
      u"Wollen Sie das Layout '"_s + m_pLayouts->GetName() + u"' wirklich löschen ?"_s;
  const int32_t pending = m_pPrint->Select(-1, m_LayoutID, -1, QString(), QString());
  if (pending > 0)
    question += u" Es sind noch "_s + QString::number(pending) +
                u" Druckaufträge dieses Layouts vorhanden, die dann auch gelöscht würden !"_s;
  VMMessageDlg ask(question, u"Nein"_s, u"Ja"_s, QString(), this);
  if (ask.DoModal() != 2) return;
  // The relations delete the layout's elements, pending prints and card-set rows with it.
  if (!m_pLayouts->FindID(m_LayoutID) || !m_pLayouts->Delete()) return;
  m_Modified = false;
  OnFormKindChanged();
}

void VMLayoutDlg::OnImportLayouts() {
  AskToSaveChanges();
  ShowWindow(SW_HIDE);
  {
    VMLayoutImportDlg import(nullptr);
    import.DoModal();
  }
  ShowWindow(SW_SHOW);
  OnFormKindChanged();
}

// --- Elements ---------------------------------------------------------------------------------

LayoutElement* VMLayoutDlg::SelectedElement() const {
  return m_SelectedElement < 0 ? nullptr
                               : m_pJob->GetElementAt(static_cast<int16_t>(m_SelectedElement));
}

QString VMLayoutDlg::EntryTextOf(int position) const {
  int16_t kind = 0;
  const ElementValues& values =
      m_pJob->GetElement(m_pJob->GetElementAt(static_cast<int16_t>(position)), &kind);
  if (kind == kTextElement && !values.text.isEmpty()) return values.text;
  return ElementKindNames[kind].toString();
}

void VMLayoutDlg::SelectElement(int position) {
  {
    const QSignalBlocker quiet(m_lstElements);
    m_lstElements->clear();
    for (int16_t i = 0; i < m_pJob->GetElementCount(); ++i) {
      auto* item = new QListWidgetItem(EntryTextOf(i));
      item->setData(Qt::UserRole, static_cast<int>(i));
      m_lstElements->addItem(item);
    }
    m_lstElements->setCurrentRow(position);
  }
  OnElementChanged();
}

void VMLayoutDlg::OnElementChanged() {
  const int row = m_lstElements->currentRow();
  if (LayoutElement* previous = SelectedElement()) {
    const int16_t kind = previous->Kind();
    if (!TakeOverFields(false)) {
      const QSignalBlocker quiet(m_lstElements);
      m_lstElements->setCurrentRow(m_SelectedElement);
      return;
    }
    TransferProperties(kind, true);
    if (kind == kTextElement) {
      const QString text = previous->Values().text;
      m_lstElements->item(m_SelectedElement)->setText(text.isEmpty() ? u"(kein Text)"_s : text);
    }
  }
  if (row < 0) {
    m_SelectedElement = -1;
    ShowFields(-1);
    return;
  }
  m_SelectedElement = m_lstElements->item(row)->data(Qt::UserRole).toInt();
  m_X1 = m_Y1 = m_X2 = m_Y2 = 0.0;
  m_Text.clear();
  m_ColumnShown = false;
  m_ColumnTitle.clear();
  m_ColumnWidth = 5.0;
  m_ColumnGap = 0.0;
  TransferProperties(SelectedElement()->Kind(), false);
  RepaintPreview();
}

void VMLayoutDlg::ShowFields(int16_t kind) {
  const bool card = m_FormKind < kFirstDocumentForm;
  const bool list = kind == kListElement || kind == kDetailListElement;
  const bool four = kind == kMarginElement || (kind == kCardElement && card) ||
                    kind == kTextElement || kind == kLineElement || kind == kRectangleElement;
  const bool countField = kind == kCountElement && card;
  const bool x1 = four || countField || list;
  const bool y1 = four || list;
  const bool y2 = four || (kind == kListElement && m_FormKind == kCatalogueCardForm);
  m_edtCaption1->setVisible(kind >= 0 && kind != kPaperElement && !(kind == kCardElement && !card));
  m_edtCaption2->setVisible(four || y2);
  m_edtX1->setVisible(x1);
  m_spnX1->setVisible(x1);
  m_edtY1->setVisible(y1);
  m_spnY1->setVisible(y1);
  m_edtX2->setVisible(four);
  m_spnX2->setVisible(four);
  m_edtY2->setVisible(y2);
  m_spnY2->setVisible(y2);
  const bool font = kind == kTextElement || list;
  m_edtDescription->setVisible(font || kind == kPaperElement);
  GetDlgItem(kChangeButton)->setVisible(font || kind == kPaperElement);
  m_edtFormat->setVisible(font);
  m_lstTextFields->setVisible(kind == kTextElement);
  m_edtText->setVisible(kind == kTextElement);
  m_lstListFields->setVisible(kind == kListElement);
  m_lstDetailFields->setVisible(kind == kDetailListElement);
  for (QWidget* column :
       std::initializer_list<QWidget*>{m_chkShow, m_stcHeading, m_edtHeading, m_stcWidth,
                                       m_edtWidth, m_spnWidth, m_stcGap, m_edtGap, m_spnGap})
    column->setVisible(list);
}

QString VMLayoutDlg::FontDescription(const ElementValues& values) const {
  return u"Schrift: "_s + QString::number(values.fontSize / 10) + u" pkt, "_s +
         ((values.flags & kEditorBold) ? u"fett, "_s : QString()) +
         ((values.flags & kEditorItalic) ? u"kursiv, "_s : QString()) +
         ((values.flags & kEditorUnderline) ? u"unterstrichen, "_s : QString()) + values.fontName;
}

void VMLayoutDlg::TransferProperties(int16_t kind, bool store) {
  LayoutElement* element = SelectedElement();
  if (!element) return;
  ElementValues values = m_pJob->GetElement(element);
  const bool card = m_FormKind < kFirstDocumentForm;
  const bool list = kind == kListElement || kind == kDetailListElement;
  if (store) {
    switch (kind) {
      case kPaperElement:
        return;
      case kCardElement:
        if (!card) return;
        [[fallthrough]];
      case kMarginElement:
      case kTextElement:
      case kLineElement:
      case kRectangleElement:
        values.x1 = m_X1;
        values.y1 = m_Y1;
        values.x2 = m_X2;
        values.y2 = m_Y2;
        if (kind == kTextElement) values.text = m_Text;
        break;
      case kCountElement:
        if (!card) return;
        values.x1 = m_X1;
        break;
      default:
        if (!list || !m_columns) return;
        values.x1 = m_X1;
        values.y1 = m_Y1;
        if (m_FormKind == kCatalogueCardForm && kind == kListElement) values.y2 = m_Y2;
        if (m_CurrentColumn < static_cast<int>(m_columns->Slots().size())) {
          LayoutColumns::Slot& slot = m_columns->Slots()[static_cast<size_t>(m_CurrentColumn)];
          slot.shown = m_ColumnShown;
          slot.heading = m_ColumnTitle;
          slot.width = m_ColumnWidth;
          slot.gap = m_ColumnGap;
        }
        values.text = m_columns->Text();
        break;
    }
    m_pJob->SetElement(element, values);
    return;
  }

  m_filling = true;
  ShowFields(kind);
  m_edtCaption1->clear();
  m_edtCaption2->clear();
  m_edtDescription->clear();
  m_edtFormat->clear();
  switch (kind) {
    case kPaperElement:
      m_edtDescription->setText(u"DIN A4"_s +
                                ((values.flags & kEditorLandscape) ? u", quer"_s : u", längs"_s));
      break;
    case kMarginElement:
      m_edtCaption1->setText(u"Links / Oben (mm):"_s);
      m_edtCaption2->setText(u"Rechts / Unten (mm):"_s);
      break;
    case kCardElement:
      if (card) {
        m_edtCaption1->setText(u"Breite / Höhe (mm):"_s);
        m_edtCaption2->setText(u"Abstand horiz./vertik. (mm):"_s);
      }
      break;
    case kCountElement:
      m_edtCaption1->setText(m_FormKind == kLabelForm           ? u"Etiketten pro Exemplar:"_s
                             : m_FormKind == kCatalogueCardForm ? u"Karten pro Exemplar:"_s
                             : m_FormKind == kUserCardForm      ? u"Karten pro Benutzer:"_s
                                                           : u"Keine Funktion bei Listenlayouts"_s);
      break;
    case kTextElement:
      m_edtCaption1->setText(u"Position x/y (mm):"_s);
      m_edtCaption2->setText(u"Breite (mm) / Zeilen:"_s);
      m_edtDescription->setText(FontDescription(values));
      m_edtFormat->setText(u"Textformat:"_s);
      m_edtText->setPlainText(values.text);
      break;
    case kLineElement:
      m_edtCaption1->setText(u"Startpunkt x/y (mm):"_s);
      m_edtCaption2->setText(u"Endpunkt x/y (mm):"_s);
      break;
    case kRectangleElement:
      m_edtCaption1->setText(u"Eckpunkt 1 x/y (mm):"_s);
      m_edtCaption2->setText(u"Eckpunkt 2 x/y (mm):"_s);
      break;
    default: {
      m_edtCaption1->setText(u"Position x/y (mm):"_s);
      if (kind == kListElement && m_FormKind == kCatalogueCardForm)
        m_edtCaption2->setText(u"Zeilen:"_s);
      m_edtDescription->setText(FontDescription(values));
      m_edtFormat->setText(u"Spaltenformat:"_s);
      const bool inLines = values.flags & kEditorInLines;
      const bool asBlock = values.flags & kEditorAsBlock;
      m_stcWidth->setText(asBlock ? QString() : inLines ? u"Zeilen:"_s : u"Breite (mm):"_s);
      m_edtWidth->setVisible(!asBlock);
      m_spnWidth->setVisible(!asBlock);
      m_columns.emplace(kind == kDetailListElement ? LayoutFieldLists::DetailFields(m_FormKind)
                                                   : LayoutFieldLists::ListFields(m_FormKind));
      m_columns->Load(values.text);
      QListWidget* box = kind == kDetailListElement ? m_lstDetailFields : m_lstListFields;
      const QSignalBlocker quiet(box);
      box->setCurrentRow(0);
      ShowColumn(0);
      break;
    }
  }
  m_edtX1->setText(EditorNumberText(values.x1));
  m_edtY1->setText(EditorNumberText(values.y1));
  m_edtX2->setText(EditorNumberText(values.x2));
  m_edtY2->setText(EditorNumberText(values.y2));
  m_X1 = values.x1;
  m_Y1 = values.y1;
  m_X2 = values.x2;
  m_Y2 = values.y2;
  m_Text = values.text;
  m_filling = false;
}

void VMLayoutDlg::ShowColumn(int slot) {
  if (!m_columns || slot < 0 || slot >= static_cast<int>(m_columns->Slots().size())) return;
  const bool filling = m_filling;
  m_filling = true;
  m_CurrentColumn = slot;
  const LayoutColumns::Slot& values = m_columns->Slots()[static_cast<size_t>(slot)];
  m_chkShow->setChecked(values.shown);
  m_edtHeading->setText(values.heading);
  m_edtWidth->setText(EditorNumberText(values.width));
  m_edtGap->setText(EditorNumberText(values.gap));
  m_ColumnShown = values.shown;
  m_ColumnTitle = values.heading;
  m_ColumnWidth = values.width;
  m_ColumnGap = values.gap;
  m_filling = filling;
}

bool VMLayoutDlg::TakeOverFields(bool quiet) {
  LayoutElement* element = SelectedElement();
  if (!element) return true;
  const auto refuse = [&](QWidget* field, const QString& message) {
    if (!quiet) {
      VMMessageDlg::ShowNotice(message, this);
      field->setFocus(Qt::OtherFocusReason);
    }
    return false;
  };
  double x1 = m_X1, y1 = m_Y1, x2 = m_X2, y2 = m_Y2, width = m_ColumnWidth, gap = m_ColumnGap;
  const std::pair<QLineEdit*, double*> numbers[] = {
      {m_edtX1, &x1}, {m_edtY1, &y1}, {m_edtX2, &x2}, {m_edtY2, &y2}};
  for (const auto& [edit, value] : numbers)
    if (!edit->isHidden() && !EditorParseNumber(edit->text(), *value))
      return refuse(edit, EditorRangeMessage());
  const int16_t kind = element->Kind();
  // An element's text is a memo: texts and column definitions of any length are stored.
  const QString text = m_edtText->toPlainText();
  const bool list = kind == kListElement || kind == kDetailListElement;
  if (list) {
    if (!m_edtWidth->isHidden() && !EditorParseNumber(m_edtWidth->text(), width))
      return refuse(m_edtWidth, EditorRangeMessage());
    if (!EditorParseNumber(m_edtGap->text(), gap)) return refuse(m_edtGap, EditorRangeMessage());
    const QString heading = m_edtHeading->text();
    if (!LayoutColumns::IsStorableHeading(heading))
      return refuse(m_edtHeading, u"Eine Spaltenüberschrift darf weder '@' noch ';_' enthalten."_s);
    m_ColumnShown = m_chkShow->isChecked();
    m_ColumnTitle = heading;
  }
  m_X1 = x1;
  m_Y1 = y1;
  m_X2 = x2;
  m_Y2 = y2;
  m_ColumnWidth = width;
  m_ColumnGap = gap;
  if (kind == kTextElement) m_Text = text;
  return true;
}

void VMLayoutDlg::OnPropertyChanged() {
  // Typing passes through values that are no number yet: they are taken over once they are one,
  // and refused with a message only when an action needs them.
  if (m_filling || !SelectedElement() || !TakeOverFields(true)) return;
  m_Modified = true;
  TransferProperties(SelectedElement()->Kind(), true);
  RepaintPreview();
}

void VMLayoutDlg::Spin(int spinnerId, int delta) {
  LayoutElement* element = SelectedElement();
  if (!element || !TakeOverFields(false)) return;
  const int16_t kind = element->Kind();
  QLineEdit* edit = nullptr;
  double value = 0.0;
  double lowest = kEditorLowest;
  switch (spinnerId) {
    case kX1Spin:
      edit = m_edtX1;
      value = m_X1 + delta;
      if (kind == kCountElement) value = std::min<double>(std::trunc(value), kEditorMostPerCopy);
      break;
    case kY1Spin:
      edit = m_edtY1;
      value = m_Y1 + delta;
      break;
    case kX2Spin:
      edit = m_edtX2;
      value = m_X2 + delta;
      break;
    case kY2Spin:
      edit = m_edtY2;
      value = m_Y2 + delta;
      if (kind == kTextElement || kind == kListElement || kind == kDetailListElement) {
        value = std::trunc(value);
        lowest = 1.0;
      }
      break;
    case kWidthSpin:
      edit = m_edtWidth;
      value = m_ColumnWidth + delta;
      lowest = kEditorNarrowestColumn;
      break;
    case kGapSpin:
      edit = m_edtGap;
      value = m_ColumnGap + delta;
      break;
    default:
      return;
  }
  edit->setText(EditorNumberText(std::clamp(value, lowest, kEditorHighest)));
}

void VMLayoutDlg::OnInsertPlaceholder() {
  const int row = m_lstTextFields->currentRow();
  if (row < 0 || !TakeOverFields(false)) return;
  const int field = m_lstTextFields->item(row)->data(Qt::UserRole).toInt();
  {
    // Unselected again, so the same field can be inserted twice.
    const QSignalBlocker quiet(m_lstTextFields);
    m_lstTextFields->setCurrentRow(-1);
  }
  m_edtText->setPlainText(m_edtText->toPlainText() + u"[%"_s +
                          FieldVariableNames[static_cast<size_t>(field)].toString() + u']');
}

void VMLayoutDlg::OnColumnChanged() {
  QListWidget* box = m_lstDetailFields->isHidden() ? m_lstListFields : m_lstDetailFields;
  const int row = box->currentRow();
  if (row < 0) return;
  if (!TakeOverFields(false)) {
    const QSignalBlocker quiet(box);
    box->setCurrentRow(m_CurrentColumn);
    return;
  }
  if (m_columns && m_CurrentColumn < static_cast<int>(m_columns->Slots().size())) {
    LayoutColumns::Slot& slot = m_columns->Slots()[static_cast<size_t>(m_CurrentColumn)];
    slot.shown = m_ColumnShown;
    slot.heading = m_ColumnTitle;
    slot.width = m_ColumnWidth;
    slot.gap = m_ColumnGap;
  }
  ShowColumn(box->item(row)->data(Qt::UserRole).toInt());
}

void VMLayoutDlg::AddElement(int16_t kind, const ElementValues& values) {
  // The selected element keeps what its fields hold before the list positions move.
  if (SelectedElement()) {
    if (!TakeOverFields(false)) return;
    TransferProperties(SelectedElement()->Kind(), true);
  }
  m_SelectedElement = -1;
  m_Modified = true;
  const LayoutElement* added = m_pJob->AddElement(kind, values);
  int position = 0;
  for (int16_t i = 0; i < m_pJob->GetElementCount(); ++i)
    if (m_pJob->GetElementAt(i) == added) position = i;
  SelectElement(position);
}

void VMLayoutDlg::OnAddList() {
  const auto refuse = [] { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); };
  if (m_FormKind == kLabelForm || m_FormKind == kUserCardForm) return refuse();
  const bool hasDetail = m_pJob->FindFirstOfKind(kDetailListElement) != nullptr;
  const bool hasList = m_pJob->FindFirstOfKind(kListElement) != nullptr;
  const bool oneListOnly =
      m_FormKind == 1 || m_FormKind == 4 || m_FormKind == 5 || m_FormKind == 7 || m_FormKind == 10;
  if (hasDetail || (hasList && oneListOnly)) return refuse();
  AddElement(hasList ? kDetailListElement : kListElement,
             {10.0, 10.0, 30.0, 1.0, {}, u"Arial"_s, 100, kEditorInColumns});
}

void VMLayoutDlg::OnDeleteElement() {
  LayoutElement* element = SelectedElement();
  if (!element || !m_pJob->RemoveElement(element)) return;
  m_Modified = true;
  const int previous = std::max(0, m_SelectedElement - 1);
  m_SelectedElement = -1;
  SelectElement(previous);
}

void VMLayoutDlg::OnChangeFont() {
  LayoutElement* element = SelectedElement();
  if (!element || !TakeOverFields(false)) return;
  const int16_t kind = element->Kind();
  if (kind == kPaperElement) {
    m_Modified = true;
    ElementValues values = m_pJob->GetElement(element);
    values.flags ^= kEditorLandscape;
    std::swap(values.x1, values.y1);
    m_pJob->SetElement(element, values);
    TransferProperties(kind, false);
    SetUpPrinter();
    return;
  }
  if (kind != kTextElement && kind != kListElement && kind != kDetailListElement) return;
  TransferProperties(kind, true);
  ElementValues values = m_pJob->GetElement(element);
  // The program's Code 39 face stands among the families, and a barcode element opens on it, so
  // OK keeps it a barcode.
  const QString barcodeFace = Code39Face::Family();
  QFont font(Code39Painter::IsBarcodeFont(values.fontName) ? barcodeFace
                                                           : ElementFont::Family(values.fontName));
  font.setPointSizeF(values.fontSize / 10.0);
  font.setBold(values.flags & kEditorBold);
  font.setItalic(values.flags & kEditorItalic);
  font.setUnderline(values.flags & kEditorUnderline);
  QFontDialog dialog(font, this);
  dialog.setOptions(QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
  if (ModalRunner::Instance().Run(dialog) != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  m_Modified = true;
  values.flags &= ~(kEditorBold | kEditorItalic | kEditorUnderline);
  if (chosen.bold()) values.flags |= kEditorBold;
  if (chosen.italic()) values.flags |= kEditorItalic;
  if (chosen.underline()) values.flags |= kEditorUnderline;
  values.fontSize = static_cast<int16_t>(std::lround(chosen.pointSizeF() * 10.0));
  values.fontName = chosen.family();
  m_pJob->SetElement(element, values);
  TransferProperties(kind, false);
  RepaintPreview();
}

// --- Preview and printer ----------------------------------------------------------------------

std::vector<JobScriptEntry> VMLayoutDlg::SampleScript() const {
  return LayoutSampleScript::For(m_FormKind, m_cardScriptWithList);
}

void VMLayoutDlg::SetUpPrinter() {
  // A4 in the orientation of the paper loaded last (portrait before the first layout).
  if (m_pJob)
    m_printer.SetPage(m_pJob->GetPaperWidth(), m_pJob->GetPaperHeight());
  else
    m_printer.SetPage(210.0, 297.0);
  const PrinterMetrics metrics = m_metricsSource(m_printer.Printer());
  if (m_pJob)
    m_pJob->InitPrinter(m_FormKind, m_PreviewRect, metrics, m_KnownPlaceholders, true);
  else
    m_pJob =
        std::make_unique<PrintJob>(m_FormKind, m_PreviewRect, metrics, m_KnownPlaceholders, true);
  RepaintPreview();
}

void VMLayoutDlg::OnPrinter() {
  m_printer.Choose(this);
  SetUpPrinter();
}

void VMLayoutDlg::OnTestPrint() {
  if (LayoutElement* outside = m_pJob->FindElementOutsidePrintable()) {
    for (int16_t i = 0; i < m_pJob->GetElementCount(); ++i)
      if (m_pJob->GetElementAt(i) == outside) SelectElement(i);
    VMMessageDlg ask(u"Das rot gezeichnete Element liegt teilweise oder ganz im nicht "
                     u"bedruckbaren Bereich. Wollen Sie trotzdem drucken ?"_s,
                     u"Nein"_s, u"Ja"_s, QString(), this);
    if (ask.DoModal() != 2) return;
  }
  if (m_FormKind == kCatalogueCardForm)
    m_cardScriptWithList = m_pJob->FindFirstOfKind(kListElement) != nullptr;
  if (!m_printer.ReadyToPrint(this)) return;
  m_pJob->Print(SampleScript(), nullptr, 0, m_printer.Surface());
  m_printer.Finish();
  RepaintPreview();
}

void VMLayoutDlg::OnZoom() {
  if (!m_enlarged) {
    m_savedWindow = geometry();
    m_savedPreview = m_PreviewRect;
    const QScreen* desktop = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect available = desktop ? desktop->availableGeometry() : geometry();
    setFixedSize(available.size());
    setGeometry(available);
    const int left = GetDlgItem(kHelpButton)->geometry().right() + 16;
    m_PreviewRect = QRect(QPoint(left, 6), QPoint(width() - 9, height() - 9));
    m_btnZoom->setArrowType(Qt::DownArrow);
  } else {
    setFixedSize(m_savedWindow.size());
    setGeometry(m_savedWindow);
    m_PreviewRect = m_savedPreview;
    m_btnZoom->setArrowType(Qt::UpArrow);
  }
  m_enlarged = !m_enlarged;
  m_pJob->InitPrinter(m_FormKind, m_PreviewRect, m_metricsSource(m_printer.Printer()),
                      m_KnownPlaceholders, true);
  update();
}

void VMLayoutDlg::RepaintPreview() { update(m_PreviewRect); }

void VMLayoutDlg::paintEvent(QPaintEvent* event) {
  VMDialog::paintEvent(event);
  LayoutElement* selected = SelectedElement();
  if (!selected || !m_pJob) return;
  // A detail list is shown as part of its list.
  if (selected->Kind() == kDetailListElement) {
    selected = m_pJob->FindFirstOfKind(kListElement);
    if (!selected) return;
  }
  QPainter painter(this);
  painter.setClipRect(m_PreviewRect);
  m_pJob->DrawPreview(SampleScript(), nullptr, selected, painter);
}
