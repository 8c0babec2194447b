/*
 * Binds the type, order and text columns of TextTab for the Text table.
 */
#include "data/tables/TextRecords.h"

using namespace Qt::StringLiterals;

TextRecords::TextRecords(Database* db) : RecordSet(db) {
  Bind(u"TypeID"_s, &m_TypeID);
  Bind(u"Order"_s, &m_Order);
  Bind(u"Text"_s, &m_Text);
}
