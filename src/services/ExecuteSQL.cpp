/*
 * Passes the statement unchanged to g_pDatabase, which must point to the open database.
 */
#include "services/ExecuteSQL.h"

#include "data/engine/Database.h"

void ExecuteSQL(const QString& sql) { g_pDatabase->Execute(sql); }
