/*
 * Looks up dialog help texts by help id and writes them. Add creates a row for an id and Edit
 * replaces the current row's text, both inside Guarded.
 */
#include "data/tables/Help.h"

using namespace Qt::StringLiterals;

Help* g_pHelp = nullptr;

Help::Help(Database* db) : RecordTable(u"HelpTab"_s, db, u"SELECT * FROM HelpTab"_s) {}

bool Help::FindDialog(int16_t helpId) { return FindKey(u"DialogID"_s, helpId); }

void Help::Add(int16_t helpId, const QString& text) {
  Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_DialogID = helpId;
    m_pSet->m_Help = text;
    m_pSet->Update();
  });
}

void Help::Edit(const QString& text) {
  Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Help = text;
    m_pSet->Update();
  });
}
