/*
 * Reads and writes print-layout elements one layout at a time. SelectLayout narrows the selection
 * to one layout's rows and remembers that layout. GetFields copies the current row out through
 * references. Add writes a new row under the remembered layout.
 */
#include "data/tables/Elements.h"

using namespace Qt::StringLiterals;

Elements::Elements(Database* db)
    : RecordTable(u"ElementsTab"_s, db, u"SELECT * FROM ElementsTab"_s) {}

bool Elements::SelectLayout(int32_t layoutId) {
  // A negative count from Select marks an error; the remembered layout then stays as it was.
  if (Select(u"SELECT * FROM ElementsTab WHERE LayoutID="_s + QString::number(layoutId)) < 0)
    return false;
  m_lParentID = layoutId;
  return true;
}

void Elements::GetFields(int16_t& fieldId, double& x1, double& y1, double& x2, double& y2,
                         QString& text, QString& fontName, int16_t& fontSize,
                         int32_t& flags) const {
  fieldId = m_pSet->m_FieldID;
  x1 = m_pSet->m_X1;
  y1 = m_pSet->m_Y1;
  x2 = m_pSet->m_X2;
  y2 = m_pSet->m_Y2;
  text = m_pSet->m_Text;
  fontName = m_pSet->m_FontName;
  fontSize = m_pSet->m_FontSize;
  flags = m_pSet->m_Flags;
}

bool Elements::Add(int16_t fieldId, double x1, double y1, double x2, double y2, const QString& text,
                   const QString& fontName, int16_t fontSize, int32_t flags) {
  return Guarded([&] {
    m_pSet->AddNew();
    // The layout comes from the last successful SelectLayout, not from a parameter.
    m_pSet->m_LayoutID = m_lParentID;
    m_pSet->m_FieldID = fieldId;
    m_pSet->m_X1 = x1;
    m_pSet->m_Y1 = y1;
    m_pSet->m_X2 = x2;
    m_pSet->m_Y2 = y2;
    m_pSet->m_Text = text;
    m_pSet->m_FontName = fontName;
    m_pSet->m_FontSize = fontSize;
    m_pSet->m_Flags = flags;
    m_pSet->Update();
  });
}
