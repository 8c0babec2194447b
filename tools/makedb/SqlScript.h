#pragma once

#include <QString>

class Database;

// Runs the statements of an SQL script file (UTF-8, SQLite's own dialect) one by one on the open
// database. A statement may span lines and ends with the line on which it is complete; comments
// stand on lines of their own. False with a description naming the file and the line on which the
// failing statement starts when the file cannot be read or the engine refuses a statement.
bool RunSqlScript(Database& db, const QString& path, QString* error);
