#pragma once

#include "ui/ColumnSortKey.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The rows of a result list: per row its texts, one per column, and its item data (the key of the
// record it shows, a BookID, InvID, UserID ...). A view shows it without a widget per cell, so
// lists of tens of thousands of rows fill and sort quickly.
//
//   model.SetColumns({u"Haupttitel"_s, u"Autoren"_s});
//   model.AddRow(bookId, {title, author});
//   model.SortByColumn(0, ColumnSortKind::Text);
class ResultListModel : public QAbstractTableModel {
  Q_OBJECT

public:
  struct Row {
    int64_t itemData = 0;
    QStringList texts;
  };

  explicit ResultListModel(QObject* parent = nullptr);

  // New column headings; the rows are removed (the caller fills them for the new columns).
  void SetColumns(const QStringList& headers);
  int ColumnCount() const { return static_cast<int>(m_headers.size()); }
  QString ColumnHeader(int column) const { return m_headers.value(column); }

  // Appends a row; texts beyond the columns are dropped, missing ones are empty. Its index.
  int AddRow(int64_t itemData, QStringList texts);
  // Appends many rows at once.
  void AddRows(std::vector<Row> rows);
  void SetItemText(int row, int column, const QString& text);
  void RemoveRow(int row);
  void Clear();

  int RowCount() const { return static_cast<int>(m_order.size()); }
  QString ItemText(int row, int column) const;
  int64_t ItemData(int row) const { return RowAt(row).itemData; }
  // The first row with that item data, or -1.
  int FindItemData(int64_t itemData) const;

  // Sorts the rows ascending by the column's texts compared as kind; rows that compare equal keep
  // their order.
  void SortByColumn(int column, ColumnSortKind kind);

  // QAbstractTableModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

private:
  void Fit(QStringList& texts) const;
  const Row& RowAt(int row) const { return m_rows[m_order.at(static_cast<size_t>(row))]; }
  void AppendOrder(size_t first);

  QStringList m_headers;
  // The rows stay where they were added (a sort moves no texts, and the rows are freed in the
  // order they were made); m_order lists their places in the order shown.
  std::vector<Row> m_rows;
  std::vector<uint32_t> m_order;
};
