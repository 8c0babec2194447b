/*
 * Keeps the layouts of one card set: SelectCardSet opens them and remembers the set id in
 * m_lParentID, which Add copies into every new row; Edit changes only the amount of the current
 * row.
 */
#include "data/tables/CardSetLayouts.h"

using namespace Qt::StringLiterals;

CardSetLayouts::CardSetLayouts(Database* db)
    : RecordTable(u"CardSetLayoutsTab"_s, db, u"SELECT * FROM CardSetLayoutsTab"_s) {}

int32_t CardSetLayouts::SelectCardSet(int32_t cardSetId) {
  const int32_t count = OpenSelection(
      *m_pSet, u"SELECT * FROM CardSetLayoutsTab WHERE CardSetID="_s + QString::number(cardSetId));
  m_lParentID = cardSetId;
  return count;
}

bool CardSetLayouts::FindLayout(int32_t layoutId) { return FindKey(u"LayoutID"_s, layoutId); }

void CardSetLayouts::Add(int32_t layoutId, int16_t amount) {
  Guarded([&] {
    m_pSet->AddNew();
    // The parent comes from the last SelectCardSet, so that must run before Add.
    m_pSet->m_CardSetID = m_lParentID;
    m_pSet->m_LayoutID = layoutId;
    m_pSet->m_Amount = amount;
    m_pSet->Update();
  });
}

void CardSetLayouts::Edit(int16_t amount) {
  Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Amount = amount;
    // Only Amount changes; the set and layout ids of the row stay as they are.
    m_pSet->Update();
  });
}
