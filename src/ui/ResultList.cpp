#include "ui/ResultList.h"

#include "ui/ResultListModel.h"

#include <QHash>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

ResultList::ResultList(QWidget* parent) : QTreeView(parent), m_model(new ResultListModel(this)) {
  setModel(m_model);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view's own sorting would reverse the order on a second click.
  setSortingEnabled(false);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  // The stretch is ours: Qt's would forget the width the last column needs.
  header()->setStretchLastSection(false);
  header()->setSortIndicatorShown(false);
  connect(header(), &QHeaderView::sectionClicked, this, &ResultList::ColumnClicked);
  connect(header(), &QHeaderView::sectionResized, this,
          [this](int column, int, int newSize) { SectionResized(column, newSize); });
  connect(m_model, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) { RowsAdded(first, last); });
  connect(m_model, &QAbstractItemModel::modelReset, this, &ResultList::ColumnsReset);
}

void ResultList::SetColumns(const QStringList& headers, const QList<int>& widths) {
  m_givenWidths = QList<int>(headers.size(), 0);
  for (int column = 0; column < headers.size() && column < widths.size(); ++column)
    m_givenWidths[column] = std::max(0, widths[column]);
  m_model->SetColumns(headers);
}

int ResultList::ColumnCount() const { return m_model->ColumnCount(); }

int ResultList::ColumnWidth(int column) const { return m_givenWidths.value(column); }

void ResultList::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  FitColumns();
}

void ResultList::ColumnsReset() {
  const int columns = ColumnCount();
  m_givenWidths.resize(columns);
  m_fitWidths = QList<int>(columns, 0);
  for (int column = 0; column < columns; ++column) {
    m_fitWidths[column] = header()->sectionSizeHint(column);
    Resize(column, NeededWidth(column));
  }
  FitColumns();
}

void ResultList::RowsAdded(int first, int last) {
  // The first rows stand for the rest: a list of thousands of rows is not measured whole.
  if (first >= kFittedRows || m_fitWidths.size() != ColumnCount()) return;
  const QFontMetrics metrics = fontMetrics();
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 3);
  // Cells repeat (a state, a date, a place): each text is measured once.
  QHash<QString, int> measured;
  const auto widthOf = [&](const QString& text) {
    if (text.isEmpty()) return 0;
    auto found = measured.constFind(text);
    if (found == measured.cend()) found = measured.insert(text, metrics.horizontalAdvance(text));
    return *found;
  };
  bool grown = false;
  for (int row = first; row <= last && row < kFittedRows; ++row) {
    for (int column = 0; column < ColumnCount(); ++column) {
      const int needed = widthOf(m_model->ItemText(row, column)) + margin;
      if (needed <= m_fitWidths[column]) continue;
      m_fitWidths[column] = needed;
      grown = true;
    }
  }
  if (grown) FitColumns();
}

void ResultList::FitColumns() {
  const int columns = ColumnCount();
  if (columns == 0 || m_fitWidths.size() != columns) return;
  // Within the list: where the columns together need more, the widest of those that size
  // themselves give way first, none below what its header needs.
  int room = viewport()->width();
  int widest = 0;
  for (int column = 0; column < columns; ++column) {
    if (m_givenWidths[column] > 0)
      room -= m_givenWidths[column];
    else
      widest = std::max(widest, FitWidth(column));
  }
  const auto widthUnder = [this](int column, int cap) {
    return std::min(FitWidth(column), std::max(cap, header()->sectionSizeHint(column)));
  };
  const auto total = [&](int cap) {
    int sum = 0;
    for (int column = 0; column < columns; ++column)
      if (m_givenWidths[column] == 0) sum += widthUnder(column, cap);
    return sum;
  };
  int cap = widest;
  if (total(cap) > room) {
    int low = 0;
    while (low < cap) {
      const int middle = (low + cap + 1) / 2;
      if (total(middle) <= room)
        low = middle;
      else
        cap = middle - 1;
    }
  }
  for (int column = 0; column + 1 < columns; ++column)
    if (m_givenWidths[column] == 0) Resize(column, widthUnder(column, cap));
  FillWithLastColumn();
}

void ResultList::SectionResized(int column, int newSize) {
  if (m_resizing || column >= m_givenWidths.size()) return;
  // The operator dragged it: that width stays, and is what the dialog keeps.
  m_givenWidths[column] = newSize;
  FitColumns();
}

void ResultList::Resize(int column, int width) {
  if (header()->sectionSize(column) == width) return;
  m_resizing = true;
  header()->resizeSection(column, width);
  m_resizing = false;
}

int ResultList::FitWidth(int column) const {
  // Measured in full (a list filled before it was shown has no width yet to measure against),
  // capped by the list as it stands now.
  const int most = std::max(header()->minimumSectionSize(), viewport()->width() * 2 / 3);
  return std::max(header()->sectionSizeHint(column), std::min(m_fitWidths.value(column), most));
}

int ResultList::NeededWidth(int column) const {
  const int given = m_givenWidths.value(column);
  return given > 0 ? given : FitWidth(column);
}

void ResultList::FillWithLastColumn() {
  const int last = ColumnCount() - 1;
  if (last < 0 || m_fitWidths.size() <= last) return;
  int others = 0;
  for (int column = 0; column < last; ++column)
    others += header()->sectionSize(column);
  Resize(last, std::max(NeededWidth(last), viewport()->width() - others));
}
