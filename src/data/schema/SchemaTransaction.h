#pragma once

#include "data/engine/Transaction.h"

#include <cstdint>

class Database;

// A transaction of the open that may change the schema: the data checks' repairs, the upgrade,
// the title index's rebuild. Its commit first reads a changed schema afresh, as the next open of
// the file will, and rolls back a change the engine could not load again instead of committing
// it. SQLite's DROP finds schema rows by their names as texts: one that names its object with a
// BLOB stays behind, and the object made again under that name is then defined twice. Begun
// inside a larger transaction it is a savepoint of it, as Transaction is; destroyed without
// Commit, it rolls back.
class SchemaTransaction {
public:
  explicit SchemaTransaction(Database& db);

  // Commits when the schema did not change or reads again; otherwise rolls back and throws
  // DbException with kSchemaNotReadable.
  void Commit();

  // Whether the schema the file holds as this connection sees it loads afresh: every row of
  // sqlite_master names its kind, object and table with texts, and the engine parses all of it
  // again without an error. Other engine errors than damage pass to the caller.
  static bool ReadsAgain(Database& db);

private:
  Database& m_db;
  Transaction m_transaction;
  int64_t m_schemaVersion;
};
