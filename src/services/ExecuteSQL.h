#pragma once

#include <QString>

// Runs one action statement on the program's database. A failed statement throws DbException,
// which the caller reports.
void ExecuteSQL(const QString& sql);
