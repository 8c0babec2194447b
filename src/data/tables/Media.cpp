/*
 * Reads and writes the rows of MediaTab through the bound MediumRecords set. The constructor and
 * SelectAll share one query, so the default selection and SelectAll list the same rows. Writes run
 * inside Guarded.
 */
#include "data/tables/Media.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSelection = u"SELECT * FROM MediaTab"_s;
}

Media::Media(Database* db) : RecordTable(u"MediaTab"_s, db, kSelection) {}

int32_t Media::SelectAll() { return OpenSelection(*m_pSet, kSelection); }

bool Media::FindID(int32_t mediumId) { return FindKey(u"MediumID"_s, mediumId); }

bool Media::FindName(const QString& name, bool exact) { return RecordTable::FindName(name, exact); }

int32_t Media::Add(const QString& name) {
  int32_t id = -1;
  Guarded([&] {
    // AddNew puts the MediumID the engine reserved into the record.
    m_pSet->AddNew();
    m_pSet->m_Name = name;
    // The id is taken before Update while the new record still holds it. id is set only after
    // Update returns, so it stays -1 if any step fails.
    const int32_t newId = m_pSet->m_MediumID;
    m_pSet->Update();
    id = newId;
  });
  return id;
}

void Media::Edit(const QString& name) {
  Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Name = name;
    m_pSet->Update();
  });
}
