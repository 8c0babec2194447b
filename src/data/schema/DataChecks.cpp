#include "data/schema/DataChecks.h"

#include "common/CodeEntryState.h"
#include "common/MessageQuestion.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/tables/TextTypes.h"
#include "platform/Platform.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kRepairLater =
    u"Bitte senden Sie Ihre Datenbank an Velmor zur Korrektur eines Datenfehlers."_s;
const QString kRepairNow =
    u"Bitte senden Sie Ihre Datenbank umgehend an Velmor zur Korrektur eines Datenfehlers."_s;

// The schema's index on that column, created in a savepoint so that a failure (duplicate or
// missing values) leaves the rest of the checks' work standing. False when it failed.
bool TryCreateIndex(Database& db, const QString& table, const QString& column) {
  const TableDef& def = *FindSchemaTable(table);
  const auto index = std::find_if(def.indexes.begin(), def.indexes.end(),
                                  [&column](const IndexDef& i) { return i.column == column; });
  Transaction savepoint(db);
  try {
    for (const QString& sql : CreateIndexSql(def, *index)) {
      Statement statement(db, sql, Statement::Dialect::Native);
      statement.Step();
    }
  } catch (const DbException&) {
    return false;
  }
  savepoint.Commit();
  return true;
}

} // namespace

int DataChecks::Run(Database& db, int32_t& version) {
  QStringList notices;
  std::optional<QString> oldStockError;
  int result = 0;
  {
    Transaction transaction(db);
    const std::optional<int32_t> read = ReadVersion(db);
    if (!read) {
      transaction.Rollback();
      Platform::Instance().SystemMessageBox(u"Fehler 1 in UpdateDB()"_s, MB_OK);
      return 10;
    }
    version = *read;
    oldStockError = AddOldStockKind(db);
    result = RepairIndexesQuietly(db, notices);
    transaction.Commit();
  }
  // Shown once the transaction has ended: no message waits on the operator while it is open.
  if (oldStockError) Platform::Instance().SystemMessageBox(*oldStockError, MB_OK);
  for (const QString& notice : notices)
    MessageQuestion::Ask(notice, u"OK"_s);
  return result;
}

int DataChecks::RepairIndexes(Database& db) {
  QStringList notices;
  int result = 0;
  {
    Transaction transaction(db);
    result = RepairIndexesQuietly(db, notices);
    transaction.Commit();
  }
  for (const QString& notice : notices)
    MessageQuestion::Ask(notice, u"OK"_s);
  return result;
}

std::optional<int32_t> DataChecks::ReadVersion(Database& db) {
  // A file without InfoTab is an engine error, which the caller reports.
  Statement table(db, u"SELECT 1 FROM InfoTab"_s, Statement::Dialect::Native);
  table.Step();
  if (!SchemaConformer(db).HasColumn(u"InfoTab"_s, u"Version"_s)) return std::nullopt;
  Statement statement(db, u"SELECT Version FROM InfoTab"_s, Statement::Dialect::Native);
  if (!statement.Step() || statement.IsNull(0)) return std::nullopt;
  return static_cast<int32_t>(statement.ColumnInt64(0));
}

std::optional<QString> DataChecks::AddOldStockKind(Database& db) {
  Statement count(db, u"SELECT Count(*) FROM TextTab WHERE TypeID=?"_s, Statement::Dialect::Native);
  count.Bind(1, TextTypes::Acquisitions);
  if (!count.Step() || count.ColumnInt64(0) != 3) return std::nullopt;
  // A failed add is reported and the checks go on, as every write of the text table does.
  return ErrorGuard::Collect([&db] {
    Transaction savepoint(db);
    db.Execute(u"INSERT INTO TextTab (TypeID, [Order], Text) VALUES (?, 3, 'Altbestand')"_s,
               {TextTypes::Acquisitions});
    savepoint.Commit();
  });
}

int DataChecks::RepairIndexesQuietly(Database& db, QStringList& notices) {
  const SchemaConformer schema(db);
  const QString invs = u"InvsTab"_s;
  const QString users = u"UsersTab"_s;
  if (schema.HasColumn(invs, u"InvNumber"_s) &&
      !schema.IndexNames(invs).contains(u"InvsTab_InvNumber"_s) &&
      !TryCreateIndex(db, invs, u"InvNumber"_s))
    notices << kRepairLater;
  if (schema.HasColumn(invs, u"MCode"_s)) {
    // A NULL code is counted too; "= Null" would never match.
    Statement count(db, u"SELECT Count(*) FROM InvsTab WHERE MCode IS NULL OR length(MCode)=0"_s,
                    Statement::Dialect::Native);
    if (count.Step() && count.ColumnInt64(0) > 0) g_bCopiesWithoutCode = true;
    if (!g_bCopiesWithoutCode && !schema.IndexNames(invs).contains(u"InvsTab_MCode"_s) &&
        !TryCreateIndex(db, invs, u"MCode"_s)) {
      notices << kRepairNow;
      return 10;
    }
  }
  if (schema.HasColumn(users, u"UserCode"_s) &&
      !schema.IndexNames(users).contains(u"UsersTab_UserCode"_s) &&
      !TryCreateIndex(db, users, u"UserCode"_s)) {
    notices << kRepairNow;
    return 10;
  }
  return 0;
}
