#include "data/schema/StructureCheck.h"

#include "data/engine/Database.h"
#include "data/engine/Transaction.h"
#include "data/schema/ForeignKeysOff.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/TitleIndex.h"
#include "data/schema/UpgradeSteps.h"

#include <algorithm>
#include <vector>

bool StructureCheck::CanOpen(Database& db, int32_t version) {
  const ForeignKeysOff foreignKeysOff(db);
  Transaction trial(db);
  // The operator's questions are not asked: their answers only fill settings.
  if (version < kStructureVersion) UpgradeSteps(db, version, {}).Run();
  const SchemaConformer stored(db);
  const std::vector<TableDef>& tables = SchemaTables();
  const bool conformed = std::all_of(
      tables.begin(), tables.end(), [&stored](const TableDef& t) { return stored.IsConformed(t); });
  // A title index whose definition the engine cannot read can neither be used nor dropped.
  if (conformed) TitleIndex::Ensure(db);
  trial.Rollback();
  return conformed;
}
