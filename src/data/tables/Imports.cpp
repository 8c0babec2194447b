/*
 * Stored import schemas, worked on per import type. SelectType narrows the selection to one type
 * and remembers it in m_lParentID, which Add writes as the new row's TypeID.
 */
#include "data/tables/Imports.h"

using namespace Qt::StringLiterals;

Imports::Imports(Database* db) : RecordTable(u"ImportsTab"_s, db, u"SELECT * FROM ImportsTab"_s) {}

void Imports::SelectType(int16_t type) {
  if (Select(u"SELECT * FROM ImportsTab WHERE TypeID="_s + QString::number(type)) >= 0)
    m_lParentID = type;
}

bool Imports::FindID(int32_t importId) { return FindKey(u"ImportID"_s, importId); }

bool Imports::FindName(const QString& name) { return RecordTable::FindName(name, true); }

void Imports::Add(const QString& name, const QString& scheme) {
  Guarded([&] {
    // AddNew puts the ImportID the engine reserved into the record.
    m_pSet->AddNew();
    // m_lParentID holds the int16_t type from the last successful SelectType, so narrowing it back
    // loses nothing.
    m_pSet->m_TypeID = static_cast<int16_t>(m_lParentID);
    m_pSet->m_Name = name;
    m_pSet->m_Scheme = scheme;
    m_pSet->Update();
  });
}

void Imports::Edit(const QString& name, const QString& scheme) {
  Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Name = name;
    m_pSet->m_Scheme = scheme;
    m_pSet->Update();
  });
}
