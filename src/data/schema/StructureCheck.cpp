#include "data/schema/StructureCheck.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/StepLimit.h"
#include "data/engine/Transaction.h"
#include "data/schema/ForeignKeysOff.h"
#include "data/schema/LibraryVerdict.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SchemaTransaction.h"
#include "data/schema/StructureUpgrade.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The open's steps touch each page of the file a bounded number of times; the upgrade of an old
// file most, which copies every table, rewrites the codes and builds every index: about 8,000 of
// the engine's steps a page, measured on libraries of 20,000 titles. The limit allows a dozen
// times that.
constexpr int64_t kStepsPerPage = 100'000;
constexpr int64_t kStepsOfAnyFile = 10'000'000;

int64_t TrialSteps(Database& db) {
  Statement pages(db, u"PRAGMA page_count"_s, Statement::Dialect::Native);
  return kStepsOfAnyFile + (pages.Step() ? pages.ColumnInt64(0) : 0) * kStepsPerPage;
}

} // namespace

bool StructureCheck::CanOpen(Database& db) {
  const ForeignKeysOff foreignKeysOff(db);
  Transaction trial(db);
  bool opens = false;
  {
    const StepLimit limit(db, TrialSteps(db));
    opens = UpdateDBOnTrial(db) == 0;
    if (opens) {
      const SchemaConformer stored(db);
      const std::vector<TableDef>& tables = SchemaTables();
      opens = std::all_of(tables.begin(), tables.end(),
                          [&stored](const TableDef& t) { return stored.IsConformed(t); }) &&
              SchemaTransaction::ReadsAgain(db);
    }
  }
  trial.Rollback();
  return opens;
}

bool StructureCheck::FailsTheOpen(const DbException& error) {
  const int primary = error.Code() & 0xFF;
  return LibraryVerdict::FromTheFile(error) || primary == SQLITE_CONSTRAINT ||
         primary == SQLITE_INTERRUPT || error.Code() == DbException::kSchemaNotMendable;
}
