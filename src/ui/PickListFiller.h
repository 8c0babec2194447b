#pragma once

#include <QString>

#include <cstdint>

class PickTree;
class QTreeWidgetItem;
class VMDialog;

// Fills a dialog's pick list with what may be entered in a field of one kind: groups of texts of
// the text table (recently entered values, selection lists), the media kinds, the addresses, the
// holiday periods, the card sets with their layouts, or the keyword or location tree.
class PickListFiller {
public:
  // The text-table lists behind a field kind: the recent-value list and the selection list (-1
  // for none).
  struct KindLists {
    int16_t recentType = -1;
    int16_t selectionType = -1;
  };
  static KindLists ListsOf(int16_t kind);

  PickListFiller(VMDialog& dialog, uint32_t options);
  // The list must be empty.
  void Fill(int16_t kind);

private:
  void AddTextGroup(const QString& title, int16_t type, bool recent);
  void FillMedia();
  void FillAddresses();
  void FillHolidays();
  void FillCardSets(int16_t kind);
  void FillKeywords();
  void FillLocations();
  QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, int64_t data);

  VMDialog& m_dialog;
  PickTree& m_tree;
  uint32_t m_options;
};
