/*
 * While switched on, hides every row except folders and executable regular files. Switching
 * re-runs the filter over all rows, and folders always stay so the user can still browse.
 */
#include "ui/ExecutableFilesFilter.h"

#include <QFileInfo>
#include <QFileSystemModel>

ExecutableFilesFilter::ExecutableFilesFilter(QObject* parent) : QSortFilterProxyModel(parent) {}

void ExecutableFilesFilter::SetOn(bool on) {
  if (on == m_bOn) return;
  m_bOn = on;
  invalidateRowsFilter();
}

bool ExecutableFilesFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (!m_bOn) return true;
  const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
  const QFileInfo file(index.data(QFileSystemModel::FilePathRole).toString());
  return file.isDir() || (file.isFile() && file.isExecutable());
}
