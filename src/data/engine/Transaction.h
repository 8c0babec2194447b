#pragma once

class Database;

// A transaction (RAII): the outermost one on a connection is BEGIN IMMEDIATE ... COMMIT; one
// begun inside another is a savepoint of it, so code that opens its own transaction can run
// inside a larger one, and a failed inner part rolls back only itself. Destroyed without Commit,
// it rolls back. Transactions must end in the reverse order of their start.
class Transaction {
public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();
  void Rollback();
  bool IsActive() const { return m_active; }

private:
  void End(bool commit);

  Database& m_db;
  int m_level;
  bool m_active = true;
};
