#include "data/tables/Text.h"

#include "data/engine/SqlLiterals.h"

using namespace Qt::StringLiterals;

Text* g_pText = nullptr;

Text::Text(Database* db) : RecordTable(u"TextTab"_s, db, u"SELECT * FROM TextTab"_s) {}

int32_t Text::SelectType(int16_t typeId) {
  // TextTab has no key: the rowid keeps the order in which the rows were stored.
  const int32_t count = OpenSelection(*m_pSet, u"SELECT * FROM TextTab WHERE TypeID="_s +
                                                   QString::number(typeId) + u" ORDER BY rowid"_s);
  m_lParentID = typeId;
  return count;
}

bool Text::FindOrder(int16_t order) { return FindKey(u"Order"_s, order); }

bool Text::FindText(const QString& text, bool exact) {
  // The text is bound, so quotes in it are looked for like any other character.
  if (exact) return m_pSet->FindFirst(u"Text=?"_s, {DbValue(text)});
  return m_pSet->FindFirst(
      u"Left(Text,"_s + QString::number(SqlLiterals::CharCount(text)) + u")=?"_s, {DbValue(text)});
}

bool Text::FindSameText(const QString& text) {
  return m_pSet->FindFirst(u"StrComp(Text,?,0)=0"_s, {DbValue(text)});
}

void Text::Add(const QString& text, int16_t order) {
  Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_TypeID = static_cast<int16_t>(m_lParentID);
    m_pSet->m_Order = order;
    m_pSet->m_Text = text;
    m_pSet->Update();
  });
}

void Text::Edit(const QString& text) {
  Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Text = text;
    m_pSet->Update();
  });
}
