/*
 * Keeps the column layout of a dialog's result list: which fields it may show, which it shows, in
 * what order and how wide. The dialog's help id and a variant flag pick a built-in field order and
 * a config member. LoadListColumns reads that setting and builds the columns, ChooseListColumns
 * lets the user change them, and SaveListColumns writes widths and shown flags back. Clicking a
 * header sorts by its field's kind, and a second list gets the same columns.
 */
#include "ui/ListColumns.h"

#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "common/TextHelpers.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "platform/Platform.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMDialog.h"
#include "ui/VMListFieldsDlg.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int16_t kTitleListBase[] = {1,  2,  3,  118, 4,  5,  6,  7,  8,  9,
                                      10, 11, 12, 13,  14, 15, 17, 18, 19, 20};
constexpr int16_t kInventory[] = {35, 37, 66, 47, 38, 39, 40, 41, 42, 43, 56, 44,
                                  45, 48, 49, 50, 51, 52, 53, 46, 54, 55, 57};

// The twenty base fields followed by seven more fill all 27 places; the next two orders are built
// the same way, from 20 + 23 and 20 + 4 fields.
constexpr auto kBookBase = [] {
  std::array<int16_t, 27> order{};
  std::copy(std::begin(kTitleListBase), std::end(kTitleListBase), order.begin());
  constexpr int16_t tail[] = {104, 105, 106, 107, 108, 135, 140};
  std::copy(std::begin(tail), std::end(tail), order.begin() + 20);
  return order;
}();
constexpr auto kBookBaseExemplars = [] {
  std::array<int16_t, 43> order{};
  std::copy(std::begin(kTitleListBase), std::end(kTitleListBase), order.begin());
  std::copy(std::begin(kInventory), std::end(kInventory), order.begin() + 20);
  return order;
}();
constexpr auto kSearchRes = [] {
  std::array<int16_t, 24> order{};
  std::copy(std::begin(kTitleListBase), std::end(kTitleListBase), order.begin());
  constexpr int16_t tail[] = {105, 107, 135, 140};
  std::copy(std::begin(tail), std::end(tail), order.begin() + 20);
  return order;
}();
constexpr int16_t kGroupLend[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 14, 103, 109, 110, 111};
constexpr int16_t kSingleLend[] = {1,  2,  3,  4,  5,  6,  7,  8,   11,  14,  35,  37,
                                   66, 42, 43, 46, 54, 55, 57, 129, 109, 110, 111, 112};
constexpr int16_t kSingleLendLists[] = {1,  2,  3,  4,  5,  6,  7,  8,  14, 35,  37,  66,  42,
                                        43, 46, 54, 55, 57, 70, 71, 72, 78, 109, 110, 111, 112};
constexpr int16_t kGroupLendLists[] = {1, 2, 3, 4, 5, 6, 7, 8, 14, 129, 130, 103, 109, 110, 111};
constexpr int16_t kUserBase[] = {70, 71, 72, 98, 73, 74, 75, 76, 77,
                                 78, 79, 80, 81, 82, 83, 84, 85, 87};

// A number outside the field dictionary counts as not in use, so the tables are never indexed past
// it.
bool InUse(int field) {
  return field >= 0 && field < kFieldCount && FieldInUse[static_cast<size_t>(field)];
}

// A width as stored: 0 (or the former default) for a column that sizes itself, else within the
// sane range.
int16_t StoredWidth(int32_t width) {
  if (width == ListColumns::kOwnWidth || width == ListColumns::kFormerDefaultWidth)
    return ListColumns::kOwnWidth;
  return static_cast<int16_t>(
      std::clamp<int32_t>(width, ListColumns::kMinWidth, ListColumns::kMaxWidth));
}

} // namespace

// Every column starts self-sizing and the order starts empty; -1 marks where the order ends.
ListColumns::ListColumns(VMDialog& dialog) : m_dialog(dialog) {
  m_nColWidth.fill(kOwnWidth);
  m_nColOrder.fill(-1);
}

// The sort lambda captures this, so its connection must not outlive the object.
ListColumns::~ListColumns() { QObject::disconnect(m_sortConnection); }

// An unknown help id gets an empty order, which leaves no column available.
std::span<const int16_t> ListColumns::BuiltInOrder(uint16_t helpId, bool variant) {
  switch (helpId) {
    case 2:
      return variant ? std::span<const int16_t>(kBookBaseExemplars)
                     : std::span<const int16_t>(kBookBase);
    case 13:
      return kGroupLend;
    case 18:
      return kInventory;
    case 19:
      return kSingleLend;
    case 20:
      return variant ? std::span<const int16_t>(kGroupLendLists)
                     : std::span<const int16_t>(kSingleLendLists);
    case 30:
      return kSearchRes;
    case 35:
      return kUserBase;
    default:
      return {};
  }
}

// Returns nullptr for a help id without a stored setting; loading then reads empty text and saving
// writes nothing.
QString ConfigRecords::*ListColumns::SettingOf(uint16_t helpId, bool variant) {
  switch (helpId) {
    case 2:
      return variant ? &ConfigRecords::m_List_BookBaseExemplars : &ConfigRecords::m_List_BookBase;
    case 13:
      return &ConfigRecords::m_List_GroupLend;
    case 18:
      return &ConfigRecords::m_List_Inventory;
    case 19:
      return &ConfigRecords::m_List_SingleLend;
    case 20:
      return variant ? &ConfigRecords::m_List_GroupLendLists
                     : &ConfigRecords::m_List_SingleLendLists;
    case 30:
      return &ConfigRecords::m_List_SearchRes;
    case 35:
      return &ConfigRecords::m_List_UserBase;
    default:
      return nullptr;
  }
}

// Fields not listed sort as text.
ColumnSortKind ListColumns::SortKindOfField(int field) {
  switch (field) {
    case 57:
    case 103:
    case 104:
    case 105:
    case 106:
    case 107:
    case 108:
    case 111:
    case 135:
      return ColumnSortKind::Number;
    case 35:
      return ColumnSortKind::InvNumber;
    case 42:
    case 43:
    case 53:
    case 85:
    case 112:
      return ColumnSortKind::Amount;
    case 41:
    case 52:
    case 74:
    case 109:
    case 110:
      return ColumnSortKind::Date;
    case 47:
    case 87:
      return ColumnSortKind::DateTime;
    case 37:
    case 66:
    case 78:
      return ColumnSortKind::TextNumber;
    default:
      return ColumnSortKind::Text;
  }
}

// Rebuilds all state from scratch. The available columns and their order come only from the
// built-in list, skipping fields not in use; the text can only show or hide them and set their
// widths.
void ListColumns::ApplyListSetting(uint16_t helpId, bool variant, const QString& text) {
  m_bColAvailable.fill(false);
  m_bColShown.fill(false);
  m_nColWidth.fill(kOwnWidth);
  m_nColOrder.fill(-1);

  size_t next = 0;
  for (const int16_t field : BuiltInOrder(helpId, variant)) {
    if (!InUse(field)) continue;
    m_bColAvailable[static_cast<size_t>(field)] = true;
    m_nColOrder[next++] = field;
  }

  // Each entry is a field number, "s" for shown or "h" for hidden, then a width. "3s120,5h90,"
  // shows field 3 (if in use) at StoredWidth(120) and hides field 5, keeping its width for later.
  QStringList parts;
  SplitString(text, &parts, u",", kListFields, false);
  for (const QString& part : std::as_const(parts)) {
    // The first empty part ends the reading; any entries after it are ignored.
    if (part.isEmpty()) break;
    const qsizetype mark = part.indexOf(QRegularExpression(u"[hs]"_s));
    // Entries the program never writes (no "s" or "h", no field number of a list) are passed over.
    if (mark <= 0 || !IsInteger(QStringView(part).left(mark).trimmed(), false)) continue;
    const int32_t field = StrToLong(part.left(mark));
    if (field < 0 || field >= kListFields) continue;
    m_nColWidth[static_cast<size_t>(field)] = StoredWidth(StrToLong(part.mid(mark + 1)));
    // A field absent from the built-in order may still get a width or shown flag here. It stays
    // unavailable, so no column shows it and saving drops it.
    m_bColShown[static_cast<size_t>(field)] = part.at(mark) == u's' && InUse(field);
  }
}

// Writes one entry per available field in number order, each ending in a comma: field 1 shown at
// 120 and field 2 hidden at 90 give "1s120,2h90,". The column order is not written.
QString ListColumns::BuildListSetting() const {
  QString text;
  for (int field = 0; field < kListFields; ++field) {
    if (!m_bColAvailable[static_cast<size_t>(field)]) continue;
    text += QString::number(field) + (m_bColShown[static_cast<size_t>(field)] ? u's' : u'h') +
            QString::number(m_nColWidth[static_cast<size_t>(field)]) + u',';
  }
  return text;
}

// Counts shown fields in column order. Example: order 1, 2, 3 with field 2 hidden makes column 1
// field 3; a column past the last shown one gives -1.
int16_t ListColumns::ColumnField(int column) const {
  int shown = 0;
  for (const int16_t field : m_nColOrder) {
    if (field < 0) break;
    if (!m_bColShown[static_cast<size_t>(field)]) continue;
    if (shown++ == column) return field;
  }
  return -1;
}

void ListColumns::LoadListColumns(ResultList* list, uint32_t options, ResultList* list2) {
  m_pList = list;
  m_pList2 = list2;
  m_nListID = static_cast<uint16_t>(std::max(0, m_dialog.GetDlgCtrlID(list)));
  m_bListVariant = (options & kVariant) != 0;
  const QString ConfigRecords::*setting = SettingOf(m_dialog.HelpID(), m_bListVariant);
  // Without the member or the config set the text is empty, so every available column starts
  // hidden.
  const QString text =
      setting != nullptr && g_pConfigSet != nullptr ? g_pConfigSet->*setting : QString();
  ApplyListSetting(m_dialog.HelpID(), m_bListVariant, text);
  // Drops the connection of an earlier load so one click sorts only once.
  QObject::disconnect(m_sortConnection);
  if (m_pList != nullptr)
    m_sortConnection = QObject::connect(m_pList, &ResultList::ColumnClicked, m_pList,
                                        [this](int column) { SortListByColumn(column); });
  InsertListColumns();
}

void ListColumns::FillColumns(ResultList* list) const {
  QStringList headers;
  QList<int> widths;
  // The n-th shown field gives the n-th header and the n-th width.
  for (const int16_t field : m_nColOrder) {
    if (field < 0) break;
    if (!m_bColShown[static_cast<size_t>(field)]) continue;
    headers.append(FieldDisplayNames[static_cast<size_t>(field)]);
    widths.append(m_nColWidth[static_cast<size_t>(field)]);
  }
  list->SetColumns(headers, widths);
}

void ListColumns::InsertListColumns() {
  if (m_pList == nullptr) return;
  FillColumns(m_pList);
  if (m_pList2 != nullptr) FillColumns(m_pList2);
  m_nListColumns = static_cast<int16_t>(m_pList->ColumnCount());
}

// Shown fields map one to one onto the list's columns in order; fields beyond the list's column
// count keep their widths. This runs before choosing and saving so widths the user dragged
// survive.
void ListColumns::ReadColumnWidths() {
  if (m_pList == nullptr) return;
  int column = 0;
  for (const int16_t field : m_nColOrder) {
    if (field < 0) break;
    if (!m_bColShown[static_cast<size_t>(field)]) continue;
    if (column < m_pList->ColumnCount())
      m_nColWidth[static_cast<size_t>(field)] = StoredWidth(m_pList->ColumnWidth(column));
    ++column;
  }
}

bool ListColumns::ChooseListColumns() {
  ReadColumnWidths();
  // The dialog edits the order and shown flags through their arrays; the lists are rebuilt only
  // when it ends with OK.
  VMListFieldsDlg dialog(m_nColOrder.data(), m_bColShown.data(), &m_dialog);
  if (dialog.DoModal() != IDOK) return false;
  InsertListColumns();
  return true;
}

void ListColumns::SaveListColumns() {
  ReadColumnWidths();
  QString ConfigRecords::*setting = SettingOf(m_dialog.HelpID(), m_bListVariant);
  if (setting == nullptr || g_pConfig == nullptr || g_pConfigSet == nullptr) return;
  const QString text = BuildListSetting();
  // A database error is shown and the edit is cancelled; other exceptions are not caught here.
  try {
    g_pConfig->Edit();
    g_pConfigSet->*setting = text;
    g_pConfig->Update();
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    g_pConfig->CancelUpdate();
  }
}

void ListColumns::SortListByColumn(int column) {
  const int16_t field = ColumnField(column);
  // The column index goes to the model unchanged; only the field decides how the values compare.
  if (m_pList == nullptr || field < 0) return;
  m_pList->Model()->SortByColumn(column, SortKindOfField(field));
}
