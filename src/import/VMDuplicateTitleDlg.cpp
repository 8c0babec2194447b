/*
 * Shows one title of the other database beside the own candidate titles, field by field, and ends
 * with the operator's answer. The constructor lays out sixteen label rows with two read-only
 * fields each, plus the leafing arrows and the buttons. OnInitDialog fills the left column once
 * from the source row and the right column from the candidate at the paging index. The arrows of
 * DuplicateTitleSpin call OnDeltaPos, which steps the paging and refills the right column, so
 * ChosenBookID names the candidate last shown. Every ending hands the candidates back through
 * GiveBackAndEnd.
 */
#include "import/VMDuplicateTitleDlg.h"

#include "data/engine/CCrack.h"
#include "data/engine/TableBase.h"
#include "data/tables/BookRecords.h"
#include "data/tables/Books.h"
#include "data/tables/Media.h"
#include "import/MergedMediaKinds.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kDuplicateTitleTemplate = 213;
constexpr uint16_t kDuplicateTitleHelpId = 50;
// Rows are in dialog units: row r lies at 54 + 14·r and is 13 high, leaving one unit between rows.
// The last row, 15, starts at 264 and ends at 277, above the buttons at 292.
constexpr int kDuplicateTitleFirstRowY = 54;
constexpr int kDuplicateTitleRowStep = 14;
constexpr int kDuplicateTitleRowHeight = 13;

// One label per row: row 0 is the media kind, and rows 1 to 15 follow kDuplicateTitleColumns in
// its order.
constexpr std::array<const char16_t*, VMDuplicateTitleDlg::kFieldCount> kDuplicateTitleLabels = {
    u"Medienart:",   u"Haupttitel:", u"Untertitel:", u"Gesamttitel:", u"Band:",    u"Autor:",
    u"Herausgeber:", u"Ausgabe:",    u"Verlag:",     u"Ersch.jahr:",  u"Sprache:", u"ISBN:",
    u"Variabel 1:",  u"Variabel 2:", u"Variabel 3:", u"Variabel 4:"};

// The columns of the rows after the media kind, as the source query names them and as the title
// records hold them.
struct DuplicateTitleColumn {
  // The column name passed to the source row's GetValue.
  const char16_t* name;
  QString BookRecords::*member;
};
// Entry c fills row c + 1 in both columns, so this order must match the labels.
constexpr std::array<DuplicateTitleColumn, VMDuplicateTitleDlg::kFieldCount - 1>
    kDuplicateTitleColumns = {{{u"Title", &BookRecords::m_Title},
                               {u"Subtitle", &BookRecords::m_Subtitle},
                               {u"Series", &BookRecords::m_Series},
                               {u"Volume", &BookRecords::m_Volume},
                               {u"Author", &BookRecords::m_Author},
                               {u"Publisher", &BookRecords::m_Publisher},
                               {u"Edition", &BookRecords::m_Edition},
                               {u"Press", &BookRecords::m_Press},
                               {u"Year", &BookRecords::m_Year},
                               {u"Language", &BookRecords::m_Language},
                               {u"ISBN", &BookRecords::m_ISBN},
                               {u"Variable1", &BookRecords::m_Variable1},
                               {u"Variable2", &BookRecords::m_Variable2},
                               {u"Variable3", &BookRecords::m_Variable3},
                               {u"Comments", &BookRecords::m_Comments}}};

// Read-only and focused only by a click: Tab passes over the values, yet a click still lets the
// operator select text.
QLineEdit* NewDuplicateTitleValue(QWidget* parent) {
  auto* edit = new VMColorEdit(parent);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

// The up-down control for leafing, lying on its side: the left arrow steps back, the right arrow
// on; with the focus, the arrow keys step as well.
class DuplicateTitleSpin : public QWidget {
public:
  explicit DuplicateTitleSpin(std::function<void(int)> step) : m_step(std::move(step)) {
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    // Room for the focus frame around the arrows.
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    // One arrow per step, left (-1) first, each calling m_step with its delta.
    for (const int delta : {-1, 1}) {
      auto* arrow = new QToolButton(this);
      arrow->setArrowType(delta < 0 ? Qt::LeftArrow : Qt::RightArrow);
      // The arrows never take the focus, so it stays on this widget, whose key handler and frame
      // depend on it.
      arrow->setFocusPolicy(Qt::NoFocus);
      arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      connect(arrow, &QToolButton::clicked, this, [this, delta] { m_step(delta); });
      row->addWidget(arrow);
    }
  }

protected:
  // Only unmodified left and right arrows are taken; every other key, such as Tab or Enter, goes
  // on to the base class.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
      m_step(event->key() == Qt::Key_Left ? -1 : 1);
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }
  // The frame shows the focus however it came (the style draws one only after a key).
  void paintEvent(QPaintEvent* /*event*/) override {
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    // Shrunk by one pixel so the right and bottom edges of the frame fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

private:
  std::function<void(int)> m_step;
};

} // namespace

VMDuplicateTitleDlg::VMDuplicateTitleDlg(Books* candidateTitles, TableBase* sourceTitleRow,
                                         QWidget* parent)
    : VMDialog(kDuplicateTitleHelpId, kDuplicateTitleTemplate, parent),
      m_pSourceTitle(sourceTitleRow) {
  // The caller's candidates: borrowed, so the dialog never deletes them.
  m_pBooks = candidateTitles;
  // Marks the candidates as the caller's; GiveBackAndEnd clears both members before the dialog
  // ends.
  m_bBooksBorrowed = true;

  SetTemplateSize(440, 318);
  auto* importHeading = new VMColorStatic(this);
  importHeading->setText(u"Diesen Titel importieren ?"_s);
  AddControl(kImportHeading, importHeading, QRect(64, 40, 180, 10));
  m_stcExisting = new VMColorStatic(this);
  // The paging has no candidates yet; OnInitDialog sets this heading again once the count is
  // known.
  m_stcExisting->setText(m_Paging.Heading());
  AddControl(kExistingHeading, m_stcExisting, QRect(250, 40, 180, 10));

  for (int row = 0; row < kFieldCount; ++row) {
    const int y = kDuplicateTitleFirstRowY + row * kDuplicateTitleRowStep;
    auto* label = new VMColorStatic(this);
    label->setText(QString::fromUtf16(kDuplicateTitleLabels[row]));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(DialogUnitsToPixels(QRect(10, y, 52, kDuplicateTitleRowHeight)));
    m_edtImported[row] = NewDuplicateTitleValue(this);
    AddControl(kFirstImportedEdit + row, m_edtImported[row],
               QRect(64, y, 180, kDuplicateTitleRowHeight));
    m_edtExisting[row] = NewDuplicateTitleValue(this);
    AddControl(kFirstExistingEdit + row, m_edtExisting[row],
               QRect(250, y, 180, kDuplicateTitleRowHeight));
  }

  m_spnCandidates = new DuplicateTitleSpin([this](int delta) { OnDeltaPos(delta); });
  AddControl(kSpin, m_spnCandidates, QRect(250, 292, 28, 16));
  AddButton(kImportTitleButton, u"Titel importieren"_s, QRect(64, 292, 90, 15));
  // Enter, like Escape, keeps to the title shown: no title is added by a key pressed in haste.
  AddButton(kThisTitleButton, u"Dieser Titel ist's !"_s, QRect(340, 292, 90, 15))->setDefault(true);
  m_nEnterCommand = kThisTitleButton;
  AddButton(kHelpButton, u"Hilfe"_s, QRect(375, 10, 55, 15));
}

bool VMDuplicateTitleDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  // Comes before FillImportedTitle and ShowExistingTitle, whose MediumName looks kinds up through
  // m_pMedia.
  NewMedia(false);

  const int32_t count = m_pBooks->GetCount();
  // The paging is rebuilt from the real count; the candidates' position is set only when a title
  // is shown.
  m_Paging = CandidatePaging(count);
  m_stcExisting->setText(m_Paging.Heading());
  // With one candidate or none there is nothing to leaf through, so the arrows are hidden.
  // OnDeltaPos ignores steps for the same counts.
  if (count <= 1) m_spnCandidates->hide();
  ShowNotice(count);

  FillImportedTitle();
  // Without candidates the right column stays empty and ChosenBookID stays -1.
  if (count > 0) ShowExistingTitle();

  // Where the operator acts first: the arrows when there is more than one title to look at.
  QWidget* first = count > 1 ? m_spnCandidates : GetDlgItem(kThisTitleButton);
  first->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMDuplicateTitleDlg::ShowNotice(int32_t count) {
  QString text;
  // The singular wording is used only for exactly one; any other count, zero included, gets the
  // plural text with its number.
  if (count == 1) {
    text = u"Es wurde ein Medientitel mit gleichem Haupttitel und/oder gleicher ISBN gefunden. "
           u"Entscheiden Sie, ob die Titeldaten aus der zu importierenden Datenbank als neuer "
           u"Titel aufgenommen werden sollen oder ob sie identisch mit dem bereits vorhandenen "
           u"Titel sind."_s;
  } else {
    text = u"Es wurden "_s + QString::number(count) +
           u" Medientitel mit gleichem Haupttitel und/oder gleicher ISBN gefunden. Entscheiden "
           u"Sie, ob die Titeldaten aus der zu importierenden Datenbank als neuer Titel "
           u"aufgenommen werden sollen oder ob sie identisch mit einem der bereits vorhandenen "
           u"Titel sind. Sie können sich die einzelnen bereits vorhandenen Titel ansehen, indem "
           u"Sie auf die Pfeile klicken."_s;
  }
  VMMessageDlg::ShowNotice(text, this);
}

// A negative id, such as the -1 that FillImportedTitle passes for a null or unmapped kind, gives
// an empty name without a lookup.
QString VMDuplicateTitleDlg::MediumName(int32_t mediumId) {
  // Media::FindID keeps the previous kind current when it finds none.
  return mediumId >= 0 && m_pMedia->FindID(mediumId) ? m_pMedia->GetName() : QString();
}

void VMDuplicateTitleDlg::FillImportedTitle() {
  // The source's media kind under the own id the merge gave it.
  const DbValue sourceMedium = m_pSourceTitle->GetValue(u"MediumID"_s);
  // Null when the parent does not offer the map; the kind then stays unnamed.
  const auto* mediaKinds = dynamic_cast<const MergedMediaKinds*>(parentWidget());
  const int32_t ownMedium = sourceMedium.IsNull() || mediaKinds == nullptr
                                ? -1
                                : mediaKinds->OwnMediumID(sourceMedium.ToLong());
  m_strImported[0] = MediumName(ownMedium);
  for (size_t column = 0; column < kDuplicateTitleColumns.size(); ++column) {
    // Rows 1 to 15 take the source values by column name, as text.
    m_strImported[column + 1] = CCrack::VariantText(
        m_pSourceTitle->GetValue(QString::fromUtf16(kDuplicateTitleColumns[column].name)), true);
  }
  for (int row = 0; row < kFieldCount; ++row) {
    m_edtImported[row]->setText(m_strImported[row]);
    // setText leaves the cursor at the end; moving it to 0 shows the start of a long value.
    m_edtImported[row]->setCursorPosition(0);
  }
}

void VMDuplicateTitleDlg::ShowExistingTitle() {
  // Moves the candidates to the paging index before reading, so the BookID kept and the fields
  // shown come from the same record.
  m_pBooks->SetPos(m_Paging.Index());
  m_lChosenBookID = m_pBooks->GetBookID();
  const BookRecords& title = *m_pBooks->GetSet();
  m_strExisting[0] = MediumName(title.m_MediumID);
  for (size_t column = 0; column < kDuplicateTitleColumns.size(); ++column)
    m_strExisting[column + 1] = title.*kDuplicateTitleColumns[column].member;
  for (int row = 0; row < kFieldCount; ++row) {
    m_edtExisting[row]->setText(m_strExisting[row]);
    m_edtExisting[row]->setCursorPosition(0);
  }
}

void VMDuplicateTitleDlg::OnDeltaPos(int delta) {
  // Keeps ShowExistingTitle from running on an empty selection, and does nothing when a single
  // title is already shown.
  if (m_Paging.Count() <= 1) return;
  // Step wraps at both ends, so +1 from the last candidate goes to the first.
  m_Paging.Step(delta);
  m_stcExisting->setText(m_Paging.Heading());
  ShowExistingTitle();
}

// The two answer buttons end the dialog; every other id, help included, goes to the base dialog.
bool VMDuplicateTitleDlg::OnCommand(int id) {
  switch (id) {
    case kThisTitleButton:
      OnThisTitle();
      return true;
    case kImportTitleButton:
      OnImportTitle();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMDuplicateTitleDlg::OnThisTitle() { GiveBackAndEnd(kThisTitle); }

void VMDuplicateTitleDlg::OnImportTitle() { GiveBackAndEnd(kImportTitle); }

// Escape means the title shown, as "Dieser Titel ist's !" does.
void VMDuplicateTitleDlg::OnCancel() { GiveBackAndEnd(kThisTitle); }

void VMDuplicateTitleDlg::GiveBackAndEnd(int result) {
  // The pointer is dropped before EndDialog, so from then on the dialog holds no reference to the
  // caller's candidates.
  m_pBooks = nullptr;
  m_bBooksBorrowed = false;
  EndDialog(result);
}
