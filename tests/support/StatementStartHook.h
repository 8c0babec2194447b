#pragma once

#include <QString>

#include <functional>

class Database;

// Lets a test step in the moment a connection starts running a statement, before the statement
// takes any lock: another workstation can act there, for example between a desk's look at a copy
// and the BEGIN IMMEDIATE of its write, wherever that look stands. step gets the statement's SQL as
// the engine runs it. The step must not use the hooked connection; another one it may.
class StatementStartHook {
public:
  StatementStartHook(Database& db, std::function<void(const QString& sql)> step);
  ~StatementStartHook();
  StatementStartHook(const StatementStartHook&) = delete;
  StatementStartHook& operator=(const StatementStartHook&) = delete;

private:
  Database& m_db;
  std::function<void(const QString& sql)> m_step;
};

// The transactions action begins on db (its BEGIN statements). A test lets another workstation act
// just before the last of them, the write's, after whatever the action read before.
int TransactionsBegun(Database& db, const std::function<void()>& action);
