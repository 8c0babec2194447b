#pragma once

#include "data/engine/RecordTable.h"

#include <QString>

#include <cstdint>

// The tree table of a tree of names (KeyTreeTab, LocTreeTab): one row per node with its id and
// the id of its father (FatherID). The root is the row that is its own father; a new database
// gives it id 1, but the root is only ever known through FindRoot.
//
// Records binds the id column to the member Key and the father to m_FatherID.
template <class Records, int32_t Records::*Key> class TreeTable : public RecordTable<Records> {
public:
  TreeTable(const QString& table, const QString& keyColumn, Database* db)
      : RecordTable<Records>(table, db, QStringLiteral("SELECT * FROM ") + table),
        m_keyColumn(keyColumn) {}

  bool FindID(int32_t id) { return this->FindKey(m_keyColumn, id); }
  // The root's id (its row becomes current), -1 when the tree has none.
  int32_t FindRoot() { return FindCurrent(m_keyColumn + QStringLiteral("=FatherID")); }
  // The id of the first child of fatherId, -1 when it has none. The root is never its own child.
  int32_t FindFirstChild(int32_t fatherId) { return FindCurrent(ChildCriterion(fatherId)); }
  // The sibling after childId among the children of fatherId, -1 after the last one (or when
  // childId has no row, so a walk over the children always ends).
  int32_t FindNextChild(int32_t childId, int32_t fatherId) {
    if (!FindID(childId)) return -1;
    return this->m_pSet->FindNext(ChildCriterion(fatherId)) ? CurrentID() : -1;
  }

  int32_t GetFatherID() const { return this->m_pSet->m_FatherID; }

  // Hangs the node id below fatherId; guarded, false after an error (shown).
  bool Add(int32_t id, int32_t fatherId) {
    return this->Guarded([&] {
      this->m_pSet->AddNew();
      this->m_pSet.get()->*Key = id;
      this->m_pSet->m_FatherID = fatherId;
      this->m_pSet->Update();
    });
  }
  // Moves the current node, with everything below it, below fatherId; guarded.
  void Edit(int32_t fatherId) {
    this->Guarded([&] {
      this->m_pSet->Edit();
      this->m_pSet->m_FatherID = fatherId;
      this->m_pSet->Update();
    });
  }

  // Walks up from the node id to the root: calls visit(fatherId) for each father below the root,
  // nearest first, until visit returns false. The walk stops at the root, at a father without a
  // row, and after as many steps as the tree has rows, so a cycle of fathers cannot hold it.
  // The tree's current row is left on the last row visited.
  template <class Visit> void WalkUp(int32_t id, Visit&& visit) {
    if (!FindID(id)) return;
    for (int32_t steps = this->GetCount(); steps > 0; --steps) {
      const int32_t fatherId = GetFatherID();
      if (!FindID(fatherId) || GetFatherID() == fatherId) return;
      if (!visit(fatherId)) return;
    }
  }

protected:
  int32_t CurrentID() const { return this->m_pSet.get()->*Key; }

private:
  QString ChildCriterion(int32_t fatherId) const {
    return m_keyColumn + QStringLiteral("<>FatherID AND FatherID=") + QString::number(fatherId);
  }
  int32_t FindCurrent(const QString& criterion) {
    return this->m_pSet->FindFirst(criterion) ? CurrentID() : -1;
  }

  QString m_keyColumn;
};
