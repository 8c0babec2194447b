/*
 * Shows a title being entered beside the stored titles found with the same main title (and, for a
 * full entry, the same ISBN), one candidate at a time, and lets the user either take the entry as
 * a new title or declare it the same as the one shown. The full-entry constructor takes every
 * field of a BookRecords; the quick one takes only the main title. Both delegate to one
 * constructor that builds the two read-only columns of rows. OnInitDialog sets up the paging over
 * the borrowed Books object and fills both columns. The arrow buttons and the Left/Right keys step
 * through the candidates via OnSpin. The dialog ends with kTakeTitle or kSameTitle, and in the
 * full-entry case kSameTitle first opens the copies dialog on the shown title.
 */
#include "catalogue/VMExistingTitleDlg.h"

#include "catalogue/CopiesDialogLink.h"
#include "data/tables/BookRecords.h"
#include "data/tables/Books.h"
#include "data/tables/Media.h"
#include "platform/Platform.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QKeyEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int kExistingTitleTemplate = 158;
constexpr uint16_t kExistingTitleHelpId = 17;
constexpr int kExistingFirstRowY = 54;
constexpr int kExistingRowStep = 14;
constexpr int kExistingRowHeight = 13;

// Row order: row 0 is the media kind, and each later row matches kRowColumns one place earlier.
constexpr std::array<const char16_t*, VMExistingTitleDlg::kFieldCount> kRowLabels = {
    u"Medienart:",   u"Gesamttitel:", u"Haupttitel:", u"Untertitel:", u"Band:",       u"Autor:",
    u"Ausgabe:",     u"Ersch.jahr:",  u"Verlag:",     u"ISBN:",       u"Variabel 4:", u"Sprache:",
    u"Herausgeber:", u"Variabel 1:",  u"Variabel 2:", u"Variabel 3:"};

// The text columns of the rows after the media kind.
constexpr std::array<QString BookRecords::*, VMExistingTitleDlg::kFieldCount - 1> kRowColumns = {
    &BookRecords::m_Series,    &BookRecords::m_Title,     &BookRecords::m_Subtitle,
    &BookRecords::m_Volume,    &BookRecords::m_Author,    &BookRecords::m_Edition,
    &BookRecords::m_Year,      &BookRecords::m_Press,     &BookRecords::m_ISBN,
    &BookRecords::m_Comments,  &BookRecords::m_Language,  &BookRecords::m_Publisher,
    &BookRecords::m_Variable1, &BookRecords::m_Variable2, &BookRecords::m_Variable3};

// The row labelled "Haupttitel:", filled from m_Title; the quick form fills only this row.
constexpr int kMainTitleRow = 2;

QLineEdit* MakeValueEdit(QWidget* parent) {
  auto* edit = new VMColorEdit(parent);
  edit->setReadOnly(true);
  // Click focus only, so Tab passes over the value fields.
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

} // namespace

VMExistingTitleDlg::VMExistingTitleDlg(Books* found, BookRecords* entered, QWidget* parent)
    : VMExistingTitleDlg(found, entered, QString(), false, parent) {}

VMExistingTitleDlg::VMExistingTitleDlg(Books* found, const QString& enteredTitle, QWidget* parent)
    : VMExistingTitleDlg(found, nullptr, enteredTitle, true, parent) {}

VMExistingTitleDlg::VMExistingTitleDlg(Books* found, BookRecords* entered,
                                       const QString& enteredTitle, bool quick, QWidget* parent)
    : VMDialog(kExistingTitleHelpId, kExistingTitleTemplate, parent), m_pEntered(entered),
      m_strEnteredTitle(enteredTitle), m_bQuick(quick) {
  // The caller's titles: borrowed, so the dialog never deletes them.
  m_pBooks = found;
  m_bBooksBorrowed = true;

  SetTemplateSize(440, 318);
  auto* take = new VMColorStatic(this);
  take->setText(u"Diesen Titel aufnehmen ?"_s);
  AddControl(kTakeHeading, take, QRect(64, 40, 180, 10));
  m_stcFound = new VMColorStatic(this);
  // Shown before the count is known; OnInitDialog replaces it once the paging is built.
  m_stcFound->setText(m_Paging.Heading());
  AddControl(kFoundHeading, m_stcFound, QRect(250, 40, 146, 10));
  auto* back = new QToolButton(this);
  back->setArrowType(Qt::LeftArrow);
  m_btnBack = back;
  AddControl(kBackArrow, back, QRect(400, 38, 14, 12));
  auto* on = new QToolButton(this);
  on->setArrowType(Qt::RightArrow);
  m_btnOn = on;
  AddControl(kOnArrow, on, QRect(416, 38, 14, 12));

  for (int row = 0; row < kFieldCount; ++row) {
    // Rows are 14 units apart from y 54, so the sixteenth row (row 15) sits at 264 and ends at
    // 277, above the buttons at 298.
    const int y = kExistingFirstRowY + row * kExistingRowStep;
    auto* label = new VMColorStatic(this);
    label->setText(QString::fromUtf16(kRowLabels[row]));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(DialogUnitsToPixels(QRect(10, y, 52, kExistingRowHeight)));
    m_edtEntered[row] = MakeValueEdit(this);
    AddControl(kEnteredEdits[row], m_edtEntered[row], QRect(64, y, 180, kExistingRowHeight));
    m_edtExisting[row] = MakeValueEdit(this);
    AddControl(kExistingEdits[row], m_edtExisting[row], QRect(250, y, 180, kExistingRowHeight));
  }

  AddButton(kTakeTitleButton, u"Titel aufnehmen"_s, QRect(10, 298, 90, 15));
  AddButton(kSameTitleButton, u"Dieser Titel ist's !"_s, QRect(105, 298, 90, 15));
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(375, 298, 55, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(375, 10, 55, 15));
  m_MoveButtons[0] = {kTakeTitleButton, 1, 2, 1};
  m_MoveButtons[1] = {kSameTitleButton, 2, 2, 1};
}

int16_t VMExistingTitleDlg::RunForEntry(Books& found, BookRecords* entered, QWidget* parent) {
  VMExistingTitleDlg dialog(&found, entered, parent);
  return static_cast<int16_t>(dialog.DoModal());
}

bool VMExistingTitleDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  NewMedia(false);

  const int32_t count = m_pBooks->GetCount();
  m_Paging = CandidatePaging(count);
  m_stcFound->setText(m_Paging.Heading());
  // A single candidate needs no paging; OnSpin also ignores keys then.
  if (count <= 1) {
    m_btnBack->hide();
    m_btnOn->hide();
  }
  ShowNotice(count);

  // Without an entered record in the full form, every left-hand row stays empty.
  if (m_bQuick) {
    m_strEntered[kMainTitleRow] = m_strEnteredTitle;
  } else if (m_pEntered != nullptr) {
    m_strEntered = ValuesOf(*m_pEntered);
  }
  for (int row = 0; row < kFieldCount; ++row) {
    m_edtEntered[row]->setText(m_strEntered[row]);
    m_edtEntered[row]->setCursorPosition(0);
  }
  // With no candidate, the right-hand column stays empty.
  if (count > 0) ShowExistingTitle();

  // The arrow keys page wherever the focus stands.
  for (QWidget* child : findChildren<QWidget*>())
    child->installEventFilter(this);
  // Focus goes to the forward arrow when there is something to page through, else to "Abbruch".
  QWidget* first = count > 1 ? m_btnOn : GetDlgItem(IDCANCEL);
  first->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMExistingTitleDlg::ShowNotice(int32_t count) {
  // The quick form compares only the main title, so its notice leaves out the ISBN.
  const QString isbn = m_bQuick ? QString() : u"und/oder gleicher ISBN "_s;
  QString text;
  if (count == 1) {
    text = u"Es wurde ein Medientitel mit gleichem Haupttitel "_s + isbn +
           u"gefunden. Entscheiden Sie, ob die gerade eingegebenen Titeldaten als neuer Titel "
           u"aufgenommen werden sollen oder ob sie identisch mit dem bereits vorhandenen Titel "
           u"sind."_s;
  } else {
    text = u"Es wurden "_s + QString::number(count) + u" Medientitel mit gleichem Haupttitel "_s +
           isbn +
           u"gefunden. Entscheiden Sie, ob die gerade eingegebenen Titeldaten als neuer Titel "
           u"aufgenommen werden sollen oder ob sie identisch mit einem der bereits vorhandenen "
           u"Titel sind. Sie können sich die einzelnen bereits vorhandenen Titel ansehen, indem "
           u"Sie auf die Pfeile klicken."_s;
  }
  VMMessageDlg::ShowNotice(text, this);
}

std::array<QString, VMExistingTitleDlg::kFieldCount>
VMExistingTitleDlg::ValuesOf(const BookRecords& title) {
  // Row 0 holds the medium's name, or stays empty when the id is not found; rows 1 onward are read
  // through the member pointers.
  std::array<QString, kFieldCount> values;
  // Media::FindID keeps the previous kind current when it finds none.
  values[0] = m_pMedia->FindID(title.m_MediumID) ? m_pMedia->GetName() : QString();
  for (size_t column = 0; column < kRowColumns.size(); ++column)
    values[column + 1] = title.*kRowColumns[column];
  return values;
}

void VMExistingTitleDlg::ShowExistingTitle() {
  // Moves the Books position to the shown candidate before reading its record.
  m_pBooks->SetPos(m_Paging.Index());
  m_strExisting = ValuesOf(*m_pBooks->GetSet());
  for (int row = 0; row < kFieldCount; ++row) {
    m_edtExisting[row]->setText(m_strExisting[row]);
    m_edtExisting[row]->setCursorPosition(0);
  }
}

void VMExistingTitleDlg::OnSpin(int delta) {
  if (m_Paging.Count() <= 1) return;
  m_Paging.Step(delta);
  m_stcFound->setText(m_Paging.Heading());
  ShowExistingTitle();
}

bool VMExistingTitleDlg::FilterEvent(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only unmodified presses page, so arrows with Shift and other modifiers keep their usual
    // meaning.
    if (key->modifiers() == Qt::NoModifier &&
        (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
      OnSpin(key->key() == Qt::Key_Left ? -1 : 1);
      return true;
    }
  }
  return VMDialog::FilterEvent(watched, event);
}

bool VMExistingTitleDlg::OnCommand(int id) {
  switch (id) {
    case kBackArrow:
      OnSpin(-1);
      return true;
    case kOnArrow:
      OnSpin(1);
      return true;
    case kTakeTitleButton:
      OnTakeTitle();
      return true;
    case kSameTitleButton:
      OnSameTitle();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMExistingTitleDlg::OnTakeTitle() { EndDialog(kTakeTitle); }

void VMExistingTitleDlg::OnSameTitle() {
  // The quick form opens no copies dialog and only reports the choice.
  if (!m_bQuick) {
    // The copies dialog borrows the titles, standing on the one shown.
    m_pBooks->SetPos(m_Paging.Index());
    CopiesDialogLink::RunNewCopies(*this);
  }
  EndDialog(kSameTitle);
}
