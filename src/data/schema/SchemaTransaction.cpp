#include "data/schema/SchemaTransaction.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/SchemaRows.h"

using namespace Qt::StringLiterals;

SchemaTransaction::SchemaTransaction(Database& db)
    : m_db(db), m_transaction(db), m_schemaVersion(SchemaVersion(db)) {}

void SchemaTransaction::Commit() {
  if (SchemaVersion(m_db) != m_schemaVersion && !IsSound()) {
    m_transaction.Rollback();
    throw DbException(u"The changed schema would not load again, did not take effect or left the "
                      u"file damaged; the change was undone."_s,
                      DbException::kSchemaNotMendable);
  }
  m_transaction.Commit();
}

int64_t SchemaTransaction::SchemaVersion(Database& db) {
  Statement version(db, u"PRAGMA schema_version"_s, Statement::Dialect::Native);
  return version.Step() ? version.ColumnInt64(0) : -1;
}

bool SchemaTransaction::IsSound() {
  // The schema read afresh first: the quick check walks only what the connection's schema holds.
  if (!ReadsAgain(m_db) || !SchemaRows(m_db).AllAgree()) return false;
  try {
    m_db.CheckIntact();
  } catch (const DbException& error) {
    if (!error.IsDamage()) throw;
    return false;
  }
  return true;
}

bool SchemaTransaction::ReadsAgain(Database& db) {
  try {
    if (!SchemaRows::AllTexts(db)) return false;
    // Drops the schema the connection holds; the next statement loads it from the file's pages,
    // the transaction's own changes included.
    db.ExecuteNative(u"PRAGMA writable_schema=RESET"_s);
    Statement load(db, u"SELECT count(*) FROM sqlite_master"_s, Statement::Dialect::Native);
    return load.Step();
  } catch (const DbException& error) {
    // A schema that fails to load is damage to the engine; here it is the answer.
    if (!error.IsDamage()) throw;
    return false;
  }
}
