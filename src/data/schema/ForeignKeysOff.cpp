/*
 * Switches foreign keys off only when no transaction is open, and back on at destruction only if
 * it switched them.
 */
#include "data/schema/ForeignKeysOff.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"

using namespace Qt::StringLiterals;

ForeignKeysOff::ForeignKeysOff(Database& db) : m_db(db), m_switched(db.TransactionDepth() == 0) {
  if (m_switched) m_db.ExecuteNative(u"PRAGMA foreign_keys=OFF"_s);
}

ForeignKeysOff::~ForeignKeysOff() {
  if (!m_switched) return;
  try {
    m_db.ExecuteNative(u"PRAGMA foreign_keys=ON"_s);
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
  }
}
