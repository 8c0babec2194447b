#pragma once

#include "data/engine/TableBase.h"
#include "data/tables/InfoRecords.h"

#include <memory>

class Database;

// The one-row information table, opened when the database opens and kept until it closes. Its
// writes are not guarded: DbException reaches the caller, which shows it, cancels its edit and
// treats the write as failed. Writers either use Edit/Update here or straight on GetSet().
class Info : public TableBase {
public:
  // versionOnly binds Version alone (the structure upgrade's form). Throws DbException when the
  // table or a bound column is missing.
  Info(Database* db, bool versionOnly);
  ~Info();

  void Edit();
  void Update();
  InfoRecords* GetSet() const { return m_pSet.get(); }

private:
  std::unique_ptr<InfoRecords> m_pSet;
};

// The program's information table object and its record; null while the database is closed.
extern Info* g_pInfo;
extern InfoRecords* g_pInfoSet;
