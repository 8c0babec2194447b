/*
 * Keeps named card sets: SelectType opens the sets of one type, Add writes a new one and returns
 * its engine-assigned id, and Edit renames the current set.
 */
#include "data/tables/CardSets.h"

using namespace Qt::StringLiterals;

CardSets::CardSets(Database* db)
    : RecordTable(u"CardSetsTab"_s, db, u"SELECT * FROM CardSetsTab"_s) {}

int32_t CardSets::SelectType(int16_t typeId) {
  return OpenSelection(*m_pSet,
                       u"SELECT * FROM CardSetsTab WHERE TypeID="_s + QString::number(typeId));
}

bool CardSets::FindID(int32_t id) { return FindKey(u"CardSetID"_s, id); }

int32_t CardSets::Add(int16_t typeId, const QString& name) {
  // Stays -1 when an error inside Guarded stops the lambda before its last line.
  int32_t id = -1;
  Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_TypeID = typeId;
    m_pSet->m_Name = name;
    m_pSet->Update();
    // Moving to the written row makes the new set current, so the id read next is the
    // engine-assigned one.
    m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
    id = m_pSet->m_CardSetID;
  });
  return id;
}

void CardSets::Edit(const QString& name) {
  Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Name = name;
    m_pSet->Update();
  });
}
