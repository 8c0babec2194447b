/*
 * Binds the keyword tree to KeyTreeTab, keyed by KeywordID, and reopens all its rows.
 */
#include "data/tables/KeyTree.h"

using namespace Qt::StringLiterals;

KeyTree::KeyTree(Database* db) : TreeTable(u"KeyTreeTab"_s, u"KeywordID"_s, db) {}

int32_t KeyTree::SelectAll() { return OpenSelection(*m_pSet, u"SELECT * FROM KeyTreeTab"_s); }
