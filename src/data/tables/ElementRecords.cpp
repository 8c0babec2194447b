/*
 * Binds each of the ten ElementsTab columns by name to its member of the record, in the table's
 * column order.
 */
#include "data/tables/ElementRecords.h"

using namespace Qt::StringLiterals;

ElementRecords::ElementRecords(Database* db) : RecordSet(db) {
  Bind(u"LayoutID"_s, &m_LayoutID);
  Bind(u"FieldID"_s, &m_FieldID);
  Bind(u"X1"_s, &m_X1);
  Bind(u"Y1"_s, &m_Y1);
  Bind(u"X2"_s, &m_X2);
  Bind(u"Y2"_s, &m_Y2);
  Bind(u"Text"_s, &m_Text);
  Bind(u"FontName"_s, &m_FontName);
  Bind(u"FontSize"_s, &m_FontSize);
  Bind(u"Flags"_s, &m_Flags);
}
