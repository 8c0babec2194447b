#pragma once

#include <QTreeWidget>

#include <cstdint>

class KeyTree;
class Keywords;
class LocTree;
class Locations;

// The pick list of a dialog's entry fields: a tree of entries, each carrying an id (its item
// data), each shown whole (the tree scrolls sideways for a long one). Siblings inserted with
// InsertSorted stand in alphabetical order. Clicks are reported by where they hit: on an entry's
// label (LabelClicked, after the entry became the selected one) or on its plus sign (ButtonClicked,
// before the entry opens or closes, so that its next level can be loaded first). Expanding or
// collapsing done by the program is reported to nobody; the operator's is (ExpandedByUser).
class PickTree : public QTreeWidget {
  Q_OBJECT

public:
  explicit PickTree(QWidget* parent = nullptr);

  // A new entry below parent (a top-level entry when parent is null), placed among its siblings in
  // the database's text order (German, case ignored; after equal names).
  QTreeWidgetItem* InsertSorted(QTreeWidgetItem* parent, const QString& text, int64_t id);
  static int64_t ItemData(const QTreeWidgetItem* item);

  // Expands the entry without reporting it.
  void ExpandItem(QTreeWidgetItem* item);
  // Opens the entry's ancestors (without reporting it) and scrolls it into view.
  void EnsureVisible(QTreeWidgetItem* item);
  // Puts the entry's children in the order of InsertSorted (a renamed child to its place); the
  // current entry stays current.
  void SortChildren(QTreeWidgetItem* parent);

  // Inserts the keywords below parentId under the entry parent: one level, where an entry with
  // keywords of its own shows a plus sign and is loaded later, or with whole every level below.
  void FillKeywords(KeyTree& tree, Keywords& keywords, int32_t parentId, QTreeWidgetItem* parent,
                    bool whole);
  // Inserts every location below parentId under the entry parent.
  void FillLocations(LocTree& tree, Locations& locations, int32_t parentId,
                     QTreeWidgetItem* parent);

signals:
  void LabelClicked(QTreeWidgetItem* item);
  void ButtonClicked(QTreeWidgetItem* item);
  void ExpandedByUser(QTreeWidgetItem* item, bool expanded);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  template <class Tree, class Names>
  QTreeWidgetItem* FillLevel(Tree& tree, Names& names, int32_t parentId, QTreeWidgetItem* parent,
                             bool whole);

  bool m_quiet = false;
};
