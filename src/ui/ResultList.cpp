#include "ui/ResultList.h"

#include "ui/ResultListModel.h"

#include <QHeaderView>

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
  header()->setStretchLastSection(false);
  header()->setSortIndicatorShown(false);
  connect(header(), &QHeaderView::sectionClicked, this, &ResultList::ColumnClicked);
}

void ResultList::SetColumns(const QStringList& headers, const QList<int>& widths) {
  m_model->SetColumns(headers);
  for (int column = 0; column < headers.size() && column < widths.size(); ++column)
    header()->resizeSection(column, widths[column]);
}

int ResultList::ColumnCount() const { return m_model->ColumnCount(); }

int ResultList::ColumnWidth(int column) const { return header()->sectionSize(column); }
