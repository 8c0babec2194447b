#pragma once

#include "admin/PickListEntries.h"

#include <QString>

#include <cstdint>

class Books;
class KeyTree;
class Keywords;
class LocTree;
class Locations;
class PickListView;
class QTreeWidgetItem;

// The entries of the two trees, keywords and locations: a new entry goes below the selected one,
// and an entry moves with everything below it to another place of its tree. A keyword's change
// tells the keyword fields elsewhere to load their lists again.
class PickListTrees : public PickListEntries {
public:
  struct Tables {
    Keywords& keywords;
    KeyTree& keyTree;
    Locations& locations;
    LocTree& locTree;
    Books& books;
  };

  PickListTrees(PickListView& view, Tables tables);

  void Add(const QString& name) override;
  void Edit(QTreeWidgetItem* item, const QString& name) override;
  void Delete(QTreeWidgetItem* item) override;
  // Asks, then hangs the source below the target; an entry never goes below itself.
  void Move(QTreeWidgetItem* source, QTreeWidgetItem* target);

private:
  bool IsKeywords() const;
  void DeleteKeyword(QTreeWidgetItem* item);
  void DeleteLocation(QTreeWidgetItem* item);

  PickListView& m_view;
  Tables m_tables;
};
