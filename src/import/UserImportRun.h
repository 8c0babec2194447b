#pragma once

#include "import/UserImportSchema.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Database;
class SourceTable;

// The counts of an import run. Only users that were stored count.
struct UserImportCounts {
  int32_t added = 0;
  int32_t updated = 0;
};

// The import run of the user import, without any window of its own: every selected source record
// is matched against the users (UserImportMatches) and updates the first match (its flagged
// entries) or becomes a new user (all entries, the next user code, a random password and, through
// queueCards, its pending user cards). Every user imported gets the run's time as Actualized.
//
// The source is read and every rule evaluated first, without the write lock, so that other
// workstations wait only while the users are written. A reader error stops the run before anything
// is written and shows its text (nullopt). The writes are one transaction: a database error outside
// the writes of one user rolls everything back and shows its text (nullopt). A failed write of one
// user rolls back that user only; it is not counted, gets no cards, and its message is shown after
// the commit.
class UserImportRun {
public:
  using CardQueue = std::function<void(int32_t userId)>;
  using Step = std::function<void()>;

  UserImportRun(Database& db, SourceTable& table, const UserImportSchema& schema);

  // selected holds one flag per source record; step is called once per record as it is read.
  std::optional<UserImportCounts> Run(const std::vector<bool>& selected, bool updateOnly,
                                      const CardQueue& queueCards, const Step& step);

private:
  Database& m_db;
  SourceTable& m_table;
  const UserImportSchema& m_schema;
};
