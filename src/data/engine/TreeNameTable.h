#pragma once

#include "data/engine/CCrack.h"
#include "data/engine/RecordTable.h"
#include "data/engine/SqlLiterals.h"

#include <QString>

#include <cstdint>

// The names table of a tree (KeywordsTab, LocationsTab): an AutoNumber id and a Name per node,
// with the node's place in the tree kept in its tree table (TreeTable.h). Names need not be
// unique; FindChildID looks one up under a given father.
//
// Records binds the id column to the member Key and the name to m_Name.
template <class Records, int32_t Records::*Key> class TreeNameTable : public RecordTable<Records> {
public:
  TreeNameTable(const QString& table, const QString& keyColumn, const QString& treeTable,
                Database* db)
      : RecordTable<Records>(table, db, QStringLiteral("SELECT * FROM ") + table),
        m_keyColumn(keyColumn), m_treeTable(treeTable) {}

  bool FindID(int32_t id) { return this->FindKey(m_keyColumn, id); }
  // The whole name (the database's comparison, which ignores case).
  bool FindName(const QString& name) { return this->m_pSet->FindFirst(NameCriterion(name)); }
  bool FindNextName(const QString& name) { return this->m_pSet->FindNext(NameCriterion(name)); }
  // Names that begin with text.
  bool FindPrefix(const QString& text) { return this->m_pSet->FindFirst(PrefixCriterion(text)); }
  bool FindNextPrefix(const QString& text) { return this->m_pSet->FindNext(PrefixCriterion(text)); }

  // The id of a node of that name below fatherId, -1 when there is none or after an error (shown).
  // Runs on the query record set; the selection is not touched.
  int32_t FindChildID(const QString& name, int32_t fatherId) {
    int32_t id = -1;
    this->Guarded([&] {
      const QString& table = this->m_strTable;
      const QString sql = QStringLiteral("SELECT ") + table + u'.' + m_keyColumn +
                          QStringLiteral(" AS Data FROM ") + table + QStringLiteral(", ") +
                          m_treeTable + QStringLiteral(" WHERE ") + NameCriterion(name) +
                          QStringLiteral(" AND ") + table + u'.' + m_keyColumn + u'=' +
                          m_treeTable + u'.' + m_keyColumn + QStringLiteral(" AND ") + m_treeTable +
                          QStringLiteral(".FatherID=") + QString::number(fatherId);
      if (this->OpenQuery(sql, false) > 0) {
        this->SetQueryPos(0);
        id = this->GetDataLong();
      }
    });
    return id;
  }

  QString GetName() const { return this->m_pSet->m_Name; }

  // Writes a new node name; its id, -1 after an error (shown). The caller hangs it into the tree.
  int32_t Add(const QString& name) {
    int32_t id = -1;
    const bool written = this->Guarded([&] {
      this->m_pSet->AddNew();
      id = CCrack::VariantToLong(this->m_pSet->GetFieldValue(m_keyColumn));
      this->m_pSet.get()->*Key = id;
      this->m_pSet->m_Name = name;
      this->m_pSet->Update();
    });
    return written ? id : -1;
  }
  // Renames the current node; guarded.
  void Edit(const QString& name) {
    this->Guarded([&] {
      this->m_pSet->Edit();
      this->m_pSet->m_Name = name;
      this->m_pSet->Update();
    });
  }

protected:
  int32_t CurrentID() const { return this->m_pSet.get()->*Key; }

private:
  static QString NameCriterion(const QString& name) {
    return QStringLiteral("Name=") + SqlLiterals::Quote(name);
  }
  static QString PrefixCriterion(const QString& text) {
    return SqlLiterals::PrefixCondition(QStringLiteral("Name"), text);
  }

  QString m_keyColumn;
  QString m_treeTable;
};
