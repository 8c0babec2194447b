#pragma once

#include "ui/ColumnSortKey.h"

#include <QMetaObject>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

class ConfigRecords;
class ResultList;
class VMDialog;

// The result-list columns of a dialog: which fields of the field dictionary its list can show
// (its built-in column order, by help id), which of them it shows and how wide, kept in the
// settings record as one text per list:
//
//   for each available field in ascending number: number, "s" (shown) or "h" (hidden), width, ","
//   e.g. "1s0,2h0,3s60,"
//
// A width of 0 lets the column take what its header and contents need; the width the operator
// dragged is kept. 100, the width every column had before columns sized themselves, reads as 0.
//
// The column order is always the built-in one. A header click sorts the list by the meaning of
// the clicked column's field, always ascending.
class ListColumns {
public:
  // Fields 0 to 144 of the field dictionary take part in lists.
  static constexpr int kListFields = 145;
  // Option of LoadListColumns: the second list of the help ids 2 and 20.
  static constexpr uint32_t kVariant = 0x1;
  // The column sizes itself.
  static constexpr int16_t kOwnWidth = 0;
  static constexpr int16_t kFormerDefaultWidth = 100;
  static constexpr int16_t kMinWidth = 20;
  // A stored width above this is read as this (a column wider than any screen is no choice).
  static constexpr int16_t kMaxWidth = 4000;

  explicit ListColumns(VMDialog& dialog);
  virtual ~ListColumns();
  ListColumns(const ListColumns&) = delete;
  ListColumns& operator=(const ListColumns&) = delete;

  // Takes the list (and an optional second list with the same columns), reads the setting of the
  // dialog's help id and builds the columns.
  void LoadListColumns(ResultList* list, uint32_t options, ResultList* list2 = nullptr);
  // Rebuilds the columns of both lists from the setup (their rows are removed).
  void InsertListColumns();
  // Lets the operator choose the shown fields (VMListFieldsDlg); true after OK, when the columns
  // were rebuilt and the caller refills the rows. Stores nothing.
  bool ChooseListColumns();
  // Stores the setup with the current column widths in the settings record.
  void SaveListColumns();
  // Sorts the list by the column (the header click).
  void SortListByColumn(int column);

  // The setup from a stored text: the built-in order of helpId, shown fields and widths from text.
  void ApplyListSetting(uint16_t helpId, bool variant, const QString& text);
  // The text that SaveListColumns stores (without reading the list's widths first).
  QString BuildListSetting() const;
  // The field of a column index (counted over the shown fields), -1 for none.
  int16_t ColumnField(int column) const;

  static ColumnSortKind SortKindOfField(int field);
  // The built-in field order of the list of a help id (empty for dialogs without a list).
  static std::span<const int16_t> BuiltInOrder(uint16_t helpId, bool variant);
  // The settings member that keeps the setup of that list, or nullptr.
  static QString ConfigRecords::*SettingOf(uint16_t helpId, bool variant);

protected:
  ResultList* m_pList = nullptr;
  ResultList* m_pList2 = nullptr;
  uint16_t m_nListID = 0;
  bool m_bListVariant = false;
  int16_t m_nListColumns = 0;
  std::array<int16_t, kListFields> m_nColWidth{};
  // Field numbers in column order, ended by -1 (one place more than fields for the end mark).
  std::array<int16_t, kListFields + 1> m_nColOrder{};
  std::array<bool, kListFields> m_bColAvailable{};
  std::array<bool, kListFields> m_bColShown{};

private:
  // Every shown field takes the width of its column in the list.
  void ReadColumnWidths();
  void FillColumns(ResultList* list) const;

  VMDialog& m_dialog;
  QMetaObject::Connection m_sortConnection;
};
