#pragma once

#include <QList>
#include <QStringList>
#include <QTreeView>

class ResultListModel;

// A report-style result list: a view over its own ResultListModel, one line per row, with
// clickable column headers. A header click only reports the column (ColumnClicked); the dialog
// decides how to sort, always ascending, so a second click on the same column sorts the same way.
//
// A column takes the width its header and its first rows need within the list (the widest give
// way where all together need more), unless it was given a width or the operator dragged one; the
// last column fills what is left of the list.
class ResultList : public QTreeView {
  Q_OBJECT

public:
  // Rows whose texts decide the width of a column that sizes itself.
  static constexpr int kFittedRows = 100;

  explicit ResultList(QWidget* parent = nullptr);

  ResultListModel* Model() const { return m_model; }

  // New columns with these headings and pixel widths, 0 for a column that sizes itself (the rows
  // are removed).
  void SetColumns(const QStringList& headers, const QList<int>& widths);
  int ColumnCount() const;
  // The width given or dragged, 0 for a column that sizes itself.
  int ColumnWidth(int column) const;

signals:
  void ColumnClicked(int column);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void RowsAdded(int first, int last);
  void ColumnsReset();
  void SectionResized(int column, int newSize);
  // Sets a section's width without taking it for the operator's.
  void Resize(int column, int width);
  // The columns that size themselves take what they need within the list, then the last column
  // fills the rest.
  void FitColumns();
  // The last column fills the rest of the list, at least the width it needs itself.
  void FillWithLastColumn();
  // What a column that sizes itself needs: its header, its texts up to two thirds of the list.
  int FitWidth(int column) const;
  int NeededWidth(int column) const;

  ResultListModel* m_model;
  QList<int> m_givenWidths; // per column: given or dragged, 0 when it sizes itself
  QList<int> m_fitWidths;   // per column: what its header and first rows need
  bool m_resizing = false;
};
