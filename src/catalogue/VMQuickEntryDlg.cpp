/*
 * Quick capture of a copy for the media code in m_strCode, with its dialog built in code from
 * labels, edits, a result list and buttons placed in dialog units. OnCommand sends each button to
 * OnTakeLast, OnSearch, OnTakeFound or OnCapture, and every path that writes or fails ends in
 * Finish, which shows any failure text, keeps the new copy id and ends the dialog. The search and
 * the take-found path use m_pBooks, which OnInitDialog creates, so that must run first. The
 * globals for the last quick title change only after a copy was written.
 */
#include "catalogue/VMQuickEntryDlg.h"

#include "catalogue/VMExistingTitleDlg.h"
#include "common/CodeEntryState.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "platform/Platform.h"
#include "services/QuickEntry.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMColorEdit.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QItemSelectionModel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kQuickEntryTemplate = 214;
constexpr uint16_t kQuickEntryHelpId = 51;
// The quote characters NormalizeSearchText gets when the search columns of a new title are filled.
const QString kQuotes = u"'\""_s;

// The label is parented to the dialog and placed by converting dialog units to pixels; it is
// returned so a caller can change wrapping or alignment.
VMColorStatic* QuickEntryLabel(VMDialog& dialog, const QString& text, const QRect& dialogUnits) {
  auto* label = new VMColorStatic(&dialog);
  label->setText(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setGeometry(VMDialog::DialogUnitsToPixels(dialogUnits));
  return label;
}

} // namespace

// Three areas from top to bottom: way 1 shows the last quick title read-only, way 2 is the excerpt
// with its result list, and way 3 is the typed main title and subtitle; every text field takes at
// most 200 characters.
VMQuickEntryDlg::VMQuickEntryDlg(const QString& code, QWidget* parent)
    : VMDialog(kQuickEntryHelpId, kQuickEntryTemplate, parent), m_strCode(code) {
  SetTemplateSize(400, 330);
  auto* intro = QuickEntryLabel(
      *this,
      u"1. Das ausgewählte Medienexemplar wurde bislang nicht in der Datenbank erfaßt. Folgender "
      u"Medientitel wurde zuletzt schnell-erfaßt:"_s,
      QRect(10, 36, 380, 20));
  intro->setWordWrap(true);
  intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QuickEntryLabel(*this, u"Haupttitel:"_s, QRect(20, 60, 50, 12));
  m_edtLastTitle = new VMColorEdit(this);
  m_edtLastTitle->setReadOnly(true);
  AddControl(kLastTitleEdit, m_edtLastTitle, QRect(72, 60, 318, 12));
  QuickEntryLabel(*this, u"Untertitel:"_s, QRect(20, 75, 50, 12));
  m_edtLastSubtitle = new VMColorEdit(this);
  m_edtLastSubtitle->setReadOnly(true);
  AddControl(kLastSubtitleEdit, m_edtLastSubtitle, QRect(72, 75, 318, 12));
  AddButton(kTakeLastButton, u"&letzten Medientitel übernehmen"_s, QRect(250, 91, 140, 14));

  m_edtExcerpt = new QLineEdit(this);
  m_edtExcerpt->setMaxLength(200);
  AddControl(kExcerptEdit, m_edtExcerpt, QRect(10, 114, 230, 13));
  AddButton(kSearchButton, u"&ähnliche Medientitel anzeigen"_s, QRect(250, 113, 140, 14));
  m_lstFound = new ResultList(this);
  AddControl(kFoundList, m_lstFound, QRect(10, 132, 380, 80));
  AddButton(kTakeFoundButton, u"&ausgewählten Medientitel übernehmen"_s, QRect(250, 216, 140, 14));

  QuickEntryLabel(*this, u"Haupttitel:"_s, QRect(10, 240, 50, 12));
  m_edtTitle = new QLineEdit(this);
  m_edtTitle->setMaxLength(200);
  AddControl(kTitleEdit, m_edtTitle, QRect(62, 240, 328, 12));
  QuickEntryLabel(*this, u"Untertitel:"_s, QRect(10, 255, 50, 12));
  m_edtSubtitle = new QLineEdit(this);
  m_edtSubtitle->setMaxLength(200);
  AddControl(kSubtitleEdit, m_edtSubtitle, QRect(62, 255, 328, 12));
  AddButton(kCaptureButton, u"&eingegebenen Medientitel schnellerfassen"_s,
            QRect(230, 271, 160, 14));

  AddButton(IDCANCEL, u"Abbruch"_s, QRect(335, 310, 55, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(335, 10, 55, 15));
  // A double click on a found title acts like the take-found button.
  connect(m_lstFound, &QAbstractItemView::doubleClicked, this,
          GuardedSlot([this] { OnTakeFound(); }));
}

// Returns what DoModal returns: IDOK when a copy was written, IDCANCEL otherwise.
int VMQuickEntryDlg::RunForCode(const QString& code, QWidget* parent) {
  VMQuickEntryDlg dialog(code, parent);
  return dialog.DoModal();
}

bool VMQuickEntryDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  m_bNoOKPlace = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  NewBooks(false);
  // Way 1 is usable only when a title id of 0 or more was stored; otherwise a placeholder is shown
  // and its edits and button are disabled.
  const bool captured = g_lLastQuickEntryTitle >= 0;
  if (captured) {
    m_strLastTitle = g_strLastQuickTitle;
    m_strLastSubtitle = g_strLastQuickSubtitle;
  } else {
    m_strLastTitle = u"(es wurde noch kein Titel schnellerfaßt)"_s;
    m_strLastSubtitle.clear();
  }
  m_edtLastTitle->setEnabled(captured);
  m_edtLastSubtitle->setEnabled(captured);
  GetDlgItem(kTakeLastButton)->setEnabled(captured);
  // Stays off until a row is selected; OnSelectionChanged switches it with the selection.
  GetDlgItem(kTakeFoundButton)->setEnabled(false);
  m_lstFound->SetColumns({u"Haupttitel"_s, u"Untertitel"_s, u"Hg. oder Autor"_s, u"Verlag"_s},
                         {140, 140, 100, 100});
  m_lstFound->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(m_lstFound->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          GuardedSlot([this] { OnSelectionChanged(); }));
  // Loads the members into the edits, then focuses the take-last button when a last title exists
  // and the excerpt edit when not.
  UpdateData(false);
  (captured ? static_cast<QWidget*>(GetDlgItem(kTakeLastButton)) : m_edtExcerpt)
      ->setFocus(Qt::OtherFocusReason);
  return true;
}

// Saving reads back only the three editable fields; the two last-title members are only ever
// written to their read-only edits.
void VMQuickEntryDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate) {
    m_strExcerpt = m_edtExcerpt->text();
    m_strTitle = m_edtTitle->text();
    m_strSubtitle = m_edtSubtitle->text();
    return;
  }
  m_edtLastTitle->setText(m_strLastTitle);
  m_edtLastSubtitle->setText(m_strLastSubtitle);
  m_edtExcerpt->setText(m_strExcerpt);
  m_edtTitle->setText(m_strTitle);
  m_edtSubtitle->setText(m_strSubtitle);
}

bool VMQuickEntryDlg::OnCommand(int id) {
  switch (id) {
    case kTakeLastButton:
      OnTakeLast();
      return true;
    case kSearchButton:
      OnSearch();
      return true;
    case kTakeFoundButton:
      OnTakeFound();
      return true;
    case kCaptureButton:
      OnCapture();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// A failure whose text is empty shows nothing; any copy id of 0 or more ends with IDOK.
void VMQuickEntryDlg::Finish(const QuickEntryResult& result) {
  if (const QString text = QuickEntryFailureText(result.failure); !text.isEmpty())
    VMMessageDlg::ShowNotice(text, this);
  m_lNewInvID = result.invId;
  EndDialog(result.invId >= 0 ? IDOK : IDCANCEL);
}

void VMQuickEntryDlg::OnTakeLast() {
  // The last quick title stays: further copies of it take one click each.
  Finish(QuickEntry(g_lLastQuickEntryTitle, m_strCode));
}

// The list is emptied and the take-found button re-evaluated before the search, so a stale row can
// never be taken. The trimmed excerpt is ORed over three search columns. With 250 hits, the notice
// is shown and rows 0 to 99 are listed; with 0 hits, the list stays empty.
void VMQuickEntryDlg::OnSearch() {
  ResultListModel* model = m_lstFound->Model();
  model->Clear();
  OnSelectionChanged();
  UpdateData(true);
  const QString excerpt = m_strExcerpt.trimmed();
  QString where;
  for (const QString& column : {u"SearchTitle"_s, u"SearchSubtitle"_s, u"SearchSeries"_s})
    AddTextCondition(where, column, excerpt, QString(), 6, kConjunctionOr);
  WaitCursor wait;
  const int32_t found = m_pBooks->Find(where, 2);
  wait.End();
  if (found <= 0) return;
  if (found > kMaxListed)
    VMMessageDlg::ShowNotice(
        u"Die Anzahl angezeigter gefundener Medientitel wird auf 100 begrenzt. Sie "
        u"sollten einen charakteristischeren Auszug aus dem Titel eingeben, um "
        u"weniger Medientitel zu finden."_s,
        this);
  std::vector<ResultListModel::Row> rows;
  for (int32_t i = 0; i < std::min<int32_t>(found, kMaxListed); ++i) {
    // Each row keeps the book id as its item data, and OnTakeFound reads it back.
    m_pBooks->SetPos(i);
    rows.push_back({m_pBooks->GetBookID(),
                    {m_pBooks->GetTitle(), m_pBooks->GetSubtitle(), m_pBooks->GetAuthor(),
                     m_pBooks->GetPress()}});
  }
  model->AddRows(std::move(rows));
}

void VMQuickEntryDlg::OnSelectionChanged() {
  // Checks the selection model for null before asking for rows.
  const bool selected = m_lstFound->selectionModel() != nullptr &&
                        !m_lstFound->selectionModel()->selectedRows().isEmpty();
  GetDlgItem(kTakeFoundButton)->setEnabled(selected);
}

void VMQuickEntryDlg::OnTakeFound() {
  const QModelIndexList rows = m_lstFound->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  // Only the first selected row counts.
  const auto bookId = static_cast<int32_t>(m_lstFound->Model()->ItemData(rows.first().row()));
  const QuickEntryResult result = QuickEntry(bookId, m_strCode);
  // A copy that was not written leaves the last quick title as it was.
  if (result.invId >= 0 && m_pBooks->SelectByID(bookId)) {
    g_lLastQuickEntryTitle = bookId;
    g_strLastQuickTitle = m_pBooks->GetTitle();
    g_strLastQuickSubtitle = m_pBooks->GetSubtitle();
  }
  Finish(result);
}

void VMQuickEntryDlg::OnCapture() {
  // A failed data exchange, an empty main title or an empty trimmed main title keeps the dialog
  // open; cancelling the duplicate-title dialog closes the whole capture.
  if (!UpdateData(true)) return;
  const QString title = m_strTitle.trimmed();
  const QString subtitle = m_strSubtitle.trimmed();
  if (title.isEmpty()) {
    VMMessageDlg::ShowNotice(u"Sie müssen mindestens den Haupttitel eingeben, um einen Medientitel "
                             u"schnellzuerfassen!"_s,
                             this);
    return;
  }
  int32_t bookId = ChooseExistingTitle();
  if (bookId < 0) return EndDialog(IDCANCEL);
  // The copy needs an automatic inventory number: told before anything is written.
  if (g_pConfigSet->m_Misc_NextAutoInvNumber < 0)
    return Finish({-1, QuickEntryFailure::NoInventoryNumber});
  // bookId may come back changed from 0 to the new title's id; the typed, trimmed texts become the
  // last quick title without being read again.
  const QuickEntryResult result = WriteCapture(bookId);
  if (result.invId >= 0) {
    g_lLastQuickEntryTitle = bookId;
    g_strLastQuickTitle = title;
    g_strLastQuickSubtitle = subtitle;
  }
  Finish(result);
}

// Uses a Books object of its own, so m_pBooks keeps its found set. With no title matching, it
// returns 0 without asking. Otherwise kSameTitle gives the id at the current record of that set,
// kTakeTitle gives 0, and any other result gives -1.
int32_t VMQuickEntryDlg::ChooseExistingTitle() {
  QString where;
  AddTextCondition(where, u"SearchTitle"_s, m_strTitle.trimmed(), QString(), 0, kConjunctionAnd);
  Books found(g_pDatabase);
  if (found.Find(where, 2) <= 0) return 0;
  VMExistingTitleDlg existing(&found, m_strTitle.trimmed(), this);
  switch (existing.DoModal()) {
    case VMExistingTitleDlg::kSameTitle:
      return found.GetBookID();
    case VMExistingTitleDlg::kTakeTitle:
      return 0;
    default:
      return -1;
  }
}

// The title is added only for bookId 0, with its search columns normalized. The result is set
// inside the write so that a QuickEntry failure keeps its reason, while a failed AddNew or Update,
// which leaves it at None, is reported as Write.
QuickEntryResult VMQuickEntryDlg::WriteCapture(int32_t& bookId) {
  const QString title = m_strTitle.trimmed();
  const QString subtitle = m_strSubtitle.trimmed();
  QuickEntryResult result;
  Books created(g_pDatabase);
  const bool written = AtomicWrite::Run(*g_pDatabase, [&] {
    if (bookId == 0) {
      if (!created.AddNew()) return false;
      created.SetMediumID(g_pConfigSet->m_Misc_StdMediumID);
      created.SetTitle(title);
      created.SetSearchTitle(NormalizeSearchText(title, kQuotes, QString()));
      created.SetSubtitle(subtitle);
      created.SetSearchSubtitle(NormalizeSearchText(subtitle, kQuotes, QString()));
      if (!created.Update()) return false;
      bookId = created.GetBookID();
    }
    result = QuickEntry(bookId, m_strCode);
    return result.invId >= 0;
  });
  if (!written) {
    // Drops the pending new record; after a rollback, bookId may still hold its id, but callers
    // use it only on success.
    created.CancelUpdate();
    // The counter taken in the rolled-back transaction must not stay in the settings record.
    ErrorGuard::Run(false, [] { g_pConfig->Requery(); });
    return {-1,
            result.failure == QuickEntryFailure::None ? QuickEntryFailure::Write : result.failure};
  }
  return result;
}
