#pragma once

#include "services/PickListKinds.h"
#include "services/PickListTextFile.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class PickTree;
class QTreeWidgetItem;
class QWidget;

// The list the pick-lists dialog shows: its tree below the one root entry that stands for the
// list itself, the kind shown, and the dialog's short answers to the operator. The jobs of the
// dialog (the flat lists, the trees, the addresses, the text files, printing) work on it.
class PickListView {
public:
  // The mark behind the default media kind's name.
  static inline const QString kStandardMark = QStringLiteral("   (Standard)");

  // refill shows the list anew from the tables (the dialog fills its tree).
  PickListView(PickTree& tree, QWidget& dialog, std::function<void()> refill);

  void SetKind(const PickListKinds::Kind& kind) { m_kind = kind; }
  const PickListKinds::Kind& ShownKind() const { return m_kind; }
  bool IsBackupPaths() const;

  PickTree& Tree() const { return m_tree; }
  // The parent of the messages and dialogs the jobs open.
  QWidget* Dialog() const { return &m_dialog; }
  QTreeWidgetItem* Root() const;
  QTreeWidgetItem* Selected() const;
  static int32_t Id(const QTreeWidgetItem* item);
  // The stored name of an entry (the default media kind's without its mark).
  QString StoredName(const QTreeWidgetItem* item) const;
  // The entries below the root, depth first, each with its level (0 below the root).
  std::vector<PickListTextFile::ExportLine> Lines() const;

  void Refill() const { m_refill(); }
  // A new entry of a flat list: appended below the root, or in its sorted place, and selected.
  void ShowNewEntry(const QString& name, int64_t id, bool sorted);
  // Removes the entry; in the trees its next sibling, else its previous one, becomes selected.
  void RemoveEntry(QTreeWidgetItem* item);

  static void Beep();
  // The question with two buttons; the number of the button pressed (1 the first).
  int Ask(const QString& text, const QString& caption1, const QString& caption2) const;
  void Notice(const QString& text) const;
  // Shows the refusal of a name some other entry of the list has.
  void RefuseDuplicate() const;
  // Shows that a tree needs a selected entry to put new entries below.
  void RefuseWithoutParent() const;

private:
  PickTree& m_tree;
  QWidget& m_dialog;
  std::function<void()> m_refill;
  PickListKinds::Kind m_kind;
};
