#pragma once

#include <QList>
#include <QStringList>
#include <QTreeView>

class ResultListModel;

// A report-style result list: a view over its own ResultListModel, one line per row, with
// clickable column headers. A header click only reports the column (ColumnClicked); the dialog
// decides how to sort, always ascending, so a second click on the same column sorts the same way.
class ResultList : public QTreeView {
  Q_OBJECT

public:
  explicit ResultList(QWidget* parent = nullptr);

  ResultListModel* Model() const { return m_model; }

  // New columns with these headings and pixel widths (the rows are removed).
  void SetColumns(const QStringList& headers, const QList<int>& widths);
  int ColumnCount() const;
  int ColumnWidth(int column) const;

signals:
  void ColumnClicked(int column);

private:
  ResultListModel* m_model;
};
