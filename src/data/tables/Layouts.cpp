/*
 * Reads and writes print layouts through the LayoutRecords set. SelectForm narrows the set to one
 * kind and remembers that kind in m_lParentID. Add writes that kind into each new layout's FormID,
 * so Add relies on an earlier SelectForm that succeeded.
 */
#include "data/tables/Layouts.h"

using namespace Qt::StringLiterals;

Layouts::Layouts(Database* db) : RecordTable(u"LayoutsTab"_s, db, u"SELECT * FROM LayoutsTab"_s) {}

void Layouts::SelectForm(int16_t kind, int16_t subtype) {
  QString sql = u"SELECT * FROM LayoutsTab WHERE FormID="_s + QString::number(kind);
  if (subtype >= 0) sql += u" AND SubtypeID="_s + QString::number(subtype);
  // The kind is remembered only when the select succeeded.
  if (Select(sql) >= 0) m_lParentID = kind;
}

bool Layouts::FindID(int32_t layoutId) { return FindKey(u"LayoutID"_s, layoutId); }

// Bound, not spliced: names may come from another library's file.
bool Layouts::FindName(const QString& name) {
  return m_pSet->FindFirst(u"Name=?"_s, {DbValue(name)});
}

int32_t Layouts::Add(const QString& name, int16_t subtype) {
  int32_t id = -1;
  Guarded([&] {
    // AddNew puts the LayoutID the engine reserved into the record.
    m_pSet->AddNew();
    m_pSet->m_FormID = static_cast<int16_t>(m_lParentID);
    m_pSet->m_Name = name;
    m_pSet->m_SubtypeID = subtype;
    // The id is read before Update, while the new record still holds it.
    const int32_t newId = m_pSet->m_LayoutID;
    m_pSet->Update();
    id = newId;
  });
  return id;
}

void Layouts::Edit(const QString& name, int16_t subtype) {
  Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Name = name;
    m_pSet->m_SubtypeID = subtype;
    m_pSet->Update();
  });
}
