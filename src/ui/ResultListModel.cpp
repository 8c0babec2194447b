#include "ui/ResultListModel.h"

#include <algorithm>
#include <numeric>

ResultListModel::ResultListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultListModel::SetColumns(const QStringList& headers) {
  beginResetModel();
  m_headers = headers;
  m_rows.clear();
  endResetModel();
}

void ResultListModel::Fit(QStringList& texts) const {
  const qsizetype columns = m_headers.size();
  if (texts.size() > columns) texts.resize(columns);
  while (texts.size() < columns) texts.append(QString());
}

int ResultListModel::AddRow(int64_t itemData, QStringList texts) {
  Fit(texts);
  const int row = RowCount();
  beginInsertRows(QModelIndex(), row, row);
  m_rows.push_back({itemData, std::move(texts)});
  endInsertRows();
  return row;
}

void ResultListModel::AddRows(std::vector<Row> rows) {
  if (rows.empty()) return;
  for (Row& row : rows) Fit(row.texts);
  const int first = RowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
  m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  endInsertRows();
}

void ResultListModel::SetItemText(int row, int column, const QString& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
  m_rows[static_cast<size_t>(row)].texts[column] = text;
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void ResultListModel::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
}

void ResultListModel::Clear() {
  beginResetModel();
  m_rows.clear();
  endResetModel();
}

QString ResultListModel::ItemText(int row, int column) const {
  if (row < 0 || row >= RowCount()) return {};
  return m_rows[static_cast<size_t>(row)].texts.value(column);
}

int ResultListModel::FindItemData(int64_t itemData) const {
  const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                  [itemData](const Row& row) { return row.itemData == itemData; });
  return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

void ResultListModel::SortByColumn(int column, ColumnSortKind kind) {
  if (column < 0 || column >= ColumnCount() || m_rows.size() < 2) return;
  // Each cell is read once into its key; the sort then compares prepared keys.
  std::vector<ColumnSortKey> keys;
  keys.reserve(m_rows.size());
  for (const Row& row : m_rows) keys.emplace_back(kind, row.texts[column]);
  std::vector<size_t> order(m_rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<Row> sorted;
  sorted.reserve(m_rows.size());
  std::vector<int> newRowOf(m_rows.size());
  for (size_t to = 0; to < order.size(); ++to) {
    newRowOf[order[to]] = static_cast<int>(to);
    sorted.push_back(std::move(m_rows[order[to]]));
  }
  m_rows = std::move(sorted);
  // Selections and the current row follow their rows.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& old : before) after.append(index(newRowOf[static_cast<size_t>(old.row())], old.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount();
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount();
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= RowCount()) return {};
  const Row& row = m_rows[static_cast<size_t>(index.row())];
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
