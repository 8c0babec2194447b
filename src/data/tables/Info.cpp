/*
 * Opens InfoTab's single row at construction; Edit and Update pass straight to the record set
 * without Guarded.
 */
#include "data/tables/Info.h"

using namespace Qt::StringLiterals;

Info* g_pInfo = nullptr;
InfoRecords* g_pInfoSet = nullptr;

Info::Info(Database* db, bool versionOnly)
    : TableBase(u"InfoTab"_s, db), m_pSet(std::make_unique<InfoRecords>(db, versionOnly)) {
  OpenSelection(*m_pSet, u"SELECT * FROM InfoTab"_s);
}

Info::~Info() = default;

void Info::Edit() { m_pSet->Edit(); }

void Info::Update() { m_pSet->Update(); }
