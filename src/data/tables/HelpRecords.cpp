/*
 * Binds HelpTab's help id and text columns to the members.
 */
#include "data/tables/HelpRecords.h"

using namespace Qt::StringLiterals;

HelpRecords::HelpRecords(Database* db) : RecordSet(db) {
  Bind(u"DialogID"_s, &m_DialogID);
  Bind(u"Help"_s, &m_Help);
}
