#include "data/schema/DataChecks.h"

#include "common/MessageQuestion.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/BrokenReferences.h"
#include "data/schema/ForeignKeysOff.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SchemaTransaction.h"
#include "data/tables/TextTypes.h"
#include "platform/Platform.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kRepairLater =
    u"Bitte senden Sie Ihre Datenbank an Velmor zur Korrektur eines Datenfehlers."_s;
const QString kRepairNow =
    u"Bitte senden Sie Ihre Datenbank umgehend an Velmor zur Korrektur eines Datenfehlers."_s;

// The schema's required index on table.column and its triggers, each created only where the file
// lacks it: a crash between the statements of an older repair left the index without its triggers
// or the triggers without their index. In a savepoint, so that values the index refuses (stored
// twice) leave the rest of the checks' work standing: false then. Every other error passes.
bool TryCreateIndex(Database& db, const QString& table, const QString& column) {
  const TableDef& def = *FindSchemaTable(table);
  const auto index = std::find_if(def.indexes.begin(), def.indexes.end(),
                                  [&column](const IndexDef& i) { return i.column == column; });
  const SchemaConformer stored(db);
  Transaction savepoint(db);
  try {
    for (const SchemaObject& part : IndexObjects(def, *index))
      if (!stored.Holds(part)) db.ExecuteNative(part.sql);
  } catch (const DbException& error) {
    if ((error.Code() & 0xFF) != SQLITE_CONSTRAINT) throw;
    return false;
  }
  savepoint.Commit();
  return true;
}

// A required unique index the checks cannot make: the open cannot take the library.
[[noreturn]] void FailIndex(const QString& table, const QString& column) {
  throw DbException(u"The unique index of "_s + table + u'.' + column +
                        u" cannot be made over the values stored."_s,
                    DbException::kSchemaNotMendable);
}

} // namespace

DataChecks::DataChecks(Database& db, bool& copiesWithoutCode)
    : m_db(db), m_copiesWithoutCode(copiesWithoutCode) {}

int32_t DataChecks::Run() {
  // A table rebuilt must not take the rows that refer to it along.
  const ForeignKeysOff foreignKeysOff(m_db);
  SchemaTransaction transaction(m_db);
  const std::optional<int32_t> version = ReadVersion();
  if (!version)
    throw DbException(u"The structure version cannot be read."_s, DbException::kSchemaNotMendable);
  // An older file's tables are the upgrade's to conform, and its references the upgrade's to empty.
  if (*version == kStructureVersion) {
    SchemaConformer(m_db).ConformTables();
    EmptyBrokenReferences();
  }
  // The file's rules first: nothing of its own may act on the checks' writes.
  RepairIndexesQuietly();
  if (const std::optional<QString> error = AddOldStockKind()) m_systemMessages << *error;
  transaction.Commit();
  return *version;
}

void DataChecks::RepairIndexes() {
  SchemaTransaction transaction(m_db);
  RepairIndexesQuietly();
  transaction.Commit();
}

void DataChecks::ShowMessages() {
  for (const QString& message : std::exchange(m_systemMessages, {}))
    Platform::Instance().SystemMessageBox(message, MB_OK);
  for (const QString& notice : std::exchange(m_notices, {}))
    MessageQuestion::Ask(notice, u"OK"_s);
}

QString DataChecks::RepairNowText() { return kRepairNow; }

QString DataChecks::CheckedAtOpenText(const QString& paragraph) {
  return u"Die Datenbank wurde beim Öffnen geprüft.\n\n"_s + paragraph;
}

void DataChecks::EmptyBrokenReferences() {
  if (BrokenReferences::KeptWhole(m_db)) return;
  const QStringList lines = BrokenReferences::Empty(m_db);
  if (!lines.isEmpty()) m_notices << CheckedAtOpenText(BrokenReferences::Paragraph(lines));
}

std::optional<int32_t> DataChecks::ReadVersion() {
  // A file without InfoTab is an engine error, which the caller reports.
  Statement table(m_db, u"SELECT 1 FROM InfoTab"_s, Statement::Dialect::Native);
  table.Step();
  if (!SchemaConformer(m_db).HasColumn(u"InfoTab"_s, u"Version"_s)) return std::nullopt;
  Statement statement(m_db, u"SELECT Version FROM InfoTab"_s, Statement::Dialect::Native);
  if (!statement.Step() || statement.IsNull(0)) return std::nullopt;
  return static_cast<int32_t>(statement.ColumnInt64(0));
}

std::optional<QString> DataChecks::AddOldStockKind() {
  Statement count(m_db, u"SELECT Count(*) FROM TextTab WHERE TypeID=?"_s,
                  Statement::Dialect::Native);
  count.Bind(1, TextTypes::Acquisitions);
  if (!count.Step() || count.ColumnInt64(0) != 3) return std::nullopt;
  // A failed add is reported and the checks go on, as every write of the text table does.
  return ErrorGuard::Collect(
      [this] {
        Transaction savepoint(m_db);
        m_db.Execute(u"INSERT INTO TextTab (TypeID, [Order], Text) VALUES (?, 3, 'Altbestand')"_s,
                     {TextTypes::Acquisitions});
        savepoint.Commit();
      },
      u"Die Erwerbsart \"Altbestand\" konnte nicht angelegt werden."_s);
}

void DataChecks::RepairIndexesQuietly() {
  SchemaConformer schema(m_db);
  schema.ConformIndexesAndTriggers();
  const QString invs = u"InvsTab"_s;
  const QString users = u"UsersTab"_s;
  if (schema.HasColumn(invs, u"InvNumber"_s) && !TryCreateIndex(m_db, invs, u"InvNumber"_s))
    m_notices << kRepairLater;
  if (schema.HasColumn(invs, u"MCode"_s)) {
    // A NULL code is counted too; "= Null" would never match.
    Statement count(m_db, u"SELECT Count(*) FROM InvsTab WHERE MCode IS NULL OR length(MCode)=0"_s,
                    Statement::Dialect::Native);
    if (count.Step() && count.ColumnInt64(0) > 0) m_copiesWithoutCode = true;
    if (!m_copiesWithoutCode && !TryCreateIndex(m_db, invs, u"MCode"_s))
      FailIndex(invs, u"MCode"_s);
  }
  if (schema.HasColumn(users, u"UserCode"_s) && !TryCreateIndex(m_db, users, u"UserCode"_s))
    FailIndex(users, u"UserCode"_s);
}
