#pragma once

#include "admin/PickListEntries.h"

#include <QString>

class PickListView;
class QTreeWidgetItem;

// The entries of the flat text lists (stop words, the variable fields' lists, backup paths): rows
// of the text table by their type, in the table's order. A backup path is chosen as a folder.
class PickListTexts : public PickListEntries {
public:
  explicit PickListTexts(PickListView& view);

  void Add(const QString& name) override;
  void Edit(QTreeWidgetItem* item, const QString& name) override;
  void Delete(QTreeWidgetItem* item) override;

private:
  // The name typed, or for backup paths the folder chosen with its closing "/"; "" when none was
  // (or it was refused).
  QString NameOrBackupPath(const QString& typed);

  PickListView& m_view;
};
