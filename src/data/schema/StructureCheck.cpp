#include "data/schema/StructureCheck.h"

#include "data/engine/Database.h"
#include "data/engine/Transaction.h"
#include "data/schema/ForeignKeysOff.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SchemaTransaction.h"
#include "data/schema/StructureUpgrade.h"

#include <algorithm>
#include <vector>

bool StructureCheck::CanOpen(Database& db) {
  const ForeignKeysOff foreignKeysOff(db);
  Transaction trial(db);
  bool opens = UpdateDBOnTrial(db) == 0;
  if (opens) {
    const SchemaConformer stored(db);
    const std::vector<TableDef>& tables = SchemaTables();
    opens = std::all_of(tables.begin(), tables.end(),
                        [&stored](const TableDef& t) { return stored.IsConformed(t); }) &&
            SchemaTransaction::ReadsAgain(db);
  }
  trial.Rollback();
  return opens;
}
