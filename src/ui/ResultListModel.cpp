/*
 * Stores the rows of a result list where they were added and keeps a separate order vector that
 * maps each shown row to its stored place. Every read and write by row number goes through that
 * order. Adding rows appends them to storage and their places to the order. Removing a row erases
 * it and renumbers the places above it, while sorting rewrites only the order. Each change is
 * wrapped in Qt's insert, remove, reset or layout signals, so views and persistent indexes follow
 * it.
 */
#include "ui/ResultListModel.h"

#include <algorithm>
#include <numeric>

ResultListModel::ResultListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultListModel::SetColumns(const QStringList& headers) {
  beginResetModel();
  m_headers = headers;
  m_rows.clear();
  m_order.clear();
  endResetModel();
}

// Pads or cuts a row's texts to the column count, so later lookups by column stay in range: with
// three columns, {"a"} becomes {"a", "", ""}, and a fourth text is dropped.
void ResultListModel::Fit(QStringList& texts) const {
  const qsizetype columns = m_headers.size();
  if (texts.size() > columns) texts.resize(columns);
  while (texts.size() < columns)
    texts.append(QString());
}

// Appends the places from first up to the last stored row. Example: with 5 rows shown and 8 stored
// after adding 3, first is 5, and the places 5, 6 and 7 are appended. The rows must already be
// stored, and the order must have held one entry per earlier row.
void ResultListModel::AppendOrder(size_t first) {
  const size_t shown = m_order.size();
  m_order.resize(shown + m_rows.size() - first);
  std::iota(m_order.begin() + static_cast<std::ptrdiff_t>(shown), m_order.end(),
            static_cast<uint32_t>(first));
}

int ResultListModel::AddRow(int64_t itemData, QStringList texts) {
  Fit(texts);
  // A new row always goes to the end of the shown order, even after a sort, so its index is the
  // current row count.
  const int row = RowCount();
  beginInsertRows(QModelIndex(), row, row);
  m_rows.push_back({itemData, std::move(texts)});
  AppendOrder(m_rows.size() - 1);
  endInsertRows();
  return row;
}

void ResultListModel::AddRows(std::vector<Row> rows) {
  if (rows.empty()) return;
  for (Row& row : rows)
    Fit(row.texts);
  const int first = RowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
  // Taken before the move, so AppendOrder knows the first new place.
  const size_t stored = m_rows.size();
  if (m_rows.empty())
    m_rows = std::move(rows);
  else
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
  AppendOrder(stored);
  endInsertRows();
}

void ResultListModel::SetItemText(int row, int column, const QString& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
  // The row is a shown index; m_order turns it into the stored row.
  m_rows[m_order[static_cast<size_t>(row)]].texts[column] = text;
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void ResultListModel::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  beginRemoveRows(QModelIndex(), row, row);
  // Erasing a stored row shifts the rows behind it, so every place above it drops by one: removing
  // place 2 turns places 3 and 4 into 2 and 3.
  const uint32_t stored = m_order[static_cast<size_t>(row)];
  m_rows.erase(m_rows.begin() + stored);
  m_order.erase(m_order.begin() + row);
  for (uint32_t& place : m_order)
    if (place > stored) --place;
  endRemoveRows();
}

void ResultListModel::Clear() {
  beginResetModel();
  m_rows.clear();
  m_order.clear();
  endResetModel();
}

QString ResultListModel::ItemText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  return RowAt(row).texts.value(column);
}

int ResultListModel::FindItemData(int64_t itemData) const {
  // Searched in shown order, so a duplicate item data yields the topmost shown row.
  const auto found = std::find_if(m_order.begin(), m_order.end(), [this, itemData](uint32_t place) {
    return m_rows[place].itemData == itemData;
  });
  return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

void ResultListModel::SortByColumn(int column, ColumnSortKind kind) {
  if (column < 0 || column >= ColumnCount() || m_order.size() < 2) return;
  // Each cell is read once into its key, the rows in the order they are stored (so their texts
  // are read in sequence). The sort moves small entries: each key's head beside its row, so that
  // most comparisons read no key; keys with equal heads are compared whole. Equal keys keep
  // their order by the rows' shown positions.
  struct Entry {
    ColumnSortKey::Head head;
    uint32_t shown;
    uint32_t place;
  };
  // Inverts m_order: for each stored place, the row it is shown at.
  std::vector<uint32_t> shownAt(m_order.size());
  for (size_t row = 0; row < m_order.size(); ++row)
    shownAt[m_order[row]] = static_cast<uint32_t>(row);
  std::vector<ColumnSortKey> keys;
  keys.reserve(m_rows.size());
  std::vector<Entry> entries;
  entries.reserve(m_rows.size());
  for (size_t place = 0; place < m_rows.size(); ++place) {
    keys.emplace_back(kind, m_rows[place].texts.at(column));
    entries.push_back({keys.back().GetHead(), shownAt[place], static_cast<uint32_t>(place)});
  }
  std::sort(entries.begin(), entries.end(), [&keys](const Entry& a, const Entry& b) {
    int r = ColumnSortKey::CompareHeads(a.head, b.head);
    if (r == 0) r = ColumnSortKey::Compare(keys[a.place], keys[b.place]);
    // std::sort is not stable; breaking ties by the old shown row keeps equal rows in their order.
    return r != 0 ? r < 0 : a.shown < b.shown;
  });

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newRowOf(m_order.size());
  for (size_t to = 0; to < entries.size(); ++to) {
    // If entries[0].shown is 3, old row 3 becomes row 0.
    newRowOf[entries[to].shown] = static_cast<int>(to);
    m_order[to] = entries[to].place;
  }
  // Selections and the current row follow their rows.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& old : before)
    after.append(index(newRowOf[static_cast<size_t>(old.row())], old.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no children.
  return parent.isValid() ? 0 : RowCount();
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  // The column is not checked here; value() yields an empty text for a column out of range.
  if (!index.isValid() || index.row() >= RowCount()) return {};
  const Row& row = RowAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return row.texts.value(index.column());
    case Qt::UserRole:
      return QVariant::fromValue<qint64>(row.itemData);
    default:
      return {};
  }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return m_headers.value(section);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}
