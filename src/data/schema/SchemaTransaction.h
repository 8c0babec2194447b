#pragma once

#include "data/engine/Transaction.h"

#include <cstdint>

class Database;

// A transaction of the open that may change the schema: the data checks' repairs, the upgrade,
// the title index's rebuild. Before a changed schema is committed, it is read afresh as the next
// open of the file will read it, and the file must be sound with it: every schema row names its
// object as its statement does (SchemaRows), and SQLite's quick check passes (a DROP that missed
// its row leaves that row over freed pages, which only a fresh read of the schema shows). A
// change that fails either is rolled back instead. Begun inside a larger transaction it is a
// savepoint of it, as Transaction is; destroyed without Commit, it rolls back.
class SchemaTransaction {
public:
  explicit SchemaTransaction(Database& db);

  // Commits when the schema did not change or is sound; otherwise rolls back and throws
  // DbException with kSchemaNotMendable. Other engine errors of the checks pass to the caller
  // (the transaction then rolls back as it ends).
  void Commit();

  // Whether the schema the file holds as this connection sees it loads afresh: every row of
  // sqlite_master stores its kind, object, table and statement as texts (SchemaRows::AllTexts),
  // and the engine parses all of it again without an error. Other engine errors than damage pass to
  // the caller.
  static bool ReadsAgain(Database& db);
  // The schema's version, which every change of it moves, also inside the transaction that made
  // it.
  static int64_t SchemaVersion(Database& db);

private:
  bool IsSound();

  Database& m_db;
  Transaction m_transaction;
  int64_t m_schemaVersion;
};
