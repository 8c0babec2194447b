/*
 * Passes an SQL statement straight to the global database's Execute.
 */
#include "common/ExecuteSQL.h"

#include "data/Database.h"

void ExecuteSQL(const QString& sql) { g_pDatabase->Execute(sql); }
