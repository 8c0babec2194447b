#pragma once

#include <QString>

class QTreeWidgetItem;

// The writes of one kind of list behind the buttons "&neuer Eintrag", "Eintrag &editieren" and
// "Eintrag &löschen". The dialog has asked for the name and checked it (it is empty where the
// list asks for its values itself: holiday periods, backup paths) and has refused the root entry.
// Every write changes the tree only after it succeeded.
class PickListEntries {
public:
  PickListEntries() = default;
  virtual ~PickListEntries() = default;
  PickListEntries(const PickListEntries&) = delete;
  PickListEntries& operator=(const PickListEntries&) = delete;

  virtual void Add(const QString& name) = 0;
  virtual void Edit(QTreeWidgetItem* item, const QString& name) = 0;
  virtual void Delete(QTreeWidgetItem* item) = 0;
};
