/*
 * Lists the titles of the current Books selection, up to the configured maximum, in the chosen
 * columns, and shows the details of a single selected title below. It also offers the column
 * choice, the location picture and list printing. m_dwLastUse is the idle clock: actions set it to
 * 0 while they run and to NowMs when they end, and the timer ends the dialog once it is older than
 * kIdleCloseMs. OnInitDialog creates the table objects, keeps the selection SQL for reopening,
 * fills the list, selects the first row and starts the timer.
 */
#include "catalogue/VMSearchResultDlg.h"

#include "catalogue/SearchResultScript.h"
#include "catalogue/TitleTexts.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "common/Clock.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/ReadSnapshot.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Coordinates.h"
#include "data/tables/Invs.h"
#include "data/tables/Keywords.h"
#include "data/tables/Locations.h"
#include "platform/Platform.h"
#include "print/JobScriptRunner.h"
#include "print/ListPrintRun.h"
#include "services/CodeEntry.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMHelpDlg.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kSearchResultHelpId = 30;
constexpr int kSearchResultTemplate = 109;

} // namespace

VMSearchResultDlg::VMSearchResultDlg(QWidget* parent)
    : VMDialog(kSearchResultHelpId, kSearchResultTemplate, parent) {
  SetTemplateSize(520, 360);
  m_lstTitles = new ResultList(this);
  m_lstTitles->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lstTitles->setToolTip(u"die gefundenen Medien"_s);
  AddControl(kList, m_lstTitles, QRect(10, 40, 500, 150));
  m_edtDetails = new QPlainTextEdit(this);
  m_edtDetails->setReadOnly(true);
  m_edtDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_edtDetails->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_edtDetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AddControl(kDetails, m_edtDetails, QRect(10, 194, 500, 115));
  AddButton(kListFieldsButton, u"Listen&felder.."_s, QRect(10, 330, 90, 15));
  AddButton(kLocationButton, u"Stand&ort zeigen.."_s, QRect(105, 330, 90, 15));
  AddButton(kPrintButton, u"Liste &drucken.."_s, QRect(200, 330, 90, 15))
      ->setToolTip(u"Liste ausdrucken"_s);
  AddButton(IDCANCEL, u"Zurück"_s, QRect(450, 330, 63, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(450, 10, 63, 15));
  m_MoveButtons[0] = {kListFieldsButton, 1, 2, 1};
  m_MoveButtons[1] = {kLocationButton, 2, 2, 1};
  m_MoveButtons[2] = {kPrintButton, 3, 2, 1};
  connect(m_lstTitles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          GuardedSlot([this] { OnItemChanged(); }));
}

VMSearchResultDlg::~VMSearchResultDlg() { KillIdleTimer(); }

// Never 0, because 0 marks the idle clock as paused.
int64_t VMSearchResultDlg::NowMs() { return std::max<int64_t>(1, Clock::TickMs()); }

bool VMSearchResultDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  LoadListColumns(m_lstTitles, 0);
  NewMedia(true);
  NewBooks(true);
  NewKeyTree(true);
  NewKeywords(false);
  NewLocTree(false);
  NewLocations(false);
  NewCoordinates(false);
  NewInvs(false);
  // Kept so OnListFields can open the same found set again after the column dialog.
  m_strSQL = m_pBooks->GetSelectionSQL();

  // Only a notice; FillList itself caps the rows at the same limit.
  const int32_t limit = g_pConfigSet->m_Misc_SResMaxItems;
  if (m_pBooks->GetCount() > limit) {
    VMMessageDlg box(u"Die Anzahl angezeigter gefundener Medientitel wird auf "_s +
                         QString::number(limit) + u" beschränkt."_s,
                     u"OK"_s, QString(), QString(), this);
    box.DoModal();
  }
  FillList();
  GetDlgItem(kLocationButton)->setVisible(g_pConfigSet->m_Misc_UseLocPic);

  if (m_lstTitles->Model()->RowCount() > 0) {
    const QModelIndex top = m_lstTitles->Model()->index(0, 0);
    m_lstTitles->selectionModel()->setCurrentIndex(top, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
  }
  // Also called directly, so an empty list leaves the details untouched while the clock is still
  // set below.
  OnItemChanged();
  m_nTimer = startTimer(kTimerMs);
  m_dwLastUse = NowMs();
  return true;
}

void VMSearchResultDlg::FillList() {
  std::vector<int16_t> fields;
  // m_nColOrder ends at the first negative entry, and hidden fields are skipped: order {2, 0, 5,
  // -1} with field 0 hidden gives {2, 5}.
  for (const int16_t field : m_nColOrder) {
    if (field < 0) break;
    if (m_bColShown[static_cast<size_t>(field)]) fields.push_back(field);
  }
  {
    // The titles and their copy counts in one read; an error is shown once the read has ended.
    const ErrorGuard::HeldErrors errors;
    const ReadSnapshot snapshot(*m_pBooks->GetDatabase());
    // 300 found titles with a limit of 200 give 200 rows.
    const int32_t count =
        std::min<int32_t>(m_pBooks->GetCount(), g_pConfigSet->m_Misc_SResMaxItems);
    m_lstTitles->Model()->AddRows(TitleListRows(*m_pBooks, m_pMedia, fields, count));
  }
  // The list stands sorted ascending by its first column.
  if (m_lstTitles->Model()->ColumnCount() > 0) SortListByColumn(0);
}

void VMSearchResultDlg::OnItemChanged() {
  // With no selection or several rows, the clock stays at 0, so the idle close waits until a
  // single row is read or another action sets it.
  m_dwLastUse = 0;
  const QModelIndexList rows = m_lstTitles->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  if (rows.size() > 1) {
    m_strDetails = u"Mehrfachselektion"_s;
    m_edtDetails->setPlainText(m_strDetails);
    return;
  }
  const auto bookId = static_cast<int32_t>(m_lstTitles->Model()->ItemData(rows.first().row()));
  // The pane shows nothing of the title before while the chosen one is read: a read that fails
  // leaves it empty, never one title's fields with another's copies or keywords.
  m_strDetails.clear();
  m_edtDetails->clear();
  m_strDetails = ReadDetails(bookId);
  m_edtDetails->setPlainText(m_strDetails);
  m_dwLastUse = NowMs();
}

QString VMSearchResultDlg::ReadDetails(int32_t bookId) {
  // The title, its copies and its keywords in one read; a failed read is said once, after it.
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*m_pBooks->GetDatabase());
  // A failed select, a negative copy count or any held error gives an empty text; the keywords are
  // read only when that table exists.
  if (!m_pBooks->SelectByID(bookId) || m_pInvs->SelectBook(bookId) < 0) return QString();
  if (m_pKeywords != nullptr) m_pKeywords->LoadForBook(bookId);
  if (!errors.IsEmpty()) return QString();
  return TitleDetailsText(*m_pBooks, *m_pInvs, m_pMedia, m_pKeywords, *m_pLocations);
}

bool VMSearchResultDlg::OnCommand(int id) {
  switch (id) {
    case kListFieldsButton:
      OnListFields();
      return true;
    case kLocationButton:
      OnShowLocation();
      return true;
    case kPrintButton:
      OnPrintList();
      return true;
    case kHelpButton:
      OnHelp();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMSearchResultDlg::OnListFields() {
  // The list is emptied before the column dialog, because its columns may change.
  m_lstTitles->Model()->Clear();
  ChooseListColumns();
  // The details changed the selection of the titles: the found set is opened again. A set that
  // cannot be read now (shown) leaves the list empty until the next try.
  if (m_pBooks->Reopen(m_strSQL) < 0) return;
  FillList();
}

void VMSearchResultDlg::OnShowLocation() {
  m_dwLastUse = 0;
  QString paths;
  QString ids;
  // m_pInvs holds the copies of the title last read into the details; location ids that are not
  // found are skipped.
  for (const int32_t locationId : CopyLocationIds(*m_pInvs)) {
    if (!m_pLocations->FindID(locationId)) continue;
    if (!paths.isEmpty()) paths += u";  "_s;
    paths += m_pLocations->GetPath();
    ids += QString::number(locationId) + u", "_s;
  }
  if (paths.isEmpty()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
  } else {
    // Cuts the trailing separator: "4, 9, " becomes "4, 9".
    m_pCoordinates->SelectLocations(ids.left(ids.size() - 2));
    VMLocationPictureDlg picture(m_pBooks->GetTitle(), paths, false, this);
    picture.DoModal();
  }
  m_dwLastUse = NowMs();
}

void VMSearchResultDlg::OnPrintList() {
  const ResultListModel* rows = m_lstTitles->Model();
  // An empty list only beeps and leaves the idle clock as it was.
  if (rows->RowCount() == 0) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  m_dwLastUse = 0;
  const bool publicPrint = g_pConfigSet->m_Run_SResPrintPublic;
  if (!publicPrint) {
    // Unless public printing is set, a lender or administrator login is needed; a failed login
    // restarts the clock and prints nothing.
    VMLoginDlg login(ROLE_LENDER | ROLE_ADMIN, this);
    if (login.DoModal() != IDOK) {
      m_dwLastUse = NowMs();
      return;
    }
  }
  ListPrintRun run(3, true, -1, QString(), this);
  // A reader at the terminal prints on a printer, never into a file.
  if (publicPrint) run.PrintersOnly();
  if (run.Start()) {
    std::vector<int> printed;
    if (run.AllEntries()) {
      for (int row = 0; row < rows->RowCount(); ++row)
        printed.push_back(row);
    } else {
      for (const QModelIndex& index : m_lstTitles->selectionModel()->selectedRows())
        printed.push_back(index.row());
      // Sorted so the printout follows the list order and not the order of selection.
      std::sort(printed.begin(), printed.end());
    }
    run.OpenProgress(static_cast<int64_t>(printed.size()));
    run.Append({{kOpEmit, -1}});
    // Copies of their own: m_pInvs stays on the shown title's copies.
    Invs copies(g_pDatabase);
    for (const int row : printed)
      run.AppendEntry(SearchResultTitleScript(copies, static_cast<int32_t>(rows->ItemData(row)),
                                              run.HasDetailList(), run.DetailOrder()));
    run.Print();
  }
  m_dwLastUse = NowMs();
}

void VMSearchResultDlg::OnHelp() {
  m_dwLastUse = 0;
  // The dialog is hidden while help is open and shown again after, with the clock paused
  // meanwhile.
  ShowWindow(SW_HIDE);
  VMHelpDlg help(kSearchResultHelpId, this);
  help.DoModal();
  ShowWindow(SW_SHOW);
  m_dwLastUse = NowMs();
}

void VMSearchResultDlg::timerEvent(QTimerEvent* event) { OnTimer(event->timerId()); }

void VMSearchResultDlg::OnTimer(int timerId) {
  // A timer id of 0 means no timer is running and never matches.
  if (timerId != 0 && timerId == m_nTimer) CheckIdleClose();
}

void VMSearchResultDlg::CheckIdleClose() {
  // The column setup is not stored on this way out.
  if (m_dwLastUse != 0 && NowMs() - m_dwLastUse > kIdleCloseMs) EndDialog(IDCANCEL);
}

// Safe to call twice, because the id is reset to 0; both the destructor and closeEvent call it.
void VMSearchResultDlg::KillIdleTimer() {
  if (m_nTimer != 0) {
    killTimer(m_nTimer);
    m_nTimer = 0;
  }
}

void VMSearchResultDlg::OnCancel() {
  // Stores the column setup, unlike the idle close.
  SaveListColumns();
  EndDialog(IDCANCEL);
}

void VMSearchResultDlg::closeEvent(QCloseEvent* event) {
  KillIdleTimer();
  VMDialog::closeEvent(event);
}
